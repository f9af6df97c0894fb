#pragma once

#include <vector>

#include "model/const_sort_visitor.h"
#include "model/date.h"
#include "model/disp_stage.h"
#include "model/round.h"

class Team;

// One team of the tie group that the next visit compares.
struct Ranking_visitor_rec {
    const Team* team;
    // 1 plus the number of compared teams that the last visit found strictly better.
    int rank;
};

// Compares the teams of one tie group under one rule over actual results,
// counting only the games up to the date and/or round limits when they are on.
// The head-to-head rules count each team's games against the other teams of
// the head-to-head list.
class Ranking_visitor final : public Const_sort_visitor {
public:
    Ranking_visitor();

    void reset_limits();
    void set_stage(const Disp_stage& selection);
    void set_date(const Date& limit);
    void set_round(const Round& limit);

    // Room for a group of this many teams, so that no visit allocates.
    void reserve(int team_count);

    void add_team(const Team* team);
    void clear_teams();
    void add_target(const Team* team);
    void clear_targets();

    int get_team_count() const { return static_cast<int>(records_.size()); }
    // Both throw Invalid_err_exception with an empty text for an index outside the records.
    const Team* get_team(int i) const;
    int get_rank(int i) const;
    // True when the last visit told at least one pair apart.
    bool is_changed() const { return changed_; }

    void visit(const Sort_win_pt& rule) override;
    void visit(const Sort_win& rule) override;
    void visit(const Sort_win_percent& rule) override;
    void visit(const Sort_diff_score& rule) override;
    void visit(const Sort_score& rule) override;
    void visit(const Sort_lost_score& rule) override;
    void visit(const Sort_target_win_pt& rule) override;
    void visit(const Sort_target_win& rule) override;
    void visit(const Sort_target_win_percent& rule) override;
    void visit(const Sort_target_diff_score& rule) override;
    void visit(const Sort_target_double_diff_score& rule) override;
    void visit(const Sort_target_score& rule) override;
    void visit(const Sort_target_lost_score& rule) override;
    void visit(const Sort_target_away_score& rule) override;

private:
    // Ranks the records by `figure` (larger is better): each record's rank
    // becomes 1 plus the number of records with a strictly larger figure.
    template <class Figure> void rank_by(const Figure& figure);

    std::vector<Ranking_visitor_rec> records_;
    std::vector<const Team*> targets_;
    Disp_stage stage_;
    bool changed_;
    bool date_on_;
    bool round_on_;
    Date date_;
    Round round_;
    // The figures of the records of the current visit.
    std::vector<double> figures_;
};
