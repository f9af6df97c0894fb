#pragma once
// A test fixture with the table windows' frame on the null backend, over
// any fixture that builds the competition: the frame open before the
// test, gone after it, and what tests ask of it (the tables it holds, a
// 表示 command answered in its option dialog, the record tables opened as
// the program's openers open them).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/testing.h"
#include "support/frame_host.h"
#include "views/record/view_team.h"
#include "views/record/view_vs_team.h"

template <class Base> class With_frame : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        w32test::use_null_backend();
        w32test::reset();
        ASSERT_TRUE(table_hosts::register_dtpicker_class());
        frame_ = std::make_unique<table_hosts::Frame_host>();
        ASSERT_TRUE(frame_->open());
        w32test::pump();
    }
    void TearDown() override
    {
        w32test::set_modal_script(nullptr);
        frame_.reset();
        w32test::reset();
        Base::TearDown();
    }

    View* active() const { return dynamic_cast<View*>(frame_->get_active_child()); }
    int table_count() const { return static_cast<int>(get_views(*frame_).size()); }
    bool is_open(const View* v) const
    {
        for (View* w : get_views(*frame_)) {
            if (w == v) {
                return true;
            }
        }
        return false;
    }
    static std::string title(const View* v) { return w32test::text_of(v->get_hwnd()); }

    // Runs a 表示 command whose option dialog gets `act` and then OK (or
    // Cancel).
    void command(int id, const std::function<void(HWND)>& act = nullptr, bool ok = true)
    {
        w32test::set_modal_script([&](HWND d) {
            if (act) {
                act(d);
            }
            w32test::click_text(d, ok ? "ＯＫ" : "キャンセル");
        });
        frame_->command(id);
        w32test::set_modal_script(nullptr);
        w32test::pump();
    }

    View_team* team_view(Team* team, const Disp_stage& stage = Disp_stage())
    {
        Create_view_team c(team, stage);
        auto* v = dynamic_cast<View_team*>(create_view(*frame_, c));
        w32test::pump();
        return v;
    }
    View_vs_team* vs_view(Team* team, Team* opponent, const Disp_stage& stage = Disp_stage())
    {
        Create_view_vs_team c(team, opponent, stage);
        auto* v = dynamic_cast<View_vs_team*>(create_view(*frame_, c));
        w32test::pump();
        return v;
    }

    std::unique_ptr<table_hosts::Frame_host> frame_;
};

// A header notification as the header control sends it to its table.
inline void header_notify(View& table, int id, UINT code, int item, int width)
{
    HDITEMA record{};
    record.mask = HDI_WIDTH;
    record.cxy = width;
    NMHEADERA n{};
    n.hdr.hwndFrom = GetDlgItem(table.get_hwnd(), id);
    n.hdr.idFrom = static_cast<UINT_PTR>(id);
    n.hdr.code = code;
    n.iItem = item;
    n.pitem = &record;
    SendMessageA(table.get_hwnd(), WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&n));
    w32test::pump();
}
