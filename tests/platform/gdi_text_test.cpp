/*
 * Tests text drawing and measuring with Shift-JIS fonts, mostly through Text_dc, a Canvas_dc with
 * a 16-pixel font selected and transparent background. It covers metrics, extents, TextOut cells
 * and alignment, escapement, DrawText measuring and wrapping, ellipsis, prefixes, clipping and
 * ExtTextOut advances. The tests rely on one width rule: a single byte is half the character
 * height and a double-byte character the full height, so 8 and 16 pixels at -16. The last test
 * prints a long wrapped path to a recording printer from w32test and checks each line it recorded.
 */
#include <cstring>
#include <string>

#include "foundation/cp932.h"
#include "platform/testing.h"
#include "tests/platform/gdi_fixture.h"

namespace {

HFONT make_font(const char* face, int height, int escapement = 0)
{
    // A negative height asks for a character height rather than a cell height; the same escapement
    // is passed as orientation, so the glyphs turn with the line.
    return CreateFontA(height, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_ROMAN, face);
}

// A canvas with a font selected; text black on white, transparent.
struct Text_dc : Canvas_dc {
    // Owned by Text_dc: selected in the constructor, then deselected and deleted in the
    // destructor, which runs before Canvas_dc's, so the DC still exists.
    HFONT font;
    HGDIOBJ old_font;
    Text_dc(int w, int h, const char* face = "ＭＳ 明朝", int font_height = -16, int escapement = 0)
        : Canvas_dc(w, h), font(make_font(face, font_height, escapement))
    {
        old_font = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
    }
    ~Text_dc()
    {
        SelectObject(dc, old_font);
        DeleteObject(font);
    }
    // Width in pixels of a NUL-terminated text; the byte length is passed, so each double-byte
    // character counts as two bytes.
    int width_of(const char* text)
    {
        SIZE s{};
        GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &s);
        return s.cx;
    }
};

}  // namespace

// 12 points at 96 dpi is a character height of 16 pixels; the mapped faces
// give a 16-pixel line and a half-width glyph exactly half a full-width one,
// which the tables' column arithmetic relies on.
TEST(Gdi_text, EveryByteIsHalfAsWideAsTheFontIsHigh)
{
    for (const char* face : {"ＭＳ 明朝", "ＭＳ ゴシック"}) {
        // -12 * 96 / 72 is -16, a 12-point character height at 96 dpi.
        Text_dc d(4, 4, face, -12 * 96 / 72);
        TEXTMETRICA tm{};
        ASSERT_TRUE(GetTextMetricsA(d.dc, &tm));
        EXPECT_EQ(16, tm.tmHeight) << face;
        EXPECT_EQ(16, tm.tmAscent + tm.tmDescent) << face;
        EXPECT_EQ(8, tm.tmAveCharWidth) << face;
        EXPECT_EQ(0, tm.tmPitchAndFamily & TMPF_FIXED_PITCH) << face;  // set would mean variable pitch
        EXPECT_EQ(8, d.width_of("A"));
        EXPECT_EQ(16, d.width_of("あ"));
        EXPECT_EQ(2 * d.width_of("i"), d.width_of("漢"));
        EXPECT_EQ(d.width_of("ab"), d.width_of("ｱｲ"));  // half-width kana are single bytes
        // Four digits and two full-width letters are 8 bytes, and at 8 pixels a byte that is 64.
        EXPECT_EQ(8 * 8, d.width_of("1234ａｂ")) << "width follows the byte count";
        char name[64];
        GetTextFaceA(d.dc, sizeof name, name);
        EXPECT_STREQ(face, name);
    }
    // Odd sizes keep the two-to-one rule.
    Text_dc odd(4, 4, "ＭＳ ゴシック", -13);
    // Even at -13, a double-byte character must be exactly twice a single byte, whatever the
    // single width comes to.
    EXPECT_EQ(2 * odd.width_of("a"), odd.width_of("字"));
}

TEST(Gdi_text, EmptyTextIsNothingWideAndOneLineHigh)
{
    Text_dc d(4, 4);
    SIZE s{-1, -1};
    ASSERT_TRUE(GetTextExtentPoint32A(d.dc, "", 0, &s));
    EXPECT_EQ(0, s.cx);
    EXPECT_EQ(16, s.cy);
    // DT_CALCRECT sets right to left plus the text width, so empty text must give 5 even from the
    // largest int as right.
    RECT r{5, 5, 2147483647, 100};
    char buffer[8] = "";
    // An empty buffer must stay empty under DT_MODIFYSTRING, with no ellipsis written into it.
    DrawTextA(d.dc, buffer, -1, &r, DT_SINGLELINE | DT_CALCRECT | DT_MODIFYSTRING | DT_END_ELLIPSIS);
    EXPECT_EQ(5, r.right);
    EXPECT_STREQ("", buffer);
}

TEST(Gdi_text, TextOutDrawsInsideItsCell)
{
    Text_dc d(60, 30);
    // Two double-byte characters are 4 bytes and 32 pixels, so the ink must stay within 4..36 by
    // 6..22 and be more than 20 pixels wide.
    TextOutA(d.dc, 4, 6, "ＡＢ", 4);
    RECT ink = d.ink_box();
    EXPECT_GE(ink.left, 4);
    EXPECT_LE(ink.right, 4 + 32);
    EXPECT_GE(ink.top, 6);
    EXPECT_LE(ink.bottom, 6 + 16);
    EXPECT_GT(ink.right - ink.left, 20);

    // OPAQUE fills the whole cell with the background colour.
    Text_dc o(60, 30);
    SetBkMode(o.dc, OPAQUE);
    SetBkColor(o.dc, RGB(0, 0, 255));
    // The opaque cell of "ab" is 16 by 16 from (4,6), so (19,21) is its last pixel and (20,21) and
    // (19,22) lie just outside it.
    TextOutA(o.dc, 4, 6, "ab", 2);
    EXPECT_EQ(RGB(0, 0, 255), o.at(4, 6));
    EXPECT_EQ(RGB(0, 0, 255), o.at(19, 21));
    EXPECT_EQ(RGB(255, 255, 255), o.at(20, 21));
    EXPECT_EQ(RGB(255, 255, 255), o.at(19, 22));
}

TEST(Gdi_text, EscapementTurnsTheText)
{
    // A quarter turn counterclockwise: the text runs upward from the
    // reference point, its cell to the right of it.
    Text_dc d(40, 80, "ＭＳ 明朝", -16, 900);
    TextOutA(d.dc, 10, 70, "ＡＢＣ", 6);
    RECT ink = d.ink_box();
    // Three 16-pixel characters run 48 pixels up from y 70 in a cell 16 wide, so the ink is more
    // than twice as tall as it is wide.
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + 16);
    EXPECT_LE(ink.bottom, 70);
    EXPECT_GE(ink.top, 70 - 48);

    Text_dc h(80, 40);
    TextOutA(h.dc, 10, 10, "ＡＢＣ", 6);
    RECT flat = h.ink_box();
    EXPECT_GT(flat.right - flat.left, 2 * (flat.bottom - flat.top));
}

TEST(Gdi_text, DrawTextMeasuresLinesPrefixesAndWordBreaks)
{
    struct Case {
        const char* text;
        UINT format;
        int width;  // of the rectangle
        LONG right, bottom;
        // DrawText's return value, the height of the text.
        int result;
    } cases[] = {
        {"abc", DT_SINGLELINE, 200, 24, 16, 16},
        {"&File", DT_SINGLELINE, 200, 32, 16, 16},
        {"&File", DT_SINGLELINE | DT_NOPREFIX, 200, 40, 16, 16},
        {"A&&B", DT_SINGLELINE, 200, 24, 16, 16},
        {"a\nbb", 0, 200, 16, 32, 32},
        {"a\r\nbb\rc", 0, 200, 16, 48, 48},
        {"a\nbb", DT_SINGLELINE, 200, 24, 16, 16},
        {"aaa bbb", DT_WORDBREAK, 40, 24, 32, 32},
        {"あいうえお", DT_WORDBREAK, 40, 32, 48, 48},
        {"aaa bbb", 0, 40, 56, 16, 16},
        // A word too long for the line stays whole, unless as an edit field
        // shows it: broken after its last character that fits, at least
        // one character a line, the text's own line ends kept.
        {"abcdefghij", DT_WORDBREAK, 40, 80, 16, 16},
        {"abcdefghij", DT_WORDBREAK | DT_EDITCONTROL, 40, 40, 32, 32},
        {"ab cdefghijkl", DT_WORDBREAK | DT_EDITCONTROL, 44, 40, 48, 48},
        {"abcdefghij\nab", DT_WORDBREAK | DT_EDITCONTROL, 40, 40, 48, 48},
        {"abc", DT_WORDBREAK | DT_EDITCONTROL, 4, 8, 48, 48},
    };
    Text_dc d(4, 4);
    for (const Case& c : cases) {
        // r starts 1 pixel high, so bottom comes only from the line count, 16 a line. "aaa bbb" in
        // 40 with DT_WORDBREAK gives two 24-pixel lines, right 24 and bottom 32; without it, one
        // 56-pixel line runs past 40. Width 4 is narrower than any byte, yet "abc" as an edit
        // field still puts one character on each line, right 8 and bottom 48.
        RECT r{0, 0, c.width, 1};
        int h = DrawTextA(d.dc, c.text, -1, &r, c.format | DT_CALCRECT);
        EXPECT_EQ(c.right, r.right) << c.text << " " << c.format;
        EXPECT_EQ(c.bottom, r.bottom) << c.text << " " << c.format;
        EXPECT_EQ(c.result, h) << c.text << " " << c.format;
    }
}

TEST(Gdi_text, EndEllipsisModifiesTheString)
{
    struct Case {
        const char* text;
        int width;
        const char* shown;
    } cases[] = {
        {"abcdefghij", 40, "ab..."}, {"abcdefghij", 80, "abcdefghij"}, {"abcdefghij", 79, "abcdef..."},
        {"あいうえお", 50, "あ..."},  // a double-byte character is never split
        {"aあいう", 47, "a..."}, {"abc", 10, "..."}, {"&File name", 56, "&File..."},  // the prefix takes no room
    };
    Text_dc d(4, 4);
    for (const Case& c : cases) {
        char buffer[64];
        std::strcpy(buffer, c.text);
        RECT r{0, 0, c.width, 16};
        // The ellipsis takes 24 pixels: "ab..." is exactly 40, "abcdef..." is 72 within 79 where
        // one more letter would make 80, and "あ..." is 40 within 50 where "あい..." would need 56.
        DrawTextA(d.dc, buffer, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_CALCRECT);
        EXPECT_STREQ(c.shown, buffer) << c.text << " in " << c.width;
        // The width limit is raised to 24 because "..." alone is 24 pixels, more than the 10 given
        // for "abc".
        EXPECT_LE(r.right, std::max(c.width, 24)) << c.text;
    }
    // Without DT_MODIFYSTRING the caller's text stays as it was.
    char buffer[] = "abcdefghij";
    RECT r{0, 0, 40, 16};
    // Without DT_CALCRECT this call draws onto the 4x4 canvas, and the buffer must come back
    // unchanged.
    DrawTextA(d.dc, buffer, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_STREQ("abcdefghij", buffer);
}

TEST(Gdi_text, DrawTextPlacesAndClips)
{
    struct Case {
        UINT format;
        RECT rect;
        RECT within;  // where the ink must be
    } cases[] = {
        {DT_SINGLELINE, {0, 0, 100, 16}, {0, 0, 16, 16}},
        {DT_SINGLELINE | DT_RIGHT, {0, 0, 100, 16}, {84, 0, 100, 16}},
        {DT_SINGLELINE | DT_CENTER, {0, 0, 100, 16}, {42, 0, 58, 16}},
        {DT_SINGLELINE | DT_VCENTER, {0, 0, 100, 40}, {0, 12, 16, 28}},
        {DT_SINGLELINE | DT_BOTTOM, {0, 0, 100, 40}, {0, 24, 16, 40}},
    };
    for (const Case& c : cases) {
        Text_dc d(100, 40);
        RECT r = c.rect;
        // "ab" is 16 by 16: DT_CENTER in 100 puts it at 42..58, DT_VCENTER in 40 at 12..28, and
        // DT_BOTTOM at 24..40.
        DrawTextA(d.dc, "ab", -1, &r, c.format);
        RECT ink = d.ink_box();
        EXPECT_GE(ink.left, c.within.left) << c.format;
        EXPECT_LE(ink.right, c.within.right) << c.format;
        EXPECT_GE(ink.top, c.within.top) << c.format;
        EXPECT_LE(ink.bottom, c.within.bottom) << c.format;
        EXPECT_GT(ink.right, ink.left) << c.format;
    }
    // Text wider than its rectangle is cut at the edge unless DT_NOCLIP.
    for (UINT noclip : {0u, static_cast<UINT>(DT_NOCLIP)}) {
        Text_dc d(100, 20);
        RECT r{0, 0, 20, 16};
        // Three double-byte characters are 48 pixels in a 20-pixel rectangle: clipped, the ink
        // ends by x 20; with DT_NOCLIP it reaches past 30.
        DrawTextA(d.dc, "ＡＢＣ", -1, &r, DT_SINGLELINE | noclip);
        if (noclip) {
            EXPECT_GT(d.ink_box().right, 30);
        } else {
            EXPECT_LE(d.ink_box().right, 20);
        }
    }
}

TEST(Gdi_text, PrefixUnderlinesItsCharacter)
{
    Text_dc plain(40, 20), prefixed(40, 20), hidden(40, 20);
    RECT r{0, 0, 40, 20};
    DrawTextA(plain.dc, "AB", -1, &r, DT_SINGLELINE);
    DrawTextA(prefixed.dc, "&AB", -1, &r, DT_SINGLELINE);
    // DT_HIDEPREFIX still drops the & but draws no underline, so its picture must equal the plain
    // one.
    DrawTextA(hidden.dc, "&AB", -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
    // The underline sits in the cell's descent, under "A" only.
    EXPECT_EQ(plain.picture(), hidden.picture());
    EXPECT_NE(plain.picture(), prefixed.picture());
    // Row 15 is the cell's last row; pixels inked there only in the prefixed picture form the
    // underline, one 8-pixel character long.
    int under = 0;
    for (int x = 0; x < 40; ++x) {
        if (prefixed.at(x, 15) != RGB(255, 255, 255) && plain.at(x, 15) == RGB(255, 255, 255)) {
            ++under;
        }
    }
    EXPECT_EQ(8, under);
}

TEST(Gdi_text, TextAlignmentPlacesTheTextAroundThePointAndMovesTheCurrentPosition)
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
        // Only TA_BASELINE has both of its bits set, so only the baseline case gets its cell
        // recomputed from the actual ascent: top at 30 minus the ascent, 16 high.
        if ((c.align & TA_BASELINE) == TA_BASELINE) {
            c.cell.top = 30 - tm.tmAscent;
            c.cell.bottom = c.cell.top + 16;
        }
        RECT all{0, 0, 200, 60};
        // Repainted white each round so the previous case's cell does not remain.
        FillRect(d.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextAlign(d.dc, c.align);
        TextOutA(d.dc, 100, 30, "ab", 2);
        EXPECT_EQ(RGB(0, 0, 255), d.at(c.cell.left, c.cell.top)) << c.align;
        EXPECT_EQ(RGB(0, 0, 255), d.at(c.cell.right - 1, c.cell.bottom - 1)) << c.align;
        // The three white checks sit just left of, right of and below the cell, so a cell one
        // pixel off in those directions fails.
        EXPECT_EQ(RGB(255, 255, 255), d.at(c.cell.left - 1, c.cell.top)) << c.align;
        EXPECT_EQ(RGB(255, 255, 255), d.at(c.cell.right, c.cell.bottom - 1)) << c.align;
        EXPECT_EQ(RGB(255, 255, 255), d.at(c.cell.left, c.cell.bottom)) << c.align;
    }
    // With TA_UPDATECP, TextOut ignores its coordinates, draws at the current position and moves
    // it by the text width: 10 + 24 for "abc" + 16 for the double-byte character gives 50, with y
    // unchanged.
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

TEST(Gdi_text, ExtentsCountEveryByteAndExplicitAdvancesPlaceTheCharacters)
{
    Canvas_dc d(200, 30);
    HFONT f = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ 明朝");
    HGDIOBJ old = SelectObject(d.dc, f);
    int fit = -1;
    int dx[6] = {};
    SIZE s;
    // dx gets the running width after each byte, so the lead and trail byte of "あ" both end at 24;
    // fit counts the bytes that end within 30.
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
    // The advance of 30 puts "b" at x 30, so its opaque cell ends at 38: (37,15) is blue and
    // (38,15) white.
    ExtTextOutA(d.dc, 0, 0, 0, nullptr, "ab", 2, spacing);
    EXPECT_EQ(RGB(0, 0, 255), d.at(37, 15));
    EXPECT_EQ(RGB(255, 255, 255), d.at(38, 15));
    // ETO_OPAQUE fills the rectangle; ETO_CLIPPED keeps the text inside it.
    RECT r{50, 0, 60, 16};
    SetBkMode(d.dc, TRANSPARENT);
    SetBkColor(d.dc, RGB(0, 255, 0));
    // ETO_OPAQUE fills r with the background colour even in TRANSPARENT mode, and ETO_CLIPPED
    // stops the 48-pixel text at x 60, so column 60 stays white in every row.
    ExtTextOutA(d.dc, 50, 0, ETO_OPAQUE | ETO_CLIPPED, &r, "ＷＷＷ", 6, nullptr);
    EXPECT_EQ(RGB(0, 255, 0), d.at(50, 15));
    for (int y = 0; y < 30; ++y) {
        EXPECT_EQ(RGB(255, 255, 255), d.at(60, y)) << y;
    }
    SelectObject(d.dc, old);
    DeleteObject(f);
}

// A long path drawn as an edit field shows it, onto a printer that records
// each line: every byte on some line and in order, no line wider than the
// rectangle, no double-byte character split, a word broken only where its
// next character would not fit; and measuring gives the lines drawn.
TEST(Gdi_text, AnEditFieldsWordBreakDrawsALongPathWhole)
{
    w32test::use_null_backend();
    w32test::reset();
    // Sets up the recording printer that CreateDCA opens by name below; the reset at the end
    // clears the recorded jobs.
    w32test::set_printers({{"記録", "USB001", true, 96}});
    std::string path = "/home/利用者/ドキュメント/長いフォルダの名前/";
    // The path is padded with a repeated directory and then cut, so with ".kvr" it is exactly 300
    // bytes, enough for more than ten 200-pixel lines.
    while (path.size() < 296) {
        path += "round_robin_2024_results/";
    }
    path = path.substr(0, 296) + ".kvr";
    ASSERT_EQ(path.size(), 300u);
    const int width = 200;
    const UINT format = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;

    HDC dc = CreateDCA(nullptr, "記録", nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    DOCINFOA doc{sizeof doc, "text", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &doc), 0);
    ASSERT_GT(StartPage(dc), 0);
    HFONT font = make_font("ＭＳ ゴシック", -16);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{10, 20, 10 + width, 1000};
    DrawTextA(dc, path.c_str(), -1, &r, format);
    RECT calc{10, 20, 10 + width, 20};
    // Measured with the same DC, font and format as the drawing, so the height can be compared
    // with the recorded lines.
    int height = DrawTextA(dc, path.c_str(), -1, &calc, format | DT_CALCRECT);
    SIZE one{};
    // The width of one single byte, used below to show that each break in a word was needed.
    GetTextExtentPoint32A(dc, "x", 1, &one);
    EndPage(dc);
    EndDoc(dc);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);

    ASSERT_EQ(w32test::print_jobs().size(), 1u);
    ASSERT_EQ(w32test::print_jobs()[0].pages.size(), 1u);
    std::vector<w32test::Printed_item> lines;
    // Only text items are kept; each one is a line drawn by DrawTextA.
    for (const w32test::Printed_item& i : w32test::print_jobs()[0].pages[0].items) {
        if (i.kind == w32test::Printed_item::Kind::text) {
            lines.push_back(i);
        }
    }
    ASSERT_GT(lines.size(), 10u);
    std::string all;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const w32test::Printed_item& line = lines[k];
        SCOPED_TRACE(line.text);
        all += line.text;
        EXPECT_EQ(line.rect.left, 10);
        EXPECT_EQ(line.rect.top, 20 + 16 * static_cast<int>(k));
        EXPECT_LE(line.rect.right - line.rect.left, width);
        // Walks the line one character at a time, a lead byte taking two bytes, so a split
        // character would leave at past the line's size; last remembers the size of the final
        // character.
        std::size_t at = 0, last = 0;
        while (at < line.text.size()) {
            last = cp932_is_lead(static_cast<unsigned char>(line.text[at])) ? 2 : 1;
            at += last;
        }
        EXPECT_EQ(at, line.text.size()) << "a double-byte character split";
        // A line ending in a single byte with the next line starting with one was broken inside a
        // word, so one more character must have pushed the line past the width.
        if (k + 1 < lines.size() && last == 1 && !cp932_is_lead(static_cast<unsigned char>(lines[k + 1].text[0]))) {
            EXPECT_GT(line.rect.right - line.rect.left + one.cx, width) << "broken early";
        }
    }
    // Joined in order, the lines must rebuild the whole path, so no byte was dropped, repeated or
    // moved.
    EXPECT_EQ(all, path);
    EXPECT_EQ(height, 16 * static_cast<int>(lines.size()));
    EXPECT_LE(calc.right, 10 + width);
    w32test::reset();
}
