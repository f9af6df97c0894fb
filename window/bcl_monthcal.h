#pragma once
// The common controls' month calendar, read and set as Bcl_date values.
#include "foundation/bcl_date.h"
#include "window/bcl_ctrl.h"

class Bcl_monthcal : public Bcl_ctrl {
public:
    Bcl_monthcal();
    ~Bcl_monthcal() override;
    Bcl_date get_date() const;
    void set_date(const Bcl_date& date) const;
    // Each sets one limit of the range and keeps the other as it was.
    void set_min_date(const Bcl_date& date) const;
    void set_max_date(const Bcl_date& date) const;

private:
    void set_limit(const Bcl_date& date, int which) const;
};
