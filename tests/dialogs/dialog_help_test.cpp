// F1 in the schedule editor, the game detail dialog, the result entry by
// date and the simulation's conditions asks the help wrapper for the
// dialog's page; without a help engine it says so and the dialog stays open.
#include <memory>

#include "dialogs/dlg_match.h"
#include "dialogs/dlg_probability_condition.h"
#include "dialogs/dlg_result_date.h"
#include "dialogs/dlg_schedule_game.h"
#include "tests/dialogs/doc_dialog_fixture.h"

TEST_F(Doc_dialog_test, F1AsksForHelpAndTheDialogStaysOpen)
{
    make_groups({{"浦和", "鹿島"}});
    doc().set_games({game("浦和-鹿島")});
    Game* g = doc().get_game(0);
    std::function<std::unique_ptr<Bcl_dlg>()> dialogs[] = {
        [&] { return std::make_unique<Dlg_schedule_game>(&owner_); },
        [&] { return std::make_unique<Dlg_match>(&owner_, g, g->get_home()->get_group(), nullptr); },
        [&] { return std::make_unique<Dlg_result_date>(&owner_); },
        [&] { return std::make_unique<Dlg_probability_condition>(&owner_); },
    };
    for (auto& make : dialogs) {
        std::unique_ptr<Bcl_dlg> dlg = make();
        std::vector<w32test::Message_box_seen> seen;
        bool open_after = false;
        w32test::set_modal_script(w32test::in_turn({[&](HWND d) {
                                                        w32test::key(VK_F1);
                                                        w32test::pump();
                                                        open_after = IsWindowVisible(d);
                                                        w32test::key(VK_ESCAPE);
                                                    },
            w32test::answer_message_boxes(IDOK, &seen)}));
        EXPECT_EQ(dlg->do_modal(), 0);
        EXPECT_TRUE(open_after);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, "HtmlHelpを開けません。");
    }
}
