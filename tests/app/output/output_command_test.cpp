// The file-output command on the null backend: the Save dialog with or
// without the range controls below it, what the table is asked to write,
// and a failed write shown with its path.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "app/output/output_command.h"
#include "app/output/output_table.h"
#include "model/exception.h"
#include "model/print_info.h"
#include "model/round.h"
#include "platform/testing.h"
#include "resources/resource.h"
#include "support/window_classes.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/model/model_fixture.h"

namespace {

// A table that records the files it was asked to write, or fails.
class File_table final : public Output_table {
public:
    // The scope and the text flag decide which Save dialog run_output_command builds; with fails
    // set, every write_file call throws File_err_exception after it has been recorded.
    File_table(const Output_scope& scope, bool text, bool fails = false) : scope_(scope), text_(text), fails_(fails) {}
    Output_scope get_output_scope() override { return scope_; }
    bool is_text_output() override { return text_; }
    // The path and choices are stored before the throw, so a failing write still shows what the
    // command asked the table to write.
    void write_file(const Bcl_str& path, const Print_info& choices) override
    {
        paths.push_back(path.c_str());
        written.push_back(choices);
        if (fails_) {
            throw File_err_exception();
        }
    }
    int get_print_page_count(Bcl_printer&, const Print_info&) override { return 0; }
    void print_page(Bcl_printer&, const Print_info&, int) override {}
    std::vector<std::string> paths;
    std::vector<Print_info> written;

private:
    Output_scope scope_;
    bool text_;
    bool fails_;
};

// False both when the control is absent and when it exists but is hidden, as the range controls of
// the other scope kind are.
bool visible(HWND dialog, int id)
{
    HWND c = w32test::find_control(dialog, id);
    return c && IsWindowVisible(c);
}

class Output_command_test : public Dialog_owner_test<Model_test> {
protected:
    void SetUp() override
    {
        Dialog_owner_test::SetUp();
        ASSERT_TRUE(dtpicker_class_registered());
        // The path takes the test's name and the process id, so tests and parallel runs never
        // share the file the chooser is answered with.
        path_ = ::testing::TempDir() + "korvalo_output_"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid()) + ".txt";
    }

    // Four games of one group: rounds 1, 2 and 4 on three dates.
    void league(bool with_undecided)
    {
        make_groups({{"A", "B", "C", "D"}});
        std::vector<Game> games;
        int round = 0;
        for (const char* pair : {"A-B", "C-D", "A-C"}) {
            Game g = game(pair);
            // The rounds go 0 to 1, 1 to 2, then 2 to 4, so the three games get rounds 1, 2 and 4
            // and the dates 11, 12 and 14 April 2024.
            round = round == 2 ? 4 : round + 1;
            g.set_round(Round(round));
            g.set_date(Date(Bcl_date(2024, 4, 10 + round)));
            games.push_back(g);
        }
        if (with_undecided) {
            // B-D gets no round or date, so it is the one undecided game.
            games.push_back(game("B-D"));
        }
        doc().set_games(games);
    }

    // The chooser is looked at and answered; message boxes are recorded.
    void run(File_table& table, const std::function<void(HWND)>& look)
    {
        // Every modal window is answered: message boxes are recorded and closed with OK, and any
        // other modal must be the file chooser, which look inspects before path_ is chosen.
        w32test::set_modal_script([&](HWND modal) {
            if (w32test::is_message_box(modal)) {
                boxes_.push_back({w32test::message_box_text(modal), w32test::message_box_caption(modal),
                    w32test::message_box_buttons(modal), true});
                PostMessageA(modal, WM_COMMAND, IDOK, 0);
                // Returning here keeps the chooser assertion from failing on a message box.
                return;
            }
            ASSERT_TRUE(w32test::is_file_chooser(modal));
            look(modal);
            w32test::choose_file(modal, path_);
        });
        // The script has answered every modal once this call returns, so the table and boxes_ can
        // be checked right after.
        run_output_command(owner_, table);
    }

    std::string path_;
    std::vector<w32test::Message_box_seen> boxes_;
};

}  // namespace

TEST_F(Output_command_test, ATableWithoutARangeGetsThePlainSaveDialog)
{
    struct Case {
        const char* name;
        bool text;
        const char* first_filter;
    } cases[] = {
        {"a text table", true, "テキストファイル"},
        {"the transition chart", false, "ビットマップファイル"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A default Output_scope means no range, so the range frame is not created at all, not
        // merely hidden.
        File_table table(Output_scope(), c.text);
        run(table, [&](HWND chooser) {
            EXPECT_EQ(w32test::text_of(chooser), "名前を付けて保存");
            EXPECT_EQ(w32test::combo_entries(w32test::find_control(chooser, cmb1)),
                (std::vector<std::string>{c.first_filter, "全てのファイル"}));
            EXPECT_EQ(w32test::find_control(chooser, IDC_OUTPUT_RANGE_FRAME), nullptr);
        });
        ASSERT_EQ(table.paths.size(), 1u);
        EXPECT_EQ(table.paths[0], path_);
        EXPECT_TRUE(boxes_.empty());
    }
}

TEST_F(Output_command_test, ARangeOfRoundsIsOfferedBelowAndReadBackWithTheFile)
{
    league(false);
    File_table table(Output_scope(Output_scope::by_round, doc().get_group(0), Disp_stage()), true);
    run(table, [](HWND chooser) {
        EXPECT_TRUE(visible(chooser, IDC_OUTPUT_RANGE_FRAME));
        EXPECT_FALSE(visible(chooser, IDC_OUTPUT_START_DATE));
        HWND start = w32test::find_control(chooser, IDC_OUTPUT_START_ROUND);
        HWND end = w32test::find_control(chooser, IDC_OUTPUT_END_ROUND);
        // Before the focus reaches them, each combo holds only its current value: the first round
        // for the start and the last round for the end.
        EXPECT_EQ(w32test::combo_entries(start), std::vector<std::string>{"第1節"});
        EXPECT_EQ(w32test::combo_entries(end), std::vector<std::string>{"第4節"});
        // Every game has a round: the check box is off and disabled.
        HWND undecided = w32test::find_control(chooser, IDC_OUTPUT_UNDECIDED);
        EXPECT_EQ(SendMessageA(undecided, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        EXPECT_FALSE(IsWindowEnabled(undecided));
        // The range stands below the chooser's own controls.
        RECT frame, list;
        GetWindowRect(w32test::find_control(chooser, IDC_OUTPUT_RANGE_FRAME), &frame);
        GetWindowRect(w32test::find_control(chooser, IDCANCEL), &list);
        EXPECT_GE(frame.top, list.bottom);
        // Focusing the start combo fills it with every round the games have, here 1, 2 and 4 with
        // no round 3.
        SetFocus(start);
        EXPECT_EQ(w32test::combo_entries(start), (std::vector<std::string>{"第1節", "第2節", "第4節"}));
        // Entry 1 of the start list is round 2; the choice goes to the combo's own parent, not to
        // the chooser.
        w32test::choose_entry(GetParent(start), IDC_OUTPUT_START_ROUND, 1);
    });
    ASSERT_EQ(table.written.size(), 1u);
    // The chosen start is read back as round 2, while the untouched end keeps the last round, 4.
    EXPECT_EQ(table.written[0].first_round, 2);
    EXPECT_EQ(table.written[0].last_round, 4);
    EXPECT_FALSE(table.written[0].include_undecided);
    // The file output leaves both fit flags off.
    EXPECT_FALSE(table.written[0].fit_across);
    EXPECT_FALSE(table.written[0].fit_down);
}

TEST_F(Output_command_test, ARangeOfDatesShowsTwoPickersWithinTheGamesDates)
{
    // The undecided game makes the check box start checked and enabled, unlike the rounds case
    // where it is off and disabled.
    league(true);
    File_table table(Output_scope(Output_scope::by_date, doc().get_group(0), Disp_stage()), true);
    run(table, [](HWND chooser) {
        EXPECT_EQ(w32test::text_of(w32test::find_control(chooser, IDC_OUTPUT_START_LABEL)), "開始日");
        EXPECT_EQ(w32test::text_of(w32test::find_control(chooser, IDC_OUTPUT_END_LABEL)), "終了日");
        EXPECT_TRUE(visible(chooser, IDC_OUTPUT_START_DATE));
        EXPECT_TRUE(visible(chooser, IDC_OUTPUT_END_DATE));
        EXPECT_FALSE(visible(chooser, IDC_OUTPUT_START_ROUND));
        HWND undecided = w32test::find_control(chooser, IDC_OUTPUT_UNDECIDED);
        EXPECT_EQ(SendMessageA(undecided, BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_TRUE(IsWindowEnabled(undecided));
    });
    ASSERT_EQ(table.written.size(), 1u);
    // The range runs from the earliest to the latest game date, 11 to 14 April; the undecided game
    // has no date and does not widen it.
    EXPECT_EQ(table.written[0].first_date, Bcl_date(2024, 4, 11));
    EXPECT_EQ(table.written[0].last_date, Bcl_date(2024, 4, 14));
    EXPECT_TRUE(table.written[0].include_undecided);
}

TEST_F(Output_command_test, AFailedWriteShowsThePathAndTheMessage)
{
    File_table table(Output_scope(), true, true);
    // The chooser is left as it is; the table's throw makes the command show one message box.
    run(table, [](HWND) {});
    ASSERT_EQ(boxes_.size(), 1u);
    // The message is the chosen path with the error text appended directly after it.
    EXPECT_EQ(boxes_[0].text, path_ + "は異常です。");
    EXPECT_EQ(boxes_[0].caption, "Korvalo");
    EXPECT_EQ(boxes_[0].buttons, std::vector<int>{IDOK});
}
