/*
 * Labels the whole season, or one cycle's one-based stage.
 */
#include "model/disp_stage.h"

Bcl_str Disp_stage::get_label() const
{
    if (all_) {
        return Bcl_str("総合");
    }
    Bcl_str label;
    label.format("%d対戦毎%dステージ", cycle_, stage_ + 1);
    return label;
}
