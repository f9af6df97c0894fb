// Dialog objects: the modal run and its codes, the message map through the
// dialog procedure, set_unhandled, centring, a missing template, and the
// same object run twice. Templates come from the tests' own script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing.h"
#include "tests/fixtures/resources/test_ids.h"
#include "tests/window/wnd_fixture.h"
#include "window/bcl_dlg.h"

// Resource tables holding the dialog templates the tests use, which resource_module turns into a
// module handle.
extern const w32i::Res_tables korvalo_test_resources;

namespace {

using Dlg_obj_test = Wnd_test;

// An owner whose module holds the test templates.
class Owner : public Bcl_wnd {
public:
    // The static local registers the class only for the first Owner. Later owners reuse the
    // result, which is still checked in each constructor.
    explicit Owner(RECT r = RECT{100, 100, 500, 400})
    {
        set_style(WS_OVERLAPPEDWINDOW);
        static bool registered = register_class("DlgOwner", nullptr, false);
        class_name_ = "DlgOwner";
        EXPECT_TRUE(registered && create(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top));
        // The dialog templates are loaded from the owner's module, so set_hinstance points it at
        // the test resources.
        set_hinstance(w32test::resource_module(korvalo_test_resources));
    }
};

// calls records the order in which the handlers ran. inits counts each on_init_dialog, and
// claim_focus decides whether the dialog picks its own focus.
class Keys : public Bcl_dlg {
public:
    std::vector<std::string> calls;
    int inits = 0;
    bool claim_focus = false;

    Keys(Bcl_wnd* owner, const char* name = "IDD_KEYS") : Bcl_dlg(owner, name)
    {
        add_message(WM_GETMINMAXINFO, &Keys::min_max);
        add_message(WM_USER + 100, &Keys::unhandled);
        add_message(WM_USER + 101, &Keys::handled);
        add_command(IDOK, &Keys::ok);
        add_message(WM_CTLCOLORSTATIC, &Keys::colour);
    }
    void on_init_dialog(WPARAM, LPARAM) override
    {
        ++inits;
        calls.push_back("init");
        center();
        if (claim_focus) {
            SetFocus(GetDlgItem(hwnd_, IDC_LOT));
        }
    }
    // Returning true reports that on_init_dialog has already set the focus, so the dialog
    // manager's choice of the first tab stop is not applied.
    bool focus_set() override { return claim_focus; }
    void min_max(WPARAM, LPARAM lp)
    {
        calls.push_back("minmax");
        reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize.x = 999;
    }
    void unhandled(WPARAM, LPARAM) { set_unhandled(); }
    // The value stored in DWL_MSGRESULT is what SendMessage returns for this message.
    void handled(WPARAM, LPARAM) { set_window_long(DWL_MSGRESULT, 55); }
    void ok(WPARAM, LPARAM) { end(IDOK); }
    // The brush for one control; the others are the dialog manager's.
    void colour(WPARAM, LPARAM lp)
    {
        // Only IDC_HOME gets the window brush. Every other static falls back through set_unhandled
        // to the dialog manager's default.
        if (reinterpret_cast<HWND>(lp) == GetDlgItem(hwnd_, IDC_HOME)) {
            set_proc_result(reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW)));
        } else {
            set_unhandled();
        }
    }
};

}  // namespace

TEST_F(Dlg_obj_test, TheRunReturnsTheCodeOfEndAndTheSameObjectRunsAgain)
{
    Owner owner;
    Keys dlg(&owner);
    // Each case ends the run its own way. The close box gives 0, since no end call supplies
    // another code.
    struct Case {
        const char* name;
        std::function<void(HWND)> act;
        int want;
    } cases[] = {
        {"OK by Enter", [](HWND) { w32test::key(VK_RETURN); }, IDOK},
        {"close box", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, 0},
        {"Esc without a Cancel entry does nothing",
            [](HWND d) {
                w32test::key(VK_ESCAPE);
                w32test::pump();
                EXPECT_TRUE(IsWindowVisible(d));
                w32test::click_text(d, "OK");
            },
            IDOK},
    };
    std::vector<HWND> handles;
    for (const Case& c : cases) {
        // The script runs while the dialog is shown: the object must already hold the window's
        // handle, and a nested do_modal on the running object is refused with 0.
        w32test::set_modal_script([&](HWND d) {
            handles.push_back(d);
            EXPECT_EQ(dlg.get_hwnd(), d) << c.name;
            EXPECT_EQ(dlg.do_modal(), 0) << c.name << ": a running dialog is not run again";
            c.act(d);
        });
        EXPECT_EQ(dlg.do_modal(), c.want) << c.name;
        // The handle is cleared once the run ends, so a later call sees a dialog that is not
        // running.
        EXPECT_EQ(dlg.get_hwnd(), nullptr) << c.name;
    }
    EXPECT_EQ(dlg.inits, 3) << "each run initialises again";
    ASSERT_EQ(handles.size(), 3u);
    // Each run makes a new window from the template instead of reusing the one before.
    EXPECT_NE(handles[0], handles[1]);
}

TEST_F(Dlg_obj_test, MessagesGoThroughTheMapAfterInitialisation)
{
    Owner owner;
    Keys dlg(&owner);
    LRESULT unhandled = -1, handled = -1, after = -1;
    int min_track = 0;
    w32test::set_modal_script([&](HWND d) {
        unhandled = SendMessageA(d, WM_USER + 100, 0, 0);
        handled = SendMessageA(d, WM_USER + 101, 0, 0);
        // The unhandled message is sent again after the handled one, which shows that the 55 does
        // not carry over to a later message.
        after = SendMessageA(d, WM_USER + 100, 0, 0);
        MINMAXINFO mmi{};
        SendMessageA(d, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        min_track = mmi.ptMinTrackSize.x;
        // claim_focus is still false here, so the dialog manager's focus on the first tab stop
        // stands.
        EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_HOME)) << "the dialog manager focused the first tab stop";
        dlg.end(5);
    });
    EXPECT_EQ(dlg.do_modal(), 5);
    EXPECT_EQ(unhandled, 0);
    EXPECT_EQ(handled, 55) << "a handler's result travels in DWL_MSGRESULT";
    EXPECT_EQ(after, 0);
    EXPECT_EQ(min_track, 999);
    ASSERT_FALSE(dlg.calls.empty());
    // WM_GETMINMAXINFO also arrives while the window is being created, and "init" comes first
    // because map entries are dispatched only after initialisation.
    EXPECT_EQ(dlg.calls.front(), "init") << "no map entry runs while the window is made";

    HBRUSH home = nullptr, other = nullptr, again = nullptr;
    w32test::set_modal_script([&](HWND d) {
        HDC dc = GetDC(d);
        auto ask = [&](int id) {
            return reinterpret_cast<HBRUSH>(SendMessageA(
                d, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(GetDlgItem(d, id))));
        };
        home = ask(IDC_HOME);
        other = ask(IDC_LOT);
        again = ask(IDC_HOME);
        ReleaseDC(d, dc);
        dlg.end(0);
    });
    dlg.do_modal();
    EXPECT_EQ(home, GetSysColorBrush(COLOR_WINDOW)) << "the procedure's own value answers a colour message";
    // The default answer for a static is the button-face brush, and asking for IDC_HOME again
    // shows that set_unhandled applied only to the one message.
    EXPECT_EQ(other, GetSysColorBrush(COLOR_BTNFACE)) << "the default, for one message only";
    EXPECT_EQ(again, home);

    dlg.claim_focus = true;
    w32test::set_modal_script([&](HWND d) {
        EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_LOT)) << "focus_set keeps the dialog's own choice";
        dlg.end(0);
    });
    dlg.do_modal();
}

TEST_F(Dlg_obj_test, CentringKeepsTheDialogInsideTheWorkArea)
{
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    struct Case {
        const char* name;
        RECT owner;
        bool right_edge;  // else centred
    } cases[] = {
        {"centred over the owner", {200, 200, 800, 700}, false},
        {"owner at the right edge", {work.right - 100, 300, work.right + 300, 600}, true},
    };
    for (const Case& c : cases) {
        Owner owner(c.owner);
        Keys dlg(&owner);
        RECT r{};
        w32test::set_modal_script([&](HWND d) {
            GetWindowRect(d, &r);
            dlg.end(0);
        });
        dlg.do_modal();
        RECT o;
        GetWindowRect(owner.get_hwnd(), &o);
        int w = r.right - r.left, h = r.bottom - r.top;
        if (c.right_edge) {
            EXPECT_EQ(r.right, work.right) << c.name;
        } else {
            // For the owner at 200..800 the left edge is 200 + (600 − w) / 2, with the same rule
            // applied vertically.
            EXPECT_EQ(r.left, o.left + (o.right - o.left - w) / 2) << c.name;
            EXPECT_EQ(r.top, o.top + (o.bottom - o.top - h) / 2) << c.name;
        }
        // Each case's owner is destroyed so the next case starts with only its own window.
        DestroyWindow(owner.get_hwnd());
    }
}

TEST_F(Dlg_obj_test, AMissingTemplateIsReportedAndFails)
{
    Owner owner;
    Keys dlg(&owner, "IDD_MISSING");
    std::vector<w32test::Message_box_seen> seen;
    w32test::set_modal_script(w32test::answer_message_boxes(IDOK, &seen));
    // A template that cannot be loaded gives −1, which callers can tell apart from a Cancel code.
    EXPECT_EQ(dlg.do_modal(), -1) << "not a silent Cancel";
    ASSERT_EQ(seen.size(), 1u);
    // The error message names the template that could not be found.
    EXPECT_EQ(seen[0].text, "ダイアログ(IDD_MISSING)を作れませんでした!");
    EXPECT_EQ(seen[0].caption, "エラー");
    EXPECT_EQ(dlg.get_hwnd(), nullptr);
}
