// The resource compiler: what it makes of each statement, the faults it
// reports with file and line, and the build step failing on them. This test
// is compiled as UTF-8, as the scripts are written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/cp932.h"
#include "tools/rc/rc_script.h"

namespace {

// Every compile is given this directory; bad_header.rc is found there, and errors raised in it
// carry this full path.
const std::string fixtures = KORVALO_FIXTURES "/resources";

// Every compile uses the file name t.rc, which starts each error message. The source tree is
// passed as the include directory list, which the scripts use to include "platform/w32.h".
rc::Script compile(const std::string& text)
{
    return rc::compile_text("t.rc", text, fixtures, {KORVALO_SOURCE_DIR});
}

// The scripts are UTF-8, but the compiled text is held in code page 932, so expected strings go
// through the same conversion. A failed conversion fails the test and returns whatever out holds.
std::string sjis(const std::string& utf8)
{
    std::string out;
    EXPECT_TRUE(utf8_to_cp932(utf8, out)) << utf8;
    return out;
}

// This uses EXPECT, not ASSERT, so a wrong count is reported and the test goes on. With no dialog
// at all, at(0) throws std::out_of_range, which gtest records as a failure.
const rc::Dialog& only_dialog(const rc::Script& s)
{
    EXPECT_EQ(s.dialogs.size(), 1u);
    return s.dialogs.at(0);
}

// Every control statement implies both bits. The last case below shows that NOT WS_VISIBLE removes
// 0x10000000 and leaves 0x40000000.
constexpr std::uint32_t child_visible = 0x40000000 | 0x10000000;

}  // namespace

TEST(Resource_compiler, ControlStatementsImplyTheirClassesAndStyles)
{
    struct Case {
        const char* name;
        const char* statement;
        const char* class_name;
        std::uint32_t style;
    } cases[] = {
        {"ltext", "LTEXT \"a\", 1, 0, 0, 1, 1", "Static", child_visible | 0x00020000},
        {"rtext", "RTEXT \"a\", 1, 0, 0, 1, 1", "Static", child_visible | 0x00020000 | 0x2},
        {"ctext", "CTEXT \"a\", 1, 0, 0, 1, 1", "Static", child_visible | 0x00020000 | 0x1},
        {"push", "PUSHBUTTON \"a\", 1, 0, 0, 1, 1", "Button", child_visible | 0x00010000},
        {"default push", "DEFPUSHBUTTON \"a\", 1, 0, 0, 1, 1", "Button", child_visible | 0x00010000 | 0x1},
        {"check", "CHECKBOX \"a\", 1, 0, 0, 1, 1", "Button", child_visible | 0x00010000 | 0x2},
        {"auto check", "AUTOCHECKBOX \"a\", 1, 0, 0, 1, 1", "Button", child_visible | 0x00010000 | 0x3},
        {"radio", "RADIOBUTTON \"a\", 1, 0, 0, 1, 1", "Button", child_visible | 0x00010000 | 0x4},
        {"auto radio", "AUTORADIOBUTTON \"a\", 1, 0, 0, 1, 1", "Button", child_visible | 0x00010000 | 0x9},
        {"group box", "GROUPBOX \"a\", 1, 0, 0, 1, 1", "Button", child_visible | 0x7},
        {"edit", "EDITTEXT 1, 0, 0, 1, 1", "Edit", child_visible | 0x00800000 | 0x00010000},
        {"combo", "COMBOBOX 1, 0, 0, 1, 1", "ComboBox", child_visible | 0x00010000 | 0x1},
        {"list", "LISTBOX 1, 0, 0, 1, 1", "ListBox", child_visible | 0x00800000 | 0x1},
        {"scroll bar", "SCROLLBAR 1, 0, 0, 1, 1", "ScrollBar", child_visible},
        {"icon", "ICON IDI_X, 1, 0, 0", "Static", child_visible | 0x3},
        {"control", "CONTROL \"a\", 1, \"SysListView32\", 0x1, 0, 0, 1, 1", "SysListView32", child_visible | 0x1},
        {"control keyword class", "CONTROL \"a\", 1, BUTTON, BS_AUTORADIOBUTTON, 0, 0, 1, 1", "Button",
            child_visible | 0x9},
        {"added style", "PUSHBUTTON \"a\", 1, 0, 0, 1, 1, WS_DISABLED | WS_GROUP", "Button",
            child_visible | 0x00010000 | 0x08000000 | 0x00020000},
        {"NOT takes away", "PUSHBUTTON \"a\", 1, 0, 0, 1, 1, NOT WS_TABSTOP | WS_GROUP", "Button",
            child_visible | 0x00020000},
        {"NOT on the implied bits", "CONTROL \"a\", 1, \"Static\", NOT WS_VISIBLE, 0, 0, 1, 1", "Static", 0x40000000},
    };
    // Each statement sits alone in a dialog after platform/w32.h, so its style names resolve and
    // it is controls.at(0). In "NOT takes away", NOT removes only the name right after it. It
    // strips PUSHBUTTON's implied 0x00010000, while WS_GROUP still adds 0x00020000.
    for (const Case& c : cases) {
        std::string script
            = std::string("#include \"platform/w32.h\"\nD DIALOG 0, 0, 10, 10\nBEGIN\n    ") + c.statement + "\nEND\n";
        rc::Script s = compile(script);
        const rc::Control& ctl = only_dialog(s).controls.at(0);
        EXPECT_EQ(ctl.class_name, c.class_name) << c.name;
        // The style that came out is printed in hexadecimal so that it can be compared with the
        // expected bits.
        EXPECT_EQ(ctl.style, c.style) << c.name << std::hex << " got 0x" << ctl.style;
    }
}

TEST(Resource_compiler, DialogHeaderOptionsSetTheStyleFontAndNamesInUpperCase)
{
    rc::Script s = compile(R"rc(#include "platform/w32.h"
#define IDC_TEXT 1000
#define ORIGIN 3
idd_lower DIALOGEX ORIGIN, ORIGIN * 2, 100 + 20, (60 - 10) / 2, 9
EXSTYLE WS_EX_TOOLWINDOW
CAPTION "見出し ""引用"""
FONT 9, "ＭＳ 明朝", 700, 1, SHIFTJIS_CHARSET
MENU IDM_X
CLASS "MyClass"
BEGIN
    LTEXT "名前(&N):", IDC_TEXT, -2, 5, 50, 10, SS_NOPREFIX, WS_EX_STATICEDGE, 33
    ICON 42, -1, 1, 2, 3, 4
END
300 DIALOG 0, 0, 1, 1
STYLE WS_CHILD | DS_CONTROL
BEGIN
END
)rc");
    ASSERT_EQ(s.dialogs.size(), 2u);
    const rc::Dialog& d = s.dialogs[0];
    EXPECT_FALSE(d.name.numeric);
    EXPECT_EQ(d.name.text, "IDD_LOWER") << "names are kept in upper case";
    EXPECT_TRUE(d.extended);
    // ORIGIN 3 gives x 3 and y 3 * 2 = 6. cx is 100 + 20 = 120, and cy is (60 - 10) / 2 = 25, so
    // the parentheses are honoured. The fifth header value, 9, becomes help_id.
    EXPECT_EQ(d.x, 3);
    EXPECT_EQ(d.y, 6);
    EXPECT_EQ(d.cx, 120);
    EXPECT_EQ(d.cy, 25);
    EXPECT_EQ(d.help_id, 9u);
    EXPECT_EQ(d.style, 0x80000000u | 0x00800000 | 0x00080000 | 0x00C00000 | 0x40)
        << "the default pop-up style with WS_CAPTION for the caption and DS_SETFONT for the font";
    EXPECT_EQ(d.ex_style, 0x80u);
    // A doubled quote inside a CAPTION string stands for one quote character.
    EXPECT_EQ(d.caption, sjis("見出し \"引用\""));
    ASSERT_TRUE(d.font.has_value());
    EXPECT_EQ(d.font->point_size, 9);
    EXPECT_EQ(d.font->face, sjis("ＭＳ 明朝"));
    EXPECT_EQ(d.font->weight, 700);
    // FONT's fourth value, 1, sets italic, and SHIFTJIS_CHARSET yields charset 128.
    EXPECT_TRUE(d.font->italic);
    EXPECT_EQ(d.font->charset, 128);
    EXPECT_EQ(d.menu.text, "IDM_X");
    EXPECT_EQ(d.class_name, "MyClass");
    ASSERT_EQ(d.controls.size(), 2u);
    const rc::Control& label = d.controls[0];
    EXPECT_EQ(label.text, sjis("名前(&N):"));
    // The id comes through the IDC_TEXT macro as 1000, and x keeps its negative value. After the
    // rectangle come the style, the extended style and the help id. SS_NOPREFIX adds 0x80 to the
    // label's implied bits.
    EXPECT_EQ(label.id, 1000u);
    EXPECT_EQ(label.x, -2);
    EXPECT_EQ(label.ex_style, 0x00020000u);
    EXPECT_EQ(label.help_id, 33u);
    EXPECT_EQ(label.style, child_visible | 0x00020000 | 0x80);
    const rc::Control& icon = d.controls[1];
    // The icon's text is the number 42, so it is kept as an id rather than as text. Its id of -1
    // is stored as 0xFFFFFFFF, and the next four values give x, y, cx and cy.
    EXPECT_TRUE(icon.text_is_id);
    EXPECT_EQ(icon.text_id, 42u);
    EXPECT_EQ(icon.id, 0xFFFFFFFFu);
    EXPECT_EQ(icon.cx, 3);
    // A dialog named by a number gets a numeric name instead of text.
    EXPECT_EQ(s.dialogs[1].name.numeric, true);
    EXPECT_EQ(s.dialogs[1].name.id, 300u);
    EXPECT_EQ(s.dialogs[1].style, 0x40000000u | 0x0400) << "STYLE replaces the default";
    EXPECT_TRUE(s.dialogs[1].controls.empty());
}

TEST(Resource_compiler, MenusAcceleratorsStringsAndVersion)
{
    rc::Script s = compile(R"rc(#include "platform/w32.h"
M MENU
BEGIN
    POPUP "ファイル(&F)", GRAYED
    BEGIN
        MENUITEM "開く", 1, CHECKED, INACTIVE
        MENUITEM SEPARATOR
        MENUITEM "次", 2 MENUBREAK
    END
END
MX MENUEX
BEGIN
    MENUITEM "既定", 3, 0, 0x1000
END
A ACCELERATORS
BEGIN
    "n", 10, VIRTKEY, CONTROL, NOINVERT
    "^Z", 11
    "z", 12, ASCII, ALT
    VK_F1, 13, VIRTKEY, SHIFT
END
STRINGTABLE
BEGIN
    5 "五"
    6, "六"
END
1 VERSIONINFO
FILEVERSION 1, 14
PRODUCTVERSION 1, 14, 2, 3
FILEFLAGSMASK 0x3fL
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "041103A4"
        BEGIN
            VALUE "FileVersion", "1.14\0"
        END
    END
    BLOCK "VarFileInfo"
    BEGIN
        VALUE "Translation", 0x411, 932
    END
END
)rc");
    ASSERT_EQ(s.menus.size(), 2u);
    const rc::Menu_item& file = s.menus[0].items.at(0);
    EXPECT_EQ(file.text, sjis("ファイル(&F)"));
    EXPECT_EQ(file.flags, 0x10u | 0x1);
    ASSERT_EQ(file.items.size(), 3u);
    EXPECT_EQ(file.items[0].flags, 0x8u | 0x2);
    EXPECT_EQ(file.items[1].flags, 0x800u);
    EXPECT_EQ(file.items[2].id, 2u);
    // MENUBREAK follows the id with no comma before it and is still read as an option, giving
    // 0x40.
    EXPECT_EQ(file.items[2].flags, 0x40u);
    EXPECT_TRUE(s.menus[1].extended);
    // In the MENUEX item "3, 0, 0x1000", the last value is the one that ends up in flags.
    EXPECT_EQ(s.menus[1].items.at(0).flags, 0x1000u);

    ASSERT_EQ(s.accelerators.size(), 1u);
    const auto& a = s.accelerators[0].entries;
    ASSERT_EQ(a.size(), 4u);
    // VIRTKEY, CONTROL and NOINVERT each add one bit, and "n" under VIRTKEY becomes 'N'.
    EXPECT_EQ(a[0].flags, 0x01 | 0x08 | 0x02);
    EXPECT_EQ(a[0].key, 'N') << "a virtual key is the upper-case letter";
    EXPECT_EQ(a[1].flags, 0);
    // ASCII adds no bit, as a[2] shows: with ASCII and ALT it carries only 0x10. "^Z" gives 26,
    // the position of Z in the alphabet.
    EXPECT_EQ(a[1].key, 26) << "^Z is the control character";
    EXPECT_EQ(a[2].flags, 0x10);
    EXPECT_EQ(a[2].key, 'z');
    EXPECT_EQ(a[3].key, 0x70);
    EXPECT_EQ(a[3].cmd, 13);

    ASSERT_EQ(s.strings.size(), 2u);
    // Both "5 text" and "6, text" parse, so the comma between the id and the string is optional.
    EXPECT_EQ(s.strings[1].text, sjis("六"));

    ASSERT_TRUE(s.version.has_value());
    // FILEVERSION 1, 14 packs pairs into 32-bit words, high half first: 0x0001000E. The missing
    // third and fourth values leave the second word 0, and PRODUCTVERSION's 2, 3 gives 0x00020003.
    EXPECT_EQ(s.version->file_version[0], 0x0001000Eu);
    EXPECT_EQ(s.version->file_version[1], 0u);
    EXPECT_EQ(s.version->product_version[1], 0x00020003u);
    EXPECT_EQ(s.version->flags_mask, 0x3Fu);
    EXPECT_EQ(s.version->tables.at(0).values.at(0).second, "1.14") << "a written \\0 ends the value";
    // Translation puts its first value in the low half and its second in the high half. 932 is
    // 0x3A4, so 0x411, 932 becomes 0x03A40411.
    EXPECT_EQ(s.version->translations, std::vector<std::uint32_t>{0x03A40411u});
}

TEST(Resource_compiler, FaultsAreReportedWithFileAndLine)
{
    struct Case {
        const char* name;
        const char* script;
        const char* message;  // what the error reads, "t.rc:<line>: ..." included
    } cases[] = {
        {"unknown control", "D DIALOG 0, 0, 1, 1\nBEGIN\n    BUTTONX \"a\", 1, 0, 0, 1, 1\nEND\n",
            "t.rc:3: a control statement or END expected, found 'BUTTONX'"},
        {"undefined style",
            "#include \"platform/w32.h\"\nD DIALOG 0, 0, 1, 1\nSTYLE WS_POPUP | WS_CAPTON\nBEGIN\nEND\n",
            "t.rc:3: 'WS_CAPTON' is not defined"},
        {"missing comma", "D DIALOG 0, 0, 1 1\nBEGIN\nEND\n", "t.rc:1: ',' expected, found '1'"},
        {"unterminated string", "D DIALOG 0, 0, 1, 1\nCAPTION \"abc\nBEGIN\nEND\n", "t.rc:2: unterminated string"},
        {"unknown type", "X FOO 1\n", "t.rc:1: unknown resource type 'FOO'"},
        {"end of file in a block", "D DIALOG 0, 0, 1, 1\nBEGIN\n", "t.rc:3: END expected, found end of file"},
        {"if without endif", "#ifdef X\n", "t.rc:2: #if without #endif"},
        {"endif without if", "\n#endif\n", "t.rc:2: #endif without #if"},
        {"missing include", "#include \"nothing_here.h\"\n", "t.rc:1: cannot find include file 'nothing_here.h'"},
        {"error directive", "\n\n#error stop here\n", "t.rc:3: #error stop here"},
        {"text outside code page 932", "D DIALOG 0, 0, 1, 1\nCAPTION \"a😀\"\nBEGIN\nEND\n",
            "t.rc:2: text that code page 932 cannot hold"},
        {"missing image", "I ICON \"no_such.png\"\n", "t.rc:1: cannot open the image file 'no_such.png'"},
        {"image not PNG", "I ICON \"test_ids.h\"\n", "t.rc:1: the image file 'test_ids.h' is not a PNG file"},
        {"second dialog of a name", "D DIALOG 0, 0, 1, 1\nBEGIN\nEND\nd DIALOG 0, 0, 1, 1\n",
            "t.rc:4: a second dialog with the same name"},
        {"shift without virtkey", "A ACCELERATORS\nBEGIN\n    \"a\", 1, SHIFT\nEND\n",
            "t.rc:3: SHIFT and CONTROL need VIRTKEY"},
        {"bad control key", "A ACCELERATORS\nBEGIN\n    \"^1\", 1\nEND\n", "t.rc:3: \"^X\" names an ASCII control key"},
        {"division by zero", "D DIALOG 0, 0, 4 / 0, 1\nBEGIN\nEND\n", "t.rc:1: division by zero"},
        {"function-like macro", "#define F(x) x\nD DIALOG 0, 0, F(1), 1\n",
            "t.rc:2: the function-like macro F cannot be used here"},
        {"bad number", "D DIALOG 0, 0, 12ab, 1\n", "t.rc:1: bad number '12a'"},
        {"bad string table name", "1 VERSIONINFO\nBEGIN\n BLOCK \"StringFileInfo\"\n BEGIN\n  BLOCK \"0411\"\n",
            "t.rc:5: a string table is named by 8 hexadecimal digits"},
        {"menu item without id", "M MENU\nBEGIN\n    MENUITEM \"a\"\nEND\n", "t.rc:4: ',' expected, found 'END'"},
    };
    for (const Case& c : cases) {
        try {
            // Returning from compile at all is a failure, since every case must throw rc::Error.
            compile(c.script);
            ADD_FAILURE() << c.name << ": compiled";
        } catch (const rc::Error& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.message).size()), c.message)
                << c.name << ": " << e.what();
        }
    }
}

TEST(Resource_compiler, AnErrorInAnIncludedFileNamesThatFile)
{
    try {
        compile("#include \"bad_header.rc\"\n");
        ADD_FAILURE() << "compiled";
    } catch (const rc::Error& e) {
        EXPECT_EQ(std::string(e.what()), fixtures + "/bad_header.rc:3: 'UNDEFINED_NAME' is not defined");
    }
}

TEST(Resource_compiler, TheBuildStepFailsOnAFaultAndWritesNothing)
{
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs happening at the same time from sharing a
    // directory.
    fs::path dir = fs::temp_directory_path() / ("korvalo_rc_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path bad = dir / "bad.rc", good = dir / "good.rc", out = dir / "out.cpp", dep = dir / "out.d";
    std::ofstream(bad) << "// a fault on line 3\nD DIALOG 0, 0, 1, 1\nSTYLE NO_SUCH_STYLE\nBEGIN\nEND\n";
    std::ofstream(good) << "D DIALOG 0, 0, 1, 1\nBEGIN\nEND\n";
    // Runs the built compiler through the shell with its error output merged into the captured
    // text. It returns pclose's status, which is nonzero when the tool fails, or -1 when popen
    // could not start it.
    auto run = [&](const fs::path& script, std::string& said) {
        std::string cmd = std::string(KORVALO_RC) + " -n tables -o " + out.string() + " -d " + dep.string() + " "
            + script.string() + " 2>&1";
        said.clear();
        FILE* p = popen(cmd.c_str(), "r");
        char buf[256];
        while (p && fgets(buf, sizeof buf, p)) {
            said += buf;
        }
        return p ? pclose(p) : -1;
    };
    std::string said;
    EXPECT_NE(run(bad, said), 0);
    EXPECT_EQ(said, bad.string() + ":3: 'NO_SUCH_STYLE' is not defined\n");
    // The bad script runs first in a fresh directory, so a missing out.cpp shows that a failing
    // build writes no output.
    EXPECT_FALSE(fs::exists(out));

    EXPECT_EQ(run(good, said), 0) << said;
    ASSERT_TRUE(fs::exists(out));
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The -n argument names the table that the generated source defines.
    EXPECT_NE(text.find("const w32i::Res_tables tables = {"), std::string::npos);
    std::ifstream deps(dep);
    std::string dep_text((std::istreambuf_iterator<char>(deps)), std::istreambuf_iterator<char>());
    // The dependency file lists the script itself among its inputs.
    EXPECT_NE(dep_text.find(good.string()), std::string::npos);
    fs::remove_all(dir);
}
