#pragma once
// The results of one day at a time: the day is chosen in a date picker or
// stepped with "前日" and "翌日" to the next day that has games; the picker's
// check box, cleared, lists the games without a date ("日未定"). Days are
// those of the display mode (Japan time or the venue's). The rest is the
// list of games the result entry by round shares (Dlg_result_list).
#include <map>
#include <vector>

#include "dialogs/dlg_result_list.h"
#include "foundation/bcl_date.h"
#include "model/date.h"
#include "window/dtpicker/bcl_dtpicker.h"

using Dlg_result_date_info = Dlg_result_info;

class Dlg_result_date : public Dlg_result_list {
public:
    explicit Dlg_result_date(Bcl_wnd* parent);
    ~Dlg_result_date() override;

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

private:
    void on_prev_day(WPARAM wParam, LPARAM lParam);
    void on_next_day(WPARAM wParam, LPARAM lParam);
    void on_other_notify(WPARAM wParam, LPARAM lParam) override;

    void build_date_map();
    void load_date();
    void commit() override;
    // The day as "2005/06/12", or "日未定" for the games without a date.
    Bcl_str current_label() const override;
    // The picker's day or check box changed (or its calendar closed):
    // taken after the question, or the picker put back.
    void take_picker(bool from_calendar);
    // Shows the day stepped to.
    void show_day();

    Bcl_button prev_;
    Bcl_dtpicker picker_;
    Bcl_button next_;
    std::map<Date, std::vector<Game*>> games_by_date_;
    Date current_date_;
    Bcl_date shown_day_;
    Bcl_date first_day_;
    Bcl_date last_day_;
    bool has_dated_games_ = false;
    bool dropdown_open_ = false;
    bool close_dropdown_ = false;
};
