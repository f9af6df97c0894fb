// The start dialog and the version dialog on the program's own templates:
// what they show, the keys and buttons, and the codes they end with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dlg_start.h"
#include "app/dlg_ver.h"
#include "platform/internal/resources.h"
#include "platform/testing.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// The fixture supplies owner_, the window that owns each dialog.
class App_dialog_test : public Dialog_owner_test<> {};

// Only BST_CHECKED counts, so an indeterminate state reads as not checked.
bool checked(HWND d, int id)
{
    return IsDlgButtonChecked(d, id) == BST_CHECKED;
}

}  // namespace

TEST_F(App_dialog_test, TheTemplatesAreTheDesignedOnes)
{
    struct Item {
        unsigned id;
        const char* class_name;
        const char* text;
        DWORD type;  // the low style bits that make the kind of control
        short x, y, cx, cy;
    };
    struct Case {
        const char* name;
        const char* caption;
        short cx, cy;
        DWORD style;
        std::vector<Item> items;
    } cases[] = {
        {"IDD_START", "開始選択", 145, 55, WS_POPUP | WS_CAPTION,
            {{200, "Button", "新規作成", BS_AUTORADIOBUTTON, 5, 5, 80, 15},
                {201, "Button", "開く", BS_AUTORADIOBUTTON, 5, 25, 80, 15},
                {IDOK, "Button", "ＯＫ", BS_DEFPUSHBUTTON, 90, 5, 50, 20},
                {IDCANCEL, "Button", "キャンセル", BS_PUSHBUTTON, 90, 30, 50, 20}}},
        {"IDD_VERSION", "バージョン情報", 272, 56, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            {{100, "Static", "IDI_ICON", SS_ICON, 8, 8, 32, 32}, {2600, "Static", "", SS_LEFT, 45, 8, 150, 32},
                {IDOK, "Button", "ＯＫ", BS_DEFPUSHBUTTON, 216, 6, 50, 20}}},
    };
    for (const Case& c : cases) {
        // The template is looked up by name in the program's own resources, since a null module is
        // passed.
        const w32i::Res_dialog* t = w32i::find_dialog(nullptr, c.name);
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_STREQ(t->caption, c.caption) << c.name;
        EXPECT_EQ(t->cx, c.cx) << c.name;
        EXPECT_EQ(t->cy, c.cy) << c.name;
        // DS_SETFONT is masked off here because the font is checked on its own through point_size
        // and face.
        EXPECT_EQ(t->style & ~DS_SETFONT, c.style) << c.name;
        EXPECT_EQ(t->point_size, 9) << c.name;
        EXPECT_STREQ(t->face, "ＭＳ 明朝") << c.name;
        // ASSERT rather than EXPECT, because the loop below indexes c.items by the template's item
        // count.
        ASSERT_EQ(t->item_count, int(c.items.size())) << c.name;
        for (int i = 0; i < t->item_count; ++i) {
            const w32i::Res_dialog_item& it = t->items[i];
            const Item& w = c.items[i];
            EXPECT_EQ(it.id, w.id) << c.name;
            EXPECT_STREQ(it.class_name, w.class_name) << c.name << " " << w.id;
            EXPECT_STREQ(it.text, w.text) << c.name << " " << w.id;
            // The low five style bits tell a radio button, a default button, a push button, an
            // icon and left-aligned text apart.
            EXPECT_EQ(it.style & 0x1F, w.type) << c.name << " " << w.id;
            EXPECT_EQ(it.x, w.x) << c.name << " " << w.id;
            EXPECT_EQ(it.y, w.y) << c.name << " " << w.id;
            EXPECT_EQ(it.cx, w.cx) << c.name << " " << w.id;
            EXPECT_EQ(it.cy, w.cy) << c.name << " " << w.id;
        }
    }
}

TEST_F(App_dialog_test, TheStartDialogChoosesNewOrOpen)
{
    struct Case {
        const char* name;
        std::function<void(HWND)> act;
        int code;
        bool is_new;
    } cases[] = {
        {"Enter at once", [](HWND) { w32test::key(VK_RETURN); }, 1, true},
        {"開く and OK",
            [](HWND d) {
                w32test::choose(d, Dlg_start::id_open);
                w32test::click_text(d, "ＯＫ");
            },
            1, false},
        {"arrow to 開く and Enter",
            [](HWND) {
                // The down arrow moves the radio choice from new to open before Enter accepts it.
                w32test::key(VK_DOWN);
                w32test::key(VK_RETURN);
            },
            1, false},
        {"Cancel with 開く chosen",
            [](HWND d) {
                w32test::choose(d, Dlg_start::id_open);
                w32test::click_text(d, "キャンセル");
            },
            0, false},
        {"Esc", [](HWND) { w32test::key(VK_ESCAPE); }, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dlg_start dlg(&owner_);
        bool opened_on_new = false;
        std::string caption;
        // The script reads the dialog's first state before it acts, so opened_on_new records the
        // default choice and not the result of the action.
        w32test::set_modal_script([&](HWND d) {
            opened_on_new = checked(d, Dlg_start::id_new) && !checked(d, Dlg_start::id_open);
            caption = w32test::text_of(d);
            c.act(d);
        });
        EXPECT_EQ(dlg.do_modal(), c.code) << c.name;
        EXPECT_TRUE(opened_on_new) << c.name;
        EXPECT_EQ(caption, "開始選択");
        // is_new is checked only after OK, because a cancelled dialog's choice is not used.
        if (c.code == 1) {
            EXPECT_EQ(dlg.is_new(), c.is_new) << c.name;
        }
    }
}

TEST_F(App_dialog_test, TheVersionDialogShowsTheVersionBlock)
{
    Dlg_ver dlg(&owner_);
    std::string text;
    int icon_width = 0;
    bool owner_held = false;
    w32test::set_modal_script([&](HWND d) {
        text = w32test::text_of(GetDlgItem(d, Dlg_ver::id_text));
        RECT r;
        // The icon's client width shows it is drawn at its own 32-pixel size and not stretched to
        // fit a control.
        GetClientRect(GetDlgItem(d, 100), &r);
        icon_width = r.right;
        // A disabled owner shows that the dialog holds the owner while it is modal.
        owner_held = !IsWindowEnabled(owner_.get_hwnd());
        w32test::key(VK_RETURN);
    });
    EXPECT_EQ(dlg.do_modal(), 1);
    EXPECT_EQ(text, "Korvalo Ver.1.14\n\nCopyright (C) 2026 Korvalo developers")
        << "description, \" Ver.\" and version; an empty line; the legal line";
    EXPECT_EQ(icon_width, 32) << "the program's icon at its own size";
    EXPECT_TRUE(owner_held);

    // The same Dlg_ver object is opened a second time, which also checks that it can be shown
    // again.
    w32test::set_modal_script([&](HWND d) {
        w32test::key(VK_ESCAPE);  // no Cancel entry: nothing
        // The pump lets the Escape key be handled before the check, so a dialog still visible
        // shows that Escape did nothing.
        w32test::pump();
        EXPECT_TRUE(IsWindowVisible(d));
        // The close box ends the dialog with code 0.
        PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(dlg.do_modal(), 0) << "the close box";
}

TEST_F(App_dialog_test, F1InEitherDialogReportsTheMissingHelpAndTheDialogStaysUsable)
{
    for (int which = 0; which < 2; ++which) {
        Dlg_start start(&owner_);
        Dlg_ver ver(&owner_);
        // The cast gives both branches of the conditional one type, so either dialog runs through
        // the same Bcl_dlg reference.
        Bcl_dlg& dlg = which ? static_cast<Bcl_dlg&>(ver) : start;
        std::vector<w32test::Message_box_seen> seen;
        auto boxes = w32test::answer_message_boxes(IDOK, &seen);
        // The first script goes to the dialog, and the box answerer goes to the message box that
        // F1 opens; pumping lets that box be shown and answered before Enter.
        w32test::set_modal_script(w32test::in_turn({[&](HWND) {
                                                        w32test::key(VK_F1);
                                                        w32test::pump();
                                                        w32test::key(VK_RETURN);
                                                    },
            boxes}));
        // Enter still ends the dialog with 1 after the box has closed, which shows the dialog
        // stayed usable.
        EXPECT_EQ(dlg.do_modal(), 1) << which;
        ASSERT_EQ(seen.size(), 1u) << which;
        EXPECT_EQ(seen[0].text, "HtmlHelpを開けません。");
        EXPECT_EQ(seen[0].caption, "エラー");
    }
}
