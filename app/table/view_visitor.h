#pragma once
// A visit over the ten kinds of table window. The position of a kind's
// visit is the kind's number: 0 schedule, 1 standings, 2 versus grid, 3
// win/loss marks, 4 team record, 5 head-to-head record, 6 transition chart,
// 7 probability, 8 clinch numbers, 9 elimination numbers.
class View_schedule;
class View_rank;
class View_versus;
class View_star;
class View_team;
class View_vs_team;
class View_transition;
class View_probability;
class View_clinch_number;
class View_elimination_number;

class View_visitor {
public:
    enum Kind {
        kind_schedule = 0,
        kind_rank = 1,
        kind_versus = 2,
        kind_star = 3,
        kind_team = 4,
        kind_vs_team = 5,
        kind_transition = 6,
        kind_probability = 7,
        kind_clinch_number = 8,
        kind_elimination_number = 9,
        kind_count = 10
    };

    virtual void visit(View_schedule& view) = 0;
    virtual void visit(View_rank& view) = 0;
    virtual void visit(View_versus& view) = 0;
    virtual void visit(View_star& view) = 0;
    virtual void visit(View_team& view) = 0;
    virtual void visit(View_vs_team& view) = 0;
    virtual void visit(View_transition& view) = 0;
    virtual void visit(View_probability& view) = 0;
    virtual void visit(View_clinch_number& view) = 0;
    virtual void visit(View_elimination_number& view) = 0;

protected:
    ~View_visitor() = default;
};
