// The program's compiled resource script against the design: every dialog
// template with its controls, every menu, the accelerators, the images and
// the version block. A failure names the resource and the control or item.
#include <gtest/gtest.h>

#include <cstring>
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
    void SetUp() override
    {
        w32test::use_null_backend();
        w32test::reset();
    }
    void TearDown() override { w32test::reset(); }
};

constexpr DWORD kid = WS_CHILD | WS_VISIBLE;
constexpr DWORD label = kid | SS_LEFT | WS_GROUP;
constexpr DWORD drop = kid | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD edit = kid | ES_LEFT | WS_BORDER | WS_TABSTOP;
constexpr DWORD scrolled = edit | ES_AUTOHSCROLL;
constexpr DWORD shown = scrolled | ES_READONLY;
constexpr DWORD note = edit | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
constexpr DWORD push = kid | BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD def = kid | BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr DWORD check = kid | BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD radio = kid | BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DWORD frame = kid | BS_GROUPBOX;
constexpr DWORD list = kid | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
constexpr DWORD picker = kid | WS_TABSTOP;

constexpr DWORD popup = WS_POPUP | WS_CAPTION | DS_SETFONT;
constexpr DWORD sizable = popup | WS_SYSMENU | WS_THICKFRAME;

const char* const button = "Button";
const char* const stat = "Static";
const char* const edit_class = "Edit";
const char* const combo = "ComboBox";
const char* const listview = "SysListView32";
const char* const dtp = "DTP";

struct Ctl {
    unsigned id;
    const char* cls;
    const char* text;
    DWORD style;
    short x, y, cx, cy;
    DWORD ex = 0;
};

struct Dlg {
    const char* name;  // null: the numbered template `number`
    unsigned number;
    const char* caption;
    DWORD style;
    DWORD ex;
    short cx, cy;
    int points;
    std::vector<Ctl> ctls;
};

// The six option dialogs of the tables share their look.
Dlg option_dialog(const char* name, short cx, short cy, std::vector<Ctl> ctls)
{
    return {name, 0, "選択", sizable, 0, cx, cy, 9, std::move(ctls)};
}

const std::vector<Dlg>& dialogs()
{
    static const std::vector<Dlg> all = {
        {"IDD_START", 0, "開始選択", popup, 0, 145, 55, 9,
            {
                {200, button, "新規作成", radio | WS_GROUP, 5, 5, 80, 15},
                {201, button, "開く", radio, 5, 25, 80, 15},
                {IDOK, button, "ＯＫ", def | WS_GROUP, 90, 5, 50, 20},
                {IDCANCEL, button, "キャンセル", push, 90, 30, 50, 20},
            }},
        {"IDD_VERSION", 0, "バージョン情報", popup | DS_MODALFRAME | WS_SYSMENU, 0, 272, 56, 9,
            {
                {100, stat, "IDI_ICON", kid | SS_ICON, 8, 8, 32, 32},
                {2600, stat, "", label, 45, 8, 150, 32},
                {IDOK, button, "ＯＫ", def | WS_GROUP, 216, 6, 50, 20},
            }},
        {"IDD_PROGRESS", 0, "確率", popup, 0, 300, 70, 9,
            {
                {2000, stat, "計算中    0%", label, 5, 5, 150, 15},
                {2001, "msctls_progress32", "", kid | WS_BORDER, 5, 25, 290, 15},
                {IDCANCEL, button, "キャンセル", def, 125, 45, 50, 20},
            }},
        {nullptr, 2400, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | DS_CONTROL | DS_SETFONT, 0, 280, 125, 9,
            {
                {1119, stat, "", label, 2, 6, 274, 70},
                {2401, button, "対象", frame, 5, 80, 260, 40},
                {2402, stat, "開始節", label, 10, 100, 30, 15},
                {2403, combo, "", drop, 45, 95, 55, 60},
                {2404, dtp, "", picker | DTS_RIGHTALIGN, 45, 95, 55, 15, WS_EX_CLIENTEDGE},
                {2405, stat, "終了節", label, 105, 100, 30, 10},
                {2406, combo, "", drop, 140, 95, 55, 60},
                {2407, dtp, "", picker | DTS_RIGHTALIGN, 140, 95, 55, 15, WS_EX_CLIENTEDGE},
                {2408, button, "未定を含む", check, 200, 95, 60, 15},
            }},
        {"IDD_PRINT", 0, "印刷", sizable, 0, 255, 150, 9,
            {
                {2300, button, "プリンタ", frame, 5, 5, 190, 60},
                {100, stat, "名前：", label, 10, 25, 30, 15},
                {2301, combo, "", drop, 45, 20, 145, 60},
                {100, stat, "場所：", label, 10, 45, 30, 15},
                {2302, stat, "PLACE", label, 45, 45, 145, 15},
                {2303, button, "用紙", frame, 5, 70, 105, 75},
                {2304, combo, "", drop, 10, 85, 95, 60},
                {2305, button, "縦１ページ内に印刷", check, 10, 105, 95, 15},
                {2306, button, "横１ページ内に印刷", check, 10, 125, 95, 15},
                {2307, button, "対象", frame, 115, 70, 130, 75},
                {2308, stat, "開始節", label, 120, 90, 30, 15},
                {2309, combo, "", drop, 155, 85, 85, 60},
                {2310, dtp, "", picker | DTS_RIGHTALIGN, 155, 85, 85, 15, WS_EX_CLIENTEDGE},
                {2311, stat, "終了節", label, 120, 110, 30, 15},
                {2312, combo, "", drop, 155, 105, 85, 60},
                {2313, dtp, "", picker | DTS_RIGHTALIGN, 155, 105, 85, 15, WS_EX_CLIENTEDGE},
                {2314, button, "未定を含む", check, 120, 125, 85, 15},
                {IDOK, button, "ＯＫ", def, 200, 5, 50, 15},
                {IDCANCEL, button, "キャンセル", push, 200, 25, 50, 15},
                {2315, button, "プレビュー", push, 200, 45, 50, 15},
            }},
        {"IDD_PREVIEW", 0, "印刷プレビュー", sizable | WS_MAXIMIZEBOX, 0, 200, 240, 9,
            {
                {2500, "msctls_statusbar32", "", kid | CCS_BOTTOM | SBARS_SIZEGRIP, 0, 275, 280, 8},
                {2501, button, "閉じる(&C)", push, 125, 15, 50, 15},
                {2502, button, "拡大(&I)", push, 0, 0, 50, 15},
                {2503, button, "縮小(&O)", push, 50, 0, 50, 15},
                {2504, button, "次ページ(&N)", push, 100, 0, 50, 15},
                {2505, button, "前ページ(&B)", push, 150, 0, 50, 15},
                {2506, button, "設定(&E)", push, 25, 15, 50, 15},
                {2507, button, "印刷(&P)", push, 75, 15, 50, 15},
                {2508, "PICTUREBOX", "", kid, 43, 31, 175, 250},
                {2509, "ScrollBar", "", kid | SBS_HORZ, 0, 281, 250, 10},
                {2510, "ScrollBar", "", kid | SBS_VERT, 250, 30, 10, 250},
            }},
        option_dialog("IDD_GROUP_STAGE", 150, 70,
            {
                {100, stat, "グループ", label, 5, 5, 35, 15},
                {300, combo, "", drop, 45, 5, 100, 60},
                {100, stat, "ステージ", label, 5, 25, 35, 15},
                {301, combo, "", drop, 45, 25, 100, 60},
                {IDOK, button, "ＯＫ", def, 20, 45, 50, 20},
                {IDCANCEL, button, "キャンセル", push, 80, 45, 50, 20},
            }),
        option_dialog("IDD_GROUP_STAGE_ORDER", 150, 90,
            {
                {100, stat, "グループ", label, 5, 5, 35, 15},
                {400, combo, "", drop, 45, 5, 100, 56},
                {100, stat, "ステージ", label, 5, 25, 35, 15},
                {401, combo, "", drop, 45, 25, 100, 60},
                {100, stat, "表示順", label, 5, 45, 30, 15},
                {402, combo, "", drop, 45, 45, 100, 60},
                {IDOK, button, "ＯＫ", def, 20, 65, 50, 20},
                {IDCANCEL, button, "キャンセル", push, 80, 65, 50, 20},
            }),
        option_dialog("IDD_RANK", 170, 90,
            {
                {100, stat, "グループ", label, 5, 5, 35, 15},
                {600, combo, "", drop, 65, 5, 100, 60},
                {100, stat, "ステージ", label, 5, 25, 35, 15},
                {601, combo, "", drop, 65, 25, 100, 60},
                {100, stat, "順位決定方法", label, 5, 45, 55, 15},
                {602, combo, "", drop, 65, 45, 100, 60},
                {IDOK, button, "ＯＫ", def, 30, 65, 50, 20},
                {IDCANCEL, button, "キャンセル", push, 90, 65, 50, 20},
            }),
        option_dialog("IDD_TRANSITION", 150, 110,
            {
                {100, stat, "グループ", label, 5, 5, 35, 15},
                {700, combo, "", drop, 45, 5, 100, 60},
                {100, stat, "ステージ", label, 5, 25, 35, 15},
                {701, combo, "", drop, 45, 25, 100, 60},
                {100, stat, "横軸", label, 5, 45, 20, 15},
                {702, combo, "", drop, 45, 45, 100, 60},
                {100, stat, "縦軸", label, 5, 65, 20, 15},
                {703, combo, "", drop, 45, 65, 100, 60},
                {IDOK, button, "ＯＫ", def, 20, 85, 50, 20},
                {IDCANCEL, button, "キャンセル", push, 80, 85, 50, 20},
            }),
        option_dialog("IDD_TEAM_STAGE", 150, 90,
            {
                {100, stat, "グループ", label, 5, 5, 35, 15},
                {500, combo, "", drop, 45, 5, 100, 60},
                {100, stat, "チーム", label, 5, 25, 30, 15},
                {502, combo, "", drop, 45, 25, 100, 60},
                {100, stat, "ステージ", label, 5, 45, 35, 15},
                {501, combo, "", drop, 45, 45, 100, 60},
                {IDOK, button, "ＯＫ", def, 20, 65, 50, 20},
                {IDCANCEL, button, "キャンセル", push, 80, 65, 50, 20},
            }),
        option_dialog("IDD_VS_TEAM", 170, 130,
            {
                {100, stat, "グループ", label, 5, 5, 35, 12},
                {800, combo, "", drop, 65, 5, 100, 60},
                {100, stat, "ステージ", label, 5, 25, 35, 14},
                {801, combo, "", drop, 65, 25, 100, 60},
                {100, stat, "対象チーム", label, 5, 45, 45, 14},
                {802, combo, "", drop, 65, 45, 100, 60},
                {100, stat, "相手グループ", label, 5, 65, 55, 14},
                {803, combo, "", drop, 65, 65, 100, 60},
                {100, stat, "相手チーム", label, 5, 85, 45, 14},
                {804, combo, "", drop, 65, 85, 100, 60},
                {IDOK, button, "ＯＫ", def, 30, 105, 50, 20},
                {IDCANCEL, button, "キャンセル", push, 90, 105, 50, 20},
            }),
        {"IDD_PROBABILITY_CONDITION", 0, "確率条件", popup | WS_SYSMENU | WS_MAXIMIZEBOX, 0, 200, 130, 9,
            {
                {100, stat, "引き分け確率", label, 5, 10, 55, 15},
                {1900, edit_class, "5", scrolled, 95, 5, 35, 15},
                {100, stat, "％", label, 135, 10, 55, 15},
                {1901, stat, "ホーム有利度", label, 5, 30, 55, 15},
                {1902, combo, "", drop, 95, 25, 100, 60},
                {100, stat, "現在成績考慮", label, 5, 50, 55, 15},
                {1903, combo, "", drop, 95, 45, 60, 40},
                {100, stat, "過去対戦成績考慮", label, 5, 70, 85, 15},
                {1904, combo, "", drop, 95, 65, 60, 40},
                {100, stat, "試行回数", label, 5, 90, 55, 15},
                {1905, edit_class, "10000", scrolled, 95, 85, 55, 15},
                {100, stat, "回", label, 155, 90, 55, 15},
                {IDOK, button, "ＯＫ", def, 45, 105, 50, 20},
                {IDCANCEL, button, "キャンセル", push, 105, 105, 50, 20},
            }},
        {"IDD_CONF", 0, "環境設定", sizable | WS_MAXIMIZEBOX, WS_EX_DLGMODALFRAME, 260, 260, 9,
            {
                {100, stat, "延長", label, 5, 10, 20, 15},
                {900, combo, "", drop, 30, 5, 40, 40},
                {100, stat, "抽選（ＰＫ）", label, 75, 10, 55, 15},
                {901, combo, "", drop, 135, 5, 40, 40},
                {902, button, "引分再試合", check, 180, 5, 60, 15},
                {100, stat, "勝ち点", label, 5, 25, 30, 15},
                {903, stat, "勝ち", label, 10, 45, 20, 15},
                {904, edit_class, "", edit | ES_RIGHT, 35, 40, 35, 15},
                {905, stat, "勝ちＢ", label, 75, 45, 45, 15},
                {906, edit_class, "", edit | ES_RIGHT, 125, 40, 35, 15},
                {907, stat, "勝ちＣ", label, 165, 45, 45, 15},
                {908, edit_class, "", edit | ES_RIGHT, 215, 40, 35, 15},
                {909, stat, "負け", label, 10, 65, 20, 15},
                {910, edit_class, "", edit | ES_RIGHT, 35, 60, 35, 15},
                {911, stat, "負けＢ", label, 75, 65, 45, 15},
                {912, edit_class, "", edit | ES_RIGHT, 125, 60, 35, 15},
                {913, stat, "負けＣ", label, 165, 65, 45, 15},
                {914, edit_class, "", edit | ES_RIGHT, 215, 60, 35, 15},
                {100, stat, "標準タイムゾーン", label, 5, 85, 70, 15},
                {915, combo, "", drop, 80, 80, 40, 40},
                {916, dtp, "", picker | 0x29, 125, 80, 50, 15, WS_EX_CLIENTEDGE},
                {100, stat, "順位決定方法", label, 5, 100, 55, 15},
                {917, listview, "", list | LVS_NOCOLUMNHEADER, 5, 115, 250, 35},
                {918, stat, "グループ", label, 5, 155, 40, 15},
                {919, listview, "", list | LVS_NOCOLUMNHEADER, 5, 170, 250, 40},
                {920, edit_class, "", edit | ES_AUTOHSCROLL, 5, 215, 60, 15},
                {921, edit_class, "", edit | ES_AUTOHSCROLL, 70, 215, 60, 15},
                {IDOK, button, "ＯＫ", def, 75, 235, 50, 20},
                {IDCANCEL, button, "キャンセル", push, 135, 235, 50, 20},
            }},
        {"IDD_SORT", 0, "順位決定方法設定", sizable, WS_EX_DLGMODALFRAME, 240, 50, 8,
            {
                {1200, combo, "", drop, 5, 5, 230, 60},
                {IDOK, button, "ＯＫ", def, 65, 25, 50, 20},
                {IDCANCEL, button, "キャンセル", push, 125, 25, 50, 20},
            }},
        {"IDD_GROUP", 0, "グループ設定", sizable | WS_MAXIMIZEBOX, WS_EX_DLGMODALFRAME, 240, 155, 9,
            {
                {100, stat, "グループ名", label, 5, 10, 50, 15},
                {1000, edit_class, "", edit | ES_AUTOHSCROLL, 60, 5, 175, 15},
                {1001, listview, "", list | LVS_NOSORTHEADER, 5, 25, 230, 100},
                {IDOK, button, "ＯＫ", def, 65, 130, 50, 20},
                {IDCANCEL, button, "キャンセル", push, 125, 130, 50, 20},
            }},
        {"IDD_TEAM", 0, "チーム設定", sizable, WS_EX_DLGMODALFRAME, 240, 125, 9,
            {
                {100, stat, "チーム名", label, 5, 10, 40, 15},
                {1100, edit_class, "", edit | ES_AUTOHSCROLL, 50, 5, 185, 15},
                {100, stat, "チーム色", label, 5, 30, 40, 15},
                {1101, button, "", kid | BS_OWNERDRAW | WS_TABSTOP, 50, 25, 30, 15},
                {100, stat, "備考", label, 5, 45, 40, 15},
                {1102, edit_class, "", note | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL, 50, 45, 185, 50},
                {IDOK, button, "ＯＫ", def, 65, 100, 50, 20},
                {IDCANCEL, button, "キャンセル", push, 125, 100, 50, 20},
            }},
        {"IDD_SCHEDULE", 0, "日程入力", sizable | WS_MAXIMIZEBOX, 0, 320, 160, 9,
            {
                {1306, listview, "", list | LVS_NOSORTHEADER, 5, 60, 310, 70},
                {IDOK, button, "ＯＫ", def, 105, 135, 50, 20},
                {IDCANCEL, button, "キャンセル", push, 165, 135, 50, 20},
                {1300, button, "フィルタ", frame, 5, 5, 310, 50},
                {1301, button, "節", check, 10, 15, 25, 15},
                {1302, combo, "", drop, 40, 15, 60, 60},
                {1303, button, "日付", check, 105, 15, 35, 15},
                {1304, dtp, "", picker | 0x22, 140, 15, 95, 15, WS_EX_CLIENTEDGE},
                {100, stat, "グループ", label, 10, 35, 35, 15},
                {1305, combo, "", drop, 50, 35, 260, 60},
            }},
        {"IDD_SCHEDULE_GAME", 0, "日程入力", sizable | WS_MAXIMIZEBOX, 0, 240, 220, 9,
            {
                {1400, button, "第", check, 5, 5, 25, 15},
                {1401, edit_class, "", scrolled, 35, 5, 30, 15},
                {1402, stat, "節", label, 70, 10, 10, 15},
                {100, stat, "タイムゾーン", label, 5, 30, 50, 15},
                {1403, combo, "", drop, 60, 25, 40, 40},
                {1404, dtp, "", picker | 0x29, 105, 25, 60, 15, WS_EX_CLIENTEDGE},
                {100, stat, "現地時間", label, 5, 50, 50, 15},
                {1405, dtp, "", picker | 0x22, 60, 45, 95, 15, WS_EX_CLIENTEDGE},
                {1406, dtp, "", picker | 0x2b, 160, 45, 60, 15, WS_EX_CLIENTEDGE},
                {100, stat, "日本時間", label, 5, 70, 50, 15},
                {1407, dtp, "", picker | 0x22, 60, 65, 95, 15, WS_EX_CLIENTEDGE},
                {1408, dtp, "", picker | 0x2b, 160, 65, 60, 15, WS_EX_CLIENTEDGE},
                {100, stat, "チーム名", label, 5, 85, 55, 15},
                {1409, edit_class, "ホーム", shown, 5, 100, 40, 13},
                {1410, combo, "", drop, 45, 100, 80, 60},
                {1411, combo, "", drop, 130, 100, 105, 60},
                {1412, edit_class, "アウェイ", shown, 5, 120, 40, 13},
                {1413, combo, "", drop, 45, 120, 80, 60},
                {1414, combo, "", drop, 130, 120, 105, 60},
                {100, stat, "備考", label, 5, 140, 20, 15},
                {1415, edit_class, "", note, 30, 140, 205, 50},
                {IDOK, button, "ＯＫ", def, 65, 195, 50, 20},
                {IDCANCEL, button, "キャンセル", push, 125, 195, 50, 20},
            }},
        {"IDD_RESULT_ROUND", 0, "結果入力", sizable | WS_MAXIMIZEBOX, 0, 240, 160, 9,
            {
                {1500, button, "前節", push, 5, 5, 30, 15},
                {1501, combo, "", drop, 40, 5, 60, 60},
                {1502, button, "次節", push, 105, 5, 30, 15},
                {1503, button, "フィルタ", frame, 5, 25, 230, 30},
                {100, stat, "グループ", label, 10, 35, 35, 15},
                {1504, combo, "", drop, 50, 35, 180, 60},
                {1505, listview, "", list | LVS_NOSORTHEADER, 5, 60, 230, 70},
                {IDOK, button, "登録", def, 65, 135, 50, 20},
                {IDCANCEL, button, "閉じる", push, 125, 135, 50, 20},
            }},
        {"IDD_RESULT_DATE", 0, "結果入力", sizable | WS_MAXIMIZEBOX, 0, 240, 160, 9,
            {
                {1600, button, "前日", push, 5, 5, 30, 15},
                {1602, dtp, "", picker | 0x22, 40, 5, 95, 15, WS_EX_CLIENTEDGE},
                {1601, button, "翌日", push, 140, 5, 30, 15},
                {1603, button, "フィルタ", frame, 5, 25, 230, 30},
                {100, stat, "グループ", label, 10, 35, 35, 15},
                {1604, combo, "", drop, 50, 35, 180, 60},
                {1605, listview, "", list | LVS_NOSORTHEADER, 5, 60, 230, 70},
                {IDOK, button, "登録", def, 65, 135, 50, 20},
                {IDCANCEL, button, "閉じる", push, 125, 135, 50, 20},
            }},
        {"IDD_RESULT_GAME", 0, "結果入力", sizable | WS_MAXIMIZEBOX, 0, 300, 105, 9,
            {
                {1700, edit_class, "チーム名", shown, 5, 10, 55, 15},
                {1701, edit_class, "", scrolled, 65, 5, 30, 15},
                {1702, stat, "－", label, 100, 10, 10, 15},
                {1703, edit_class, "", scrolled, 115, 5, 30, 15},
                {1704, edit_class, "チーム名", shown, 150, 10, 55, 15},
                {1705, combo, "", drop, 210, 5, 85, 60},
                {100, stat, "備考", label, 5, 25, 30, 15},
                {1706, edit_class, "", note, 40, 25, 255, 50},
                {IDOK, button, "ＯＫ", def, 95, 80, 50, 20},
                {IDCANCEL, button, "キャンセル", push, 155, 80, 50, 20},
            }},
        {"IDD_PENALTY_LIST", 0, "勝点増減設定", sizable | WS_MAXIMIZEBOX, 0, 320, 160, 9,
            {
                {2100, listview, "", list | LVS_NOSORTHEADER, 5, 5, 310, 125},
                {IDOK, button, "ＯＫ", def, 105, 135, 50, 20},
                {IDCANCEL, button, "キャンセル", push, 165, 135, 50, 20},
            }},
        {"IDD_PENALTY", 0, "勝点増減設定", sizable, 0, 160, 135, 9,
            {
                {100, stat, "グループ", label, 5, 10, 40, 15},
                {2200, combo, "", drop, 55, 5, 100, 60},
                {100, stat, "チーム", label, 5, 35, 30, 15},
                {2201, combo, "", drop, 55, 30, 100, 60},
                {100, stat, "ステージ", label, 5, 55, 40, 15},
                {2202, button, "総合", check, 55, 50, 30, 15},
                {2203, edit_class, "", scrolled, 90, 50, 30, 15},
                {100, stat, "勝点増減", label, 5, 75, 45, 15},
                {2204, combo, "", drop, 55, 70, 40, 40},
                {2205, edit_class, "", scrolled, 100, 70, 30, 15},
                {100, stat, "備考", label, 5, 95, 30, 15},
                {2206, edit_class, "", scrolled, 40, 90, 115, 15},
                {IDOK, button, "ＯＫ", def, 25, 110, 50, 20},
                {IDCANCEL, button, "キャンセル", push, 85, 110, 50, 20},
            }},
        // The fields hold samples until the dialog fills them in; no button
        // is the default one.
        {"IDD_MATCH", 0, "試合詳細", sizable | WS_MAXIMIZEBOX, 0, 300, 155, 9,
            {
                {1800, edit_class, "第1節", shown, 5, 10, 55, 15},
                {1801, edit_class, "2000/01/01", shown, 5, 25, 75, 15},  // wide enough for the weekday
                {1802, edit_class, "19:00", shown, 85, 25, 35, 15},
                {1803, edit_class, "UTC＋09:00", shown, 125, 25, 55, 15},
                {1804, edit_class, "○", shown, 5, 50, 10, 15},
                {1805, edit_class, "グループ", shown, 20, 40, 105, 15},
                {1806, edit_class, "ホーム", shown, 20, 55, 105, 15},
                {1807, edit_class, "0 － 0", shown | ES_CENTER, 130, 50, 40, 15},
                {1808, edit_class, "グループ", shown, 175, 40, 105, 15},
                {1809, edit_class, "アウェイ", shown, 175, 55, 105, 15},
                {1810, edit_class, "●", shown, 285, 50, 10, 15},
                {1811, edit_class, "備考", edit | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL, 5, 75, 290,
                    50},
                {IDCANCEL, button, "閉じる", push, 185, 130, 50, 20},
                {1812, button, "日程変更", push, 65, 130, 50, 20},
                {1813, button, "結果登録", push, 125, 130, 50, 20},
            }},
    };
    return all;
}

std::string dialog_label(const Dlg& d)
{
    return d.name ? d.name : "#" + std::to_string(d.number);
}

bool same_class(const char* a, const char* b)
{
    return a && b && strcasecmp(a, b) == 0;
}

TEST_F(Resource_script, every_dialog_template_is_the_designed_one)
{
    EXPECT_EQ(w32i::resource_tables(nullptr).dialog_count, static_cast<int>(dialogs().size()))
        << "the script holds a dialog the design does not name";
    for (const Dlg& want : dialogs()) {
        std::string where = dialog_label(want);
        SCOPED_TRACE(where);
        const w32i::Res_dialog* d = w32i::find_dialog(nullptr, want.name ? want.name : MAKEINTRESOURCEA(want.number));
        ASSERT_NE(d, nullptr);
        EXPECT_STREQ(d->caption, want.caption);
        EXPECT_EQ(d->style, want.style);
        EXPECT_EQ(d->ex_style, want.ex);
        EXPECT_EQ(d->cx, want.cx);
        EXPECT_EQ(d->cy, want.cy);
        EXPECT_EQ(d->point_size, want.points);
        EXPECT_STREQ(d->face, "ＭＳ 明朝");
        EXPECT_EQ(d->charset, SHIFTJIS_CHARSET);
        ASSERT_EQ(d->item_count, static_cast<int>(want.ctls.size()));
        for (int i = 0; i < d->item_count; ++i) {
            const w32i::Res_dialog_item& got = d->items[i];
            const Ctl& c = want.ctls[i];
            SCOPED_TRACE(where + " control " + std::to_string(i + 1) + " (id " + std::to_string(c.id) + ")");
            EXPECT_EQ(got.id, c.id);
            EXPECT_TRUE(same_class(got.class_name, c.cls)) << got.class_name << " is not " << c.cls;
            EXPECT_STREQ(got.text, c.text);
            EXPECT_EQ(got.style, c.style) << std::hex << got.style << " against " << c.style;
            EXPECT_EQ(got.ex_style, c.ex);
            EXPECT_EQ(got.x, c.x);
            EXPECT_EQ(got.y, c.y);
            EXPECT_EQ(got.cx, c.cx);
            EXPECT_EQ(got.cy, c.cy);
        }
    }
}

struct Item {
    const char* text;  // null: a separator
    unsigned id;
    UINT flags;
    std::vector<Item> items;  // a pop-up's own
};

Item popup_menu(const char* text, std::vector<Item> items, UINT flags = 0)
{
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
    return {name, {popup_menu("", std::move(items))}};
}

const std::vector<Menu>& menus()
{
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
    ASSERT_EQ(count, static_cast<int>(want.size())) << where;
    for (int i = 0; i < count; ++i) {
        const Item& w = want[i];
        std::string at = where + " > " + (w.text ? w.text : "separator") + " (" + std::to_string(i) + ")";
        if (w.text) {
            EXPECT_STREQ(got[i].text, w.text) << at;
        }
        if (!(w.flags & MF_POPUP)) {
            EXPECT_EQ(got[i].id, w.id) << at;
        }
        EXPECT_EQ(got[i].flags, w.flags) << at;
        if (w.flags & MF_POPUP) {
            expect_items(at, got[i].items, got[i].item_count, w.items);
        }
    }
}

TEST_F(Resource_script, every_menu_holds_the_designed_items)
{
    EXPECT_EQ(w32i::resource_tables(nullptr).menu_count, static_cast<int>(menus().size()))
        << "the script holds a menu the design does not name";
    for (const Menu& want : menus()) {
        const w32i::Res_menu* m = w32i::find_menu(nullptr, want.name);
        ASSERT_NE(m, nullptr) << want.name;
        expect_items(want.name, m->items, m->item_count, want.items);
    }
}

TEST_F(Resource_script, the_accelerators_are_the_ctrl_keys_of_the_file_and_edit_commands)
{
    const w32i::Res_accelerators* a = w32i::find_accelerators(nullptr, "IDA_ACCEL");
    ASSERT_NE(a, nullptr);
    struct Key {
        char key;
        WORD cmd;
    };
    const Key want[] = {{'N', 3800}, {'O', 3801}, {'S', 3802}, {'P', 3807}, {'E', 3809}};
    ASSERT_EQ(a->count, static_cast<int>(std::size(want)));
    for (int i = 0; i < a->count; ++i) {
        SCOPED_TRACE(std::string("Ctrl+") + want[i].key);
        EXPECT_EQ(a->entries[i].key, static_cast<WORD>(want[i].key));
        EXPECT_EQ(a->entries[i].cmd, want[i].cmd);
        EXPECT_EQ(a->entries[i].flags, FVIRTKEY | FCONTROL | FNOINVERT);
    }
}

// Width, height, bit depth and colour type from a PNG file's header.
struct Png_header {
    unsigned width, height, depth, colour_type;
};

Png_header png_header(const w32i::Res_image& image)
{
    auto be32 = [&](std::size_t at) {
        return static_cast<unsigned>(image.png[at]) << 24 | static_cast<unsigned>(image.png[at + 1]) << 16
            | static_cast<unsigned>(image.png[at + 2]) << 8 | image.png[at + 3];
    };
    if (image.size < 26) {
        return {};
    }
    return {be32(16), be32(20), image.png[24], image.png[25]};
}

TEST_F(Resource_script, the_toolbar_strip_holds_seventeen_pictures_in_sixteen_colours)
{
    const w32i::Res_image* strip = w32i::find_image(nullptr, MAKEINTRESOURCEA(3700), w32i::Res_image_kind::bitmap);
    ASSERT_NE(strip, nullptr);
    Png_header h = png_header(*strip);
    EXPECT_EQ(h.width, 17u * 16u);
    EXPECT_EQ(h.height, 16u);
    EXPECT_EQ(h.depth, 4u);
    EXPECT_EQ(h.colour_type, 3u) << "a palette image";
}

// The icons are stored at 32 x 32 with every pixel doubled, so that the
// 16 x 16 icons of captions and MDI windows, loaded from them, stay crisp.
TEST_F(Resource_script, every_icon_loads_crisp_at_16_and_at_32_pixels)
{
    std::vector<std::pair<std::string, LPCSTR>> icons = {{"IDI_ICON", "IDI_ICON"}};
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
                blurred += large.pixels[y * 32 + x] != small.pixels[y / 2 * 16 + x / 2];
            }
        }
        EXPECT_EQ(blurred, 0) << "pixels of the 32 x 32 icon that the 16 x 16 one does not repeat";
    }
}

TEST_F(Resource_script, the_version_block_is_japanese_in_code_page_932)
{
    const w32i::Res_version& v = w32i::resource_tables(nullptr).version;
    ASSERT_TRUE(v.present);
    EXPECT_EQ(v.file_version_ms, 0x0001000Eu);
    EXPECT_EQ(v.file_version_ls, 0u);
    EXPECT_EQ(v.product_version_ms, 0x0001000Eu);
    EXPECT_EQ(v.product_version_ls, 0u);
    ASSERT_EQ(v.translation_count, 1);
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
    ASSERT_EQ(v.tables[0].count, static_cast<int>(std::size(want)));
    for (int i = 0; i < v.tables[0].count; ++i) {
        EXPECT_STREQ(v.tables[0].values[i].key, want[i].key);
        EXPECT_STREQ(v.tables[0].values[i].value, want[i].value) << want[i].key;
    }
}

}  // namespace
