// The program's compiled resource script: every control inside its dialog,
// no id twice in one dialog, every control id the code uses in its dialog's
// template; every menu, the accelerators, the images and the version block
// against the design. A failure names the resource and the control or item.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/internal/icons.h"
#include "platform/internal/resources.h"
#include "platform/testing.h"
#include "platform/w32.h"
#include "resources/resource.h"

namespace {

// The icons are loaded as the program loads them, on the null backend.
class Resource_script : public ::testing::Test {
protected:
    // The icon test loads icons through LoadImageA, so the null backend is chosen and reset before
    // each test body runs, and reset again once it ends.
    void SetUp() override
    {
        w32test::use_null_backend();
        w32test::reset();
    }
    void TearDown() override { w32test::reset(); }
};

// The program's dialog templates, as the loader's tables hold them.
std::vector<const w32i::Res_dialog*> templates()
{
    // Each call reads the loader's own tables; the vector holds pointers into them, not copies.
    const w32i::Res_tables& t = w32i::resource_tables(nullptr);
    std::vector<const w32i::Res_dialog*> all;
    for (int i = 0; i < t.dialog_count; ++i) {
        all.push_back(&t.dialogs[i]);
    }
    return all;
}

std::string name_of(const w32i::Res_dialog& d)
{
    // A template named by a string reports that string; one named by a number reports it as "#"
    // and the number, e.g. "#120".
    return d.name.text ? d.name.text : "#" + std::to_string(d.name.id);
}

std::string read_file(const std::string& path)
{
    // Binary mode keeps the bytes as they are; a file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string source_dir = KORVALO_SOURCE_DIR;

// The numbers of resources/resource.h by name.
std::map<std::string, unsigned> resource_numbers()
{
    std::map<std::string, unsigned> numbers;
    std::istringstream header(read_file(source_dir + "/resources/resource.h"));
    // Only a line that is exactly "#define NAME digits", with optional trailing blanks, counts;
    // hex values and expressions are skipped, and a name defined twice keeps its last value.
    std::regex define(R"(^#define\s+(\w+)\s+(\d+)\s*$)");
    std::smatch m;
    for (std::string line; std::getline(header, line);) {
        if (std::regex_match(line, m, define)) {
            numbers[m[1]] = static_cast<unsigned>(std::stoul(m[2]));
        }
    }
    return numbers;
}

// Every match of the first group of `pattern` in `text`.
std::set<std::string> matches(const std::string& text, const std::string& pattern)
{
    // A set, so an id used many times in one source counts once.
    std::set<std::string> found;
    std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
        found.insert((*it)[1]);
    }
    return found;
}

// A combo box's height in its template is that of its open list: closed,
// it is one line (at most 14 dialog units) high.
int closed_height(const w32i::Res_dialog_item& c)
{
    // The class name is compared without regard to case; a control with no class name is never
    // treated as a combo box.
    bool combo = c.class_name && strcasecmp(c.class_name, "ComboBox") == 0;
    // For example, a combo box 100 units high counts as 14 and one 12 high counts as 12; other
    // controls keep their full height.
    return combo ? std::min<int>(c.cy, 14) : c.cy;
}

TEST_F(Resource_script, EveryControlLiesInsideItsDialog)
{
    // Without this, an empty table would let the loops below pass with nothing checked.
    ASSERT_FALSE(templates().empty());
    for (const w32i::Res_dialog* d : templates()) {
        SCOPED_TRACE(name_of(*d));
        EXPECT_GT(d->cx, 0);
        EXPECT_GT(d->cy, 0);
        for (int i = 0; i < d->item_count; ++i) {
            const w32i::Res_dialog_item& c = d->items[i];
            SCOPED_TRACE("control " + std::to_string(c.id) + " \"" + (c.text ? c.text : "") + "\"");
            EXPECT_GE(c.x, 0);
            EXPECT_GE(c.y, 0);
            EXPECT_GT(c.cx, 0);
            EXPECT_GT(c.cy, 0);
            EXPECT_LE(c.x + c.cx, d->cx) << "beyond the right edge";
            EXPECT_LE(c.y + closed_height(c), d->cy) << "beyond the bottom edge";
        }
    }
}

TEST_F(Resource_script, NoTwoControlsOfADialogShareAnId)
{
    for (const w32i::Res_dialog* d : templates()) {
        SCOPED_TRACE(name_of(*d));
        std::set<unsigned> ids;
        for (int i = 0; i < d->item_count; ++i) {
            unsigned id = d->items[i].id;
            // Labels the code never addresses share one id.
            if (id != IDC_LABEL && id != 0xffff) {
                EXPECT_TRUE(ids.insert(id).second) << "id " << id << " twice";
            }
        }
    }
}

// Each dialog's source names its template ("IDD_CONF", or the number
// IDD_OUTPUT_RANGE); a source without one (dlg_conf_lists.cpp) belongs to
// the dialog whose source its name begins with (dlg_conf.cpp). Every
// control id such a source uses, it finds in that template.
TEST_F(Resource_script, EveryControlIdTheCodeUsesIsInItsDialogsTemplate)
{
    const std::map<std::string, unsigned> numbers = resource_numbers();
    ASSERT_GT(numbers.size(), 100u);
    // A template name counts only after a double quote or inside MAKEINTRESOURCEA(, which is how
    // the sources pass it to the loader.
    const std::string idd = R"re((?:"|MAKEINTRESOURCEA\()(IDD_\w+))re";
    // These ids are defined in the header but are not looked for in any dialog template.
    const std::set<std::string> not_controls = {"IDC_LABEL", "IDC_TOOLBAR"};
    std::map<std::string, std::string> template_of;  // source path without ".cpp" -> template name
    int checked = 0;
    std::vector<std::filesystem::path> sources;
    for (const char* folder : {"app", "dialogs", "views", "window"}) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(source_dir + "/" + folder)) {
            if (e.path().extension() == ".cpp") {
                sources.push_back(e.path());
            }
        }
    }
    // Path order puts '.' before '_', so a base source records its template in template_of before
    // any source whose stem extends its own is looked at.
    std::sort(sources.begin(), sources.end());  // dlg_conf.cpp before dlg_conf_lists.cpp
    for (const std::filesystem::path& source : sources) {
        std::string stem = (source.parent_path() / source.stem()).string();
        std::string text = read_file(source.string());
        // Template names are taken from the .cpp alone, before its header is appended, while the
        // control ids below come from both.
        std::set<std::string> names = matches(text, idd);
        std::string header = stem + ".h";
        if (std::filesystem::exists(header)) {
            text += read_file(header);
        }
        std::set<std::string> controls;
        for (const std::string& id : matches(text, R"(\b(IDC_[A-Z0-9_]+)\b)")) {
            // Only ids the header defines with a number are checked, so a name merely built in
            // code or in a comment is ignored.
            if (numbers.count(id) && !not_controls.count(id)) {
                controls.insert(id);
            }
        }
        std::string name;
        // With exactly one template name the source owns it; with none, or with several, the owner
        // is found from the stem below.
        if (names.size() == 1) {
            name = *names.begin();
            template_of[stem] = name;
        } else {
            // The stem loses one trailing "_part" at a time until a recorded stem matches, e.g.
            // ".../dlg_conf_lists" becomes ".../dlg_conf"; the loop ends once no underscore is
            // left.
            for (std::string base = stem; name.empty() && base.rfind('_') != std::string::npos;) {
                base.erase(base.rfind('_'));
                if (template_of.count(base)) {
                    name = template_of[base];
                }
            }
        }
        // Skipped only after template_of is set, so a source that names a template but uses no
        // control ids still passes it on to the sources named after it.
        if (controls.empty()) {
            continue;
        }
        SCOPED_TRACE(source.string());
        ASSERT_FALSE(name.empty()) << "uses control ids but names no dialog template";
        const w32i::Res_dialog* d
            = w32i::find_dialog(nullptr, numbers.count(name) ? MAKEINTRESOURCEA(numbers.at(name)) : name.c_str());
        ASSERT_NE(d, nullptr) << name;
        for (const std::string& id : controls) {
            bool present = false;
            for (int i = 0; i < d->item_count; ++i) {
                // Each id is compared with every control of the template, so an id may sit
                // anywhere in it.
                present = present || d->items[i].id == numbers.at(id);
            }
            EXPECT_TRUE(present) << id << " is not in " << name;
            ++checked;
        }
    }
    // Guards against the patterns or folders quietly matching nothing, which would leave every
    // check above unrun.
    EXPECT_GT(checked, 100) << "control ids found in the sources";
}

struct Item {
    // A separator's text and id are still laid out, but expect_items compares only its id and
    // flags.
    const char* text;  // null: a separator
    unsigned id;
    UINT flags;
    std::vector<Item> items;  // a pop-up's own
};

Item popup_menu(const char* text, std::vector<Item> items, UINT flags = 0)
{
    // A pop-up's id is 0 here and is never compared; its flags always carry MF_POPUP, plus any
    // given, such as MF_GRAYED.
    return {text, 0, static_cast<UINT>(MF_POPUP | flags), std::move(items)};
}

const Item separator = {nullptr, 0, MF_SEPARATOR, {}};

struct Menu {
    const char* name;
    std::vector<Item> items;
};

// A pop-up menu of a list or table: one sub-menu, whose own text is never shown.
Menu shortcut_menu(const char* name, std::vector<Item> items)
{
    // The empty text is still compared, so the script's sub-menu must have empty text as well.
    return {name, {popup_menu("", std::move(items))}};
}

const std::vector<Menu>& menus()
{
    // Built once on first call; the order of items within each menu is the order the script must
    // hold them in.
    static const std::vector<Menu> all = {
        {"IDM_MAIN",
            {
                popup_menu("ファイル(&F)",
                    {
                        {"新規(&N)\tCtrl+N", 3800, 0, {}},
                        {"データを開く(&O)\tCtrl+O", 3801, 0, {}},
                        {"データの保存(&S)\tCtrl+S", 3802, 0, {}},
                        {"名前をつけて保存(&A)", 3803, 0, {}},
                        separator,
                        popup_menu("ＣＳＶ", {{"出力", 3804, 0, {}}, {"読込", 3805, 0, {}}}),
                        {"ファイルに出力(&W)", 3806, MF_GRAYED, {}},
                        {"印刷(&P)\tCtrl+P", 3807, MF_GRAYED, {}},
                        separator,
                        {"終了(&X)\tAlt+F4", 3808, 0, {}},
                    }),
                popup_menu("編集(&E)",
                    {
                        {"環境変更\tCtrl+E", 3809, 0, {}},
                        {"勝点増減設定", 3810, 0, {}},
                        {"日程登録", 3811, 0, {}},
                        popup_menu("結果登録", {{"節単位", 3813, 0, {}}, {"日単位", 3812, 0, {}}}, MF_GRAYED),
                    }),
                popup_menu("表示(&V)",
                    {
                        {"日程表", 3814, 0, {}},
                        {"順位表", 3815, 0, {}},
                        {"対戦表", 3816, 0, {}},
                        {"星取表", 3817, 0, {}},
                        {"遷移表", 3818, 0, {}},
                        {"チーム戦績", 3819, 0, {}},
                        {"対戦成績", 3820, 0, {}},
                        {"確率", 3821, 0, {}},
                        {"クリンチナンバー", 3822, 0, {}},
                        {"エリミネーションナンバー", 3823, 0, {}},
                    },
                    MF_GRAYED),
                popup_menu("タイムゾーン(&T)", {{"日本時間(&J)", 3824, 0, {}}, {"現地時間(&L)", 3825, 0, {}}}),
                popup_menu("ウィンドウ(&W)",
                    {
                        {"重ねて表示(&C)", 3826, 0, {}},
                        {"縦に並べて表示(&V)", 3827, 0, {}},
                        {"横に並べて表示(&H)", 3828, 0, {}},
                        {"アイコンの整列(&I)", 3829, 0, {}},
                    },
                    MF_GRAYED),
                popup_menu("ヘルプ(&H)", {{"トピックの検索(&C)", 3830, 0, {}}, {"バージョン情報(&V)", 3831, 0, {}}}),
            }},
        shortcut_menu("IDM_POPUP_LV", {{"追加", 3900, 0, {}}, {"変更", 3901, 0, {}}, {"削除", 3902, 0, {}}}),
        shortcut_menu("IDM_POPUP_LV_EDIT_ONLY", {{"編集", 3901, 0, {}}}),
        shortcut_menu("IDM_POPUP_LV_CCOLOR", {{"色変更", 3901, 0, {}}}),
        shortcut_menu("IDM_POPUP_LV_SCHEDULE",
            {
                {"試合詳細", 4000, 0, {}},
                {"チーム戦績", 4001, 0, {}},
                {"１つ上へ移動", 4004, 0, {}},
                {"１つ下へ移動", 4005, 0, {}},
                {"削除", 4003, 0, {}},
            }),
        shortcut_menu("IDM_POPUP_LV_MATCH_AND_UD",
            {
                {"試合詳細", 4000, 0, {}},
                {"１つ上へ移動", 4004, 0, {}},
                {"１つ下へ移動", 4005, 0, {}},
                {"削除", 4003, 0, {}},
            }),
        shortcut_menu("IDM_POPUP_LV_MATCH", {{"試合詳細", 4000, 0, {}}, {"削除", 4003, 0, {}}}),
        shortcut_menu("IDM_POPUP_LV_TEAM", {{"チーム戦績", 4001, 0, {}}}),
        shortcut_menu("IDM_POPUP_LV_VS_TEAM", {{"対戦成績", 4002, 0, {}}}),
        shortcut_menu("IDM_POPUP_LV_VS_TEAM_AND_MATCH",
            {{"対戦成績", 4002, 0, {}}, {"試合詳細", 4000, 0, {}}, {"削除", 4003, 0, {}}}),
    };
    return all;
}

void expect_items(const std::string& where, const w32i::Res_menu_item* got, int count, const std::vector<Item>& want)
{
    // An ASSERT in this helper returns from this call only, so a count mismatch stops the check of
    // this level while the caller goes on with its remaining items.
    ASSERT_EQ(count, static_cast<int>(want.size())) << where;
    for (int i = 0; i < count; ++i) {
        const Item& w = want[i];
        // The path grows with each level, e.g. "IDM_MAIN > ファイル(&F) (0) > ＣＳＶ (5) > 出力 (0)", so a
        // failure names the exact item.
        std::string at = where + " > " + (w.text ? w.text : "separator") + " (" + std::to_string(i) + ")";
        if (w.text) {
            EXPECT_STREQ(got[i].text, w.text) << at;
        }
        if (!(w.flags & MF_POPUP)) {
            EXPECT_EQ(got[i].id, w.id) << at;
        }
        // Flags must match exactly, so an item greyed out in the script but not in the design, or
        // the other way round, fails.
        EXPECT_EQ(got[i].flags, w.flags) << at;
        if (w.flags & MF_POPUP) {
            // A pop-up is checked by recursing into its own items with the longer path.
            expect_items(at, got[i].items, got[i].item_count, w.items);
        }
    }
}

TEST_F(Resource_script, EveryMenuHoldsTheDesignedItems)
{
    // The count check catches an extra menu in the script, which the lookups by name below would
    // never reach.
    EXPECT_EQ(w32i::resource_tables(nullptr).menu_count, static_cast<int>(menus().size()))
        << "the script holds a menu the design does not name";
    for (const Menu& want : menus()) {
        const w32i::Res_menu* m = w32i::find_menu(nullptr, want.name);
        ASSERT_NE(m, nullptr) << want.name;
        expect_items(want.name, m->items, m->item_count, want.items);
    }
}

TEST_F(Resource_script, TheAcceleratorsAreTheCtrlKeysOfTheFileAndEditCommands)
{
    const w32i::Res_accelerators* a = w32i::find_accelerators(nullptr, "IDA_ACCEL");
    ASSERT_NE(a, nullptr);
    struct Key {
        char key;
        WORD cmd;
    };
    // Each key is the Ctrl shortcut shown in the text of the menu item with the same id, e.g. 'N'
    // with 3800; entries are compared in this order.
    const Key want[] = {{'N', 3800}, {'O', 3801}, {'S', 3802}, {'P', 3807}, {'E', 3809}};
    ASSERT_EQ(a->count, static_cast<int>(std::size(want)));
    for (int i = 0; i < a->count; ++i) {
        SCOPED_TRACE(std::string("Ctrl+") + want[i].key);
        EXPECT_EQ(a->entries[i].key, static_cast<WORD>(want[i].key));
        EXPECT_EQ(a->entries[i].cmd, want[i].cmd);
        // Every entry must be a virtual key with Ctrl and no inversion; no other flag combination
        // passes.
        EXPECT_EQ(a->entries[i].flags, FVIRTKEY | FCONTROL | FNOINVERT);
    }
}

// Width, height, bit depth and colour type from a PNG file's header.
struct Png_header {
    unsigned width, height, depth, colour_type;
};

Png_header png_header(const w32i::Res_image& image)
{
    // Reads four bytes at `at` as a big-endian number, the byte order PNG uses.
    auto be32 = [&](std::size_t at) {
        return static_cast<unsigned>(image.png[at]) << 24 | static_cast<unsigned>(image.png[at + 1]) << 16
            | static_cast<unsigned>(image.png[at + 2]) << 8 | image.png[at + 3];
    };
    // The header fields end at byte 25, so a shorter image yields all zeros and fails the checks.
    if (image.size < 26) {
        return {};
    }
    // After the 8-byte signature and the IHDR chunk's length and type, width sits at byte 16,
    // height at 20, then one byte each for bit depth and colour type.
    return {be32(16), be32(20), image.png[24], image.png[25]};
}

TEST_F(Resource_script, TheToolbarStripHoldsSeventeenPicturesInSixteenColours)
{
    const w32i::Res_image* strip = w32i::find_image(nullptr, MAKEINTRESOURCEA(3700), w32i::Res_image_kind::bitmap);
    ASSERT_NE(strip, nullptr);
    Png_header h = png_header(*strip);
    // Seventeen 16-pixel pictures side by side give 272 pixels of width.
    EXPECT_EQ(h.width, 17u * 16u);
    EXPECT_EQ(h.height, 16u);
    // A bit depth of 4 with a palette allows 2 to the 4th, that is 16, colours.
    EXPECT_EQ(h.depth, 4u);
    EXPECT_EQ(h.colour_type, 3u) << "a palette image";
}

// The icons are stored at 32 x 32 with every pixel doubled, so that the
// 16 x 16 icons of captions and MDI windows, loaded from them, stay crisp.
TEST_F(Resource_script, EveryIconLoadsCrispAt16AndAt32Pixels)
{
    std::vector<std::pair<std::string, LPCSTR>> icons = {{"IDI_ICON", "IDI_ICON"}};
    // Ten numbered icons beside IDI_ICON, eleven in all.
    for (int id = 3701; id <= 3710; ++id) {
        icons.emplace_back("#" + std::to_string(id), MAKEINTRESOURCEA(id));
    }
    for (const auto& [what, name] : icons) {
        SCOPED_TRACE(what);
        // A named copy: clang 14 cannot capture a structured binding in a lambda.
        LPCSTR id = name;
        auto load = [&](int size) {
            HICON icon = static_cast<HICON>(LoadImageA(nullptr, id, IMAGE_ICON, size, size, 0));
            const w32i::Argb_image* img = icon ? w32i::icon_pixels(icon) : nullptr;
            // A failed load yields an empty image, which the size checks below then report.
            return img ? *img : w32i::Argb_image{};
        };
        w32i::Argb_image large = load(32), small = load(16);
        ASSERT_EQ(large.width, 32);
        ASSERT_EQ(large.height, 32);
        ASSERT_EQ(small.width, 16);
        ASSERT_EQ(small.height, 16);
        int blurred = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Each large pixel must equal the small pixel at half its coordinates, e.g. large
                // (5, 7) against small (2, 3).
                blurred += large.pixels[y * 32 + x] != small.pixels[y / 2 * 16 + x / 2];
            }
        }
        EXPECT_EQ(blurred, 0) << "pixels of the 32 x 32 icon that the 16 x 16 one does not repeat";
    }
}

TEST_F(Resource_script, TheVersionBlockIsJapaneseInCodePage932)
{
    const w32i::Res_version& v = w32i::resource_tables(nullptr).version;
    ASSERT_TRUE(v.present);
    // The high and low words hold the 1 and 14 of the "1.14" strings below; both build numbers are
    // 0.
    EXPECT_EQ(v.file_version_ms, 0x0001000Eu);
    EXPECT_EQ(v.file_version_ls, 0u);
    EXPECT_EQ(v.product_version_ms, 0x0001000Eu);
    EXPECT_EQ(v.product_version_ls, 0u);
    ASSERT_EQ(v.translation_count, 1);
    // The translation and the string table's block name hold the same two halves in the opposite
    // order: 0x0411 with 0x03A4.
    EXPECT_EQ(v.translations[0], 0x03A40411u);
    ASSERT_EQ(v.table_count, 1);
    EXPECT_STREQ(v.tables[0].block, "041103A4");
    struct Value {
        const char* key;
        const char* value;
    };
    const Value want[] = {
        {"FileDescription", "Korvalo"},
        {"FileVersion", "1.14"},
        {"InternalName", "vantor"},
        {"LegalCopyright", "Copyright (C) 2026 Korvalo developers"},
        {"OriginalFilename", "vantor.exe"},
        {"ProductName", "Korvalo"},
        {"ProductVersion", "1.14"},
    };
    // Keys are compared in order, so the table must list them exactly as below, with no others.
    ASSERT_EQ(v.tables[0].count, static_cast<int>(std::size(want)));
    for (int i = 0; i < v.tables[0].count; ++i) {
        EXPECT_STREQ(v.tables[0].values[i].key, want[i].key);
        EXPECT_STREQ(v.tables[0].values[i].value, want[i].value) << want[i].key;
    }
}

}  // namespace
