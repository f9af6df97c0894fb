/*
 * Builds a Record_summary either for a team over a stage or for a team against one opponent. Each
 * figure is read from Team through tables of member-function pointers, so the home, away and total
 * rows share one filling loop. of_team also reads the note, the points adjustments and the team's
 * current, best and worst ranks in its group. of_pair leaves those empty and has_rank false. The
 * formatting helpers turn the stored numbers into the text that the pane, the file and the
 * printout lay out.
 */
#include "views/record/record_summary.h"

#include <algorithm>

#include "model/data_mgr.h"
#include "model/disp_text.h"
#include "standings/ranking.h"
#include "standings/ranking_minmax.h"

const char Record_summary::heading_line[] = "試合数 残り 勝点 勝ち 負け 引分  勝率 得点 失点 得失点差";
const char* const Record_summary::headings[figure_count]
    = {"試合数", "残り", "勝点", "勝ち", "負け", "引分", "勝率", "得点", "失点", "得失点差"};

Bcl_str Record_row::figure(int k) const
{
    // Index 6 holds 0 only to keep the positions aligned with the headings, because the winning
    // percentage is text and is returned below. k must lie in 0 to 9 to index values.
    const int values[Record_summary::figure_count]
        = {played, remaining, win_pt, win, lost, draw, 0, score, lost_score, score - lost_score};
    if (k == 6) {
        return get_win_percent_text(win, lost);
    }
    Bcl_str s;
    s.format("%4d", values[k]);
    return s;
}

namespace {

// The statistics of one row: the team's own over the stage, or those
// against one opponent.
template <class Figure> struct Row_figures {
    Figure played, valid, win_pt, win, lost, draw, score, lost_score;
};
using Own = int (Team::*)(const Disp_stage&) const;
using Against = int (Team::*)(const Team*, const Disp_stage&) const;

// Home, away, total. The total's points include the adjustments.
constexpr Row_figures<Own> own_rows[3] = {
    {&Team::get_home_played_count, &Team::get_home_valid_game_count, &Team::get_home_win_pt, &Team::get_home_win,
        &Team::get_home_lost, &Team::get_home_draw, &Team::get_home_score, &Team::get_home_lost_score},
    {&Team::get_away_played_count, &Team::get_away_valid_game_count, &Team::get_away_win_pt, &Team::get_away_win,
        &Team::get_away_lost, &Team::get_away_draw, &Team::get_away_score, &Team::get_away_lost_score},
    {&Team::get_played_count, &Team::get_valid_game_count, &Team::get_win_pt, &Team::get_win, &Team::get_lost,
        &Team::get_draw, &Team::get_score, &Team::get_lost_score},
};
constexpr Row_figures<Against> pair_rows[3] = {
    {&Team::get_target_home_played_count, &Team::get_target_home_valid_game_count, &Team::get_target_home_win_pt,
        &Team::get_target_home_win, &Team::get_target_home_lost, &Team::get_target_home_draw,
        &Team::get_target_home_score, &Team::get_target_home_lost_score},
    {&Team::get_target_away_played_count, &Team::get_target_away_valid_game_count, &Team::get_target_away_win_pt,
        &Team::get_target_away_win, &Team::get_target_away_lost, &Team::get_target_away_draw,
        &Team::get_target_away_score, &Team::get_target_away_lost_score},
    {&Team::get_target_played_count, &Team::get_target_valid_game_count, &Team::get_target_win_pt,
        &Team::get_target_win, &Team::get_target_lost, &Team::get_target_draw, &Team::get_target_score,
        &Team::get_target_lost_score},
};

// Fills the three rows through `ask`, which calls one statistic; the
// labels come from the settings as they are now.
template <class Figure, class Ask>
void fill_rows(Record_row (&rows)[3], const Row_figures<Figure> (&figures)[3], Ask ask)
{
    // Each row pairs one Row_figures entry with one Record_row by index: 0 is home, 1 is away and
    // 2 is the total.
    for (int i = 0; i < 3; ++i) {
        const Row_figures<Figure>& f = figures[i];
        Record_row& r = rows[i];
        r.played = ask(f.played);
        // Games still to play are the valid games less those already played: 34 valid and 30
        // played give 4.
        r.remaining = ask(f.valid) - r.played;
        r.win_pt = ask(f.win_pt);
        r.win = ask(f.win);
        r.lost = ask(f.lost);
        r.draw = ask(f.draw);
        r.score = ask(f.score);
        r.lost_score = ask(f.lost_score);
    }
    // The home and away labels are read from the settings on every fill, so a renamed home or away
    // word shows after the next recompute; the total's label is fixed.
    const Conf& conf = Data_mgr::get_instance().get_conf();
    rows[0].label = conf.get_home_name();
    rows[1].label = conf.get_away_name();
    rows[2].label = "合計";
}

// Works on a copy, since get_line is called on it repeatedly until has_line reports none.
std::vector<Bcl_str> lines_of(const Bcl_str& text)
{
    std::vector<Bcl_str> lines;
    Bcl_str rest(text);
    while (rest.has_line()) {
        lines.push_back(rest.get_line());
    }
    return lines;
}

}  // namespace

Record_summary Record_summary::of_team(const Team* team, const Disp_stage& stage)
{
    Record_summary s;
    s.title = team->get_name() + "(" + stage.get_label() + ")";
    s.note_lines = lines_of(team->get_note());
    // The lambda binds team and stage, so fill_rows can call every Own getter the same way.
    fill_rows(s.rows, own_rows, [&](Own f) { return (team->*f)(stage); });
    s.adjustments = team->get_inc_dec_win_pts(stage);

    Group* group = team->get_group();
    // Both rank objects are built over the team's whole group for the same stage; only the three
    // resulting numbers are kept.
    Ranking ranking(group, stage);
    Ranking_minmax reach(group, stage);
    s.has_rank = true;
    s.rank = ranking.get_rank(team);
    // best comes from get_max_rank and worst from get_min_rank; rank_line prints best first.
    s.best = reach.get_max_rank(team);
    s.worst = reach.get_min_rank(team);
    return s;
}

Record_summary Record_summary::of_pair(const Team* team, const Team* opponent, const Disp_stage& stage)
{
    Record_summary s;
    s.title = team->get_name() + "vs" + opponent->get_name() + "(" + stage.get_label() + ")";
    // Only the head-to-head figures are filled: there is no note, no adjustments and no ranks, and
    // has_rank stays false, which shortens the pane's content to five lines.
    fill_rows(s.rows, pair_rows, [&](Against f) { return (team->*f)(opponent, stage); });
    return s;
}

int Record_summary::label_width() const
{
    // The total's label is not measured; its fixed width of 4 is the floor. A home word of 6 units
    // and an away word of 4 give 6.
    return std::max({4, rows[0].label.length(), rows[1].label.length()});
}

Bcl_str Record_summary::adjustment_text(const Inc_dec_win_pt& adjustment, bool sign)
{
    Bcl_str s;
    // With sign, a gain of 3 prints "+3"; without it, "3". A loss prints "-3" either way.
    s.format(sign ? "%+d  " : "%d  ", adjustment.win_pt);
    return s + adjustment.reason;
}

Bcl_str Record_summary::rank_line() const
{
    Bcl_str s;
    // When the best and worst reachable ranks meet, the final rank is settled and printed once.
    // Best 2 and worst 2 give "2位"; best 2 and worst 5 give "2-5位".
    if (best == worst) {
        s.format("順位 %d位 最終順位 %d位", rank, worst);
    } else {
        s.format("順位 %d位 最終順位 %d-%d位", rank, best, worst);
    }
    return s;
}
