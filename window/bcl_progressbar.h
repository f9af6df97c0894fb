#pragma once
// The common controls' progress bar.
#include "window/bcl_ctrl.h"

class Bcl_progressbar : public Bcl_ctrl {
public:
    Bcl_progressbar();
    ~Bcl_progressbar() override;
    // Both limits are 16-bit.
    void set_range(int low, int high) const;
    void set_pos(int pos) const;
};
