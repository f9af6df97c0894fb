// BUTTON and STATIC: the behaviour the program relies on.
#include <unistd.h>

#include "tests/platform/wm_fixture.h"

namespace {

// Lists the (control id, notification code) pairs of every WM_COMMAND the parent got, in order.
std::vector<std::pair<int, int>> commands(HWND parent)
{
    std::vector<std::pair<int, int>> out;
    for (const Seen& s : Recorder::log) {
        if (s.hwnd == parent && s.msg == WM_COMMAND) {
            out.emplace_back(LOWORD(s.wp), HIWORD(s.wp));
        }
    }
    return out;
}

}  // namespace

TEST_F(Wm_test, SettingACheckNotifiesNobody)
{
    HWND p = top();
    HWND box = child(p, 10, 10, 10, 100, 20, BS_AUTOCHECKBOX, "BUTTON", "check");
    // The class name is given in three spellings, so the lookup of "BUTTON" must ignore case.
    HWND tri = child(p, 11, 10, 40, 100, 20, BS_AUTO3STATE, "button", "three");
    HWND push = child(p, 12, 10, 70, 100, 20, BS_PUSHBUTTON, "Button", "push");
    w32test::pump();
    Recorder::log.clear();
    struct Case {
        HWND h;
        WPARAM set;
        LRESULT got;
    } cases[] = {{box, BST_CHECKED, BST_CHECKED}, {box, BST_INDETERMINATE, BST_CHECKED},
        {tri, BST_INDETERMINATE, BST_INDETERMINATE}, {box, BST_UNCHECKED, BST_UNCHECKED}, {push, BST_CHECKED, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        SendMessageA(c.h, BM_SETCHECK, c.set, 0);
        EXPECT_EQ(SendMessageA(c.h, BM_GETCHECK, 0, 0), c.got);
    }
    w32test::pump();
    EXPECT_TRUE(commands(p).empty());
}

TEST_F(Wm_test, ClickingButtonsTogglesThemAndSendsOneClickedNotice)
{
    HWND p = top();
    HWND box = child(p, 10, 10, 10, 100, 20, BS_AUTOCHECKBOX, "BUTTON", "check");
    // WS_GROUP starts a group: r1 and r2 form one, and other starts another, so checking r2
    // unchecks only r1.
    HWND r1 = child(p, 21, 10, 40, 100, 20, BS_AUTORADIOBUTTON | WS_GROUP, "BUTTON", "one");
    HWND r2 = child(p, 22, 10, 60, 100, 20, BS_AUTORADIOBUTTON, "BUTTON", "two");
    HWND other = child(p, 31, 10, 80, 100, 20, BS_AUTORADIOBUTTON | WS_GROUP, "BUTTON", "other group");
    w32test::pump();
    SendMessageA(r1, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(other, BM_SETCHECK, BST_CHECKED, 0);
    Recorder::log.clear();

    w32test::click(box);
    w32test::pump();
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(GetFocus(), box);
    w32test::click(r2);
    w32test::pump();
    EXPECT_EQ(SendMessageA(r1, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(r2, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(other, BM_GETCHECK, 0, 0), BST_CHECKED) << "another group is left alone";
    EXPECT_EQ(commands(p), (std::vector<std::pair<int, int>>{{10, BN_CLICKED}, {22, BN_CLICKED}}));

    // Pressed inside, released outside: no click. Space presses too.
    Recorder::log.clear();
    w32test::mouse_down(box, 5, 5);
    // The release lands at x = 300, outside the 100-pixel-wide box, so the box stays checked.
    w32test::mouse_up(box, 300, 5);
    w32test::pump();
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    // The box has had the focus since it was clicked, so Space toggles it.
    w32test::key(VK_SPACE);
    w32test::pump();
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SendMessageA(box, BM_CLICK, 0, 0);
    // Notices from BM_CLICK are sent at once: the second pair is checked without pumping first.
    EXPECT_EQ(commands(p), (std::vector<std::pair<int, int>>{{10, BN_CLICKED}, {10, BN_CLICKED}}));

    EnableWindow(box, FALSE);
    Recorder::log.clear();
    w32test::click(box);
    // Neither the mouse nor BM_CLICK produces a notice while the box is disabled.
    SendMessageA(box, BM_CLICK, 0, 0);
    w32test::pump();
    EXPECT_TRUE(commands(p).empty()) << "a disabled button takes no clicks";
}

namespace {
// The class procedure replaced on the button, kept so that counting_button can forward every
// message to it.
WNDPROC button_class_proc;
int subclass_downs;
LRESULT CALLBACK counting_button(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_LBUTTONDOWN) {
        ++subclass_downs;
    }
    return CallWindowProcA(button_class_proc, h, m, wp, lp);
}
}  // namespace

TEST_F(Wm_test, ButtonsCanBeSubclassedAndOwnerDrawn)
{
    HWND p = top();
    HWND b = child(p, 40, 10, 10, 80, 24, BS_OWNERDRAW, "BUTTON", "drawn");
    subclass_downs = 0;
    // SetWindowLongPtrA returns the previous procedure, which must be stored before any message
    // reaches counting_button.
    button_class_proc
        = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(b, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(counting_button)));
    DRAWITEMSTRUCT last{};
    int draws = 0;
    // Answers only WM_DRAWITEM, filling the item's rectangle green and keeping a copy of the
    // structure. Returning false leaves every other message to the usual handling.
    Recorder::handler = [&](HWND, UINT m, WPARAM, LPARAM lp, LRESULT& r) {
        if (m != WM_DRAWITEM) {
            return false;
        }
        last = *reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        ++draws;
        HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
        FillRect(last.hDC, &last.rcItem, brush);
        DeleteObject(brush);
        r = TRUE;
        return true;
    };
    w32test::pump();
    ASSERT_GT(draws, 0);
    EXPECT_EQ(last.CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(last.CtlID, 40u);
    EXPECT_EQ(last.rcItem.right, 80);
    EXPECT_EQ(w32test::pixel(b, 40, 12), RGB(0, 128, 0));
    w32test::mouse_down(b, 5, 5);
    w32test::pump();
    EXPECT_EQ(subclass_downs, 1);
    // Pressing the owner-drawn button redraws it with ODS_SELECTED set, and releasing it clears
    // the flag.
    EXPECT_TRUE(last.itemState & ODS_SELECTED) << "redrawn pressed";
    w32test::mouse_up(b, 5, 5);
    w32test::pump();
    EXPECT_FALSE(last.itemState & ODS_SELECTED);
}

TEST_F(Wm_test, StaticsShowTextAndLetClicksThroughUnlessAskedToNotify)
{
    HWND p = top();
    HWND plain = child(p, 50, 10, 10, 100, 20, SS_LEFT, "STATIC", "label");
    HWND notify = child(p, 51, 10, 40, 100, 20, SS_NOTIFY, "Static", "link");
    w32test::pump();
    char buf[16];
    SetWindowTextA(plain, "changed");
    GetWindowTextA(plain, buf, sizeof buf);
    EXPECT_STREQ(buf, "changed");
    EXPECT_EQ(SendMessageA(plain, WM_GETDLGCODE, 0, 0), DLGC_STATIC);

    Recorder::log.clear();
    w32test::click(plain, 5, 5);
    w32test::click(notify, 5, 5);
    w32test::pump();
    // Only the plain static lets its click reach the parent, so one WM_LBUTTONDOWN arrives. The
    // SS_NOTIFY static keeps its click and sends STN_CLICKED.
    int parent_downs = 0;
    for (const Seen& s : Recorder::log) {
        parent_downs += s.hwnd == p && s.msg == WM_LBUTTONDOWN;
    }
    EXPECT_EQ(parent_downs, 1) << "the plain static is transparent to the mouse";
    EXPECT_EQ(commands(p), (std::vector<std::pair<int, int>>{{51, STN_CLICKED}}));

    HWND bar = child(p, 52, 10, 70, 30, 5, SS_BLACKRECT, "STATIC");
    w32test::pump();
    EXPECT_EQ(w32test::pixel(bar, 15, 2), RGB(0, 0, 0));
}

// A group box made before the controls it frames lies over them: a click
// goes through it to the control under it, not to the dialog.
TEST_F(Wm_test, AClickInsideAGroupBoxReachesTheControlUnderIt)
{
    HWND p = top();
    HWND frame = child(p, 60, 5, 5, 200, 80, BS_GROUPBOX, "Button", "フィルタ");
    HWND check = child(p, 61, 15, 25, 80, 20, BS_AUTOCHECKBOX, "Button", "節");
    w32test::pump();
    Recorder::log.clear();
    w32test::click(check, 10, 10);
    w32test::pump();
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(commands(p), (std::vector<std::pair<int, int>>{{61, BN_CLICKED}}));
    // Inside the frame but over nothing else, the click is the parent's.
    w32test::click(frame, 150, 60);
    w32test::pump();
    int parent_downs = 0;
    for (const Seen& s : Recorder::log) {
        parent_downs += s.hwnd == p && s.msg == WM_LBUTTONDOWN;
    }
    EXPECT_EQ(parent_downs, 1);
}

TEST_F(Wm_test, CaptureWritesTheWindowAsAPng)
{
    HWND p = top(0, 0, 200, 120);
    child(p, 12, 10, 10, 100, 24, BS_DEFPUSHBUTTON, "BUTTON", "OK");
    w32test::pump();
    std::string path = ::testing::TempDir() + "/capture_" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(w32test::capture_png(p, path));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(f);
    unsigned char head[24] = {};
    ASSERT_EQ(std::fread(head, 1, sizeof head, f), sizeof head);
    std::fclose(f);
    // A PNG file begins with an 8-byte signature whose bytes 1 to 3 are "PNG". Its IHDR chunk
    // follows, with the width at bytes 16 to 19 and the height at bytes 20 to 23, both big-endian.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 1), 3), "PNG");
    unsigned width = head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19];
    unsigned height = head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23];
    EXPECT_EQ(width, 200u);
    EXPECT_EQ(height, 120u);
    // Without a window the capture fails.
    EXPECT_FALSE(w32test::capture_png(nullptr, path));
}

TEST_F(Wm_test, CheckBoxesAndStaticsTakeTheParentsColours)
{
    HWND p = top();
    HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
    // The handler is set before the children exist, so their first painting already gets the red
    // text colour and the green brush.
    Recorder::handler = [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT& r) {
        if (m != WM_CTLCOLORSTATIC) {
            return false;
        }
        SetTextColor(reinterpret_cast<HDC>(wp), RGB(255, 0, 0));
        r = reinterpret_cast<LRESULT>(green);
        return true;
    };
    HWND box = child(p, 10, 10, 10, 150, 20, BS_AUTOCHECKBOX, "BUTTON", "赤い文字");
    HWND label = child(p, 11, 10, 40, 150, 20, SS_LEFT, "STATIC", "赤い文字");
    w32test::pump();
    for (HWND h : {box, label}) {
        // The column at x = 148 lies near the right edge, past the text, so it shows only the
        // background.
        EXPECT_EQ(w32test::pixel(h, 148, 2), RGB(0, 160, 0)) << "the parent's brush fills the background";
        int red = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 150; ++x) {
                // Counts strongly red pixels in the whole 150 by 20 control.
                if (COLORREF c = w32test::pixel(h, x, y); GetRValue(c) > 150 && GetGValue(c) < 100) {
                    ++red;
                }
            }
        }
        EXPECT_GT(red, 10) << "the text is drawn in the parent's colour";
    }
    DestroyWindow(p);
    DeleteObject(green);
}
