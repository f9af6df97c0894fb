#pragma once
// What the six option dialogs asked before a table opens have in common:
// drop-down lists filled from the document, a layout that lets the dialog
// grow only in width, help and Cancel. Each dialog adds its own lists and
// what OK keeps.
#include <initializer_list>
#include <vector>

#include "model/disp_stage.h"
#include "window/bcl_ctrl.h"
#include "window/bcl_resizable_dlg.h"

class Group;

// "総合" and then, for every divisor len of the group's leg count n from
// n / 2 down to 1, the n / len stages of len legs. A block of all n legs is
// the whole season and is never offered; null (all groups) gives "総合" alone.
std::vector<Disp_stage> get_stage_choices(const Group* group);

class Dlg_option : public Bcl_resizable_dlg {
public:
    ~Dlg_option() override;

protected:
    Dlg_option(Bcl_wnd* owner, const char* template_name, int help_context);

    // The document's groups that have games, in document order, null (for
    // "全グループ") first when asked.
    static void fill_groups(Bcl_combbox& box, std::vector<Group*>& groups, bool with_all);
    static void fill_stages(Bcl_combbox& box, std::vector<Disp_stage>& stages, const Group* group);
    // Entries with fixed texts; the first is selected.
    static void fill_texts(Bcl_combbox& box, std::initializer_list<const char*> texts);
    // The selected index, or 0 when nothing is selected (a list always has
    // an entry when its dialog runs).
    static int get_index(const Bcl_combbox& box);
    // Is this WM_COMMAND the list's change of selection?
    static bool is_sel_change(WPARAM wParam) { return HIWORD(wParam) == CBN_SELCHANGE; }

    // The lists from top to bottom stretch with the width; OK and Cancel stay
    // a centred pair. Records the template's size as the minimum, opens the
    // dialog wider where a list's widest entry would not show whole when
    // closed, and centres.
    void finish_init(std::initializer_list<Bcl_combbox*> boxes);

private:
    void on_cancel(WPARAM wParam, LPARAM lParam);
};
