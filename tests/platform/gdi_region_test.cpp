#include "tests/platform/gdi_fixture.h"

TEST(Gdi_regions, CombineModes)
{
    struct Case {
        int mode;
        int kind;
        RECT box;
        POINT in, out;
    } cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
        {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {2, 2}, {7, 7}},
        {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 7}, {7, 7}},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {7, 7}, {12, 12}},
    };
    for (const Case& c : cases) {
        HRGN a = CreateRectRgn(0, 0, 10, 10);
        HRGN b = CreateRectRgn(5, 5, 15, 15);
        HRGN d = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(c.kind, CombineRgn(d, a, b, c.mode)) << c.mode;
        RECT box;
        GetRgnBox(d, &box);
        EXPECT_EQ(c.box.left, box.left) << c.mode;
        EXPECT_EQ(c.box.right, box.right) << c.mode;
        EXPECT_EQ(c.box.bottom, box.bottom) << c.mode;
        EXPECT_TRUE(PtInRegion(d, c.in.x, c.in.y)) << c.mode;
        EXPECT_FALSE(PtInRegion(d, c.out.x, c.out.y)) << c.mode;
        for (HRGN r : {a, b, d}) {
            DeleteObject(r);
        }
    }
    // A region split and joined again is the rectangle it was.
    HRGN whole = CreateRectRgn(0, 0, 8, 8), left = CreateRectRgn(0, 0, 4, 8), right = CreateRectRgn(4, 0, 8, 8);
    HRGN joined = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(SIMPLEREGION, CombineRgn(joined, left, right, RGN_OR));
    EXPECT_TRUE(EqualRgn(joined, whole));
    EXPECT_EQ(NULLREGION, CombineRgn(joined, left, right, RGN_AND));
    OffsetRgn(left, 4, 0);
    EXPECT_TRUE(EqualRgn(left, right));
    for (HRGN r : {whole, left, right, joined}) {
        DeleteObject(r);
    }
}

TEST(Gdi_text, AlignmentAndCurrentPosition)
{
    Canvas_dc d(200, 60);
    HFONT f = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
    HGDIOBJ old = SelectObject(d.dc, f);
    SetBkMode(d.dc, OPAQUE);
    SetBkColor(d.dc, RGB(0, 0, 255));
    struct Case {
        UINT align;
        RECT cell;  // where the opaque cell of "ab" lands for the point (100, 30)
    } cases[] = {
        {TA_LEFT | TA_TOP, {100, 30, 116, 46}},
        {TA_RIGHT | TA_TOP, {84, 30, 100, 46}},
        {TA_CENTER | TA_TOP, {92, 30, 108, 46}},
        {TA_LEFT | TA_BASELINE, {100, 16, 116, 32}},
        {TA_LEFT | TA_BOTTOM, {100, 14, 116, 30}},
    };
    TEXTMETRICA tm;
    GetTextMetricsA(d.dc, &tm);
    for (Case c : cases) {
        if ((c.align & TA_BASELINE) == TA_BASELINE) {
            c.cell.top = 30 - tm.tmAscent;
            c.cell.bottom = c.cell.top + 16;
        }
        RECT all{0, 0, 200, 60};
        FillRect(d.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextAlign(d.dc, c.align);
        TextOutA(d.dc, 100, 30, "ab", 2);
        EXPECT_EQ(RGB(0, 0, 255), d.at(c.cell.left, c.cell.top)) << c.align;
        EXPECT_EQ(RGB(0, 0, 255), d.at(c.cell.right - 1, c.cell.bottom - 1)) << c.align;
        EXPECT_EQ(RGB(255, 255, 255), d.at(c.cell.left - 1, c.cell.top)) << c.align;
        EXPECT_EQ(RGB(255, 255, 255), d.at(c.cell.right, c.cell.bottom - 1)) << c.align;
        EXPECT_EQ(RGB(255, 255, 255), d.at(c.cell.left, c.cell.bottom)) << c.align;
    }
    SetTextAlign(d.dc, TA_UPDATECP);
    MoveToEx(d.dc, 10, 5, nullptr);
    TextOutA(d.dc, 0, 0, "abc", 3);
    TextOutA(d.dc, 0, 0, "あ", 2);
    POINT p;
    GetCurrentPositionEx(d.dc, &p);
    EXPECT_EQ(10 + 24 + 16, p.x);
    EXPECT_EQ(5, p.y);
    SelectObject(d.dc, old);
    DeleteObject(f);
}

TEST(Gdi_text, ExtentsPerByteAndSpacing)
{
    Canvas_dc d(200, 30);
    HFONT f = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ 明朝");
    HGDIOBJ old = SelectObject(d.dc, f);
    int fit = -1;
    int dx[6] = {};
    SIZE s;
    ASSERT_TRUE(GetTextExtentExPointA(d.dc, "aあbc", 5, 30, &fit, dx, &s));
    EXPECT_EQ(40, s.cx);
    EXPECT_EQ(3, fit);  // "aあ" is 24 pixels and 3 bytes; "b" would end at 32
    EXPECT_EQ(8, dx[0]);
    EXPECT_EQ(24, dx[1]);
    EXPECT_EQ(24, dx[2]);
    EXPECT_EQ(40, dx[4]);

    // Explicit advances: "ab" with 30 pixels for "a".
    SetBkMode(d.dc, OPAQUE);
    SetBkColor(d.dc, RGB(0, 0, 255));
    const INT spacing[] = {30, 8};
    ExtTextOutA(d.dc, 0, 0, 0, nullptr, "ab", 2, spacing);
    EXPECT_EQ(RGB(0, 0, 255), d.at(37, 15));
    EXPECT_EQ(RGB(255, 255, 255), d.at(38, 15));
    // ETO_OPAQUE fills the rectangle; ETO_CLIPPED keeps the text inside it.
    RECT r{50, 0, 60, 16};
    SetBkMode(d.dc, TRANSPARENT);
    SetBkColor(d.dc, RGB(0, 255, 0));
    ExtTextOutA(d.dc, 50, 0, ETO_OPAQUE | ETO_CLIPPED, &r, "ＷＷＷ", 6, nullptr);
    EXPECT_EQ(RGB(0, 255, 0), d.at(50, 15));
    for (int y = 0; y < 30; ++y) {
        EXPECT_EQ(RGB(255, 255, 255), d.at(60, y)) << y;
    }
    SelectObject(d.dc, old);
    DeleteObject(f);
}
