/*
 * Pins down the pixel rules of the drawing calls on Canvas_dc, a white memory bitmap read back
 * through at, picture and ink_box. Lines and polylines leave out their last point, filled shapes
 * cover their box with right and bottom exclusive, pens draw by style and width, and hatch brushes
 * repeat every 8 pixels from the brush origin. XOR drawing undoes itself, DrawEdge paints in the
 * 3D system colours, and clipping works in device coordinates and comes back with RestoreDC. Most
 * table cases draw on a fresh canvas, so no DC state carries over between them.
 */
#include "tests/platform/gdi_fixture.h"

TEST(Gdi_shapes, LineLeavesOutItsEndPixel)
{
    struct Case {
        POINT from, to;
        const char* picture;
    } cases[] = {
        {{0, 0}, {3, 0}, "###..\n.....\n.....\n"},
        {{4, 2}, {1, 2}, ".....\n.....\n..###\n"},
        {{0, 0}, {0, 2}, "#....\n#....\n.....\n"},
        {{0, 0}, {2, 2}, "#....\n.#...\n.....\n"},
        {{1, 1}, {1, 1}, ".....\n.....\n.....\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        Canvas_dc d(5, 3);
        // The end point stays white: (0,0) to (3,0) marks x 0..2, and a line from (1,1) to (1,1)
        // marks nothing.
        MoveToEx(d.dc, c.from.x, c.from.y, nullptr);
        LineTo(d.dc, c.to.x, c.to.y);
        EXPECT_EQ(c.picture, d.picture()) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        POINT p;
        GetCurrentPositionEx(d.dc, &p);
        EXPECT_EQ(c.to.x, p.x);
    }
}

TEST(Gdi_shapes, RectangleLeavesOutRightAndBottom)
{
    Canvas_dc d(6, 5);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(d.dc, red);
    // The default black pen outlines x 1..4 and y 1..3 and the red brush fills the inside, so
    // (2,2) is red and (4,3) black.
    Rectangle(d.dc, 1, 1, 5, 4);
    SelectObject(d.dc, old);
    DeleteObject(red);
    EXPECT_EQ("......\n.####.\n.####.\n.####.\n......\n", d.picture());
    EXPECT_EQ(RGB(0, 0, 0), d.at(1, 1));
    EXPECT_EQ(RGB(255, 0, 0), d.at(2, 2));
    EXPECT_EQ(RGB(0, 0, 0), d.at(4, 3));
    EXPECT_EQ(RGB(255, 255, 255), d.at(5, 4));
}

namespace {

// Selects an object into a DC for one scope; the destructor selects the previous object back
// before deleting this one, so it is no longer selected when deleted.
struct Selected {
    HDC dc;
    HGDIOBJ object;
    HGDIOBJ old;
    Selected(HDC d, HGDIOBJ o) : dc(d), object(o), old(SelectObject(d, o)) {}
    ~Selected()
    {
        SelectObject(dc, old);
        DeleteObject(object);
    }
};

// Reverses each row of a picture whose rows are width characters plus a newline, so row starts
// step by width + 1.
std::string mirrored(const std::string& picture, int width)
{
    std::string out;
    for (std::size_t row = 0; row < picture.size(); row += width + 1) {
        std::string line = picture.substr(row, width);
        out += std::string(line.rbegin(), line.rend()) + "\n";
    }
    return out;
}

}  // namespace

TEST(Gdi_shapes, RectanglesTakeCornersInAnyOrderAndDrawTheirPenByItsStyle)
{
    // The first two cases give the same outline whichever corners come first. A 2-wide solid pen
    // is centred on the edges and spills one pixel outwards, while PS_INSIDEFRAME keeps it within
    // 1..4, where a 2-pixel frame on a 4x4 box covers every pixel.
    struct Case {
        RECT r;
        int pen_style, pen_width;
        const char* picture;
    } cases[] = {
        {{1, 1, 5, 4}, PS_SOLID, 0, "......\n.####.\n.#..#.\n.####.\n......\n......\n"},
        {{5, 4, 1, 1}, PS_SOLID, 1, "......\n.####.\n.#..#.\n.####.\n......\n......\n"},  // corners in any order
        {{1, 1, 5, 4}, PS_NULL, 0, "......\n......\n......\n......\n......\n......\n"},
        {{1, 1, 5, 5}, PS_SOLID, 2, "#####.\n#####.\n##.##.\n#####.\n#####.\n......\n"},  // centred on the edges
        {{1, 1, 5, 5}, PS_INSIDEFRAME, 2, "......\n.####.\n.####.\n.####.\n.####.\n......\n"},
    };
    for (const Case& c : cases) {
        Canvas_dc d(6, 6);
        // Declared after d, pen is destroyed first, so the pen is deselected and deleted while the
        // DC still exists.
        Selected pen(d.dc, CreatePen(c.pen_style, c.pen_width, RGB(0, 0, 0)));
        SelectObject(d.dc, GetStockObject(NULL_BRUSH));
        Rectangle(d.dc, c.r.left, c.r.top, c.r.right, c.r.bottom);
        EXPECT_EQ(c.picture, d.picture()) << c.pen_style << "/" << c.pen_width;
    }
    // Without a pen the fill covers one pixel less to the right and bottom.
    Canvas_dc d(6, 6);
    SelectObject(d.dc, GetStockObject(NULL_PEN));
    SelectObject(d.dc, GetStockObject(BLACK_BRUSH));
    Rectangle(d.dc, 1, 1, 5, 4);
    EXPECT_EQ("......\n.###..\n.###..\n......\n......\n......\n", d.picture());
}

TEST(Gdi_shapes, EllipseIsSymmetricAndFilled)
{
    Canvas_dc d(6, 6);
    SelectObject(d.dc, GetStockObject(NULL_BRUSH));
    Ellipse(d.dc, 0, 0, 6, 6);
    EXPECT_EQ(".####.\n#....#\n#....#\n#....#\n#....#\n.####.\n", d.picture());

    for (RECT box : {RECT{0, 0, 9, 5}, RECT{1, 1, 8, 12}, RECT{0, 0, 13, 13}, RECT{2, 3, 4, 4}}) {
        Canvas_dc e(14, 14);
        SelectObject(e.dc, GetStockObject(GRAY_BRUSH));
        Ellipse(e.dc, box.left, box.top, box.right, box.bottom);
        RECT ink = e.ink_box();
        EXPECT_EQ(box.left, ink.left);
        EXPECT_EQ(box.top, ink.top);
        EXPECT_EQ(box.right, ink.right);
        EXPECT_EQ(box.bottom, ink.bottom);
        // Mirror symmetric about the box's centre.
        Canvas_dc m(box.right + box.left, 14);
        SelectObject(m.dc, GetStockObject(GRAY_BRUSH));
        Ellipse(m.dc, box.left, box.top, box.right, box.bottom);
        EXPECT_EQ(m.picture(), mirrored(m.picture(), m.width));
        // The outline is black, the inside grey.
        int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
        // A box 2 or fewer pixels across has no grey inside; {2,3,4,4} is 2x1 and skips this
        // check.
        if (box.right - box.left > 2 && box.bottom - box.top > 2) {
            EXPECT_EQ(RGB(128, 128, 128), e.at(cx, cy));
        }
        EXPECT_EQ(RGB(0, 0, 0), e.at(box.left, cy));
    }
}

TEST(Gdi_shapes, APolygonFillsAsARectangleAndAPolylineLeavesOutItsLastPoint)
{
    Canvas_dc poly(8, 8), rect(8, 8);
    SelectObject(poly.dc, GetStockObject(GRAY_BRUSH));
    SelectObject(rect.dc, GetStockObject(GRAY_BRUSH));
    POINT square[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    Polygon(poly.dc, square, 4);
    // Polygon's points are inclusive, so the square 1..5 by 1..4 must match Rectangle(1,1,6,5)
    // pixel for pixel.
    Rectangle(rect.dc, 1, 1, 6, 5);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(rect.at(x, y), poly.at(x, y)) << x << "," << y;
        }
    }

    Canvas_dc line(6, 3);
    POINT pts[] = {{0, 0}, {3, 0}, {3, 2}};
    Polyline(line.dc, pts, 3);
    // The corner (3,0) is drawn once and the second segment covers (3,1), leaving out only (3,2).
    EXPECT_EQ("####..\n...#..\n......\n", line.picture());  // only the last point is left out
}

TEST(Gdi_shapes, PensDrawByTheirStyleAndWidth)
{
    struct Case {
        int style, width;
        const char* row0;
        const char* row1;
    } cases[] = {
        {PS_SOLID, 0, "##########", ".........."},
        {PS_NULL, 0, "..........", ".........."},
        {PS_DOT, 0, "###...###.", ".........."},
        {PS_SOLID, 3, "##########", "##########"},
    };
    for (const Case& c : cases) {
        Canvas_dc d(12, 4);
        Selected pen(d.dc, CreatePen(c.style, c.width, RGB(0, 0, 0)));
        // TRANSPARENT leaves the gaps of dotted pens unpainted, so they stay white.
        SetBkMode(d.dc, TRANSPARENT);
        MoveToEx(d.dc, 1, 1, nullptr);
        LineTo(d.dc, 11, 1);
        std::string p = d.picture();
        // Rows are 13 characters, 12 pixels plus a newline, so 13 + 1 starts row 1 at x 1 and 26 +
        // 1 starts row 2; row0 is checked against the line's own row and row1 against the row
        // below it.
        EXPECT_EQ(c.row0, p.substr(13 + 1, 10)) << c.style << "/" << c.width;
        EXPECT_EQ(c.row1, p.substr(26 + 1, 10)) << c.style << "/" << c.width;
    }
}

TEST(Gdi_shapes, HatchPatternsFollowTheBrushOrigin)
{
    struct Case {
        int hatch;
        // Tells whether a pixel, given relative to the pattern, is hatched in an 8-pixel square;
        // the horizontal and vertical lines sit at offset 3.
        bool (*on)(int x, int y);
    } cases[] = {
        {HS_HORIZONTAL, [](int, int y) { return y % 8 == 3; }},
        {HS_VERTICAL, [](int x, int) { return x % 8 == 3; }},
        {HS_CROSS, [](int x, int y) { return x % 8 == 3 || y % 8 == 3; }},
        {HS_FDIAGONAL, [](int x, int y) { return x % 8 == y % 8; }},
        {HS_BDIAGONAL, [](int x, int y) { return (x + y) % 8 == 7; }},
        {HS_DIAGCROSS, [](int x, int y) { return x % 8 == y % 8 || (x + y) % 8 == 7; }},
    };
    for (const Case& c : cases) {
        for (POINT org : {POINT{0, 0}, POINT{3, 5}}) {
            Canvas_dc d(16, 16, RGB(0, 255, 0));
            Selected brush(d.dc, CreateHatchBrush(c.hatch, RGB(0, 0, 255)));
            SetBrushOrgEx(d.dc, org.x, org.y, nullptr);
            SetBkMode(d.dc, TRANSPARENT);
            RECT r{0, 0, 16, 16};
            FillRect(d.dc, &r, static_cast<HBRUSH>(brush.object));
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    // Subtracting the origin moves the pattern to start at org, and adding 16
                    // keeps the arguments non-negative so % 8 stays in 0..7; org (3,5) and x 0
                    // give 13, offset 5.
                    bool on = c.on(x - org.x + 16, y - org.y + 16);
                    ASSERT_EQ(on ? RGB(0, 0, 255) : RGB(0, 255, 0), d.at(x, y))
                        << "hatch " << c.hatch << " at " << x << "," << y << " origin " << org.x;
                }
            }
            // OPAQUE fills the gaps with the background colour.
            SetBkMode(d.dc, OPAQUE);
            SetBkColor(d.dc, RGB(255, 0, 0));
            FillRect(d.dc, &r, static_cast<HBRUSH>(brush.object));
            // Only (0,0) is checked again, with the same origin shift: hatched pixels stay blue
            // and the gaps now take the red background instead of the green fill.
            EXPECT_EQ(c.on(16 - org.x, 16 - org.y) ? RGB(0, 0, 255) : RGB(255, 0, 0), d.at(0, 0));
        }
    }
}

TEST(Gdi_shapes, XorLinesAndFocusRectanglesUndoThemselvesWhenDrawnTwice)
{
    Canvas_dc d(8, 8, RGB(10, 20, 30));
    // R2_XORPEN XORs the pen with the pixel, so a white pen turns (10,20,30) into (245,235,225)
    // and a second pass brings it back.
    SetROP2(d.dc, R2_XORPEN);
    Selected pen(d.dc, CreatePen(PS_SOLID, 0, RGB(255, 255, 255)));
    MoveToEx(d.dc, 0, 2, nullptr);
    LineTo(d.dc, 8, 2);
    EXPECT_EQ(RGB(245, 235, 225), d.at(3, 2));
    MoveToEx(d.dc, 0, 2, nullptr);
    LineTo(d.dc, 8, 2);
    EXPECT_EQ(RGB(10, 20, 30), d.at(3, 2));

    std::string before = d.picture(RGB(10, 20, 30));
    RECT focus{1, 1, 7, 6};
    DrawFocusRect(d.dc, &focus);
    std::string dotted = d.picture(RGB(10, 20, 30));
    EXPECT_NE(before, dotted);
    EXPECT_EQ(std::string::npos, dotted.find("##"));  // every other pixel
    DrawFocusRect(d.dc, &focus);
    EXPECT_EQ(before, d.picture(RGB(10, 20, 30)));

    // InvertRect leaves out the right and bottom edges, so (1,1) is inverted while (7,6) stays as
    // filled.
    InvertRect(d.dc, &focus);
    EXPECT_EQ(RGB(245, 235, 225), d.at(1, 1));
    EXPECT_EQ(RGB(10, 20, 30), d.at(7, 6));
}

TEST(Gdi_shapes, DrawEdgePaintsRaisedAndSunkenEdgesInTheSystemColours)
{
    Canvas_dc d(6, 6);
    RECT r{0, 0, 6, 6};
    // EDGE_RAISED is two pixels deep on each side, so BF_ADJUST shrinks r from 0..6 to 2..4 and
    // BF_MIDDLE fills that inside with the face colour.
    DrawEdge(d.dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE);
    EXPECT_EQ(2, r.left);
    EXPECT_EQ(4, r.right);
    EXPECT_EQ(GetSysColor(COLOR_3DLIGHT), d.at(0, 0));
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), d.at(5, 5));
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), d.at(5, 0));  // the bottom-right edge runs the full length
    EXPECT_EQ(GetSysColor(COLOR_3DHIGHLIGHT), d.at(1, 1));
    EXPECT_EQ(GetSysColor(COLOR_3DSHADOW), d.at(4, 4));
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), d.at(2, 2));
    RECT s{0, 0, 6, 6};
    DrawEdge(d.dc, &s, EDGE_SUNKEN, BF_RECT);
    EXPECT_EQ(GetSysColor(COLOR_3DSHADOW), d.at(0, 0));
    EXPECT_EQ(GetSysColor(COLOR_3DHIGHLIGHT), d.at(5, 5));
    EXPECT_EQ(0, s.left);  // no BF_ADJUST
}

TEST(Gdi_shapes, ClippingIsInDeviceCoordinatesAndARestoredStateBringsItBack)
{
    Canvas_dc d(10, 10);
    RECT all{0, 0, 10, 10};
    int saved = SaveDC(d.dc);
    SetTextColor(d.dc, RGB(1, 2, 3));
    IntersectClipRect(d.dc, 2, 2, 8, 8);
    // The clip becomes the square 2..8 minus the hole 4..6, a complex region whose box is still
    // 2..8.
    ExcludeClipRect(d.dc, 4, 4, 6, 6);
    RECT box;
    EXPECT_EQ(COMPLEXREGION, GetClipBox(d.dc, &box));
    EXPECT_EQ(2, box.left);
    EXPECT_EQ(8, box.bottom);
    // The fill asks for the whole canvas but paints only the clip: (1,1) is outside it, (4,4) in
    // the hole, (2,2) and (7,5) in the frame.
    FillRect(d.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(RGB(255, 255, 255), d.at(1, 1));
    EXPECT_EQ(RGB(0, 0, 0), d.at(2, 2));
    EXPECT_EQ(RGB(255, 255, 255), d.at(4, 4));
    EXPECT_EQ(RGB(0, 0, 0), d.at(7, 5));
    EXPECT_FALSE(PtVisible(d.dc, 5, 5));
    EXPECT_TRUE(RestoreDC(d.dc, saved));
    EXPECT_EQ(RGB(0, 0, 0), GetTextColor(d.dc));
    FillRect(d.dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    EXPECT_EQ(RGB(128, 128, 128), d.at(5, 5));

    // A clip region is in device coordinates; the viewport origin moves drawing.
    HRGN rgn = CreateRectRgn(0, 0, 3, 3);
    SelectClipRgn(d.dc, rgn);
    DeleteObject(rgn);  // the DC keeps its own copy
    SetViewportOrgEx(d.dc, 1, 1, nullptr);
    // Logical 0..10 lands at device 1..11 and is cut to the device clip 0..3, so only device x and
    // y 1..2 turn white.
    FillRect(d.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(RGB(255, 255, 255), d.at(1, 1));  // logical (1,1) is device (2,2)
    SetViewportOrgEx(d.dc, 0, 0, nullptr);
    EXPECT_EQ(RGB(128, 128, 128), d.at(0, 0));  // device (0,0) was outside the fill
    EXPECT_EQ(RGB(128, 128, 128), d.at(4, 4));
    EXPECT_EQ(CLR_INVALID, GetPixel(d.dc, 3, 3));  // outside the clip
    SelectClipRgn(d.dc, nullptr);
    EXPECT_EQ(RGB(128, 128, 128), GetPixel(d.dc, 3, 3));
}
