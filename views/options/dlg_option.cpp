#include "views/options/dlg_option.h"

#include <algorithm>
#include <memory>
#include <string>

#include "dialogs/dialog_layout.h"
#include "model/data_mgr.h"

std::vector<Disp_stage> get_stage_choices(const Group* group)
{
    std::vector<Disp_stage> stages{Disp_stage()};
    if (!group) {
        return stages;
    }
    int n = group->get_stage_count();
    if (n <= 1) {
        return stages;
    }
    for (int len = n / 2; len >= 1; --len) {
        if (n % len != 0) {
            continue;
        }
        for (int i = 0; i < n / len; ++i) {
            stages.emplace_back(len, i);
        }
    }
    return stages;
}

Dlg_option::Dlg_option(Bcl_wnd* owner, const char* template_name, int help_context)
    : Bcl_resizable_dlg(owner, template_name, help_context, Min_track_size::fixed_height)
{
    add_command(IDCANCEL, &Dlg_option::on_cancel);
}

Dlg_option::~Dlg_option() = default;

void Dlg_option::fill_groups(Bcl_combbox& box, std::vector<Group*>& groups, bool with_all)
{
    box.reset_content();
    groups.clear();
    const Data_mgr& doc = Data_mgr::get_instance();
    std::vector<Group*> with_games;
    for (int i = 0; i < doc.get_group_count(); ++i) {
        if (doc.get_group(i)->get_game_count() > 0) {
            with_games.push_back(doc.get_group(i));
        }
    }
    if (with_all && with_games.size() > 1) {
        groups.push_back(nullptr);
        box.add_string("全グループ");
    }
    for (Group* group : with_games) {
        groups.push_back(group);
        box.add_string(group->get_name());
    }
    box.set_cur_sel(0);
}

void Dlg_option::fill_stages(Bcl_combbox& box, std::vector<Disp_stage>& stages, const Group* group)
{
    box.reset_content();
    stages = get_stage_choices(group);
    for (const Disp_stage& stage : stages) {
        box.add_string(stage.get_label());
    }
    box.set_cur_sel(0);
}

void Dlg_option::fill_texts(Bcl_combbox& box, std::initializer_list<const char*> texts)
{
    box.reset_content();
    for (const char* text : texts) {
        box.add_string(text);
    }
    box.set_cur_sel(0);
}

int Dlg_option::get_index(const Bcl_combbox& box)
{
    int index = box.get_cur_sel();
    return index < 0 ? 0 : index;
}

namespace {

// How much wider the closed list must be to show its widest entry whole: the
// entry in the list's font, the drop button, the edges around the text and a
// little room before the button.
int shortfall(const Bcl_combbox& box)
{
    HWND hwnd = box.get_hwnd();
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(box.send_message(WM_GETFONT, 0, 0)));
    int widest = 0;
    int count = static_cast<int>(box.send_message(CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::string text(static_cast<std::size_t>(std::max<LRESULT>(0, box.send_message(CB_GETLBTEXTLEN, i, 0))), '\0');
        box.send_message(CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        SIZE size{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    // The list's borders and the text's inset, and a gap that keeps the text
    // off the drop button.
    const int edges = 14;
    const int gap = 8;
    return widest + GetSystemMetrics(SM_CXVSCROLL) + edges + gap - box.get_window_width();
}

}  // namespace

void Dlg_option::finish_init(std::initializer_list<Bcl_combbox*> boxes)
{
    int wider = 0;
    for (Bcl_combbox* box : boxes) {
        layout_.add(std::make_unique<Bcl_layout_ctrl>(*box), true, false);
        wider = std::max(wider, shortfall(*box));
    }
    layout_.add(make_button_row(*this), true, false);
    place_layout();
    // A long group or team name shows whole in its closed list: the dialog
    // opens wider, as if the user had widened it (never beyond the screen).
    wider = std::min(wider, GetSystemMetrics(SM_CXSCREEN) - get_window_width());
    if (wider > 0) {
        SetWindowPos(get_hwnd(), nullptr, 0, 0, get_window_width() + wider, get_window_height(),
            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    center();
}

void Dlg_option::on_cancel(WPARAM, LPARAM)
{
    end(0);
}
