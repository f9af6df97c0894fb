// The four panes of a grid table with a painter that gives only what every
// painter must: the body and the size of its content. The other panes stay
// blank, the origins are 0, the corner has no condition button, and a right
// click in a lower pane reaches the painter's pop-up with the pane it was in.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/table/cld_painter.h"
#include "app/table/grid_panes.h"
#include "platform/testing.h"
#include "standings/task.h"
#include "window/bcl_canvas.h"

namespace {

constexpr COLORREF body_color = RGB(0, 0, 255);

class Body_painter : public Cld_painter {
public:
    void paint_right_down(Bcl_wnd& pane, Bcl_canvas& canvas) override
    {
        canvas.create(&pane, 400, 300);
        canvas.set_background_color(body_color);
        canvas.clear();
    }
    int get_width(Bcl_canvas&) override { return 400; }
    int get_height(Bcl_canvas&) override { return 300; }
    void show_popup(Pane kind, Bcl_wnd&, Bcl_canvas&, int x, int y) override { popups.push_back({kind, x, y}); }

    struct Popup {
        Pane kind;
        int x;
        int y;
    };
    std::vector<Popup> popups;
};

class Host : public Bcl_wnd {
public:
    Host() : panes_(2700)
    {
        static bool registered = register_class("GridPanesHost", nullptr, false);
        (void)registered;
        class_name_ = "GridPanesHost";
        style_ = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        create(nullptr, 0, 0, 600, 400);
        panes_.layout(get_client_width(), get_client_height(), 1);
    }
    ~Host() override { DestroyWindow(hwnd_); }
    void on_create(WPARAM, LPARAM) override
    {
        panes_.create(this, &painter_);
        panes_.get_header().add_item(60, "", HDF_STRING);
        panes_.get_header().add_item(60, "", HDF_STRING);
    }
    Grid_panes& panes() { return panes_; }
    Body_painter& painter() { return painter_; }

private:
    Body_painter painter_;
    Grid_panes panes_;
};

class Grid_panes_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        w32test::use_null_backend();
        w32test::reset();
        host_ = std::make_unique<Host>();
        w32test::pump();
    }
    void TearDown() override
    {
        host_.reset();
        w32test::reset();
    }

    std::unique_ptr<Host> host_;
};

TEST_F(Grid_panes_test, APainterOfTheBodyAloneDrawsItAndLeavesTheRestBlank)
{
    Grid_panes& panes = host_->panes();
    HWND body = panes.get_pane(Pane::right_down).get_hwnd();
    EXPECT_EQ(body_color, w32test::pixel(body, 0, 0));
    EXPECT_EQ(body_color, w32test::pixel(body, 50, 50));
    for (Pane kind : {Pane::left_up, Pane::right_up, Pane::left_down}) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_EQ(RGB(255, 255, 255), w32test::pixel(panes.get_pane(kind).get_hwnd(), 2, 2));
        EXPECT_EQ(kind, panes.get_pane(kind).get_kind());
    }
    // No condition button, and the update button stays hidden.
    EXPECT_EQ(nullptr, GetWindow(panes.get_pane(Pane::left_up).get_hwnd(), GW_CHILD));
    EXPECT_FALSE(IsWindowVisible(GetWindow(body, GW_CHILD)));
    EXPECT_EQ(nullptr, host_->painter().create_task());
}

TEST_F(Grid_panes_test, ARightClickInALowerPaneOpensThePainterPopUpThere)
{
    Grid_panes& panes = host_->panes();
    w32test::click(panes.get_pane(Pane::right_down).get_hwnd(), 30, 20, VK_RBUTTON);
    w32test::click(panes.get_pane(Pane::left_down).get_hwnd(), 10, 12, VK_RBUTTON);
    // The upper panes have no pop-up.
    w32test::click(panes.get_pane(Pane::right_up).get_hwnd(), 5, 5, VK_RBUTTON);
    w32test::pump();
    const auto& popups = host_->painter().popups;
    ASSERT_EQ(2u, popups.size());
    EXPECT_EQ(Pane::right_down, popups[0].kind);
    EXPECT_EQ(30, popups[0].x);
    EXPECT_EQ(20, popups[0].y);
    EXPECT_EQ(Pane::left_down, popups[1].kind);
    EXPECT_EQ(10, popups[1].x);
    EXPECT_EQ(12, popups[1].y);
}

}  // namespace
