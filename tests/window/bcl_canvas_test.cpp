/*
 * Draws on Bcl_canvas objects that belong to the fixture's window and checks the pixels and the
 * window region each drawing invalidates. Picture copies a whole canvas out through copy_to_bitmap
 * and reads its pixels from the copy's surface. ink finds the bounding box of everything that
 * differs from the background. Tests call ValidateRect before drawing, so take_update reports only
 * what the drawing itself invalidated. Text sizes follow the default 16-pixel font: 8 pixels for a
 * half-width character and 16 for a full-width one.
 */
#include <memory>

#include "platform/gdi_bitmap.h"
#include "tests/window/canvas_fixture.h"
#include "window/bcl_bmp.h"

namespace {

const COLORREF white = RGB(255, 255, 255);

// The canvas picture, through copy_to_bitmap.
struct Picture {
    std::unique_ptr<Bcl_bmp> bmp;
    w32i::Surface* s;
    explicit Picture(Bcl_canvas& c) : bmp(c.copy_to_bitmap(0, 0, c.get_width(), c.get_height()))
    {
        s = w32i::gdi_bitmap_surface(bmp->get_handle());
    }
    COLORREF at(int x, int y) const
    {
        // Surface pixels are 0xRRGGBB. RGB packs them back into a COLORREF, so the comparisons use
        // the same form as the canvas colours.
        std::uint32_t p = s->row(y)[x];
        return RGB(p >> 16, p >> 8 & 0xff, p & 0xff);
    }
    RECT ink(COLORREF background = white) const
    {
        // The box starts inside out, with left at the width and right at 0, so the first differing
        // pixel sets every edge. Right and bottom are exclusive: one inked pixel at (3, 4) gives
        // {3, 4, 4, 5}. With nothing inked, left never falls below right, and the result is all
        // zeros.
        RECT r{s->width, s->height, 0, 0};
        for (int y = 0; y < s->height; ++y) {
            for (int x = 0; x < s->width; ++x) {
                if (at(x, y) != background) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
            }
        }
        return r.left < r.right ? r : RECT{0, 0, 0, 0};
    }
};

}  // namespace

// The red background set before create does not colour the new canvas. clear uses the colour set
// when it runs, and it invalidates the whole 200 by 100 client area, not just the 50 by 40 canvas.
TEST_F(Canvas_test, NewCanvasIsWhiteAndClearUsesTheBackground)
{
    Bcl_canvas c;
    c.set_background_color(RGB(255, 0, 0));
    ASSERT_TRUE(c.create(&window_, 50, 40));
    EXPECT_EQ(white, Picture(c).at(0, 0));
    EXPECT_EQ(white, Picture(c).at(49, 39));
    ValidateRect(hwnd_, nullptr);
    c.set_background_color(RGB(0, 0, 255));
    c.clear();
    EXPECT_EQ(RGB(0, 0, 255), Picture(c).at(49, 39));
    EXPECT_TRUE(same(RECT{0, 0, 200, 100}, take_update()));
    EXPECT_EQ(16, c.get_font_height());
}

// Creating a canvas again starts over: black pen and text, no fill, the
// plain 12-point font, whatever the canvas was drawing with before.
TEST_F(Canvas_test, CreatingAgainStartsFromTheDefaults)
{
    // The same drawing on a fresh canvas and on one recreated after changing its pen, text colour,
    // fill and font must match pixel for pixel.
    auto draw = [](Bcl_canvas& c) {
        c.rectangle(2, 2, 20, 20);
        c.draw_text(30, 2, "あい", 0, DT_SINGLELINE);
    };
    Bcl_canvas fresh(window_, 80, 24);
    draw(fresh);
    Bcl_canvas used(window_, 80, 24);
    used.set_pen_color(RGB(255, 0, 0));
    used.set_text_color(RGB(0, 0, 255));
    used.set_brush_kind(1);
    used.set_font(Bcl_font(-30, "ＭＳ ゴシック", 0));
    used.set_font_style(FW_BOLD, 1, 1, 1);
    ASSERT_TRUE(used.create(&window_, 80, 24));
    EXPECT_EQ(16, used.get_font_height());
    draw(used);
    Picture a(fresh), b(used);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 80; ++x) {
            ASSERT_EQ(a.at(x, y), b.at(x, y)) << x << "," << y;
        }
    }
}

// Without a window, create refuses and shows one box with no owner.
TEST_F(Canvas_test, CreateWithoutAWindowIsRefused)
{
    Bcl_canvas c;
    EXPECT_FALSE(c.create(nullptr, 10, 10));
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ("ウィンドウハンドルが指定されていません", boxes_[0].text);
    EXPECT_EQ("エラー", boxes_[0].caption);
    EXPECT_FALSE(boxes_[0].has_owner);
}

// Line ends are inclusive: line(0, 0, 3, 0) inks (3, 0) and invalidates {0, 0, 4, 1}. The
// rectangle with reversed corners inks 5 to 10 on both axes but invalidates up to 12. The circle
// of radius 5 invalidates 15 to 27. It is only an outline, so its centre is blank, and (25, 20) is
// blank too.
TEST_F(Canvas_test, EachShapeInksItsPixelsAndInvalidatesJustItsBounds)
{
    struct Case {
        const char* name;
        void (*draw)(Bcl_canvas&);
        RECT invalid;
        std::vector<POINT> inked;
        std::vector<POINT> blank;
    } cases[] = {
        {"line end pixel", [](Bcl_canvas& c) { c.line(0, 0, 3, 0); }, {0, 0, 4, 1}, {{0, 0}, {3, 0}}, {{4, 0}}},
        {"line backwards", [](Bcl_canvas& c) { c.line(9, 9, 5, 5); }, {5, 5, 10, 10}, {{9, 9}, {5, 5}}, {{4, 4}}},
        {"pixel", [](Bcl_canvas& c) { c.set_pixel(7, 8); }, {7, 8, 8, 9}, {{7, 8}}, {{8, 8}}},
        {"rectangle", [](Bcl_canvas& c) { c.rectangle(10, 10, 5, 5); }, {5, 5, 12, 12},
            {{5, 5}, {10, 10}, {10, 5}, {5, 10}}, {{7, 7}, {11, 11}}},
        {"circle", [](Bcl_canvas& c) { c.circle(20, 20, 5); }, {15, 15, 27, 27}, {{15, 20}, {20, 15}},
            {{20, 20}, {25, 20}}},
    };
    for (const Case& k : cases) {
        Bcl_canvas c(window_, 40, 40);
        ValidateRect(hwnd_, nullptr);
        k.draw(c);
        RECT r = take_update();
        EXPECT_TRUE(same(k.invalid, r)) << k.name << " invalidated " << str(r);
        Picture p(c);
        for (POINT q : k.inked) {
            EXPECT_EQ(RGB(0, 0, 0), p.at(q.x, q.y)) << k.name << " at " << q.x << "," << q.y;
        }
        for (POINT q : k.blank) {
            EXPECT_EQ(white, p.at(q.x, q.y)) << k.name << " at " << q.x << "," << q.y;
        }
    }
    // Corners in either order give the same picture.
    Bcl_canvas a(window_, 20, 20), b(window_, 20, 20);
    a.rectangle(10, 10, 5, 5);
    b.rectangle(5, 5, 10, 10);
    Picture pa(a), pb(b);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(pa.at(x, y), pb.at(x, y)) << x << "," << y;
        }
    }
}

// The rectangle's outline is always in the pen colour. Kind 1 fills it solid. Kind 2 inks (4, 3)
// but not (4, 4). Kind 3 inks (3, 4), and kind 4 inks (3, 5). Kind 0 and the unknown kind 99 leave
// the inside white.
TEST_F(Canvas_test, FillKindsUseThePenColour)
{
    struct Case {
        int kind;
        POINT probe;
        COLORREF expected;
    } cases[] = {
        {0, {4, 4}, white},
        {1, {4, 4}, RGB(0, 128, 0)},
        {2, {4, 3}, RGB(0, 128, 0)},
        {2, {4, 4}, white},
        {3, {3, 4}, RGB(0, 128, 0)},
        {4, {3, 5}, RGB(0, 128, 0)},
        {99, {4, 4}, white},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&k - cases));
        Bcl_canvas c(window_, 20, 20);
        c.set_pen_color(RGB(0, 128, 0));
        c.set_brush_kind(k.kind);
        c.rectangle(0, 0, 10, 10);
        EXPECT_EQ(k.expected, Picture(c).at(k.probe.x, k.probe.y)) << "kind " << k.kind;
        EXPECT_EQ(RGB(0, 128, 0), Picture(c).at(0, 0));
    }
}

// Each measurement is the text width plus 1. Empty text gives 1, "ab" gives 16 + 1 and "あい" gives
// 32 + 1. "ab..." is five half-width characters, 40 pixels. At width 0 the 200-pixel client width
// takes 25 characters: 22 letters plus the ellipsis. "あい..." is 32 + 24 = 56 pixels within 60,
// while one more full-width character would make 72.
TEST_F(Canvas_test, MeasureAndFitText)
{
    Bcl_canvas c(window_, 50, 50);
    EXPECT_EQ(1, c.measure_text("", DT_SINGLELINE));
    EXPECT_EQ(17, c.measure_text("ab", DT_SINGLELINE));
    EXPECT_EQ(33, c.measure_text("あい", DT_SINGLELINE | DT_END_ELLIPSIS));
    const UINT fit = DT_END_ELLIPSIS | DT_SINGLELINE;
    EXPECT_EQ(Bcl_str("ab..."), c.fit_text("abcdefghij", 40, fit));
    EXPECT_EQ(Bcl_str("abcdefghij"), c.fit_text("abcdefghij", 80, fit));
    // Without DT_END_ELLIPSIS, fit_text returns the text whole even when it is too wide.
    EXPECT_EQ(Bcl_str("abcdefghij"), c.fit_text("abcdefghij", 40, DT_SINGLELINE));  // no ellipsis asked
    // Width 0 or less: the window's client width (200 pixels, 25 characters).
    Bcl_str long_text("abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_EQ(Bcl_str("abcdefghijklmnopqrstuv..."), c.fit_text(long_text, 0, fit));
    EXPECT_EQ(Bcl_str("abcdefghijklmnopqrstuv..."), c.fit_text(long_text, -5, fit));
    EXPECT_EQ(Bcl_str("あい..."), c.fit_text("あいうえおかきくけこ", 60, fit));
}

TEST_F(Canvas_test, TextHorizontalInvalidatesItsBox)
{
    Bcl_canvas c(window_, 200, 100);
    c.set_text_color(RGB(255, 0, 0));
    ValidateRect(hwnd_, nullptr);
    // The invalidated box runs from x to x plus the given width and one font height down, {10, 20,
    // 60, 36}. The ink of two full-width characters ends by 10 + 32.
    c.draw_text(10, 20, "ＡＢ", 50, DT_SINGLELINE);
    EXPECT_TRUE(same(RECT{10, 20, 60, 36}, take_update()));
    RECT ink = Picture(c).ink();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 42);
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.bottom, 36);
    // Width 0 runs to the window's right edge.
    c.draw_text(10, 50, "x", 0, DT_SINGLELINE);
    EXPECT_TRUE(same(RECT{10, 50, 200, 66}, take_update()));
}

TEST_F(Canvas_test, TextWithAnEscapementIsTurnedAndInvalidatesTheTurnedBox)
{
    Bcl_canvas c(window_, 200, 100);
    // The escapement is in tenths of a degree, so 900 turns the text a quarter turn. The 48 by 16
    // box at (50, 90) then covers x 50 to 66 and y 42 to 90.
    Bcl_font turned(-16, "ＭＳ 明朝", 900);
    c.set_font(turned);
    ValidateRect(hwnd_, nullptr);
    c.draw_text(50, 90, "ＡＢＣ", 48, DT_SINGLELINE | DT_NOCLIP);
    // A quarter turn: the box (50, 90, 98, 106) turned about its corner; the
    // right edge 65.99999... is rounded out to 66, so that the text's last
    // column is painted too.
    RECT r = take_update();
    EXPECT_EQ(50, r.left);
    EXPECT_EQ(42, r.top);
    EXPECT_EQ(66, r.right);
    EXPECT_EQ(90, r.bottom);
    RECT ink = Picture(c).ink();
    // Ink more than twice as tall as it is wide shows the text runs up the column instead of
    // across.
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
    EXPECT_GE(ink.left, 50);
    EXPECT_LE(ink.right, 66);
    EXPECT_GE(ink.top, 42);
    EXPECT_LE(ink.bottom, 90);
}

TEST_F(Canvas_test, VerticalTextStacksCharacters)
{
    Bcl_canvas c(window_, 200, 100);
    // The count of 2 stops after the second character. Each character takes 16 pixels down, so the
    // ink ends by 5 + 32.
    c.draw_vertical_text(10, 5, "あいう", 2, DT_SINGLELINE | DT_NOCLIP);
    RECT ink = Picture(c).ink();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 26);
    EXPECT_GT(ink.bottom - ink.top, 20);  // two characters, one below the other
    EXPECT_LE(ink.bottom, 5 + 32);  // the count stops the third

    // Underlined: a line in the text colour down the column's left edge,
    // of the column's length; the characters themselves are not underlined.
    Bcl_canvas u(window_, 200, 100);
    u.set_text_color(RGB(0, 0, 255));
    u.set_font_style(FW_NORMAL, 0, 1, 0);
    // The count of 5 is more than the text has, and the underline covers only the two characters'
    // 32 pixels: y 37 stays white.
    u.draw_vertical_text(10, 5, "あい", 5, DT_SINGLELINE | DT_NOCLIP);
    Picture p(u);
    for (int y = 5; y < 5 + 32; ++y) {
        EXPECT_EQ(RGB(0, 0, 255), p.at(10, y)) << y;
    }
    EXPECT_EQ(white, p.at(10, 37));
}

TEST_F(Canvas_test, PaintCopiesThePicture)
{
    Bcl_canvas c(window_, 200, 100);
    // painted tells the fixture's paint handling which canvas to copy to the window. pump then
    // delivers the paint.
    painted = &c;
    c.set_pen_color(RGB(0, 0, 255));
    c.set_brush_kind(1);
    c.rectangle(10, 10, 30, 20);
    w32test::pump();
    EXPECT_EQ(RGB(0, 0, 255), w32test::pixel(hwnd_, 20, 15));
    // The rectangle is inked through x 30, so x 31 in the window shows the white canvas.
    EXPECT_EQ(white, w32test::pixel(hwnd_, 31, 15));
}

TEST_F(Canvas_test, ABitmapCopiedOutIsDrawnBackScaledAndAnEmptyOneDrawsNothing)
{
    Bcl_canvas c(window_, 40, 40);
    c.set_pen_color(RGB(0, 0, 0));
    c.set_brush_kind(1);
    c.rectangle(0, 0, 9, 9);
    // The black rectangle covers 0 to 9, the whole 10 by 10 copy.
    std::unique_ptr<Bcl_bmp> bmp(c.copy_to_bitmap(0, 0, 10, 10));
    EXPECT_EQ(10, bmp->get_width());
    Bcl_canvas d(window_, 40, 40);
    ValidateRect(hwnd_, nullptr);
    // Scaling to 5 by 5 at (20, 20) inks 20 to 24, while the invalidation reaches 26, as for the
    // rectangles.
    d.draw_bitmap(*bmp, 20, 20, 5, 5, SRCCOPY, BLACKONWHITE);
    EXPECT_TRUE(same(RECT{20, 20, 26, 26}, take_update()));
    Picture p(d);
    EXPECT_EQ(RGB(0, 0, 0), p.at(24, 24));
    EXPECT_EQ(white, p.at(25, 25));
    Bcl_bmp empty;
    // Drawing a Bcl_bmp with no bitmap leaves the canvas untouched.
    d.draw_bitmap(empty, 0, 0, 5, 5, SRCCOPY, BLACKONWHITE);
    EXPECT_EQ(white, Picture(d).at(0, 0));
}
