/*
 * Combines one group's analyzers. Widths and text are summed in order. The caret and the field end
 * are measured from the group's start up to its first editable analyzer. Spins, digits and commits
 * go to each editable analyzer.
 */
#include "window/dtpicker/bcl_dtp_analyze_list.h"

int Bcl_dtp_analyze_list::get_width(bool active) const
{
    int width = 0;
    for (const auto& a : analyzers_) {
        width += a->get_width(active);
    }
    return width;
}

int Bcl_dtp_analyze_list::get_caret(const Bcl_dtp_edit& edit) const
{
    int offset = 0;
    for (const auto& a : analyzers_) {
        if (a->is_editable()) {
            // The caret is the first editable analyzer's own caret plus the active widths of
            // everything before it. A group with no editable analyzer gives its whole active
            // width.
            return offset + a->get_caret(edit);
        }
        offset += a->get_width(true);
    }
    return offset;
}

int Bcl_dtp_analyze_list::get_field_end() const
{
    int offset = 0;
    for (const auto& a : analyzers_) {
        // The end includes the editable analyzer's own width: a literal of width 1 followed by a
        // field of width 4 ends at 5.
        offset += a->get_width(true);
        if (a->is_editable()) {
            break;
        }
    }
    return offset;
}

Bcl_str Bcl_dtp_analyze_list::get_text(const Bcl_dtp_edit& edit, bool active) const
{
    Bcl_str text;
    for (const auto& a : analyzers_) {
        text += a->get_text(edit, active);
    }
    return text;
}

void Bcl_dtp_analyze_list::spin(Bcl_dtp_edit& edit, int delta)
{
    for (const auto& a : analyzers_) {
        if (a->is_editable()) {
            a->spin(edit, delta);
        }
    }
}

void Bcl_dtp_analyze_list::input_digit(Bcl_dtp_edit& edit, char digit)
{
    for (const auto& a : analyzers_) {
        if (a->is_editable()) {
            a->input_digit(edit, digit);
        }
    }
}

void Bcl_dtp_analyze_list::commit(Bcl_dtp_edit& edit, int value)
{
    for (const auto& a : analyzers_) {
        if (a->is_editable()) {
            a->commit(edit, value);
        }
    }
}
