// Layout trees over real controls: placed at the template geometry, then
// moved through one mover batch; every case checks where the controls end.
#include <functional>
#include <memory>
#include <string>

#include "tests/window/ctrl_fixture.h"
#include "window/bcl_layout.h"

namespace {

// A control id and the rectangle expected for it, given as position and size instead of edges.
struct Box {
    int id;
    int x, y, w, h;
};

// Compares the RECT's edges with the box's position and size.
bool operator==(const RECT& a, const Box& b)
{
    return a.left == b.x && a.top == b.y && a.right - a.left == b.w && a.bottom - a.top == b.h;
}

// Formats a rectangle as "x,y wxh" for failure messages.
std::string show(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x"
        + std::to_string(r.bottom - r.top);
}

class Layout_test : public Ctrl_test {
public:
    // A leaf lays out the control with this id under host_.
    std::unique_ptr<Bcl_layout_ctrl> leaf(int id) { return std::make_unique<Bcl_layout_ctrl>(host_, id); }
    // A row of the given controls, each added with (stretch_width, false).
    std::unique_ptr<Bcl_layout_horz> row(std::vector<std::pair<int, bool>> ids, bool lead_stretch, bool trail_stretch)
    {
        auto r = std::make_unique<Bcl_layout_horz>();
        if (lead_stretch) {
            // Called before any child is added, set_last_stretch marks the leading gap as
            // stretching. After the children it marks the trailing gap.
            r->set_last_stretch();
        }
        for (auto [id, stretch] : ids) {
            // add takes the child, whether it stretches along the row's width, and whether it
            // stretches in height.
            r->add(leaf(id), stretch, false);
        }
        if (trail_stretch) {
            r->set_last_stretch();
        }
        return r;
    }
};

}  // namespace

TEST_F(Layout_test, TreesShareAChangeOfSizeAsTheirEntriesStretch)
{
    struct Case {
        const char* name;
        std::vector<Box> controls;  // template rectangles
        std::function<std::unique_ptr<Bcl_layout>(Layout_test&)> build;
        int place_w, place_h;  // the root is placed at (0, 0) with this size
        int move_w, move_h;
        std::vector<Box> want;
    } cases[] = {
        {"centred buttons, 7 wider: the leading gap takes 4, the trailing 3",
            {{1, 95, 80, 50, 20}, {2, 155, 80, 50, 20}},
            [](Layout_test& t) {
                // Both gaps stretch and share the 7 extra pixels, the leading gap taking 4 and the
                // trailing 3, so the buttons move from 95 and 155 to 99 and 159.
                return t.row({{1, false}, {2, false}}, true, true);
            },
            300, 100, 307, 100, {{1, 99, 80, 50, 20}, {2, 159, 80, 50, 20}}},
        {"centred buttons, 7 narrower: the leading gap gives 4, the trailing 3",
            {{1, 95, 80, 50, 20}, {2, 155, 80, 50, 20}},
            [](Layout_test& t) {
                return t.row({{1, false}, {2, false}}, true, true);
            },
            300, 100, 293, 100, {{1, 91, 80, 50, 20}, {2, 151, 80, 50, 20}}},
        {"a leading stretch alone keeps the buttons at the right", {{1, 95, 80, 50, 20}, {2, 155, 80, 50, 20}},
            [](Layout_test& t) {
                // Only the leading gap stretches, so it takes all 100 extra pixels and the buttons
                // move from 95 to 195 and from 155 to 255.
                return t.row({{1, false}, {2, false}}, true, false);
            },
            300, 100, 400, 100, {{1, 195, 80, 50, 20}, {2, 255, 80, 50, 20}}},
        {"the same size gives every control its template rectangle",
            {{1, 5, 10, 55, 15}, {2, 65, 5, 30, 15}, {3, 100, 10, 10, 15}},
            [](Layout_test& t) {
                return t.row({{1, true}, {2, false}, {3, true}}, false, false);
            },
            300, 100, 300, 100, {{1, 5, 10, 55, 15}, {2, 65, 5, 30, 15}, {3, 100, 10, 10, 15}}},
        {"nothing stretches: larger leaves the space at the end", {{1, 10, 0, 50, 20}, {2, 70, 0, 50, 20}},
            [](Layout_test& t) {
                return t.row({{1, false}, {2, false}}, false, false);
            },
            200, 20, 300, 40, {{1, 10, 0, 50, 20}, {2, 70, 0, 50, 20}}},
        {"nothing stretches: smaller cuts the entry at the end and gives later ones 0",
            {{1, 10, 0, 50, 20}, {2, 70, 0, 50, 20}, {3, 130, 0, 50, 20}},
            [](Layout_test& t) {
                // Shrinking from 200 to 100 with nothing stretching cuts the row at 100: control 2
                // keeps 30 of its width and control 3, starting at 100, gets width 0.
                return t.row({{1, false}, {2, false}, {3, false}}, false, false);
            },
            200, 20, 100, 20, {{1, 10, 0, 50, 20}, {2, 70, 0, 30, 20}, {3, 100, 0, 0, 20}}},
        {"a stretching entry shrunk by more than its size becomes 0", {{1, 0, 0, 20, 20}, {2, 20, 0, 100, 20}},
            [](Layout_test& t) {
                // The row shrinks by 50. Control 1, only 20 wide, ends at 0, and control 2 starts
                // at 0 with width 70, so the part control 1 could not give is taken from control
                // 2.
                return t.row({{1, true}, {2, true}}, false, false);
            },
            120, 20, 70, 20, {{1, 0, 0, 0, 20}, {2, 0, 0, 70, 20}}},
        {"overlapping children keep their negative gap", {{1, 10, 0, 50, 20}, {2, 40, 0, 50, 20}},
            [](Layout_test& t) {
                // Control 2 starts 20 pixels before control 1 ends. When control 1 grows from 50
                // to 70, control 2 moves to 60 and keeps that −20 gap.
                return t.row({{1, true}, {2, false}}, false, false);
            },
            200, 20, 220, 20, {{1, 10, 0, 70, 20}, {2, 60, 0, 50, 20}}},
        {"a column gives the comment the extra height and rows the width",
            {{1700, 5, 10, 55, 15}, {1701, 65, 5, 30, 15}, {1706, 40, 25, 255, 50}, {1, 95, 80, 50, 20},
                {2, 155, 80, 50, 20}},
            [](Layout_test& t) {
                auto col = std::make_unique<Bcl_layout_vert>();
                col->add(t.row({{1700, true}, {1701, false}}, false, false), true, false);
                col->add(t.leaf(1706), true, true);
                // The column grows by 100 by 50: rows take the width, 1706 alone takes the height
                // (50 becomes 100), and the button row moves down 50 with its gaps sharing 100, 50
                // each.
                col->add(t.row({{1, false}, {2, false}}, true, true), true, false);
                return col;
            },
            300, 105, 400, 155,
            {{1700, 5, 10, 155, 15}, {1701, 165, 5, 30, 15}, {1706, 40, 25, 355, 100}, {1, 145, 130, 50, 20},
                {2, 205, 130, 50, 20}}},
        {"a nested row spans the column: its gaps run from the column's edges", {{1, 20, 10, 50, 20}},
            [](Layout_test& t) {
                auto col = std::make_unique<Bcl_layout_vert>();
                // The nested row's gaps are measured from the column's edges at 0 and 200, so
                // growing by 100 gives each gap 50 and moves control 1 from 20 to 70.
                col->add(t.row({{1, false}}, true, true), true, false);
                return col;
            },
            200, 50, 300, 50, {{1, 70, 10, 50, 20}}},
        {"a frame keeps offsets and the stretching child follows its size",
            {{1, 10, 10, 100, 50}, {2, 150, 10, 40, 20}},
            [](Layout_test& t) {
                auto f = std::make_unique<Bcl_layout_frame>();
                f->add(t.leaf(1), true, true);
                f->add(t.leaf(2), false, false);
                // The frame shrinks by 100 by 40: control 1 stretches both ways, going from 100 by
                // 50 to 0 by 10, while control 2 keeps its offset and size.
                return f;
            },
            200, 100, 100, 60, {{1, 10, 10, 0, 10}, {2, 150, 10, 40, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Box& b : c.controls) {
            // Each control is created at its template rectangle before the tree is built, so the
            // layout measures them from their real geometry.
            item("STATIC", b.id, b.x, b.y, b.w, b.h);
        }
        std::unique_ptr<Bcl_layout> root = c.build(*this);
        // place records the geometry the later move is computed against.
        root->place(0, 0, c.place_w, c.place_h);
        {
            // The moves are queued and applied when the mover is destroyed at the end of this
            // block, so rect_of is read after it.
            Bcl_mover mover;
            root->move(mover, 0, 0, c.move_w, c.move_h);
        }
        for (const Box& b : c.want) {
            EXPECT_TRUE(rect_of(b.id) == b) << "control " << b.id << " at " << show(rect_of(b.id));
        }
        for (const Box& b : c.controls) {
            // The same ids are reused by later cases, so this case's controls are destroyed.
            DestroyWindow(GetDlgItem(host_.get_hwnd(), b.id));
        }
    }
}

TEST_F(Layout_test, MovingStartsFromThePlacedGeometryEveryTime)
{
    item("STATIC", 1, 10, 10, 100, 20);
    Bcl_layout_vert root;
    root.add(std::make_unique<Bcl_layout_ctrl>(host_, 1), true, true);
    root.place(0, 0, 200, 100);
    // Each move starts again from the placed 200 × 100 geometry and not from the previous move, so
    // ending at 200 restores the original rectangle.
    for (int w : {300, 150, 250, 200}) {
        Bcl_mover mover;
        root.move(mover, 0, 0, w, 100);
    }
    EXPECT_TRUE(rect_of(1) == (Box{1, 10, 10, 100, 20}));
}

TEST_F(Layout_test, ARowCapturesTheExtentOfWhatWasAdded)
{
    item("STATIC", 1, 30, 40, 50, 20);
    item("STATIC", 2, 10, 50, 10, 30);
    Bcl_layout_horz r;
    r.add(std::make_unique<Bcl_layout_ctrl>(host_, 1), false, false);
    r.add(std::make_unique<Bcl_layout_ctrl>(host_, 2), true, false);
    r.set_last_stretch();
    // The last entry is already stretching, so marking it again does not raise the stretch count.
    r.set_last_stretch();  // once only
    // The row's origin is the smallest left and top of its children: x 10 from control 2 and y 40
    // from control 1.
    EXPECT_EQ(r.get_origin().x, 10);
    EXPECT_EQ(r.get_origin().y, 40);
    EXPECT_EQ(r.get_width(), 50) << "the first child's width is not measured again from the lower origin";
    EXPECT_EQ(r.get_height(), 40);
    EXPECT_EQ(r.get_entries().size(), 5u) << "gap, child, gap, child, gap";
    EXPECT_EQ(r.get_stretch_count(), 2);
}

TEST_F(Layout_test, AMoverAppliesItsMovesInOneBatchInQueueOrder)
{
    HWND a = item("STATIC", 1, 0, 0, 10, 10);
    HWND b = item("STATIC", 2, 0, 0, 10, 10);
    Bcl_ctrl ctrl;
    ctrl.attach(&host_, 2);
    {
        Bcl_mover mover;
        // A control can be queued by parent and id, or by its wrapper object. Both end up as the
        // window handle in the queue.
        mover.add(host_, 1, 5, 6, 7, 8);
        mover.add(ctrl, 20, 30, 40, 50);
        ASSERT_EQ(mover.get_moves().size(), 2u);
        EXPECT_EQ(mover.get_moves()[0].window, a);
        EXPECT_EQ(mover.get_moves()[1].window, b);
        EXPECT_TRUE(rect_of(1) == (Box{1, 0, 0, 10, 10})) << "nothing moves before the batch";
    }
    EXPECT_TRUE(rect_of(1) == (Box{1, 5, 6, 7, 8}));
    EXPECT_TRUE(rect_of(2) == (Box{2, 20, 30, 40, 50}));
    {
        // A mover with nothing queued is still created and destroyed without error.
        Bcl_mover empty;
    }  // an empty batch opens and closes
}

// A dialog shown again fills its emptied column anew: what was there
// before neither moves nor takes a share of the change.
TEST_F(Layout_test, AClearedColumnLaysOutOnlyWhatIsAddedAfter)
{
    item("STATIC", 1, 10, 10, 100, 20);
    item("STATIC", 2, 10, 40, 100, 20);
    Bcl_layout_vert column;
    column.add(std::make_unique<Bcl_layout_ctrl>(host_, 1), true, true);
    column.place(0, 0, 200, 100);
    // clear drops the entries and the measured extent, so control 1 no longer belongs to the
    // column.
    column.clear();
    column.add(std::make_unique<Bcl_layout_ctrl>(host_, 2), true, false);
    column.set_last_stretch();
    EXPECT_EQ(column.get_entries().size(), 3u);
    EXPECT_EQ(column.get_stretch_count(), 1);
    EXPECT_EQ(column.get_origin().y, 40) << "the extent is measured anew";
    column.place(0, 0, 200, 100);
    {
        Bcl_mover mover;
        // Growing by 100 by 50: control 2 takes the 100 in width, and the stretching trailing gap
        // takes the 50 in height, so control 2 stays at y 40 with height 20.
        column.move(mover, 0, 0, 300, 150);
    }
    EXPECT_TRUE(rect_of(1) == (Box{1, 10, 10, 100, 20})) << show(rect_of(1));
    EXPECT_TRUE(rect_of(2) == (Box{2, 10, 40, 200, 20})) << show(rect_of(2));
}
