/*
 * Tests Bcl_font, which describes a font by height, face, escapement, weight and flags, and owns
 * at most one GDI handle made from that description. Point sizes are converted through a window's
 * device context, and the expected pixel heights assume 96 dpi. Copies and attachments make
 * handles of their own, so deleting one object never frees another's font. A font without a handle
 * still records changes to its description. The last test covers the fixed-size face-name field,
 * which is cut between characters.
 */
#include "tests/window/canvas_fixture.h"
#include "window/bcl_font.h"

using Font_test = Canvas_test;

TEST_F(Font_test, PointSizeRoundTrips)
{
    // Each point size is turned into a height through window_'s device context and read back
    // through the same conversion, so the rounding must come back exact for every size listed.
    for (int points : {8, 9, 10, 11, 12, 14, 20, 72}) {
        Bcl_font f(window_, points, "ＭＳ ゴシック", 0);
        ASSERT_TRUE(f.is_created());
        EXPECT_EQ(points, f.get_point_size(window_)) << points;
    }
    Bcl_font twelve(window_, 12, "ＭＳ 明朝", 0);
    // 12 points at 96 dpi is 16 pixels, and get_height reports the height as positive.
    EXPECT_EQ(16, twelve.get_height());
    EXPECT_EQ(Bcl_str("ＭＳ 明朝"), twelve.get_face_name());
    HDC dc = GetDC(hwnd_);
    // Selecting the font into a device context shows that GDI made a font of the height asked for,
    // and not just the description.
    HGDIOBJ old = SelectObject(dc, twelve.get_handle());
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    EXPECT_EQ(16, tm.tmHeight);
}

TEST_F(Font_test, CopiesOwnTheirHandles)
{
    // The escapement is in tenths of a degree, so 900 is 90 degrees.
    Bcl_font a(-20, "ＭＳ 明朝", 900);
    // The arguments after the weight are italic, underline and strike-out, as the checks on b
    // show.
    a.set_style(FW_BOLD, 1, 0, 1);
    Bcl_font b(a);
    ASSERT_TRUE(b.is_created());
    EXPECT_NE(a.get_handle(), b.get_handle());
    EXPECT_EQ(20, b.get_height());
    EXPECT_EQ(900, b.get_escapement());
    EXPECT_EQ(FW_BOLD, b.get_weight());
    EXPECT_TRUE(b.is_italic());
    EXPECT_TRUE(b.is_strike_out());
    EXPECT_FALSE(b.is_underline());
    HFONT first = b.get_handle();
    b.set_height(-30);  // made again with everything else kept
    // GetObjectType returning 0 shows that set_height deleted the old handle when it made the new
    // one.
    EXPECT_EQ(static_cast<DWORD>(0), GetObjectType(first));
    EXPECT_EQ(30, b.get_height());
    EXPECT_EQ(900, b.get_escapement());
    EXPECT_TRUE(b.is_italic());

    // attach takes a copy: the original handle stays its owner's.
    HFONT raw = CreateFontA(-14, 0, 0, 0, FW_NORMAL, 0, 1, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
    {
        Bcl_font c(raw);
        EXPECT_NE(raw, c.get_handle());
        EXPECT_TRUE(c.is_underline());
        EXPECT_EQ(14, c.get_height());
    }
    // raw is still a valid font after c is destroyed, so the wrapper deleted only its own copy.
    EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), GetObjectType(raw));
    DeleteObject(raw);
}

TEST_F(Font_test, AFontWithoutAHandleKeepsItsDescription)
{
    Bcl_font none;
    EXPECT_FALSE(none.is_created());
    Bcl_font copy(none);
    EXPECT_FALSE(copy.is_created());
    copy.set_height(-12);
    copy.set_escapement(900);
    EXPECT_FALSE(copy.is_created());
    EXPECT_EQ(0, copy.get_escapement());
    copy.set_style(FW_BOLD, 0, 1, 0);
    EXPECT_FALSE(copy.is_created());
    // Changing the style of a font without a handle still records the weight and flags for when a
    // handle is made.
    EXPECT_EQ(FW_BOLD, copy.get_weight());
    EXPECT_TRUE(copy.is_underline());

    // Assigning a font without a handle drops the handle but keeps the
    // description.
    Bcl_font named(-18, "ＭＳ ゴシック", 0);
    // Assigning a font without a handle deletes named's handle, but its height of 18 is kept.
    named = none;
    EXPECT_FALSE(named.is_created());
    EXPECT_EQ(18, named.get_height());
}

TEST_F(Font_test, LongFaceNamesAreCutBetweenCharacters)
{
    // 16 double-byte characters are 32 bytes: only 15 fit before the zero.
    Bcl_font f(-12, "あいうえおかきくけこさしすせそた", 0);
    EXPECT_EQ(Bcl_str("あいうえおかきくけこさしすせそ"), f.get_face_name());
    // The cut name is still a usable face, so the font is created.
    EXPECT_TRUE(f.is_created());
}
