// The resource tables as the loader finds them (the tests' own script,
// tests/fixtures/resources/test.rc), icons and bitmaps from them, and icons
// drawn by controls and captions.
#include "tests/platform/wm_fixture.h"

#include "platform/gdi_bitmap.h"
#include "platform/internal/icons.h"
#include "platform/internal/resources.h"
#include "tests/fixtures/resources/test_ids.h"

// The tables built from the test script. Res_test turns them into a module handle, and the string
// test reads their version block from them directly.
extern const w32i::Res_tables korvalo_test_resources;

namespace {

// Each test looks resources up through module_. Passing nullptr instead searches the program's own
// tables, which do not hold these dialogs, menus or icons.
class Res_test : public Wm_test {
protected:
    HINSTANCE module_ = w32test::resource_module(korvalo_test_resources);
};

// Pixels are stored row by row, so (x, y) is at y * width + x; in an 8-wide image (7,7) is index
// 63. Each value is ARGB with alpha in the top byte, which is why callers shift by 24. at() throws
// on an index outside the image.
std::uint32_t argb(const w32i::Argb_image& img, int x, int y)
{
    return img.pixels.at(static_cast<std::size_t>(y) * img.width + x);
}

// A memory DC on a white bitmap of the given size.
struct Canvas {
    HDC dc;
    HBITMAP bitmap;
    // The DC's first bitmap, kept so the destructor can select it back before the DC and the
    // bitmap are deleted.
    HGDIOBJ old;
    // Builds w * h pixels of the fill colour, makes a bitmap of them and selects it into a new
    // memory DC, so GetPixel and drawing calls work on it.
    Canvas(int w, int h, std::uint32_t fill = 0xffffff)
    {
        std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, fill);
        bitmap = w32i::gdi_bitmap_from_pixels(w, h, px.data());
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
    }
    // Restores the first bitmap before deleting: GDI will not delete a bitmap while it is still
    // selected into a DC.
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

// Formats a rectangle as "x,y cxxcy", e.g. rect(10, 20, 200, 120) gives "10,20 200x120". Comparing
// one string makes a failure print all four numbers at once.
std::string rect(int x, int y, int cx, int cy)
{
    return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(cx) + "x" + std::to_string(cy);
}

// Compares each channel on its own within the tolerance. With the default of 2, RGB(127,127,255)
// and RGB(128,129,255) match. This absorbs rounding in blended pixels.
bool near(COLORREF a, COLORREF b, int tolerance = 2)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance
        && std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

}  // namespace

TEST_F(Res_test, DialogTemplatesAreFoundByNameOrNumberWithTheirControls)
{
    const w32i::Res_dialog* keys = w32i::find_dialog(module_, "idd_Keys");
    ASSERT_NE(keys, nullptr) << "names compare without regard to case";
    EXPECT_EQ(w32i::find_dialog(nullptr, "IDD_KEYS"), nullptr) << "the program's own tables do not hold it";
    EXPECT_EQ(w32i::find_dialog(module_, "IDD_NONE"), nullptr);
    EXPECT_STREQ(keys->caption, "キー");
    EXPECT_EQ(keys->style, DWORD(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU));
    EXPECT_EQ(rect(keys->x, keys->y, keys->cx, keys->cy), rect(10, 20, 200, 120));
    EXPECT_EQ(keys->point_size, 9);
    EXPECT_STREQ(keys->face, "ＭＳ 明朝");
    EXPECT_EQ(keys->charset, SHIFTJIS_CHARSET);

    // The expected controls in template order. The loop compares them by index, so reordering the
    // script must reorder this table.
    struct Item {
        unsigned id;
        const char* class_name;
        const char* text;
        DWORD style;
        std::string rect;  // x,y cxxcy
    } want[] = {
        {IDC_KIND_LABEL, "Static", "種類(&K):", WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT, "5,5 50x10"},
        {IDC_HOME, "Button", "ホーム(&H)", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
            "5,18 60x12"},
        {IDC_AWAY, "Button", "アウェイ(&A)", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, "5,32 60x12"},
        {IDC_NEUTRAL, "Button", "中立(&N)", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, "5,46 60x12"},
        {IDC_EXTRA, "Button", "延長(&E)", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX,
            "80,18 60x12"},
        {IDC_LOT, "Button", "抽選", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX, "80,32 60x12"},
        {IDC_DETAIL, "Button", "詳細(&D)", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON,
            "80,50 50x14"},
        {IDOK, "Button", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, "90,100 50x14"},
        {IDCANCEL, "Button", "キャンセル", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "145,100 50x14"},
    };
    // Checked first so the loop below never indexes past either array.
    ASSERT_EQ(keys->item_count, int(std::size(want)));
    for (int i = 0; i < keys->item_count; ++i) {
        const w32i::Res_dialog_item& it = keys->items[i];
        const Item& w = want[i];
        EXPECT_EQ(it.id, w.id) << i;
        EXPECT_STREQ(it.class_name, w.class_name) << w.id;
        EXPECT_STREQ(it.text, w.text) << w.id;
        // Printing the style in hex shows which bits differ.
        EXPECT_EQ(it.style, w.style) << w.id << std::hex << " got 0x" << it.style;
        EXPECT_EQ(rect(it.x, it.y, it.cx, it.cy), w.rect) << w.id;
    }

    // A numeric id and its "#300" string form must yield the very same record, not a copy.
    const w32i::Res_dialog* all = w32i::find_dialog(module_, MAKEINTRESOURCEA(ALL_CONTROLS));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(w32i::find_dialog(module_, "#300"), all);
    // A plain template without a font statement keeps point_size at 0.
    EXPECT_FALSE(all->extended);
    EXPECT_EQ(all->point_size, 0);
    EXPECT_STREQ(all->class_name, "TestDialogClass");
    EXPECT_STREQ(all->menu.text, "IDM_TEST");
    EXPECT_STREQ(all->caption, "All \"controls\"");
    EXPECT_EQ(all->ex_style, DWORD(WS_EX_TOOLWINDOW));
    ASSERT_EQ(all->item_count, 15);
    // Items are indexed by their position in the script; adding a control before these shifts
    // indices 8, 12 and 14.
    const w32i::Res_dialog_item& edit = all->items[8];
    EXPECT_STREQ(edit.class_name, "Edit");
    // The style must match bit for bit, so any bit the loader adds on its own fails here.
    EXPECT_EQ(edit.style, DWORD(WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x0080)) << "NOT WS_BORDER";
    EXPECT_EQ(edit.ex_style, DWORD(WS_EX_CLIENTEDGE));
    const w32i::Res_dialog_item& icon = all->items[12];
    // An icon control named by number keeps no text; the number comes back in text_id instead.
    EXPECT_EQ(icon.text, nullptr);
    EXPECT_EQ(icon.text_id, unsigned(ICON_NUMBERED));
    const w32i::Res_dialog_item& last = all->items[14];
    EXPECT_EQ(rect(last.x, last.y, last.cx, last.cy), rect(15, 6, 15, 8)) << "coordinates are expressions";
    EXPECT_EQ(last.style, DWORD(WS_CHILD | BS_AUTOCHECKBOX));

    // The help ids come from the extended template form, for the dialog and for its first control.
    const w32i::Res_dialog* page = w32i::find_dialog(module_, MAKEINTRESOURCEA(CHILD_PAGE));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->help_id, 77u);
    EXPECT_EQ(page->items[0].help_id, 99u);
}

TEST_F(Res_test, MenusAcceleratorsAndStringsKeepWhatTheScriptSays)
{
    const w32i::Res_menu* menu = w32i::find_menu(module_, "IDM_TEST");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->item_count, 1);
    const w32i::Res_menu_item& file = menu->items[0];
    EXPECT_STREQ(file.text, "ファイル(&F)");
    EXPECT_EQ(file.flags, 0x10u) << "MF_POPUP";
    // Flags are compared as the raw bits the loader stores for each item.
    struct Item {
        const char* text;
        unsigned id;
        UINT flags;
    } want[] = {
        {"開く(&O)...\tCtrl+O", ID_ITEM_OPEN, 0},
        {"灰色", ID_ITEM_GREY, 0x1},
        {"印", ID_ITEM_CHECKED, 0x8 | 0x2},
        {"", 0, 0x800},
        {"次の列", ID_ITEM_NEXT_COLUMN, 0x40},
        {"中(&I)", 0, 0x10 | 0x4000},
    };
    ASSERT_EQ(file.item_count, int(std::size(want)));
    for (int i = 0; i < file.item_count; ++i) {
        EXPECT_STREQ(file.items[i].text, want[i].text) << i;
        EXPECT_EQ(file.items[i].id, want[i].id) << i;
        EXPECT_EQ(file.items[i].flags, want[i].flags) << i;
    }
    // The last item is a popup holding one nested item.
    ASSERT_EQ(file.items[5].item_count, 1);
    EXPECT_EQ(file.items[5].items[0].id, unsigned(ID_ITEM_INNER));
    EXPECT_EQ(file.items[5].items[0].flags, 0x20u);

    const w32i::Res_menu* ex = w32i::find_menu(module_, "IDM_TEST_EX");
    ASSERT_NE(ex, nullptr);
    EXPECT_TRUE(ex->extended);
    EXPECT_EQ(ex->items[0].help_id, 55u);
    EXPECT_EQ(ex->items[0].items[0].flags, 0x1000u);
    EXPECT_EQ(ex->items[0].items[1].flags, 0x800u);
    EXPECT_EQ(ex->items[0].items[2].flags, 0x800u);

    // Entries must come back in script order with their flag bits, key and command unchanged.
    const w32i::Res_accelerators* accel = w32i::find_accelerators(module_, "IDA_TEST");
    ASSERT_NE(accel, nullptr);
    struct Key {
        BYTE flags;
        WORD key;
        WORD cmd;
    } keys[] = {
        {0x01 | 0x08 | 0x02, 'N', ID_ITEM_OPEN},
        {0x01, VK_F1, ID_ITEM_GREY},
        {0x01 | 0x04 | 0x10, VK_DELETE, ID_ITEM_CHECKED},
        {0, 'a', ID_ITEM_INNER},
        {0, 3, ID_ITEM_EX},
        {0x10, 65, ID_ITEM_NEXT_COLUMN},
    };
    ASSERT_EQ(accel->count, int(std::size(keys)));
    for (int i = 0; i < accel->count; ++i) {
        EXPECT_EQ(accel->entries[i].flags, keys[i].flags) << i;
        EXPECT_EQ(accel->entries[i].key, keys[i].key) << i;
        EXPECT_EQ(accel->entries[i].cmd, keys[i].cmd) << i;
    }

    char buf[64];
    // The count is in bytes, not characters: five double-byte characters make 10.
    EXPECT_EQ(LoadStringA(module_, IDS_GREETING, buf, sizeof buf), 10);
    EXPECT_STREQ(buf, "こんにちは");
    // With a 5-byte buffer, four bytes are copied and a terminator is added, so "say " is returned
    // with count 4.
    EXPECT_EQ(LoadStringA(module_, IDS_QUOTE, buf, 5), 4) << "cut to the buffer";
    EXPECT_STREQ(buf, "say ");
    // An id with no string returns 0 and still empties the buffer.
    EXPECT_EQ(LoadStringA(module_, 999, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");

    const w32i::Res_version& v = korvalo_test_resources.version;
    ASSERT_TRUE(v.present);
    // Each version word holds two 16-bit parts, high then low: 0x00020003 is 2 and 3.
    EXPECT_EQ(v.file_version_ms, 0x00020003u);
    EXPECT_EQ(v.file_version_ls, 0x00040005u);
    EXPECT_EQ(v.os, 0x40004u);
    ASSERT_EQ(v.table_count, 1);
    EXPECT_STREQ(v.tables[0].values[0].value, "テスト");
    EXPECT_STREQ(v.tables[0].values[1].value, "two parts");
    ASSERT_EQ(v.translation_count, 2);
    EXPECT_EQ(v.translations[1], 0x04E40409u);
}

TEST_F(Res_test, IconsHoldTheirImagesPixels)
{
    HICON own = static_cast<HICON>(LoadImageA(module_, "IDI_HALF", IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
    const w32i::Argb_image* img = w32i::icon_pixels(own);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width, 8) << "without a size or LR_DEFAULTSIZE the image's own size";
    // Opaque red at (0,0), a fully see-through pixel at (5,0), and half-alpha blue at (7,7).
    EXPECT_EQ(argb(*img, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(argb(*img, 5, 0) >> 24, 0u);
    EXPECT_EQ(argb(*img, 7, 7), 0x800000FFu);

    // The lowercase name finds the same resource. LoadIconA scales the icon to SM_CXICON.
    HICON big = LoadIconA(module_, "idi_half");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(LoadIconA(module_, "IDI_HALF"), big) << "LoadIconA shares one icon per resource";
    EXPECT_EQ(w32i::icon_pixels(big)->width, GetSystemMetrics(SM_CXICON));
    // Scaling 8 to 16 doubles every pixel, so (2,2) comes from icon pixel (1,1), which is red.
    HICON small = static_cast<HICON>(LoadImageA(module_, "IDI_HALF", IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    EXPECT_EQ(w32i::icon_pixels(small)->height, 16);
    EXPECT_EQ(argb(*w32i::icon_pixels(small), 2, 2), 0xFFFF0000u);

    EXPECT_NE(LoadIconA(module_, MAKEINTRESOURCEA(ICON_NUMBERED)), nullptr);
    EXPECT_EQ(LoadIconA(module_, "#42"), LoadIconA(module_, MAKEINTRESOURCEA(42)));
    EXPECT_EQ(LoadIconA(module_, "IDI_NONE"), nullptr);
    EXPECT_EQ(LoadImageA(module_, "IDB_STRIP", IMAGE_ICON, 0, 0, 0), nullptr) << "a bitmap is no icon";

    // An icon from LoadImageA is freed by DestroyIcon, so its pixels are gone and a second destroy
    // fails.
    EXPECT_TRUE(DestroyIcon(own));
    EXPECT_EQ(w32i::icon_pixels(own), nullptr);
    EXPECT_FALSE(DestroyIcon(own));
    EXPECT_TRUE(DestroyIcon(big));
    EXPECT_NE(w32i::icon_pixels(big), nullptr) << "a shared icon stays";
    DestroyIcon(small);
}

TEST_F(Res_test, DrawIconExBlendsTheIconOverWhatIsThere)
{
    HICON icon = static_cast<HICON>(LoadImageA(module_, "IDI_HALF", IMAGE_ICON, 0, 0, 0));
    // The icon is drawn at (1,1), so canvas (1,1), (7,1) and (8,8) show icon pixels (0,0), (6,0)
    // and (7,7), and (0,0) stays outside it. For the corner, half-alpha blue over white gives
    // about 127 red, 127 green and 255 blue, and near() takes the rounding.
    struct Case {
        const char* name;
        UINT flags;
        COLORREF left, right, corner;
    } cases[] = {
        {"normal", DI_NORMAL, RGB(255, 0, 0), RGB(255, 255, 255), RGB(127, 127, 255)},
        {"mask", DI_MASK, RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0)},
        {"image", DI_IMAGE, RGB(255, 0, 0), RGB(0, 0, 0), RGB(0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(10, 10);
        ASSERT_TRUE(DrawIconEx(canvas.dc, 1, 1, icon, 0, 0, 0, nullptr, c.flags));
        EXPECT_EQ(GetPixel(canvas.dc, 1, 1), c.left) << c.name;
        EXPECT_EQ(GetPixel(canvas.dc, 7, 1), c.right) << c.name;
        EXPECT_TRUE(near(GetPixel(canvas.dc, 8, 8), c.corner)) << c.name << std::hex << GetPixel(canvas.dc, 8, 8);
        EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(255, 255, 255)) << c.name << ": nothing outside";
    }
    // At 16 pixels, canvas (2,2) is icon pixel (1,1), red, and (13,2) is icon column 6, where the
    // white canvas shows.
    Canvas doubled(20, 20);
    DrawIconEx(doubled.dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(GetPixel(doubled.dc, 2, 2), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(doubled.dc, 13, 2), RGB(255, 255, 255));
    EXPECT_FALSE(DrawIconEx(doubled.dc, 0, 0, nullptr, 0, 0, 0, nullptr, DI_NORMAL));
    DestroyIcon(icon);
}

TEST_F(Res_test, SeeThroughBitmapPixelsShowTheFaceColourAndSystemIconsLoadOnce)
{
    // Loading the bitmap replaces its see-through pixels with the button face colour, checked at
    // (5,0).
    HBITMAP strip = static_cast<HBITMAP>(LoadImageA(module_, "IDB_STRIP", IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    ASSERT_NE(strip, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, strip);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 5, 0), GetSysColor(COLOR_BTNFACE)) << "see-through shows the face colour";
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(strip);

    struct Case {
        LPCSTR id;
        COLORREF body;
    } cases[] = {{IDI_HAND, RGB(220, 30, 30)}, {IDI_EXCLAMATION, RGB(255, 220, 0)}, {IDI_ASTERISK, RGB(255, 255, 255)},
        {IDI_QUESTION, RGB(255, 255, 255)}};
    // Each system icon is 32 wide, with see-through corners and an opaque body colour at (6,24). A
    // second LoadIconA with nullptr returns the same handle.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        HICON icon = LoadIconA(nullptr, c.id);
        const w32i::Argb_image* img = w32i::icon_pixels(icon);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->width, 32);
        EXPECT_EQ(argb(*img, 0, 0) >> 24, 0u) << "the corners are see-through";
        std::uint32_t p = argb(*img, 6, 24);
        EXPECT_EQ(p >> 24, 255u);
        // Takes red from bits 16–23, green from 8–15 and blue from 0–7 to rebuild a COLORREF.
        EXPECT_EQ(RGB((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff), c.body);
        EXPECT_EQ(LoadIconA(nullptr, c.id), icon);
    }
    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
}

TEST_F(Res_test, IconControlsAndCaptionsShowTheIcon)
{
    HWND parent = top(50, 50, 200, 150);
    // With SS_ICON, the window text names an icon resource in the module. The control shrinks from
    // 100 by 100 to the icon's 32 by 32.
    HWND pic = CreateWindowExA(0, "Static", "IDI_HALF", WS_CHILD | WS_VISIBLE | SS_ICON, 10, 10, 100, 100, parent,
        reinterpret_cast<HMENU>(5), module_, nullptr);
    ASSERT_NE(pic, nullptr);
    RECT r;
    GetClientRect(pic, &r);
    EXPECT_EQ(r.right, 32) << "the control takes the icon's size";
    EXPECT_EQ(r.bottom, 32);
    EXPECT_NE(SendMessageA(pic, STM_GETICON, 0, 0), 0);
    // Lets the control paint before its pixels are read.
    w32test::pump();
    // At 32 pixels each icon pixel covers a 4 by 4 block, so (3,3) is icon (0,0), red. (28,3) is
    // icon column 7, where the face colour shows.
    EXPECT_EQ(w32test::pixel(pic, 3, 3), RGB(255, 0, 0));
    EXPECT_EQ(w32test::pixel(pic, 28, 3), GetSysColor(COLOR_BTNFACE));

    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "IconCaption";
    wc.hIcon = LoadIconA(module_, "IDI_HALF");
    wc.hIconSm = static_cast<HICON>(LoadImageA(module_, "IDI_HALF", IMAGE_ICON, 16, 16, 0));
    RegisterClassExA(&wc);
    HWND framed = CreateWindowExA(
        0, "IconCaption", "題", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND dialog_framed = CreateWindowExA(WS_EX_DLGMODALFRAME, "IconCaption", "題",
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    w32test::pump();
    for (HWND h : {framed, dialog_framed}) {
        HDC dc = GetWindowDC(h);
        POINT client{0, 0};
        ClientToScreen(h, &client);
        RECT wr;
        GetWindowRect(h, &wr);
        // The client top minus the window top is the frame and caption height above the client
        // area. Half of it lands inside the caption: for a client top 30 pixels down, the row is
        // 15.
        int caption_mid = (client.y - wr.top) / 2;
        int reds = 0;
        for (int x = 0; x < 30; ++x) {
            reds += GetPixel(dc, x, caption_mid) == RGB(255, 0, 0);
        }
        ReleaseDC(h, dc);
        // Only the ordinary frame draws the small icon. The WS_EX_DLGMODALFRAME window gets none,
        // so it shows no red pixels.
        if (h == framed) {
            EXPECT_GT(reds, 3) << "the small icon stands at the caption's left";
        } else {
            EXPECT_EQ(reds, 0) << "a dialog frame shows no icon";
        }
    }
    DestroyWindow(framed);
    DestroyWindow(dialog_framed);
    // Unregistering lets a later test register the class name again.
    UnregisterClassA("IconCaption", nullptr);
}
