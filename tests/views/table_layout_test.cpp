// Every table window opened through its 表示 command lays out its panes as
// it appears, whatever size it opens in: maximized like the table before
// it, or in normal size beside a cascaded one. Its children fill its
// client area, and what they show is drawn at once, before any resize.
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/views/forecast_fixture.h"
#include "views/schedule_rank/view_rank.h"

namespace {

class Table_layout_test : public Forecast_views_test {
protected:
    // Runs a 表示 command: ＯＫ in each dialog that has it (the options, the
    // forecast's conditions); a progress dialog runs its task to the end.
    void open(int id)
    {
        w32test::set_modal_script([](HWND d) {
            if (w32test::find_text(d, "ＯＫ")) {
                w32test::click_text(d, "ＯＫ");
            }
        });
        frame_->command(id);
        w32test::set_modal_script(nullptr);
        w32test::pump();
    }

    static std::string text(const RECT& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
            + std::to_string(r.bottom);
    }

    // Each visible child of `parent` has a size, and together they reach
    // every edge of its client area; so do the children of the windows
    // that hold panes (not those of the controls, such as a list's
    // header). The first fault found, "" when none.
    static std::string fault_in_layout(HWND parent)
    {
        RECT client;
        GetClientRect(parent, &client);
        RECT reach{client.right, client.bottom, 0, 0};
        bool any = false;
        for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (!IsWindowVisible(c)) {
                continue;
            }
            RECT r;
            GetWindowRect(c, &r);
            MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
            std::string name = w32test::class_of(c);
            if (r.right <= r.left || r.bottom <= r.top) {
                return name + " has no size: " + text(r);
            }
            any = true;
            reach = RECT{std::min(reach.left, r.left), std::min(reach.top, r.top), std::max(reach.right, r.right),
                std::max(reach.bottom, r.bottom)};
            if (name == "VSPLITTER" || name == "ViewTransitionCld") {
                if (std::string inner = fault_in_layout(c); !inner.empty()) {
                    return name + ": " + inner;
                }
            }
        }
        if (!any || text(reach) != text(client)) {
            return w32test::class_of(parent) + " " + text(client) + " but its children reach " + text(reach);
        }
        return "";
    }

    // Samples of the client area, every fourth pixel across and down: how many show the window's own grey face
    // (nothing drawn over it) and how many are dark (text and lines).
    struct Look {
        int face = 0;
        int dark = 0;
        int all = 0;
    };
    static Look look(HWND hwnd)
    {
        RECT client;
        GetClientRect(hwnd, &client);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        Look l;
        for (int y = 0; y < client.bottom; y += 4) {
            for (int x = 0; x < client.right; x += 4) {
                COLORREF p = w32test::pixel(hwnd, x, y);
                ++l.all;
                l.face += p == face;
                l.dark += GetRValue(p) < 0x80 && GetGValue(p) < 0x80 && GetBValue(p) < 0x80;
            }
        }
        return l;
    }
};

}  // namespace

TEST_F(Table_layout_test, EveryTableFillsItsWindowAtOnceMaximizedOrInNormalSize)
{
    small_league();
    const struct {
        const char* name;
        int command;
    } tables[] = {
        {"schedule", ID_VIEW_SCHEDULE},
        {"standings", ID_VIEW_RANK},
        {"versus", ID_VIEW_VERSUS},
        {"star", ID_VIEW_STAR},
        {"transition chart", ID_VIEW_TRANSITION},
        {"team record", ID_VIEW_TEAM},
        {"head-to-head record", ID_VIEW_VS_TEAM},
        {"probability", ID_VIEW_PROBABILITY},
        {"clinch numbers", ID_VIEW_CLINCH},
        {"elimination numbers", ID_VIEW_ELIMINATION},
    };
    const struct {
        const char* name;
        bool maximized;
    } sizes[] = {
        {"maximized", true},
        {"in normal size", false},
    };
    for (const auto& size : sizes) {
        for (const auto& t : tables) {
            SCOPED_TRACE(std::string(t.name) + ", " + size.name);
            // The table before it: the standings of the first leg, which
            // no command below opens again, maximized or cascaded.
            Create_view_rank before_choice(group(), Disp_stage(1, 0), nullptr);
            View* before = create_view(*frame_, before_choice);
            ASSERT_NE(nullptr, before);
            if (size.maximized) {
                ShowWindow(before->get_hwnd(), SW_SHOWMAXIMIZED);
            } else {
                frame_->cascade();
            }
            w32test::pump();

            open(t.command);
            View* v = active();
            ASSERT_NE(nullptr, v);
            ASSERT_NE(before, v);
            EXPECT_EQ(size.maximized, v->is_maximized());
            EXPECT_EQ("", fault_in_layout(v->get_hwnd()));
            Look l = look(v->get_hwnd());
            EXPECT_LT(l.face * 4, l.all) << "mostly the bare grey face";
            EXPECT_GT(l.dark, 20) << "no text or lines";

            v->close_view();
            before->close_view();
            w32test::pump();
            ASSERT_EQ(0, table_count());
        }
    }
}
