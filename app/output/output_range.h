#pragma once
// The rounds or dates that the print and file-output dialogs offer for a
// table's scope, and the choice they start from. Dates are the ones the
// tables show (Japan time or the venue's, by the display mode), so that the
// range offered by default holds every game the table lists.
#include <vector>

#include "app/output/output_scope.h"
#include "model/date.h"
#include "model/print_info.h"
#include "model/round.h"

class Game;

class Output_range {
public:
    explicit Output_range(const Output_scope& scope);

    // In ascending order, the undecided value (if any game has it) last.
    const std::vector<Round>& get_rounds() const { return rounds_; }
    const std::vector<Date>& get_dates() const { return dates_; }
    // Some game of the scope has a round (by round) or a date (by date).
    bool has_decided() const { return has_decided_; }
    bool has_undecided() const { return has_undecided_; }

    // The whole range: first and last value, undecided games included when
    // there are any.
    void fill_defaults(Print_info& choices) const;
    // The round numbers a start box offers up to the end round, and an end
    // box from the start round (both inclusive).
    std::vector<int> rounds_up_to(int last) const;
    std::vector<int> rounds_from(int first) const;

    // The games of the scope: the legs of the stage in order, or every game
    // of the document for all groups.
    static std::vector<const Game*> collect_games(const Output_scope& scope);
    // A game's date as the tables show it in the current display mode.
    static Date shown_date(const Game& g);

private:
    std::vector<Round> rounds_;
    std::vector<Date> dates_;
    bool has_decided_ = false;
    bool has_undecided_ = false;
    int kind_;
};
