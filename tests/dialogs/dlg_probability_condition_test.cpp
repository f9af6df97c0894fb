// The simulation's conditions dialog on the program's template: its defaults
// and what OK hands back, a competition that replays drawn games, the limits
// of the two numeric fields and OK off while no trial is asked for, values
// that the choices cannot show, Cancel, and the label that takes the
// settings' word for the home side as it is written.
#include <string>

#include "dialogs/dlg_probability_condition.h"
#include "resources/resource.h"
#include "tests/dialogs/doc_dialog_fixture.h"
#include "tests/window/text_pixels.h"

namespace {

class Probability_condition_test : public Doc_dialog_test {
protected:
    // Empties an append-mode field down to its "0" and types the digits.
    static void type_number(HWND d, int id, const std::string& digits)
    {
        // type_field empties the field, which then reads "0". The backspaces, more than the ten
        // digits of 2147483647, clear that too, so the typed digits are not appended to it.
        type_field(d, id, "");
        for (int i = 0; i < 12; ++i) {
            w32test::key(VK_BACK);
        }
        w32test::type(digits);
        w32test::pump();
    }
    static void ok(HWND d) { w32test::click_text(d, "ＯＫ"); }
};

TEST_F(Probability_condition_test, TheDefaultsAreShownAndHandedBack)
{
    make_groups({{"浦和", "鹿島"}});
    Dlg_probability_condition dialog(&owner_);
    std::string caption;
    int code = run(dialog, [&](HWND d) {
        caption = w32test::text_of(d);
        // The opening values: 5 for draws, the first advantage choice, both switches off, and
        // 10000 trials.
        EXPECT_EQ("5", text(d, IDC_PROB_DRAW));
        EXPECT_TRUE(enabled(d, IDC_PROB_DRAW));
        EXPECT_EQ("ホーム有利度", text(d, IDC_PROB_ADVANTAGE_LABEL));
        EXPECT_EQ((std::vector<std::string>{"なし（50%）", "小（60%）", "大（70%）"}), entries(d, IDC_PROB_ADVANTAGE));
        EXPECT_EQ("なし（50%）", selected_text(d, IDC_PROB_ADVANTAGE));
        EXPECT_EQ((std::vector<std::string>{"しない", "する"}), entries(d, IDC_PROB_RECORD));
        EXPECT_EQ("しない", selected_text(d, IDC_PROB_RECORD));
        EXPECT_EQ("しない", selected_text(d, IDC_PROB_HEAD_TO_HEAD));
        EXPECT_EQ("10000", text(d, IDC_PROB_TRIALS));
        EXPECT_TRUE(enabled(d, IDOK));
        ok(d);
    });
    // The caption is read inside the script, because the window is gone once do_modal returns.
    EXPECT_EQ("確率条件", caption);
    ASSERT_EQ(IDOK, code);
    EXPECT_EQ(5, dialog.get_draw_percent());
    EXPECT_EQ(50, dialog.get_advantage());
    EXPECT_FALSE(dialog.get_use_record());
    EXPECT_FALSE(dialog.get_use_head_to_head());
    EXPECT_EQ(10000, dialog.get_trials());
}

TEST_F(Probability_condition_test, EveryChoiceIsReadBackAfterOk)
{
    make_groups({{"浦和", "鹿島"}});
    struct Case {
        const char* advantage;
        int expected;
        const char* record;
        const char* head_to_head;
    } cases[] = {
        {"小（60%）", 60, "する", "しない"},
        {"大（70%）", 70, "しない", "する"},
        {"なし（50%）", 50, "する", "する"},
    };
    // Each case pairs an advantage label with the value OK returns (50, 60 or 70), and crosses the
    // two switches so that each of them is read back both on and off.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.advantage);
        Dlg_probability_condition dialog(&owner_);
        ASSERT_EQ(IDOK, run(dialog, [&](HWND d) {
            type_number(d, IDC_PROB_DRAW, "12");
            pick(d, IDC_PROB_ADVANTAGE, c.advantage);
            pick(d, IDC_PROB_RECORD, c.record);
            pick(d, IDC_PROB_HEAD_TO_HEAD, c.head_to_head);
            type_number(d, IDC_PROB_TRIALS, "2500");
            ok(d);
        }));
        EXPECT_EQ(12, dialog.get_draw_percent());
        EXPECT_EQ(c.expected, dialog.get_advantage());
        EXPECT_EQ(std::string(c.record) == "する", dialog.get_use_record());
        EXPECT_EQ(std::string(c.head_to_head) == "する", dialog.get_use_head_to_head());
        EXPECT_EQ(2500, dialog.get_trials());
    }
}

TEST_F(Probability_condition_test, ReplayedDrawsForceADrawChanceOfNothing)
{
    make_groups({{"浦和", "鹿島"}});
    doc().get_conf().set_replay(true);
    Dlg_probability_condition dialog(&owner_);
    // With replay set in the document's settings, the 30 given here is overridden: the field shows
    // 0, is disabled, and 0 is what OK returns.
    dialog.set_draw_percent(30);
    ASSERT_EQ(IDOK, run(dialog, [&](HWND d) {
        EXPECT_EQ("0", text(d, IDC_PROB_DRAW));
        EXPECT_FALSE(enabled(d, IDC_PROB_DRAW));
        ok(d);
    }));
    EXPECT_EQ(0, dialog.get_draw_percent());
}

TEST_F(Probability_condition_test, TheFieldsKeepTheirLimitsAndOkNeedsATrial)
{
    make_groups({{"浦和", "鹿島"}});
    Dlg_probability_condition dialog(&owner_);
    ASSERT_EQ(IDOK, run(dialog, [&](HWND d) {
        // The draw chance stops at 100: a digit past it is refused.
        type_number(d, IDC_PROB_DRAW, "10");
        // After "10", a "1" would make 101, which is past the limit of 100, so the key is refused.
        // The next "0" makes 100, and a further "0" would make 1000 and is refused.
        w32test::type("1");
        w32test::pump();
        EXPECT_EQ("10", text(d, IDC_PROB_DRAW));
        w32test::type("0");
        w32test::pump();
        EXPECT_EQ("100", text(d, IDC_PROB_DRAW));
        w32test::type("0");
        w32test::pump();
        EXPECT_EQ("100", text(d, IDC_PROB_DRAW));

        // No trial: OK is off, also for Enter; one trial turns it on.
        type_number(d, IDC_PROB_TRIALS, "");
        EXPECT_EQ("0", text(d, IDC_PROB_TRIALS));
        EXPECT_FALSE(enabled(d, IDOK));
        w32test::key(VK_RETURN);
        w32test::pump();
        EXPECT_NE(nullptr, dialog.get_hwnd()) << "Enter does not end the dialog while no trial is asked for";
        // Typing "1" over the lone "0" yields "1", not "01", and turns OK back on.
        w32test::type("1");
        w32test::pump();
        EXPECT_EQ("1", text(d, IDC_PROB_TRIALS));
        EXPECT_TRUE(enabled(d, IDOK));

        // The largest count a run can hold, and not a digit more.
        type_number(d, IDC_PROB_TRIALS, "2147483647");
        // The field holds 2147483647, the largest int, and refuses the extra digit that would push
        // the count past it.
        w32test::type("0");
        w32test::pump();
        EXPECT_EQ("2147483647", text(d, IDC_PROB_TRIALS));
        ok(d);
    }));
    EXPECT_EQ(100, dialog.get_draw_percent());
    EXPECT_EQ(2147483647, dialog.get_trials());
}

TEST_F(Probability_condition_test, GivenValuesAreShownAndCancelKeepsThem)
{
    make_groups({{"浦和", "鹿島"}});
    Dlg_probability_condition dialog(&owner_);
    dialog.set_draw_percent(8);
    dialog.set_advantage(55);
    dialog.set_use_record(true);
    dialog.set_use_head_to_head(true);
    dialog.set_trials(300);
    ASSERT_EQ(IDOK, run(dialog, [&](HWND d) {
        EXPECT_EQ("8", text(d, IDC_PROB_DRAW));
        EXPECT_EQ("なし（50%）", selected_text(d, IDC_PROB_ADVANTAGE)) << "55 is none of the three";
        EXPECT_EQ("する", selected_text(d, IDC_PROB_RECORD));
        EXPECT_EQ("する", selected_text(d, IDC_PROB_HEAD_TO_HEAD));
        EXPECT_EQ("300", text(d, IDC_PROB_TRIALS));
        ok(d);
    }));
    // A value that none of the choices shows comes back as the choice that was shown, so 55
    // becomes 50.
    EXPECT_EQ(50, dialog.get_advantage());

    Dlg_probability_condition cancelled(&owner_);
    cancelled.set_draw_percent(8);
    cancelled.set_advantage(70);
    cancelled.set_trials(300);
    EXPECT_EQ(0, run(cancelled, [&](HWND d) {
        type_number(d, IDC_PROB_DRAW, "40");
        pick(d, IDC_PROB_ADVANTAGE, "なし（50%）");
        pick(d, IDC_PROB_RECORD, "する");
        type_number(d, IDC_PROB_TRIALS, "99");
        w32test::click_text(d, "キャンセル");
    }));
    // After Cancel the getters still return what the set calls gave, not what was typed or picked
    // in the dialog.
    EXPECT_EQ(8, cancelled.get_draw_percent());
    EXPECT_EQ(70, cancelled.get_advantage());
    EXPECT_FALSE(cancelled.get_use_record());
    EXPECT_EQ(300, cancelled.get_trials());
}

TEST_F(Probability_condition_test, TheAdvantageLabelTakesTheHomeWordAsItStands)
{
    make_groups({{"浦和", "鹿島"}});
    struct Case {
        const char* name;
        const char* word;
    } cases[] = {
        {"a word of its own", "主場"},
        {"an ampersand", "H&A"},
        {"two ampersands", "R&&D"},
        {"an ampersand alone", "&"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The home word comes from the document's settings, so each case sets it before the dialog
        // is built.
        doc().get_conf().set_home_name(c.word);
        Dlg_probability_condition dialog(&owner_);
        run(dialog, [&](HWND d) {
            const std::string want = std::string(c.word) + "有利度";
            HWND label = GetDlgItem(d, IDC_PROB_ADVANTAGE_LABEL);
            EXPECT_EQ(want, text(d, IDC_PROB_ADVANTAGE_LABEL));
            RECT area;
            GetClientRect(label, &area);
            text_pixels::Look look;
            look.font = reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0));
            // The background colour is sampled at the label's bottom-right pixel. The text colour
            // is the system window text colour.
            look.back = w32test::pixel(label, area.right - 1, area.bottom - 1);
            look.fore = GetSysColor(COLOR_WINDOWTEXT);
            // An empty result means the label's pixels match want drawn literally in the label's
            // font. So an & has to show as itself and not act as a mnemonic prefix, which static
            // controls otherwise apply.
            EXPECT_EQ("", text_pixels::differs(label, area, want, look));
        });
    }
}

}  // namespace
