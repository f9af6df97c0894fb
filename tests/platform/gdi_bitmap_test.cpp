/*
 * Tests the GDI bitmap functions by drawing on small memory canvases and reading the pixels back.
 * Row_dc builds a one-row canvas from a list of colours and reads the row back. Each test then
 * compares the result of BitBlt, StretchBlt, GetDIBits or object deletion with values worked out
 * by hand. Canvas_dc supplies the dc, bitmap, width and pixel lookup that Row_dc extends.
 */
#include <vector>

#include "tests/platform/gdi_fixture.h"

namespace {

const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);

// A memory DC on a one-row bitmap of the given colours.
struct Row_dc : Canvas_dc {
    // The canvas is as wide as the list, and each colour is set at its index.
    Row_dc(std::vector<COLORREF> colours) : Canvas_dc(static_cast<int>(colours.size()), 1)
    {
        for (std::size_t i = 0; i < colours.size(); ++i) {
            SetPixel(dc, static_cast<int>(i), 0, colours[i]);
        }
    }
    std::vector<COLORREF> row() const
    {
        std::vector<COLORREF> out;
        for (int x = 0; x < width; ++x) {
            out.push_back(at(x, 0));
        }
        return out;
    }
};

}  // namespace

TEST(Gdi_bitmaps, BitBltMixesSourceDestinationAndBrushByTheRasterOperation)
{
    // Each case blits 0x0f,0xf0,0x33 onto 0x55 grey, with a red brush selected. Worked: SRCAND
    // gives 0x0f & 0x55 = 0x05, 0xf0 & 0x55 = 0x50, 0x33 & 0x55 = 0x11. DSTINVERT gives ~0x55 =
    // 0xaa. PATINVERT gives red ^ 0x55 = 0xaa,0x55,0x55.
    struct Case {
        DWORD rop;
        COLORREF expected;
    } cases[] = {
        {SRCCOPY, RGB(0x0f, 0xf0, 0x33)},
        {SRCINVERT, RGB(0x0f ^ 0x55, 0xf0 ^ 0x55, 0x33 ^ 0x55)},
        {SRCAND, RGB(0x05, 0x50, 0x11)},
        {SRCPAINT, RGB(0x5f, 0xf5, 0x77)},
        {NOTSRCCOPY, RGB(0xf0, 0x0f, 0xcc)},
        {DSTINVERT, RGB(0xaa, 0xaa, 0xaa)},
        {BLACKNESS, black},
        {WHITENESS, white},
        {PATCOPY, RGB(255, 0, 0)},
        {PATINVERT, RGB(0x55 ^ 0xff, 0x55, 0x55)},
    };
    for (const Case& c : cases) {
        // The row index comes from the element's offset in the array.
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        Row_dc src({RGB(0x0f, 0xf0, 0x33)});
        Row_dc dst({RGB(0x55, 0x55, 0x55)});
        // A new brush per case is selected into the destination, then deselected before it is
        // deleted.
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        HGDIOBJ old = SelectObject(dst.dc, red);
        EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, c.rop));
        EXPECT_EQ(c.expected, dst.at(0, 0)) << std::hex << c.rop;
        SelectObject(dst.dc, old);
        DeleteObject(red);
    }
}

TEST(Gdi_bitmaps, BitBltWithinOneBitmapReadsTheOldPixels)
{
    Row_dc d({RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3), RGB(4, 4, 4), white});
    // The copy overlaps and moves right by one pixel. The expected row shows that every pixel took
    // its value from before the copy, rather than spreading RGB(1,1,1) along the row.
    BitBlt(d.dc, 1, 0, 4, 1, d.dc, 0, 0, SRCCOPY);
    EXPECT_EQ((std::vector<COLORREF>{RGB(1, 1, 1), RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3), RGB(4, 4, 4)}), d.row());
}

TEST(Gdi_bitmaps, StretchBltShrinksByItsModeAndMirrorsANegativeWidth)
{
    // When shrinking 4 pixels to 2, BLACKONWHITE keeps black, COLORONCOLOR drops pixels,
    // WHITEONBLACK keeps white and HALFTONE averages: (0+100)/2 = 50, (0+200)/2 = 100, (0+50)/2 =
    // 25. A width of 4 from 2 doubles each pixel.
    struct Case {
        std::vector<COLORREF> source;
        int mode;
        int width;  // negative: mirrored
        std::vector<COLORREF> expected;
    } cases[] = {
        {{white, black, white, white}, BLACKONWHITE, 2, {black, white}},
        {{white, black, white, white}, COLORONCOLOR, 2, {white, white}},
        {{black, white, black, black}, WHITEONBLACK, 2, {white, black}},
        {{RGB(0, 0, 0), RGB(100, 200, 50), white, white}, HALFTONE, 2, {RGB(50, 100, 25), white}},
        {{black, white}, BLACKONWHITE, 4, {black, black, white, white}},
        {{black, white, white}, COLORONCOLOR, -3, {white, white, black}},
    };
    for (const Case& c : cases) {
        Row_dc src(c.source);
        Row_dc dst(std::vector<COLORREF>(c.expected.size(), RGB(9, 9, 9)));
        SetStretchBltMode(dst.dc, c.mode);
        // A negative width draws leftward, so starting at x = 3 with width −3 covers columns 0 to
        // 2 in mirrored order.
        int x = c.width < 0 ? -c.width : 0;
        StretchBlt(dst.dc, x, 0, c.width, 1, src.dc, 0, 0, src.width, 1, SRCCOPY);
        EXPECT_EQ(c.expected, dst.row()) << "mode " << c.mode << " width " << c.width;
    }
}

TEST(Gdi_bitmaps, MonochromeBitmapsUseTheDcColours)
{
    HDC mono = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(mono, 2, 1);  // compatible with the 1x1 monochrome default
    BITMAP info{};
    ASSERT_EQ(static_cast<int>(sizeof info), GetObjectA(bm, sizeof info, &info));
    EXPECT_EQ(1, info.bmBitsPixel);
    EXPECT_EQ(2, info.bmWidth);
    // Rows are padded to 16 bits, so 2 one-bit pixels still take 2 bytes.
    EXPECT_EQ(2, info.bmWidthBytes);
    HGDIOBJ old = SelectObject(mono, bm);
    SetPixel(mono, 0, 0, RGB(250, 250, 250));  // stored as white
    SetPixel(mono, 1, 0, RGB(20, 20, 20));  // stored as black
    EXPECT_EQ(white, GetPixel(mono, 0, 0));
    Row_dc dst({RGB(9, 9, 9), RGB(9, 9, 9)});
    SetBkColor(dst.dc, RGB(0, 0, 255));
    SetTextColor(dst.dc, RGB(255, 0, 0));
    // From monochrome to colour, white bits take the destination's background colour (blue) and
    // black bits take its text colour (red).
    BitBlt(dst.dc, 0, 0, 2, 1, mono, 0, 0, SRCCOPY);
    EXPECT_EQ((std::vector<COLORREF>{RGB(0, 0, 255), RGB(255, 0, 0)}), dst.row());

    // Colour to monochrome: the source background colour becomes white.
    Row_dc colour({RGB(1, 2, 3), RGB(200, 200, 200)});
    SetBkColor(colour.dc, RGB(1, 2, 3));
    BitBlt(mono, 0, 0, 2, 1, colour.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(white, GetPixel(mono, 0, 0));
    // The grey pixel turns black because it differs from the background colour, whatever its
    // brightness.
    EXPECT_EQ(black, GetPixel(mono, 1, 0));
    SelectObject(mono, old);
    DeleteObject(bm);
    DeleteDC(mono);
}

TEST(Gdi_bitmaps, GetDIBitsConvertsDepths)
{
    Canvas_dc d(3, 2);
    SetPixel(d.dc, 0, 0, RGB(255, 0, 0));
    SetPixel(d.dc, 2, 1, RGB(0, 0, 255));
    struct Case {
        WORD depth;
        int stride;
    } cases[] = {{1, 4}, {4, 4}, {8, 4}, {16, 8}, {24, 12}, {32, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bits per pixel");
        // Leaves room for a colour table of 256 entries for the depths that use one.
        std::vector<unsigned char> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* bi = reinterpret_cast<BITMAPINFO*>(info.data());
        bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi->bmiHeader.biWidth = 3;
        bi->bmiHeader.biHeight = 2;
        bi->bmiHeader.biPlanes = 1;
        bi->bmiHeader.biBitCount = c.depth;
        // Filled with 0xee, so any byte GetDIBits leaves unwritten stands out.
        std::vector<unsigned char> bits(static_cast<std::size_t>(c.stride) * 2, 0xee);
        ASSERT_EQ(2, GetDIBits(d.dc, d.bitmap, 0, 2, bits.data(), bi, DIB_RGB_COLORS)) << c.depth;
        EXPECT_EQ(static_cast<DWORD>(c.stride * 2), bi->bmiHeader.biSizeImage);
        // Read back through the same description: the pixels survive.
        w32i::Surface back;
        ASSERT_TRUE(w32i::dib_to_surface(bi, bits.data(), back)) << c.depth;
        // The colours are checked only at depths of 4 bits and up.
        if (c.depth >= 4) {
            EXPECT_EQ(0xff0000u, back.row(0)[0]) << c.depth;
            EXPECT_EQ(0x0000ffu, back.row(1)[2]) << c.depth;
            EXPECT_EQ(0xffffffu, back.row(0)[1]) << c.depth;
        }
        if (c.depth == 24) {
            // Bottom row first, blue-green-red, rows padded with zeros.
            EXPECT_EQ(0xff, bits[6]);
            EXPECT_EQ(0, bits[9]);
            EXPECT_EQ(0x00, bits[12 + 0]);
            EXPECT_EQ(0xff, bits[12 + 2]);
        }
    }
    BITMAPINFO bad{};
    bad.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bad.bmiHeader.biWidth = 3;
    bad.bmiHeader.biHeight = 2;
    bad.bmiHeader.biPlanes = 1;
    // 3 bits per pixel is not a valid depth, so GetDIBits must return 0.
    bad.bmiHeader.biBitCount = 3;
    unsigned char bits[64];
    EXPECT_EQ(0, GetDIBits(d.dc, d.bitmap, 0, 2, bits, &bad, DIB_RGB_COLORS));
}

TEST(Gdi_bitmaps, HandlesOutliveNothing)
{
    Canvas_dc d(4, 4);
    HBRUSH b = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(d.dc, b);
    EXPECT_TRUE(DeleteObject(b));  // still selected: the DC keeps drawing with it
    PatBlt(d.dc, 0, 0, 2, 2, PATCOPY);
    EXPECT_EQ(RGB(0, 0, 255), d.at(1, 1));
    // Selecting the deleted handle again fails, even though the DC still draws with the brush it
    // had.
    EXPECT_EQ(nullptr, SelectObject(d.dc, b));  // the handle itself is gone
    EXPECT_FALSE(DeleteObject(b));
    SelectObject(d.dc, old);
    // Deleting a stock object reports success, yet the object stays valid as a brush.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));  // stock objects stay
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), GetObjectType(d.dc));
    EXPECT_EQ(96, GetDeviceCaps(d.dc, LOGPIXELSY));
    EXPECT_EQ(32, GetDeviceCaps(d.dc, BITSPIXEL));
    // A bitmap sits in one DC at a time.
    HDC other = CreateCompatibleDC(nullptr);
    // The bitmap is still selected into d.dc, so selecting it into a second DC fails.
    EXPECT_EQ(nullptr, SelectObject(other, d.bitmap));
    DeleteDC(other);
}
