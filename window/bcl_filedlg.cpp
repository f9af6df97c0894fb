/*
 * Builds the double-NUL filter text and runs the system open or save chooser, keeping each
 * confirmed path and the filter index the user last chose.
 */
#include "window/bcl_filedlg.h"

Bcl_filedlg::Bcl_filedlg(Bcl_wnd* owner) : owner_(owner) {}

std::vector<char> Bcl_file_filters::text() const
{
    std::vector<char> text;
    for (const auto& [description, pattern] : filters_) {
        // The + 1 copies each string's NUL; with the final push_back, add("Text", "*.txt") gives
        // "Text\0*.txt\0\0".
        text.insert(text.end(), description.c_str(), description.c_str() + description.length() + 1);
        text.insert(text.end(), pattern.c_str(), pattern.c_str() + pattern.length() + 1);
    }
    text.push_back('\0');
    return text;
}

bool Bcl_filedlg::run()
{
    InitCommonControls();
    std::vector<char> filter = filters_.text();
    char file[MAX_PATH] = "";
    static const char empty[] = "";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner_ ? owner_->get_hwnd() : nullptr;
    ofn.lpstrFilter = filter.data();
    ofn.nFilterIndex = static_cast<DWORD>(filter_index_);
    ofn.lpstrFile = file;
    // The chooser writes the chosen path into file, up to MAX_PATH bytes including the NUL.
    ofn.nMaxFile = sizeof file;
    ofn.Flags = flags_;
    ofn.lpstrTitle = empty;
    ofn.lpstrInitialDir = empty;
    ofn.lpstrDefExt = empty;
    BOOL ok = mode_ == 1 ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn);
    if (!ok) {
        return false;
    }
    files_.emplace_back(file);
    filter_index_ = static_cast<int>(ofn.nFilterIndex);
    return true;
}
