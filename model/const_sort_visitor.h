#pragma once

class Sort_win_pt;
class Sort_win;
class Sort_win_percent;
class Sort_diff_score;
class Sort_score;
class Sort_lost_score;
class Sort_target_win_pt;
class Sort_target_win;
class Sort_target_win_percent;
class Sort_target_diff_score;
class Sort_target_double_diff_score;
class Sort_target_score;
class Sort_target_lost_score;
class Sort_target_away_score;

// The visitor over the fourteen tie-break rules, one operation per rule in
// rule-number order. A ranking hands its visitor to each rule's accept and so
// learns the rule's class without testing a type or a number. Visitors are
// local objects of one computation and are never deleted through this
// interface.
class Const_sort_visitor {
public:
    virtual void visit(const Sort_win_pt& rule) = 0;
    virtual void visit(const Sort_win& rule) = 0;
    virtual void visit(const Sort_win_percent& rule) = 0;
    virtual void visit(const Sort_diff_score& rule) = 0;
    virtual void visit(const Sort_score& rule) = 0;
    virtual void visit(const Sort_lost_score& rule) = 0;
    virtual void visit(const Sort_target_win_pt& rule) = 0;
    virtual void visit(const Sort_target_win& rule) = 0;
    virtual void visit(const Sort_target_win_percent& rule) = 0;
    virtual void visit(const Sort_target_diff_score& rule) = 0;
    virtual void visit(const Sort_target_double_diff_score& rule) = 0;
    virtual void visit(const Sort_target_score& rule) = 0;
    virtual void visit(const Sort_target_lost_score& rule) = 0;
    virtual void visit(const Sort_target_away_score& rule) = 0;

protected:
    ~Const_sort_visitor() = default;
};
