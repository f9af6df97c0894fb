/*
 * Drives the window that holds the keyboard focus as an input method would, and takes screenshots,
 * through Qt. The three input-method functions all start from QGuiApplication::focusWindow and
 * give up when it is null. Each event goes through sendEvent, so it is handled before the call
 * returns. That is why a caller can read the result right after, or pump until it shows.
 */
#include "tests/e2e/qt_os.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

namespace e2e {

int input_method_enabled()
{
    QWindow* w = QGuiApplication::focusWindow();
    if (!w) {
        return -1;
    }
    // The focused window fills in its answer to the query; if it sets no value, toBool gives false
    // and the result is 0.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(w, &query);
    return query.value(Qt::ImEnabled).toBool() ? 1 : 0;
}

bool input_method_commit(const std::string& utf8)
{
    QWindow* w = QGuiApplication::focusWindow();
    if (!w) {
        return false;
    }
    QInputMethodEvent event;
    event.setCommitString(QString::fromUtf8(utf8.c_str()));
    QCoreApplication::sendEvent(w, &event);
    return true;
}

bool input_method_compose(const std::string& utf8)
{
    QWindow* w = QGuiApplication::focusWindow();
    if (!w) {
        return false;
    }
    QString text = QString::fromUtf8(utf8.c_str());
    // The Cursor attribute at text.size() puts the caret after the last composed character (six
    // for にゅうりょく); the length 1 makes it visible.
    QList<QInputMethodEvent::Attribute> attributes{
        QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, static_cast<int>(text.size()), 1)};
    QInputMethodEvent event(text, attributes);
    QCoreApplication::sendEvent(w, &event);
    return true;
}

bool save_screen(const std::string& path)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // grabWindow(0) takes the whole screen, so pop-ups such as a dropped-down list are in the
    // picture.
    return screen && screen->grabWindow(0).save(QString::fromUtf8(path.c_str()), "PNG");
}

}  // namespace e2e
