// Asking where the PDF printer writes its file: the layer's own Save
// dialog, owned by the window the user is working in.
#include <cstring>

#include "platform/internal/print.h"
#include "platform/w32.h"

namespace w32i {

bool ask_print_file(std::string& path_cp932)
{
    char file[MAX_PATH] = "";
    static const char filter[] = "PDF ファイル\0*.pdf\0全てのファイル\0*.*\0";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = GetActiveWindow();
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = "PDF に出力";
    ofn.lpstrDefExt = "pdf";
    ofn.Flags = OFN_EXPLORER | OFN_LONGNAMES | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    if (!GetSaveFileNameA(&ofn) || file[0] == '\0') {
        return false;
    }
    path_cp932 = file;
    return true;
}

}  // namespace w32i
