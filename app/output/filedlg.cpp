/*
 * Wraps the system's Open or Save dialog. run fills OPENFILENAMEA from this object's settings and
 * passes the object in lCustData. hook_proc binds the child window to the object on WM_INITDIALOG
 * and forwards every other message through proc_msg to the registered handlers. When the user
 * confirms the file, CDN_FILEOK reads the range back into choices_. After the call returns, run
 * unbinds the child window, drops its layout and stores the chosen file.
 */
#include "app/output/filedlg.h"

#include <cstdio>
#include <memory>

#include "resources/resource.h"
#include "window/bcl_mover.h"

Filedlg::Filedlg(Bcl_wnd* owner, const Output_scope& scope)
    : owner_(owner),
      flags_(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES),
      range_(scope)
{
    if (scope.get_kind() != Output_scope::none) {
        // Only with a range are the hook and the child template turned on. Without these flags the
        // system ignores lpfnHook and lpTemplateName, and init never runs.
        flags_ |= OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_ENABLESIZING;
        range_.fill_defaults(choices_);
    } else {
        choices_.include_undecided = true;
    }
    add_message(WM_NOTIFY, &Filedlg::on_notify);
    add_message(WM_SIZE, &Filedlg::on_size);
    add_command(IDC_OUTPUT_START_ROUND, &Filedlg::on_start_round_focus);
    add_command(IDC_OUTPUT_END_ROUND, &Filedlg::on_end_round_focus);
}

Filedlg::~Filedlg() = default;

bool Filedlg::run()
{
    InitCommonControls();
    std::vector<char> filter = filters_.text();
    char file[MAX_PATH] = "";
    // Copies the initial name, truncated to MAX_PATH - 1 characters and always terminated; the
    // same buffer receives the chosen path.
    std::snprintf(file, sizeof file, "%s", initial_name_.c_str());
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner_ ? owner_->get_hwnd() : nullptr;
    ofn.hInstance = owner_ ? owner_->get_hinstance() : nullptr;
    ofn.lpstrFilter = filter.data();
    // The filter index is 1-based. It is read back below, so a later run preselects the filter
    // last used.
    ofn.nFilterIndex = static_cast<DWORD>(filter_index_);
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = initial_name_.c_str();
    ofn.lpstrTitle = title_.c_str();
    ofn.Flags = flags_;
    ofn.lpstrDefExt = default_extension_.c_str();
    ofn.lCustData = reinterpret_cast<LPARAM>(this);
    ofn.lpfnHook = &Filedlg::hook_proc;
    ofn.lpTemplateName = MAKEINTRESOURCEA(IDD_OUTPUT_RANGE);
    // output_command sets mode 0, so it gets the Save dialog.
    BOOL ok = mode_ == 1 ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn);
    // The child window is gone with the dialog.
    window_map.erase(hwnd_);
    hwnd_ = nullptr;
    layout_.reset();
    if (!ok) {
        return false;
    }
    // files_ grows with each successful run, and get_file(0) keeps returning the first file
    // chosen.
    files_.emplace_back(file);
    filter_index_ = static_cast<int>(ofn.nFilterIndex);
    read_only_chosen_ = (ofn.Flags & OFN_READONLY) != 0;
    return true;
}

UINT_PTR CALLBACK Filedlg::hook_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // For a hook, lParam on WM_INITDIALOG points to the OPENFILENAMEA, whose lCustData carries
        // this object from run.
        auto* self = reinterpret_cast<Filedlg*>(reinterpret_cast<const OPENFILENAMEA*>(lParam)->lCustData);
        window_map[hwnd] = self;
        self->set_hwnd(hwnd);
        self->init();
        return TRUE;
    }
    // Nothing here keeps the dialog from taking the file.
    proc_msg(hwnd, message, wParam, lParam);
    // Returning 0 lets the system's own handling of the message go on.
    return 0;
}

void Filedlg::init()
{
    range_.attach(this,
        {IDC_OUTPUT_START_LABEL, IDC_OUTPUT_START_ROUND, IDC_OUTPUT_START_DATE, IDC_OUTPUT_END_LABEL,
            IDC_OUTPUT_END_ROUND, IDC_OUTPUT_END_DATE, IDC_OUTPUT_UNDECIDED});
    range_.show(choices_);
    auto fields = std::make_unique<Bcl_layout_horz>();
    fields->add(std::make_unique<Bcl_layout_ctrl>(range_.get_start_label()), false, false);
    auto start = std::make_unique<Bcl_layout_frame>();
    start->add(std::make_unique<Bcl_layout_ctrl>(range_.get_start_box()), true, false);
    start->add(std::make_unique<Bcl_layout_ctrl>(range_.get_start_picker()), true, false);
    fields->add(std::move(start), true, false);
    fields->add(std::make_unique<Bcl_layout_ctrl>(range_.get_end_label()), false, false);
    auto end = std::make_unique<Bcl_layout_frame>();
    end->add(std::make_unique<Bcl_layout_ctrl>(range_.get_end_box()), true, false);
    end->add(std::make_unique<Bcl_layout_ctrl>(range_.get_end_picker()), true, false);
    fields->add(std::move(end), true, false);
    fields->add(std::make_unique<Bcl_layout_ctrl>(range_.get_undecided()), false, false);
    auto group = std::make_unique<Bcl_layout_frame>();
    group->add(std::make_unique<Bcl_layout_ctrl>(*this, IDC_OUTPUT_RANGE_FRAME), true, false);
    group->add(std::move(fields), true, false);
    layout_ = std::make_unique<Bcl_layout_vert>();
    layout_->set_last_stretch();
    layout_->add(std::move(group), true, false);
    // Places the range group at the child window's initial client size; on_size moves it
    // afterwards.
    layout_->place(0, 0, get_client_width(), get_client_height());
}

void Filedlg::on_size(WPARAM, LPARAM)
{
    if (!layout_) {
        return;
    }
    RECT client{};
    // The layout follows the client area of the parent, the system dialog, which the user can
    // resize.
    GetClientRect(GetParent(hwnd_), &client);
    Bcl_mover mover;
    layout_->move(mover, 0, 0, client.right, client.bottom);
}

void Filedlg::on_notify(WPARAM, LPARAM lParam)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->code == DTN_DATETIMECHANGE) {
        range_.on_date_changed(static_cast<int>(hdr->idFrom));
    } else if (hdr->code == CDN_FILEOK && range_.get_range().has_decided()) {
        range_.read_back(choices_);
    }
}

void Filedlg::on_start_round_focus(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == CBN_SETFOCUS) {
        range_.refill_start_box();
    }
}

void Filedlg::on_end_round_focus(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == CBN_SETFOCUS) {
        range_.refill_end_box();
    }
}
