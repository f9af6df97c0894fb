// The MDI frame and its children: the list of children and the state in
// which new ones open, commands passed on to the active child and the
// default frame processing, the message loop with its MDI keys, and an
// error that escapes a handler.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "tests/window/wnd_fixture.h"
#include "window/bcl_mdi.h"
#include "window/bcl_mdichild.h"

namespace {

// Checks the MDI frame against a real frame window with a window menu. Children are made through a
// creator object, and opened and closed through the message queue. `note` writes events into the
// fixture's log: commands handled, sizes seen and child objects deleted. Tests compare that log
// with what should have happened: the maximized state a new child takes, the order in which a
// command reaches the frame and the active child, the MDI keys handled before the loop's
// accelerators, and an exception from a handler shown in a message box. `journal` points at the
// current test's log only between `SetUp` and `TearDown`.
std::vector<std::string>* journal = nullptr;

// Writes nothing while `journal` is null, so child destructors that run outside a test's lifetime
// are harmless.
void note(const std::string& s)
{
    if (journal) {
        journal->push_back(s);
    }
}

class Frame : public Bcl_mdi {
public:
    Frame()
    {
        add_command(100, &Frame::on_command);
        // Command 101 throws, for the test of an error escaping a handler.
        add_command(101, &Frame::on_failing);
        set_title("Frame");
    }
    void on_command(WPARAM, LPARAM) { note("frame 100"); }
    void on_failing(WPARAM, LPARAM) { throw std::runtime_error("broken"); }
};

class Child : public Bcl_mdichild {
public:
    explicit Child(Bcl_mdi* frame, std::string name) : Bcl_mdichild(frame), name_(std::move(name))
    {
        add_command(100, &Child::on_command);
        add_message(WM_SIZE, &Child::on_size);
    }
    // Logs the deletion, so tests can see when the frame deletes a child object and how many
    // times.
    ~Child() override { note("deleted " + name_); }
    void on_command(WPARAM, LPARAM) { note(name_ + " 100"); }
    void on_size(WPARAM, LPARAM) { note(name_ + " size"); }

private:
    std::string name_;
};

// The factory handed to `add_child`; each child it makes gets the name the creator was given.
class Creator final : public Bcl_cld_creator {
public:
    explicit Creator(std::string name) : name_(std::move(name)) {}
    Bcl_mdichild* create(Bcl_mdi* frame) override { return new Child(frame, name_); }

private:
    std::string name_;
};

class Mdi_frame_test : public Wnd_test {
protected:
    void SetUp() override
    {
        Wnd_test::SetUp();
        journal = &log_;
        static int n = 0;
        // A class of its own each time: a class is registered once per process.
        class_name_ = "MdiFrameTest" + std::to_string(++n);
        HMENU bar = CreateMenu();
        HMENU window = CreatePopupMenu();
        AppendMenuA(window, MF_STRING, 200, "重ねて表示(&C)");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(window), "ウィンドウ(&W)");
        // The window menu sits at position 0 of the bar. This is set before creation; the bar
        // itself is attached afterwards with `SetMenu`.
        frame_.set_window_menu_pos(0);
        ASSERT_TRUE(frame_.create(class_name_.c_str(), nullptr, 0, 0, 800, 600));
        SetMenu(frame_.get_hwnd(), bar);
        frame_.set_client_area(0, 0);
        w32test::pump();
    }
    void TearDown() override
    {
        // `log_` is declared after `frame_`, so it is destroyed first. Clearing `journal` here
        // keeps children deleted with the frame from writing into a destroyed vector.
        journal = nullptr;
        Wnd_test::TearDown();
    }
    Bcl_mdichild* open(const std::string& name)
    {
        Creator c(name);
        // The creator is local, so `add_child` must be done with it before this function returns.
        Bcl_mdichild* child = frame_.add_child(c);
        EXPECT_TRUE(
            child->create("MDIChildWnd", name.c_str(), CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT));
        w32test::pump();
        return child;
    }
    void close(Bcl_mdichild* child)
    {
        // Posted rather than sent, so the close runs through the queue during the pump, as a
        // user's close would.
        PostMessageA(child->get_hwnd(), WM_CLOSE, 0, 0);
        w32test::pump();
    }

    std::string class_name_;
    Frame frame_;
    std::vector<std::string> log_;
};

}  // namespace

TEST_F(Mdi_frame_test, NewChildrenOpenMaximizedAsTheActiveOneIsOrTheLastOneWas)
{
    Bcl_mdichild* a = open("A");
    EXPECT_TRUE(a->is_maximized()) << "the first child of a process opens maximized";
    EXPECT_EQ(frame_.get_active_child(), a);
    // With A restored, B opens restored too, following the active child.
    ShowWindow(a->get_hwnd(), SW_RESTORE);
    Bcl_mdichild* b = open("B");
    EXPECT_FALSE(b->is_maximized());
    ShowWindow(b->get_hwnd(), SW_SHOWMAXIMIZED);
    Bcl_mdichild* c = open("C");
    EXPECT_TRUE(c->is_maximized());
    EXPECT_EQ(frame_.get_children().size(), 3u);

    close(c);
    close(b);
    close(a);
    EXPECT_TRUE(frame_.get_children().empty());
    // The child object is deleted exactly once.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "deleted A"), 1);
    EXPECT_TRUE(open("D")->is_maximized()) << "the last one closed was maximized";
    ShowWindow(frame_.get_active_child()->get_hwnd(), SW_RESTORE);
    close(frame_.get_active_child());
    EXPECT_FALSE(open("E")->is_maximized()) << "the last one closed was restored";
}

TEST_F(Mdi_frame_test, ACommandReachesTheFrameTheActiveChildAndTheDefaultProcessing)
{
    SendMessageA(frame_.get_hwnd(), WM_COMMAND, 100, 0);
    EXPECT_EQ(log_, (std::vector<std::string>{"frame 100"})) << "no child: the frame alone";
    Bcl_mdichild* a = open("A");
    Bcl_mdichild* b = open("B");
    log_.clear();
    SendMessageA(frame_.get_hwnd(), WM_COMMAND, 100, 0);
    // The frame's handler runs first, then the active child's. That is B, the most recently
    // opened.
    EXPECT_EQ(log_, (std::vector<std::string>{"frame 100", "B 100"}));
    // The window menu's commands are the default processing's: activation.
    SendMessageA(frame_.get_hwnd(), WM_COMMAND, GetDlgCtrlID(a->get_hwnd()), 0);
    EXPECT_EQ(frame_.get_active_child(), a);
    EXPECT_EQ(frame_.find_child(b->get_hwnd()), b);
    // The frame's own handle is not a child's, so the lookup gives null.
    EXPECT_EQ(frame_.find_child(frame_.get_hwnd()), nullptr);
}

TEST_F(Mdi_frame_test, AChildsMapSeesWmSizeAndTheMdiClientStillDoes)
{
    Bcl_mdichild* a = open("A");
    ASSERT_TRUE(a->is_maximized());
    // The maximized child lent the frame's bar its system menu and buttons:
    // the default MDI processing saw the WM_SIZE the child's map handled.
    EXPECT_EQ(GetMenuItemCount(GetMenu(frame_.get_hwnd())), 1 + 4);
    EXPECT_NE(std::find(log_.begin(), log_.end(), "A size"), log_.end());
}

HWND frame_to_close = nullptr;

TEST_F(Mdi_frame_test, TheLoopRunsTheMdiKeysFirstAndEndsWithTheFrame)
{
    // Both keys map to command 100, so any that reached the table would show as "frame 100" in the
    // log.
    ACCEL keys[] = {{FVIRTKEY | FCONTROL, VK_F4, 100}, {FVIRTKEY | FCONTROL, VK_F6, 100}};
    HACCEL table = CreateAcceleratorTableA(keys, 2);
    ASSERT_NE(table, nullptr);
    open("A");
    Bcl_mdichild* b = open("B");
    ASSERT_EQ(frame_.get_active_child(), b);
    // The loop's own table would turn both keys into command 100; the MDI
    // keys come first: Ctrl+F6 activates A, Ctrl+F4 closes it.
    frame_.set_accelerators(table);
    w32test::key_down(VK_CONTROL);
    w32test::key(VK_F6);
    w32test::key(VK_F4);
    w32test::key_up(VK_CONTROL);
    // After the keys, the frame closes; its destruction ends the loop.
    frame_to_close = frame_.get_hwnd();
    // A timer with no window and a lambda with no captures, so the lambda converts to a timer
    // procedure. The handle therefore goes through a global. The timer fires inside `run`.
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        PostMessageA(frame_to_close, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(frame_.run(), 0);
    EXPECT_FALSE(IsWindow(frame_to_close));
    // Neither key became command 100, since the MDI keys were handled before the table.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "frame 100"), 0);
    auto a_gone = std::find(log_.begin(), log_.end(), "deleted A");
    auto b_gone = std::find(log_.begin(), log_.end(), "deleted B");
    ASSERT_NE(a_gone, log_.end());
    ASSERT_NE(b_gone, log_.end());
    EXPECT_LT(a_gone, b_gone) << "A went with Ctrl+F4, B with the frame";
    DestroyAcceleratorTable(table);
}

TEST_F(Mdi_frame_test, AnErrorEscapingACommandIsShownAndTheProgramGoesOn)
{
    std::vector<w32test::Message_box_seen> seen;
    // Every message box is answered with OK and recorded in `seen`.
    w32test::set_modal_script(w32test::answer_message_boxes(IDOK, &seen));
    SendMessageA(frame_.get_hwnd(), WM_COMMAND, 101, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].text.find("broken"), std::string::npos);
    EXPECT_TRUE(IsWindow(frame_.get_hwnd()));
    // After the exception, the same frame still handles its commands.
    SendMessageA(frame_.get_hwnd(), WM_COMMAND, 100, 0);
    EXPECT_EQ(log_.back(), "frame 100");
}
