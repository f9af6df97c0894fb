#pragma once
// A clean start for the data-entry dialogs: the null backend, an empty
// document whose notifications are counted, and a main window to own the
// dialog.
#include <gtest/gtest.h>

#include "model/data_mgr.h"
#include "platform/testing.h"
#include "window/bcl_wnd.h"

struct Counting_observer final : Observer {
    int updates = 0;
    void update(bool) override { ++updates; }
    virtual ~Counting_observer() = default;
};

class Dialog_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        w32test::use_null_backend();
        w32test::reset();
        static bool registered = [] {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = "DialogOwner";
            return RegisterClassExA(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        owner_.set_hwnd(CreateWindowExA(0, "DialogOwner", "Korvalo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 700,
            500, nullptr, nullptr, nullptr, nullptr));
        fresh_document();
    }
    void TearDown() override
    {
        w32test::reset();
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

    Bcl_wnd owner_;
    Counting_observer observer_;
};
