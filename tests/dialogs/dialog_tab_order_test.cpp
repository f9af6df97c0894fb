// Tab and Shift+Tab through the data-entry dialogs as they open on a
// season: every enabled tab stop of the template in its order, the date
// pickers among them as one stop each, the lists and OK reached both ways.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dlg_conf.h"
#include "dialogs/dlg_group.h"
#include "dialogs/dlg_match.h"
#include "dialogs/dlg_penalty.h"
#include "dialogs/dlg_penalty_list.h"
#include "dialogs/dlg_result_date.h"
#include "dialogs/dlg_result_game.h"
#include "dialogs/dlg_result_round.h"
#include "dialogs/dlg_schedule.h"
#include "dialogs/dlg_schedule_game.h"
#include "dialogs/dlg_sort.h"
#include "dialogs/dlg_team.h"
#include "resources/resource.h"
#include "tests/dialogs/doc_dialog_fixture.h"
#include "tests/window/tab_cycle.h"

namespace {

// Sets up a season for every dialog in the table below: two groups of three and two teams, and two
// games, one of them played.
class Dialog_tab_order_test : public Doc_dialog_test {
protected:
    void SetUp() override
    {
        Doc_dialog_test::SetUp();
        make_groups({{"浦和", "鹿島", "川崎"}, {"仙台", "山形"}});
        // Game 0 has a normal result, a round and a date; the test takes it as `played`, for the
        // result and game detail dialogs.
        Game a = game("浦和-鹿島", RESULT_NORMAL, 2, 1);
        a.set_round(Round(1));
        a.set_date(Date(Bcl_date(2005, 5, 1)));
        // Game 1 has no result but has a round, a date and a kick-off time; the test takes it as
        // `open`, for the game schedule dialog.
        Game b = game("川崎-浦和");
        b.set_round(Round(2));
        b.set_date(Date(Bcl_date(2005, 5, 8)));
        b.set_time(Bcl_time(19, 0, 0, 0));
        doc().set_games({a, b});
    }
};

// One dialog to check: a name for the trace, the resource template whose tab stops give the
// expected cycle, a factory that builds the dialog on an owner, and the stops that must appear in
// the cycle.
struct Case {
    const char* name;
    const char* template_name;
    std::function<std::unique_ptr<Bcl_dlg>(Bcl_wnd*)> make;
    std::vector<int> must_reach;  // stops that Tab must meet (OK waits for valid input in some)
};

}  // namespace

TEST_F(Dialog_tab_order_test, EachDataEntryDialogGoesRoundItsStopsInTemplateOrderBothWays)
{
    // The pointers are taken after set_games, so they point into the document's own games, and the
    // factories capture them.
    Game* played = doc().get_game(0);
    Game* open = doc().get_game(1);
    Group* group = doc().get_group(0);
    // Dlg_match gets the address of this stage; the factory captures it by reference, so it must
    // outlive the loop.
    Disp_stage stage;
    const Case cases[] = {
        {"settings", "IDD_CONF", [](Bcl_wnd* o) { return std::make_unique<Dlg_conf>(o); },
            {IDC_CONF_ZONE, IDC_CONF_SORTS, IDC_CONF_GROUPS, IDC_CONF_HOME_WORD, IDCANCEL}},
        {"rule", "IDD_SORT", [](Bcl_wnd* o) { return std::make_unique<Dlg_sort>(o); }, {IDCANCEL}},
        {"group", "IDD_GROUP", [](Bcl_wnd* o) { return std::make_unique<Dlg_group>(o, Group_info()); },
            {IDC_GROUP_TEAMS, IDCANCEL}},
        {"team", "IDD_TEAM", [](Bcl_wnd* o) { return std::make_unique<Dlg_team>(o, "浦和", 0xff, "メモ"); },
            {IDC_TEAM_COLOR, IDOK}},
        {"schedule", "IDD_SCHEDULE", [](Bcl_wnd* o) { return std::make_unique<Dlg_schedule>(o); },
            {IDC_SCHEDULE_GAMES, IDOK, IDC_SCHEDULE_GROUP}},
        {"game schedule", "IDD_SCHEDULE_GAME",
            [open](Bcl_wnd* o) {
                auto d = std::make_unique<Dlg_schedule_game>(o);
                d->set_game(*open);
                return d;
            },
            {IDC_SCHEDULE_GAME_ZONE, IDC_SCHEDULE_GAME_LOCAL_DATE, IDC_SCHEDULE_GAME_LOCAL_TIME,
                IDC_SCHEDULE_GAME_JAPAN_DATE, IDC_SCHEDULE_GAME_JAPAN_TIME, IDC_SCHEDULE_GAME_HOME_TEAM,
                IDC_SCHEDULE_GAME_AWAY_TEAM, IDOK}},
        {"results by round", "IDD_RESULT_ROUND", [](Bcl_wnd* o) { return std::make_unique<Dlg_result_round>(o); },
            {IDC_RESULT_ROUND_GAMES, IDCANCEL}},
        {"results by date", "IDD_RESULT_DATE", [](Bcl_wnd* o) { return std::make_unique<Dlg_result_date>(o); },
            {IDC_RESULT_DATE_DATE, IDC_RESULT_DATE_GROUP, IDC_RESULT_DATE_GAMES, IDCANCEL}},
        {"result", "IDD_RESULT_GAME", [played](Bcl_wnd* o) { return std::make_unique<Dlg_result_game>(o, *played); },
            {IDC_RESULT_GAME_AWAY_SCORE, IDC_RESULT_GAME_KIND, IDOK}},
        {"adjustments", "IDD_PENALTY_LIST", [](Bcl_wnd* o) { return std::make_unique<Dlg_penalty_list>(o); },
            {IDC_PENALTY_LIST, IDOK}},
        {"adjustment", "IDD_PENALTY", [](Bcl_wnd* o) { return std::make_unique<Dlg_penalty>(o); },
            {IDC_PENALTY_POINTS, IDC_PENALTY_NOTE, IDCANCEL}},
        {"game detail", "IDD_MATCH", [&](Bcl_wnd* o) { return std::make_unique<Dlg_match>(o, played, group, &stage); },
            {IDC_MATCH_SCORE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The template comes from the program's resources by name. ASSERT returns from the whole
        // test, so a missing template also skips every later case.
        const w32i::Res_dialog* t = w32i::find_dialog(nullptr, c.template_name);
        ASSERT_TRUE(t);
        std::unique_ptr<Bcl_dlg> dlg = c.make(&owner_);
        std::vector<int> order;
        // The fixture's run opens the dialog with this script. expect_cycle checks Tab and
        // Shift+Tab against the template and returns the ids the cycle met, which the loop below
        // searches.
        run(*dlg, [&](HWND d) { order = tab_cycle::expect_cycle(d, *t); });
        // Each id in must_reach must be among the ids that the cycle met.
        for (int id : c.must_reach) {
            EXPECT_NE(std::find(order.begin(), order.end(), id), order.end()) << id << " is a stop";
        }
    }
}
