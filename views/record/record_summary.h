#pragma once
// What the summary of a record table says: the title, the team's note, the
// home, away and total rows of ten figures, the points adjustments and the
// rank line. It is taken from the document once per change of the data;
// the summary pane draws it at every scroll step, and the text file and the
// printed pages lay it out in their own ways, without asking the document
// (or ranking the group) again.
#include <vector>

#include "foundation/bcl_str.h"
#include "model/disp_stage.h"
#include "model/team.h"

// One row: games played, still to play, points, wins, losses, draws,
// goals for and against.
struct Record_row {
    Bcl_str label;
    int played = 0;
    int remaining = 0;
    int win_pt = 0;
    int win = 0;
    int lost = 0;
    int draw = 0;
    int score = 0;
    int lost_score = 0;

    // Figure k (0 to 9, in the order of the headings): "%4d", or the
    // five-character winning percentage for k = 6.
    Bcl_str figure(int k) const;
};

struct Record_summary {
    static constexpr int figure_count = 10;
    // The ten headings as one line, and each one alone.
    static const char heading_line[];
    static const char* const headings[figure_count];

    // A team over its games of the stage, with its note, adjustments and
    // ranks; a team against one opponent, with the head-to-head figures only.
    static Record_summary of_team(const Team* team, const Disp_stage& stage);
    static Record_summary of_pair(const Team* team, const Team* opponent, const Disp_stage& stage);

    // The label column's width in half-width characters: 4 ("合計") or the
    // longer of the home and away words.
    int label_width() const;
    // A: none without adjustments, else the adjustments and their heading.
    int adjustment_line_count() const { return adjustments.empty() ? 0 : static_cast<int>(adjustments.size()) + 1; }
    // An adjustment's line: its points ("%+d" with `sign`, else "%d"), two
    // blanks and the reason as it stands.
    static Bcl_str adjustment_text(const Inc_dec_win_pt& adjustment, bool sign);
    // "順位 3位 最終順位 2-5位", or "順位 1位 最終順位 1位" when settled.
    Bcl_str rank_line() const;

    // Team name (and "vs" and the opponent's) and the stage label.
    Bcl_str title;
    std::vector<Bcl_str> note_lines;
    // Home, away, total.
    Record_row rows[3];
    std::vector<Inc_dec_win_pt> adjustments;
    bool has_rank = false;
    int rank = 0;
    int best = 0;
    int worst = 0;
};
