// The Qt backend: one frameless QWindow with a QBackingStore per top-level
// window, on xcb unless QT_QPA_PLATFORM says otherwise. Qt events become the
// layer's input and window events; the layer's surfaces are blitted on
// present and expose.
#include <QAbstractEventDispatcher>
#include <QBackingStore>
#include <QClipboard>
#include <QCursor>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEvent>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

#include "foundation/cp932.h"
#include "platform/internal/backend.h"
#include "platform/internal/backend_select.h"
#include "platform/internal/gdi_seam.h"
#include "platform/internal/os_events.h"
#include "platform/w32_user.h"

namespace w32i {

namespace {

// If the bytes do not convert from CP932, they are read as Latin-1 so that some text still shows.
QString from_cp932(const std::string& s)
{
    std::string utf8;
    if (!cp932_to_utf8(s, utf8)) {
        return QString::fromLatin1(s.c_str());
    }
    return QString::fromUtf8(utf8.c_str());
}

// The conversion's result is ignored. Callers treat an empty result from non-empty input as text
// the code page cannot hold.
std::string to_cp932(const QString& s)
{
    std::string out;
    utf8_to_cp932(s.toUtf8().toStdString(), out);
    return out;
}

// Maps a Qt key to a virtual-key code. Letters map to their capital, whatever the case typed;
// keypad digits map to VK_NUMPAD0..9; F1 to F24 are contiguous, so Key_F5 gives VK_F1 + 4. The
// keypad modifier separates keypad operators from the main keys. Any unlisted key gives 0, and
// keyPressEvent then sends its text as committed input.
int vk_of(const QKeyEvent* e)
{
    int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) {
        return 'A' + (k - Qt::Key_A);
    }
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        return (e->modifiers() & Qt::KeypadModifier) ? VK_NUMPAD0 + (k - Qt::Key_0) : '0' + (k - Qt::Key_0);
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) {
        return VK_F1 + (k - Qt::Key_F1);
    }
    switch (k) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Print:
        return VK_SNAPSHOT;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Help:
        return VK_HELP;
    case Qt::Key_Menu:
        return VK_APPS;
    case Qt::Key_NumLock:
        return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
        return VK_SCROLL;
    case Qt::Key_Asterisk:
        return VK_MULTIPLY;
    case Qt::Key_Plus:
        return (e->modifiers() & Qt::KeypadModifier) ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus:
        return (e->modifiers() & Qt::KeypadModifier) ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Period:
        return (e->modifiers() & Qt::KeypadModifier) ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Slash:
        return (e->modifiers() & Qt::KeypadModifier) ? VK_DIVIDE : VK_OEM_2;
    case Qt::Key_Comma:
        return VK_OEM_COMMA;
    // These punctuation keys follow the key positions of the Japanese layout, where ; and + share
    // VK_OEM_PLUS.
    case Qt::Key_Semicolon:
        return VK_OEM_PLUS;
    case Qt::Key_Colon:
        return VK_OEM_1;
    case Qt::Key_At:
        return VK_OEM_3;
    case Qt::Key_BracketLeft:
        return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_yen:
        return VK_OEM_5;
    case Qt::Key_BracketRight:
        return VK_OEM_6;
    case Qt::Key_AsciiCircum:
        return VK_OEM_7;
    case Qt::Key_Henkan:
        return VK_CONVERT;
    case Qt::Key_Muhenkan:
        return VK_NONCONVERT;
    case Qt::Key_Zenkaku_Hankaku:
    case Qt::Key_Kanji:
        return VK_KANJI;
    default:
        return 0;
    }
}

// Only the left, right and middle buttons map; 0 makes the mouse handlers drop the event.
UINT button_msg(Qt::MouseButton b, bool down)
{
    switch (b) {
    case Qt::LeftButton:
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Qt::RightButton:
        return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Qt::MiddleButton:
        return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default:
        return 0;
    }
}

// Truncates toward zero, so fractional positions lose their fraction.
POINT global(const QPointF& p)
{
    return POINT{static_cast<LONG>(p.x()), static_cast<LONG>(p.y())};
}

// One frameless Qt window per top-level HWND. It passes Qt's events to the os_ functions tagged
// with hwnd_, and draws the layer's pixels through its own backing store.
class Qt_os_window : public QWindow, public Os_window {
public:
    // Popups use the tool-tip flags and other windows ordinary window flags. A raster surface is
    // what QBackingStore paints on.
    Qt_os_window(HWND hwnd, const RECT& r, bool popup, bool topmost) : hwnd_(hwnd), store_(this)
    {
        Qt::WindowFlags f = popup ? (Qt::ToolTip | Qt::FramelessWindowHint) : (Qt::Window | Qt::FramelessWindowHint);
        if (topmost) {
            f |= Qt::WindowStaysOnTopHint;
        }
        setFlags(f);
        setSurfaceType(QSurface::RasterSurface);
        set_geometry(r);
    }

    // Each side is kept at least 1 pixel: RECT 10,10,10,50 becomes a 1 by 40 window at 10,10.
    // rect_ records the request so that report_geometry does not echo it back. setGeometry is
    // skipped when nothing changes.
    void set_geometry(const RECT& r) override
    {
        QRect g(r.left, r.top, std::max<int>(1, r.right - r.left), std::max<int>(1, r.bottom - r.top));
        rect_ = r;
        if (geometry() != g) {
            setGeometry(g);
        }
    }
    void set_visible(bool v) override
    {
        if (v) {
            show();
        } else {
            hide();
        }
    }
    void set_title(const std::string& cp932) override { setTitle(from_cp932(cp932)); }
    // argb must hold width * height pixels. copy() gives the icon its own pixels, since the QImage
    // only wraps the caller's buffer.
    void set_icon(int width, int height, const std::uint32_t* argb) override
    {
        QImage image(reinterpret_cast<const uchar*>(argb), width, height, width * 4, QImage::Format_ARGB32);
        setIcon(QIcon(QPixmap::fromImage(image.copy())));
    }
    // Any parent that is not a Qt window casts to null, which clears the transient parent.
    void set_transient_parent(Os_window* parent) override { setTransientParent(dynamic_cast<Qt_os_window*>(parent)); }
    // A minimized window is restored first. Raising and activation are asked for only when the
    // window is visible.
    void activate() override
    {
        if (windowStates() & Qt::WindowMinimized) {
            showNormal();
        }
        if (isVisible()) {
            QWindow::raise();
            requestActivate();
        }
    }
    void raise() override { QWindow::raise(); }
    void take_focus() override
    {
        activate();
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!isVisible() || !x11) {
            return;
        }
        // Qt's request carries the time of this process's last input, older
        // than the other process's focus change, so that the X server or the
        // window manager drops it. The window manager is asked as a user's
        // direct request would ask it, and the X server at the current time.
        xcb_connection_t* c = x11->connection();
        xcb_window_t id = static_cast<xcb_window_t>(winId());
        const char name[] = "_NET_ACTIVE_WINDOW";
        // The reply is malloc'd and freed with std::free below; it is null when the request fails.
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        if (atom && screen) {
            xcb_client_message_event_t e{};
            e.response_type = XCB_CLIENT_MESSAGE;
            e.format = 32;
            e.window = id;
            e.type = atom->atom;
            e.data.data32[0] = 2;  // a request on the user's behalf
            e.data.data32[1] = XCB_CURRENT_TIME;
            // A client message for the window manager goes to the root window with the
            // substructure masks.
            xcb_send_event(c, 0, screen->root,
                XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                reinterpret_cast<const char*>(&e));
        }
        std::free(atom);
        // Also sets the X server's input focus directly, which falls back to the parent window if
        // this one goes away.
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
        xcb_flush(c);
    }
    void minimize() override { showMinimized(); }
    void set_cursor(Cursor_shape s) override
    {
        // The order must match Cursor_shape, because the enumerator's value indexes this array
        // directly.
        static const Qt::CursorShape shapes[] = {
            Qt::ArrowCursor,
            Qt::IBeamCursor,
            Qt::WaitCursor,
            Qt::CrossCursor,
            Qt::SizeHorCursor,
            Qt::SizeVerCursor,
            Qt::SizeFDiagCursor,
            Qt::SizeBDiagCursor,
            Qt::SizeAllCursor,
            Qt::ForbiddenCursor,
            Qt::PointingHandCursor,
        };
        setCursor(QCursor(shapes[static_cast<int>(s)]));
    }
    void grab_mouse(bool grab) override { setMouseGrabEnabled(grab); }
    // Checked when a drag enters or moves.
    void accept_drops(bool accept) override { accepts_drops_ = accept; }
    // Only the window holding focus updates the input method; the query is answered in event().
    void caret_moved() override
    {
        if (QGuiApplication::focusWindow() == this) {
            QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
        }
    }
    void input_method_changed() override
    {
        if (QGuiApplication::focusWindow() == this) {
            QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImCursorRectangle);
        }
    }
    // Copies rectangle r of the layer's surface to the screen. The store is sized to the surface,
    // not to the window, and r is clipped to the surface. Source composition replaces pixels
    // outright, and Format_RGB32 ignores the top byte. An unexposed window draws nothing; its next
    // expose asks the layer for a full redraw.
    void present(const Surface& s, const RECT& r) override
    {
        if (!isExposed() || s.width <= 0 || s.height <= 0) {
            return;
        }
        QSize size(s.width, s.height);
        if (store_.size() != size) {
            store_.resize(size);
        }
        QRect area = QRect(r.left, r.top, r.right - r.left, r.bottom - r.top).intersected(QRect(QPoint(0, 0), size));
        if (area.isEmpty()) {
            return;
        }
        QImage img(
            reinterpret_cast<const uchar*>(s.pixels.data()), s.width, s.height, s.width * 4, QImage::Format_RGB32);
        store_.beginPaint(QRegion(area));
        {
            QPainter p(store_.paintDevice());
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(area.topLeft(), img, area);
        }
        store_.endPaint();
        store_.flush(QRegion(area));
    }

protected:
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Close:
            // The event is ignored so that Qt neither closes nor hides the window; os_close lets
            // the layer decide.
            os_close(hwnd_);
            e->ignore();
            return true;
        case QEvent::FocusIn:
            os_activated(hwnd_, true);
            break;
        case QEvent::FocusOut:
            // Another of the program's windows taking the keyboard is the
            // focus window by now; none: another program has it.
            if (!QGuiApplication::focusWindow()) {
                os_activated(hwnd_, false);
            }
            break;
        case QEvent::WindowStateChange:
            os_minimized(hwnd_, windowStates() & Qt::WindowMinimized);
            break;
        case QEvent::Leave:
            os_mouse_left(hwnd_, global(QCursor::pos()));
            break;
        case QEvent::DragEnter:
        // Drags are accepted only when accept_drops is on and the drag carries URLs. Returning
        // true keeps QWindow's default handling out.
        case QEvent::DragMove: {
            auto* d = static_cast<QDropEvent*>(e);
            if (accepts_drops_ && d->mimeData()->hasUrls()) {
                d->acceptProposedAction();
            } else {
                d->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            std::vector<std::string> paths;
            bool refused = false;
            // Non-local URLs are skipped without a beep. os_drop is called even when no path is
            // left.
            for (const QUrl& url : d->mimeData()->urls()) {
                if (!url.isLocalFile()) {
                    continue;
                }
                std::string path = to_cp932(url.toLocalFile());
                if (path.empty()) {
                    refused = true;
                } else {
                    paths.push_back(path);
                }
            }
            if (refused) {
                MessageBeep(0);  // a path the program's code page cannot hold
            }
            // The drop position is window-local and is mapped to screen coordinates, as mouse
            // events are.
            QPointF p = mapToGlobal(d->position());
            os_drop(hwnd_, POINT{static_cast<LONG>(p.x()), static_cast<LONG>(p.y())}, paths);
            d->acceptProposedAction();
            return true;
        }
        case QEvent::InputMethodQuery: {
            // The input method is on unless the window that takes typing
            // has no input context, and its candidate window goes by the caret.
            auto* q = static_cast<QInputMethodQueryEvent*>(e);
            if (q->queries() & Qt::ImEnabled) {
                q->setValue(Qt::ImEnabled, input_method_on());
            }
            if (q->queries() & Qt::ImCursorRectangle) {
                HWND root = nullptr;
                RECT r = caret_rect_in_root(&root);
                q->setValue(Qt::ImCursorRectangle,
                    root == hwnd_ ? QRect(r.left, r.top, r.right - r.left, r.bottom - r.top) : QRect());
            }
            q->accept();
            return true;
        }
        case QEvent::InputMethod: {
            auto* im = static_cast<QInputMethodEvent*>(e);
            if (im->commitString().isEmpty()) {
                // Composing: show what is composed, with its cursor.
                QString pre = im->preeditString();
                // The cursor is the last Cursor attribute, or the end of the text. It is passed as
                // a CP932 byte offset: in "かな" with the cursor at 1, the head "か" is 2 bytes, so
                // the offset is 2.
                int cursor = pre.size();
                for (const QInputMethodEvent::Attribute& a : im->attributes()) {
                    if (a.type == QInputMethodEvent::Cursor) {
                        cursor = a.start;
                    }
                }
                std::string text = to_cp932(pre);
                std::string head = to_cp932(pre.left(cursor));
                if (text.empty() && !pre.isEmpty()) {
                    text = "?";  // nothing of it fits the code page; the commit will be refused
                }
                os_preedit(text, static_cast<int>(head.size()));
            } else {
                // The commit goes as UTF-8, from toStdString.
                os_input_method_commit(im->commitString().toStdString());
            }
            e->accept();
            return true;
        }
        default:
            break;
        }
        return QWindow::event(e);
    }
    void exposeEvent(QExposeEvent*) override
    {
        if (isExposed()) {
            // Always asks for the whole client area.
            os_expose(hwnd_, RECT{0, 0, width(), height()});
        }
    }
    // Moves and resizes both reach the layer only when they differ from rect_.
    void resizeEvent(QResizeEvent*) override { report_geometry(); }
    void moveEvent(QMoveEvent*) override { report_geometry(); }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (UINT m = button_msg(e->button(), true)) {
            os_mouse(hwnd_, m, global(e->globalPosition()));
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (UINT m = button_msg(e->button(), false)) {
            os_mouse(hwnd_, m, global(e->globalPosition()));
        }
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {}  // the layer makes its own double clicks
    void mouseMoveEvent(QMouseEvent* e) override { os_mouse(hwnd_, WM_MOUSEMOVE, global(e->globalPosition())); }
    // Qt gives eighths of a degree, 120 for each wheel notch.
    void wheelEvent(QWheelEvent* e) override { os_wheel(hwnd_, global(e->globalPosition()), e->angleDelta().y()); }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (int vk = vk_of(e)) {
            // With Ctrl or Alt held no text goes with the key, so a shortcut types nothing.
            os_key(vk, true,
                e->modifiers() & (Qt::ControlModifier | Qt::AltModifier) ? std::string() : to_cp932(e->text()));
        } else if (!e->text().isEmpty()) {
            os_input_method_commit(e->text().toStdString());
        }
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        // Auto-repeat releases are dropped, so a held key gives repeated downs and then a single
        // up.
        if (e->isAutoRepeat()) {
            return;
        }
        if (int vk = vk_of(e)) {
            os_key(vk, false, {});
        }
    }

private:
    void report_geometry()
    {
        QRect g = geometry();
        RECT r{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
        if (r.left != rect_.left || r.top != rect_.top || r.right != rect_.right || r.bottom != rect_.bottom) {
            rect_ = r;
            os_geometry(hwnd_, r);
        }
    }

    // The layer's handle, passed with every os_ call.
    HWND hwnd_;
    bool accepts_drops_ = false;
    QBackingStore store_;
    // The last geometry requested by the layer or reported to it.
    RECT rect_{};
};

class Qt_backend : public Backend {
public:
    // The Qt application must exist before the screen is queried; GDI then learns the primary
    // screen's size.
    Qt_backend()
    {
        ensure_qt_app(qt_platform_name());
        clock_.start();
        QRect s = screen();
        gdi_set_screen_size(s.width(), s.height());
    }
    bool is_null() const override { return false; }
    std::unique_ptr<Os_window> create_window(HWND hwnd, const RECT& r, bool popup, bool topmost) override
    {
        return std::make_unique<Qt_os_window>(hwnd, r, popup, topmost);
    }
    // Milliseconds since the backend was constructed, plus a fixed offset; it never goes
    // backwards.
    std::uint64_t now_ms() override { return static_cast<std::uint64_t>(clock_.elapsed()) + 100000; }
    void poll() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
    // Zero only polls. A positive timeout starts a single-shot timer, whose expiry is an event
    // that ends the wait. A negative one waits for any event.
    void wait(int timeout_ms) override
    {
        if (timeout_ms == 0) {
            return poll();
        }
        QTimer timer;
        if (timeout_ms > 0) {
            timer.setSingleShot(true);
            timer.start(timeout_ms);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    void wake() override
    {
        // Wakes the dispatcher of the application's main thread, so that a wait in progress
        // returns.
        if (auto* d = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread())) {
            d->wakeUp();
        }
    }
    RECT screen_rect() override
    {
        QRect s = screen();
        return RECT{s.left(), s.top(), s.left() + s.width(), s.top() + s.height()};
    }
    RECT work_area() override
    {
        QScreen* sc = QGuiApplication::primaryScreen();
        // Falls back to the whole screen when there is no primary screen.
        QRect a = sc ? sc->availableGeometry() : screen();
        return RECT{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()};
    }
    POINT cursor_pos() override
    {
        QPoint p = QCursor::pos();
        return POINT{p.x(), p.y()};
    }
    void set_cursor_pos(POINT p) override { QCursor::setPos(p.x, p.y); }
    // The clipboard works in UTF-8, while window titles arrive in CP932.
    void set_clipboard_text(const std::string& utf8) override
    {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(utf8.c_str()));
    }
    std::string clipboard_text() override { return QGuiApplication::clipboard()->text().toUtf8().toStdString(); }

private:
    static QRect screen()
    {
        QScreen* sc = QGuiApplication::primaryScreen();
        // Without a primary screen a 1280 by 1024 screen is assumed.
        return sc ? sc->geometry() : QRect(0, 0, 1280, 1024);
    }
    QElapsedTimer clock_;
};

}  // namespace

std::unique_ptr<Backend> make_qt_backend()
{
    return std::make_unique<Qt_backend>();
}

}  // namespace w32i
