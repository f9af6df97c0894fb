#pragma once
// One field group of the picker: an editable field with the literal text
// and weekday fields that follow it (the first group also holds what comes
// before the first editable field). It owns its analyzers.
#include <memory>
#include <vector>

#include "window/dtpicker/bcl_dtp_analyze.h"

class Bcl_dtp_analyze_list {
public:
    void add(std::unique_ptr<Bcl_dtp_analyze> analyzer) { analyzers_.push_back(std::move(analyzer)); }

    int get_width(bool active) const;
    // Where the editable field's selection starts and ends, from the group's start.
    int get_caret(const Bcl_dtp_edit& edit) const;
    int get_field_end() const;
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const;
    void spin(Bcl_dtp_edit& edit, int delta);
    void input_digit(Bcl_dtp_edit& edit, char digit);
    void commit(Bcl_dtp_edit& edit, int value);

private:
    std::vector<std::unique_ptr<Bcl_dtp_analyze>> analyzers_;
};
