/*
 * Shows the given name and note in edit boxes and the colour on an owner-drawn button, and keeps
 * OK disabled while the name box is empty. A new colour is picked through the colour dialog. Name
 * and note are copied back from the boxes only on OK. The colour is kept as soon as the colour
 * dialog returns, so after Cancel get_color may differ from the value passed in.
 */
#include "dialogs/dlg_team.h"

#include <memory>

#include "dialogs/dialog_layout.h"
#include "resources/resource.h"
#include "window/bcl_colordlg.h"

Dlg_team::Dlg_team(Bcl_wnd* parent, const Bcl_str& name, int color, const Bcl_str& note)
    : Bcl_resizable_dlg(parent, "IDD_TEAM", help_context), name_(name), note_(note), color_(color)
{
    add_message(WM_DRAWITEM, &Dlg_team::on_draw_item);
    add_command(IDOK, &Dlg_team::on_ok);
    add_command(IDCANCEL, &Dlg_team::on_cancel);
    add_command(IDC_TEAM_NAME, &Dlg_team::on_name);
    add_command(IDC_TEAM_COLOR, &Dlg_team::on_color);
}

Dlg_team::~Dlg_team() = default;

void Dlg_team::on_init_dialog(WPARAM, LPARAM)
{
    name_edit_.attach(this, IDC_TEAM_NAME);
    note_edit_.attach(this, IDC_TEAM_NOTE);
    ok_button_.attach(this, IDOK);
    name_edit_.set_text(name_);
    // Checked here as well as on each change, so a dialog opened with an empty name starts with OK
    // disabled.
    ok_button_.enable(name_.length() > 0);
    note_edit_.set_text(note_);

    layout_.add(std::make_unique<Bcl_layout_ctrl>(name_edit_), true, false);
    layout_.add(std::make_unique<Bcl_layout_ctrl>(note_edit_), true, true);
    layout_.add(make_button_row(*this), true, false);
    place_layout();
    center();
}

void Dlg_team::on_name(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == EN_CHANGE) {
        ok_button_.enable(name_edit_.get_text().length() > 0);
    }
}

void Dlg_team::on_color(WPARAM, LPARAM)
{
    Bcl_colordlg chooser(this);
    chooser.set_color(static_cast<COLORREF>(color_));
    if (!chooser.run()) {
        return;
    }
    color_ = static_cast<int>(chooser.get_color());
    // The button draws itself from color_ in on_draw_item, so it has to be repainted to show the
    // new colour.
    invalidate(true);
}

// The colour button shows the colour, raised, or sunken while pressed.
void Dlg_team::on_draw_item(WPARAM wParam, LPARAM lParam)
{
    // WM_DRAWITEM carries the control's id in wParam; other owner-drawn items are left to default
    // handling.
    if (wParam != IDC_TEAM_COLOR) {
        set_unhandled();
        return;
    }
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    RECT r = item->rcItem;
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(color_));
    FillRect(item->hDC, &r, brush);
    DeleteObject(brush);
    DrawEdge(item->hDC, &r, (item->itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if (item->itemState & ODS_FOCUS) {
        DrawFocusRect(item->hDC, &item->rcItem);
    }
}

void Dlg_team::on_ok(WPARAM, LPARAM)
{
    name_ = name_edit_.get_text();
    note_ = note_edit_.get_text();
    end(IDOK);
}

void Dlg_team::on_cancel(WPARAM, LPARAM)
{
    end(0);
}
