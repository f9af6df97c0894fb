#pragma once
// A clean start for the dialogs: the null backend, a main window to own the
// dialog and, for the data-entry dialogs, an empty document whose
// notifications are counted.
#include <gtest/gtest.h>

#include "model/data_mgr.h"
#include "platform/testing.h"
#include "window/bcl_wnd.h"

struct Counting_observer final : Observer {
    int updates = 0;
    void update(bool) override { ++updates; }
    virtual ~Counting_observer() = default;
};

// Checks that a resizable dialog opened at its smallest and can only be
// made wider; the rectangle it opened with.
inline RECT expect_grows_only_in_width(HWND dialog)
{
    RECT opened;
    GetWindowRect(dialog, &opened);
    MINMAXINFO mmi{};
    mmi.ptMaxTrackSize = {5000, 5000};
    SendMessageA(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(opened.right - opened.left, mmi.ptMinTrackSize.x);
    EXPECT_EQ(opened.bottom - opened.top, mmi.ptMinTrackSize.y);
    EXPECT_EQ(opened.bottom - opened.top, mmi.ptMaxTrackSize.y) << "the height stays";
    return opened;
}

// The class of the windows that stand in for the main window, registered
// once per process: every instance of the fixture below shares it.
constexpr const char* dialog_owner_class = "DialogOwner";

inline bool dialog_owner_class_registered()
{
    static const bool registered = [] {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = dialog_owner_class;
        return RegisterClassExA(&wc) != 0;
    }();
    return registered;
}

// The null backend, cleared around every test, and a visible top-level
// window standing in for the main window that owns the dialogs; `Base` is
// set up first and torn down last.
template <class Base = ::testing::Test> class Dialog_owner_test : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        w32test::use_null_backend();
        w32test::reset();
        ASSERT_TRUE(dialog_owner_class_registered());
        owner_.set_hwnd(CreateWindowExA(0, dialog_owner_class, "Korvalo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
            700, 500, nullptr, nullptr, nullptr, nullptr));
    }
    void TearDown() override
    {
        w32test::reset();
        Base::TearDown();
    }

    Bcl_wnd owner_;
};

class Dialog_test : public Dialog_owner_test<> {
protected:
    void SetUp() override
    {
        Dialog_owner_test::SetUp();
        fresh_document();
    }
    void TearDown() override
    {
        Dialog_owner_test::TearDown();
        Data_mgr::get_instance().reset();
    }
    // An empty document, observed from its start.
    void fresh_document()
    {
        Data_mgr& doc = Data_mgr::get_instance();
        doc.reset();
        doc.add_observer(&observer_);
        observer_.updates = 0;
    }

    Counting_observer observer_;
};
