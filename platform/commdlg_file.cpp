// GetOpenFileNameA and GetSaveFileNameA: the file chooser. A folder at the
// top (the folders above it in a list, a way up and home), the folder's
// entries (folders first, then the files the chosen filter lets through)
// with size, kind and date, the name field, the filters, OK and Cancel.
// A hook and a child template sit in a child dialog covering the client
// area, its controls moved around the standard ones as its placeholder
// (stc32) says.
//
// Names on disk are UTF-8; the chooser shows and hands over CP932. A name
// CP932 cannot hold is listed with "・" where it cannot and refused when
// chosen, so no path the program gets is ever a mangled one. The chooser
// never changes the process's current directory.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "foundation/cp932.h"
#include "platform/internal/commdlg.h"
#include "platform/internal/dialog.h"
#include "platform/internal/resources.h"
#include "platform/internal/user.h"
#include "platform/w32_combo.h"
#include "platform/w32_commctrl.h"
#include "platform/w32_edit.h"
#include "platform/w32_listview.h"

namespace w32i {

namespace {

// The standard controls' area at its first size, and the spacing.
constexpr int standard_w = 580, standard_h = 380;
// Pixel sizes used by lay_out. The standard controls' area never shrinks below standard_w by
// standard_h.
constexpr int gap = 8, row_h = 24, label_w = 124, button_w = 96;
// Room before a name for its icon, and the icon's size.
const char icon_room[] = "    ";
// Used to centre the drawn icon vertically in its row.
constexpr int icon_size = 16;

// Column indices are also the list view's subitem indices. fill_list reads cell col-1 for columns
// 1..3.
enum Column {
    col_name,
    col_size,
    col_kind,
    col_date
};

struct Entry {
    std::string name;  // CP932; "・" where the name on disk holds what CP932 cannot
    bool folder = false;
    // False when the name on disk has a character CP932 cannot hold. Such an entry can be listed
    // but never chosen.
    bool usable = true;
    // Taken from stat, which follows links; it is shown only for files.
    long long size = 0;
    std::time_t modified = 0;
};

// One per running chooser. It lives on run's stack for the whole modal loop, is registered in
// choosers() by init and is dropped at WM_NCDESTROY.
struct Chooser {
    OPENFILENAMEA* ofn = nullptr;
    bool save = false;
    // The index in this vector is the index of the same filter in cmb1.
    std::vector<std::pair<std::string, std::string>> filters;  // description, patterns
    std::string folder;  // CP932, absolute, "/" between folders
    // Set in confirm, and cleared when another filter is picked. While it is set it replaces the
    // filter's patterns in current_patterns.
    std::string typed_pattern;  // a wildcard typed into the name field; empty: the filter's
    // Row i of the list holds entries[i] and has lParam i. entry_at relies on the list never being
    // re-sorted after fill_list.
    std::vector<Entry> entries;  // in list order
    HWND child = nullptr;  // the hook's and template's dialog
    // The child's strips right of and below the standard controls.
    int right_strip = 0;
    // Both strips stay 0 without a child dialog, so the standard controls then fill the client
    // area.
    int bottom_strip = 0;
    // Where the standard controls start in client coordinates: the placeholder's top left, or 0,0.
    POINT standard_origin{0, 0};
    // The window size init computed. WM_GETMINMAXINFO keeps the user from shrinking below it.
    int min_w = 0;
    int min_h = 0;
    // Set in init just before the window gets its real size. Until then WM_SIZE and
    // WM_GETMINMAXINFO are ignored, because the strips and minimum are not known yet.
    bool ready = false;
    // Set by on_init_dialog so that run, after creating the dialog, can tell that init failed.
    bool failed = false;
};

// Maps a chooser's dialog to its state. chooser_proc and the exported queries use it to find that
// state.
std::map<HWND, Chooser*>& choosers()
{
    static std::map<HWND, Chooser*> m;
    return m;
}

// Null for messages that arrive before init registers the dialog, or after WM_NCDESTROY.
Chooser* chooser_of(HWND d)
{
    auto it = choosers().find(d);
    return it == choosers().end() ? nullptr : it->second;
}

// Set only when a chooser ends with OK. first_folder uses it when the record gives no usable
// folder.
std::string last_folder;  // where the last confirmed file was, for the next chooser

// Paths and names.

bool is_lead(unsigned char c)
{
    return cp932_is_lead(c);
}

// ASCII letters folded, double-byte characters kept whole.
std::string fold(const std::string& s)
{
    // A CP932 trail byte can fall in 'A'..'Z'. Skipping it keeps a double-byte character from
    // being altered.
    std::string out = s;
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (is_lead(c)) {
            ++i;
            continue;
        }
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// One CP932 character at i: its bytes.
std::size_t char_len(const std::string& s, std::size_t i)
{
    // A lead byte at the very end counts as one byte, so no read goes past the string.
    return is_lead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// Recursive match of name from n against pat from p. '?' matches one whole character, and '*'
// tries every character boundary. For "ab.txt" against "*.txt", '*' fails at k=0 and k=1 and
// succeeds at k=2.
bool glob(const std::string& name, std::size_t n, const std::string& pat, std::size_t p)
{
    while (p < pat.size()) {
        if (pat[p] == '*') {
            for (std::size_t k = n;; k += char_len(name, k)) {
                if (glob(name, k, pat, p + 1)) {
                    return true;
                }
                // Checked after the attempt at k, so '*' can also match an empty tail.
                if (k >= name.size()) {
                    return false;
                }
            }
        }
        if (n >= name.size()) {
            return false;
        }
        std::size_t nl = char_len(name, n), pl = char_len(pat, p);
        if (!(pat[p] == '?' || name.compare(n, nl, pat, p, pl) == 0)) {
            return false;
        }
        n += nl;
        p += pl;
    }
    // The whole name has to be used up; a pattern that ends first is no match.
    return n == name.size();
}

// Patterns separated by ";"; letters match either case; "*.*" is every file.
bool matches(const std::string& name, const std::string& patterns)
{
    // The name is folded once; each pattern is folded as it is tried.
    std::string folded = fold(name);
    std::size_t start = 0;
    for (;;) {
        std::size_t end = patterns.find(';', start);
        std::string p = patterns.substr(start, end == std::string::npos ? std::string::npos : end - start);
        while (!p.empty() && p.front() == ' ') {
            p.erase(0, 1);
        }
        while (!p.empty() && p.back() == ' ') {
            p.pop_back();
        }
        // "*.*" is taken as every file, so "README", which has no dot, still matches it. An empty
        // piece, as between ";;", matches nothing.
        if (p == "*.*" || p == "*" || (!p.empty() && glob(folded, 0, fold(p), 0))) {
            return true;
        }
        if (end == std::string::npos) {
            return false;
        }
        start = end + 1;
    }
}

std::string join(const std::string& folder, const std::string& name)
{
    // Keeps the root from becoming "//name".
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// An absolute path with "." and ".." worked out and no empty parts.
std::string normalise(const std::string& path)
{
    // "/a/./b/../c" becomes "/a/c". A ".." at the root is dropped. A relative path comes back as
    // if it were absolute.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        // After the last part start becomes size+1, which ends the loop. A trailing "/" therefore
        // yields one more empty part, which is skipped.
        start = end + 1;
    }
    std::string out;
    for (const std::string& p : parts) {
        out += "/" + p;
    }
    return out.empty() ? "/" : out;
}

std::string parent_of(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    // "/a" and a path with no slash both give "/"; "/a/b" gives "/a".
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool stat_cp932(const std::string& path, struct stat& st)
{
    std::string utf8;
    // False both when the path has no UTF-8 form and when stat fails. stat follows links, so a
    // link to a folder counts as a folder.
    return cp932_to_utf8(path, utf8) && ::stat(utf8.c_str(), &st) == 0;
}

bool is_folder(const std::string& path)
{
    struct stat st;
    return stat_cp932(path, st) && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path)
{
    struct stat st;
    return stat_cp932(path, st);
}

// A folder of the system (UTF-8) as CP932, when CP932 can hold it.
bool folder_from_system(const std::string& utf8, std::string& out)
{
    // Only an absolute path that converts to CP932 as a whole is taken.
    return !utf8.empty() && utf8[0] == '/' && utf8_to_cp932(utf8, out) && !out.empty();
}

std::string home_folder()
{
    const char* home = std::getenv("HOME");
    std::string out;
    // Empty when HOME is unset, relative, not CP932 or not a folder. init then disables the Home
    // button.
    if (home && folder_from_system(home, out) && is_folder(normalise(out))) {
        return normalise(out);
    }
    return std::string();
}

std::string current_folder()
{
    char buf[4096];
    std::string out;
    // If getcwd fails, for example with a path longer than the buffer, or the path is not CP932,
    // the root is used.
    if (getcwd(buf, sizeof buf) && folder_from_system(buf, out)) {
        return normalise(out);
    }
    return "/";
}

// A name on disk for the list: CP932, each character CP932 cannot hold
// shown as "・" and the entry marked unusable.
std::string shown_name(const std::string& utf8, bool& usable)
{
    std::string out;
    // The common case: the whole name converts, and it is returned unchanged.
    usable = utf8_to_cp932(utf8, out);
    if (usable) {
        return out;
    }
    out.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The length of each UTF-8 character is read from its first byte. Every piece that fails
        // to convert becomes one "・", so a single bad character does not spoil the rest of the
        // name.
        std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::string one;
        if (i + n <= utf8.size() && utf8_to_cp932(utf8.substr(i, n), one)) {
            out += one;
        } else {
            out += "・";
        }
        i += n;
    }
    return out;
}

// The window's parts.

HWND item(HWND d, int id)
{
    return GetDlgItem(d, id);
}

std::string text_of(HWND h)
{
    int n = GetWindowTextLengthA(h);
    // One byte more than the length, for the terminator GetWindowTextA writes; resize then drops
    // it.
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    GetWindowTextA(h, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(n));
    return s;
}

std::string current_patterns(HWND d, const Chooser& c)
{
    if (!c.typed_pattern.empty()) {
        return c.typed_pattern;
    }
    int sel = static_cast<int>(SendMessageA(item(d, cmb1), CB_GETCURSEL, 0, 0));
    // With no filters, or no selection, every file is listed.
    if (sel < 0 || sel >= static_cast<int>(c.filters.size())) {
        return "*.*";
    }
    return c.filters[static_cast<std::size_t>(sel)].second;
}

int message(HWND d, const std::string& text, UINT type)
{
    // The message box's caption is the chooser's own title.
    return MessageBoxA(d, text.c_str(), text_of(d).c_str(), type);
}

std::string size_text(long long bytes)
{
    // Rounds up to whole KB and puts a comma every three digits. 1,500,000 bytes gives 1465 KB,
    // shown as "1,465 KB"; 0 bytes gives "0 KB".
    long long kb = (bytes + 1023) / 1024;
    std::string digits = std::to_string(kb), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out + " KB";
}

std::string kind_text(const Entry& e)
{
    if (e.folder) {
        return "フォルダー";
    }
    std::size_t dot = e.name.rfind('.');
    // A name like ".profile" or "a." has no extension and gets the plain file kind.
    if (dot == std::string::npos || dot == 0 || dot + 1 == e.name.size()) {
        return "ファイル";
    }
    std::string ext = e.name.substr(dot + 1);
    // Only ASCII letters are upper-cased, so "a.txt" gives "TXT" followed by the file-kind suffix.
    for (char& ch : ext) {
        if (ch >= 'a' && ch <= 'z') {
            ch = static_cast<char>(ch - 'a' + 'A');
        }
    }
    return ext + " ファイル";
}

std::string date_text(std::time_t t)
{
    std::tm tm{};
    // The date shown is local time.
    localtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
        tm.tm_min);
    return buf;
}

bool read_folder(const Chooser& c, const std::string& folder, const std::string& patterns, std::vector<Entry>& out)
{
    std::string utf8;
    if (!cp932_to_utf8(folder, utf8)) {
        return false;
    }
    DIR* dir = opendir(utf8.c_str());
    if (!dir) {
        return false;
    }
    // Without OFN_FORCESHOWHIDDEN, names that start with "." are left out. "." and ".." are always
    // left out.
    bool hidden = c.ofn->Flags & OFN_FORCESHOWHIDDEN;
    // Cleared only once the folder opens, so a failed read leaves out as it was.
    out.clear();
    while (dirent* de = readdir(dir)) {
        std::string name = de->d_name;
        if (name == "." || name == ".." || (name[0] == '.' && !hidden)) {
            continue;
        }
        struct stat st;
        // The path is built in UTF-8, from the name as it is on disk, so stat finds the file even
        // when the shown name has "・".
        std::string full = utf8 == "/" ? "/" + name : utf8 + "/" + name;
        if (::stat(full.c_str(), &st) != 0) {
            continue;  // a link to nowhere
        }
        Entry e;
        e.name = shown_name(name, e.usable);
        e.folder = S_ISDIR(st.st_mode);
        // Folders are listed whatever the pattern. Files are matched on their shown CP932 name.
        if (!e.folder && !matches(e.name, patterns)) {
            continue;
        }
        e.size = st.st_size;
        e.modified = st.st_mtime;
        out.push_back(e);
    }
    closedir(dir);
    // Folders come first, then names in case-folded order. Ties such as "A.txt" and "a.txt" are
    // broken by raw bytes, so the order stays fixed.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        if (a.folder != b.folder) {
            return a.folder;
        }
        std::string fa = fold(a.name), fb = fold(b.name);
        return fa != fb ? fa < fb : a.name < b.name;
    });
    return true;
}

void fill_list(HWND d, Chooser& c)
{
    HWND list = item(d, lst1);
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        const Entry& e = c.entries[i];
        // The leading spaces keep the label text clear of the icon that on_custom_draw paints at
        // the left of the label.
        std::string label = icon_room + e.name;
        LVITEMA it{};
        it.mask = LVIF_TEXT | LVIF_PARAM;
        it.iItem = static_cast<int>(i);
        it.pszText = label.data();
        // lParam is the index into entries, matching the row.
        it.lParam = static_cast<LPARAM>(i);
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it));
        std::string cells[] = {e.folder ? std::string() : size_text(e.size), kind_text(e), date_text(e.modified)};
        for (int col = col_size; col <= col_date; ++col) {
            LVITEMA sub{};
            sub.iSubItem = col;
            sub.pszText = cells[col - 1].data();
            // With LVM_SETITEMTEXTA the row goes in wParam and the column in iSubItem.
            SendMessageA(list, LVM_SETITEMTEXTA, i, reinterpret_cast<LPARAM>(&sub));
        }
    }
}

void fill_folders(HWND d, const Chooser& c)
{
    HWND combo = item(d, cmb2);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    std::vector<std::string> chain;
    // The chain runs from the folder up to the root and is then reversed. "/home/u" gives "/",
    // "/home", "/home/u", with index 2 selected.
    for (std::string p = c.folder;; p = parent_of(p)) {
        chain.push_back(p);
        if (p == "/") {
            break;
        }
    }
    std::reverse(chain.begin(), chain.end());
    for (const std::string& p : chain) {
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.c_str()));
    }
    SendMessageA(combo, CB_SETCURSEL, chain.size() - 1, 0);
    // Up is disabled at the root, where parent_of would return "/" again.
    EnableWindow(item(d, file_id_up), c.folder != "/");
}

// Shows a folder; false, with a message and nothing changed, when it
// cannot be read.
bool go_to(HWND d, Chooser& c, const std::string& folder, bool tell)
{
    std::vector<Entry> entries;
    // The folder is read into a local vector first, so a failure leaves the folder, entries and
    // both lists as they were.
    if (!read_folder(c, folder, current_patterns(d, c), entries)) {
        if (tell) {
            message(d, folder + "\nこのフォルダーを開けません。", MB_OK | MB_ICONEXCLAMATION);
        }
        return false;
    }
    // The state is updated before the fill calls because both of them read c.
    c.folder = folder;
    c.entries = std::move(entries);
    fill_folders(d, c);
    fill_list(d, c);
    return true;
}

void refresh(HWND d, Chooser& c)
{
    // Re-reads the shown folder with the current patterns. A failure keeps the old list, with no
    // message.
    go_to(d, c, c.folder, false);
}

int selected_row(HWND d)
{
    // Starting at -1 searches from the first row; -1 comes back when nothing is selected.
    return static_cast<int>(SendMessageA(item(d, lst1), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

const Entry* entry_at(const Chooser& c, int row)
{
    return row >= 0 && row < static_cast<int>(c.entries.size()) ? &c.entries[static_cast<std::size_t>(row)] : nullptr;
}

void refuse_name(HWND d, const std::string& name)
{
    message(d, name + "\nこの名前には Shift_JIS で表せない文字があるため、選べません。", MB_OK | MB_ICONEXCLAMATION);
}

// The extension a name typed without one gets: the chosen filter's first
// pattern's when it names one, else the default extension.
std::string default_extension(HWND d, const Chooser& c)
{
    // With no default extension at all, no extension is added, even if the filter names one.
    if (!c.ofn->lpstrDefExt) {
        return std::string();
    }
    int sel = static_cast<int>(SendMessageA(item(d, cmb1), CB_GETCURSEL, 0, 0));
    if (sel >= 0 && sel < static_cast<int>(c.filters.size())) {
        std::string first = c.filters[static_cast<std::size_t>(sel)].second;
        first = first.substr(0, first.find(';'));
        // "*.txt;*.log" gives "txt". "*.*" or "*.t?t" fall back to the record's default extension.
        if (first.size() > 2 && first.compare(0, 2, "*.") == 0 && first.find_first_of("*?", 2) == std::string::npos) {
            return first.substr(2);
        }
    }
    return c.ofn->lpstrDefExt;
}

bool has_extension(const std::string& path)
{
    std::string name = name_of(path);
    std::size_t dot = name.rfind('.');
    // ".profile" and "a." count as having no extension.
    return dot != std::string::npos && dot > 0 && dot + 1 < name.size();
}

// Writes the choice into the caller's record; false, with a message, when
// it does not fit the caller's buffer.
bool hand_over(HWND d, Chooser& c, const std::string& path)
{
    OPENFILENAMEA* ofn = c.ofn;
    // nMaxFile counts the terminator, so a buffer of 260 bytes takes paths of up to 259 bytes.
    if (path.size() + 1 > ofn->nMaxFile) {
        message(d,
            path + "\nパス名が長すぎます。" + std::to_string(ofn->nMaxFile ? ofn->nMaxFile - 1 : 0)
                + " バイトまでの名前にしてください。",
            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
    std::string name = name_of(path);
    // Both offsets count bytes in the CP932 path.
    ofn->nFileOffset = static_cast<WORD>(path.size() - name.size());
    std::size_t dot = name.rfind('.');
    bool ext = dot != std::string::npos && dot > 0;
    // With no dot, the extension offset points at the terminator.
    ofn->nFileExtension = static_cast<WORD>(ext ? ofn->nFileOffset + dot + 1 : path.size());
    // The title is written only when it fits with its terminator; otherwise the caller's buffer is
    // left as it was.
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > name.size()) {
        std::memcpy(ofn->lpstrFileTitle, name.c_str(), name.size() + 1);
    }
    int sel = static_cast<int>(SendMessageA(item(d, cmb1), CB_GETCURSEL, 0, 0));
    if (sel >= 0) {
        // The record's filter index is 1-based.
        ofn->nFilterIndex = static_cast<DWORD>(sel + 1);
    }
    // Both flags are cleared first, so values from the caller's last call do not stay set.
    ofn->Flags &= ~static_cast<DWORD>(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
    if (!(ofn->Flags & OFN_HIDEREADONLY) && SendMessageA(item(d, chx1), BM_GETCHECK, 0, 0) == BST_CHECKED) {
        ofn->Flags |= OFN_READONLY;
    }
    // Set when the chosen name has no extension, or one that differs from the default extension
    // when compared case-folded.
    if (ofn->lpstrDefExt && *ofn->lpstrDefExt && (!ext || fold(name.substr(dot + 1)) != fold(ofn->lpstrDefExt))) {
        ofn->Flags |= OFN_EXTENSIONDIFFERENT;
    }
    return true;
}

// The hook's say on the file: false when it keeps the chooser open.
bool hook_accepts(HWND d, Chooser& c)
{
    // Without a hook the file is taken as it is.
    if (!(c.ofn->Flags & OFN_ENABLEHOOK) || !c.child) {
        return true;
    }
    OFNOTIFYA n{};
    n.hdr.hwndFrom = d;
    n.hdr.idFrom = 0;
    n.hdr.code = CDN_FILEOK;
    n.lpOFN = c.ofn;
    n.pszFile = c.ofn->lpstrFile;
    // The record already holds the path when the hook sees it. Any result other than 0 from the
    // child keeps the chooser open.
    return SendMessageA(c.child, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n)) == 0;
}

// OK, Enter, or a file double-clicked.
void confirm(HWND d, Chooser& c)
{
    const Entry* sel = entry_at(c, selected_row(d));
    // Enter in the list on a folder opens that folder. Every other case goes by what is in the
    // name field.
    if (GetFocus() == item(d, lst1) && sel && sel->folder) {
        if (!sel->usable) {
            refuse_name(d, sel->name);
        } else {
            go_to(d, c, join(c.folder, sel->name), true);
        }
        return;
    }
    std::string typed = text_of(item(d, edt1));
    if (typed.empty()) {
        return;
    }
    // A typed wildcard becomes the listing pattern, and no file is chosen.
    if (typed.find_first_of("*?") != std::string::npos) {
        c.typed_pattern = typed;
        refresh(d, c);
        return;
    }
    bool unusable = false, usable = false;
    // A typed name that equals only unusable entries, whose shown names carry "・", is refused. If
    // a usable entry shows the same name, the code goes on.
    for (const Entry& e : c.entries) {
        if (e.name == typed) {
            (e.usable ? usable : unusable) = true;
        }
    }
    if (unusable && !usable) {
        refuse_name(d, typed);
        return;
    }
    // A typed name that is not absolute is taken from the shown folder, and normalise resolves any
    // "..".
    std::string path = normalise(typed[0] == '/' ? typed : join(c.folder, typed));
    if (is_folder(path)) {
        // The field is cleared only when the folder opened. On failure the typed text stays so it
        // can be corrected.
        if (go_to(d, c, path, true)) {
            SetWindowTextA(item(d, edt1), "");
        }
        return;
    }
    if (!has_extension(path)) {
        std::string ext = default_extension(d, c);
        // Saving always adds the extension. Opening adds it only when the bare name is missing and
        // the name with the extension exists: with "report" missing and "report.txt" present,
        // "report.txt" is chosen.
        if (!ext.empty() && (c.save || !exists(path)) && (c.save || exists(path + "." + ext))) {
            path += "." + ext;
        }
    }
    DWORD flags = c.ofn->Flags;
    // Either flag requires the containing folder to exist.
    if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !is_folder(parent_of(path))) {
        message(d, path + "\nパスが見つかりません。\nパス名を確かめてください。", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!c.save && (flags & OFN_FILEMUSTEXIST) && !exists(path)) {
        message(d, path + "\nファイルが見つかりません。\nファイル名を確かめてください。", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // MB_DEFBUTTON2 makes No the default answer, so pressing Enter does not overwrite.
    if (c.save && (flags & OFN_OVERWRITEPROMPT) && exists(path)
        && message(d, path + " は既にあります。\n上書きしますか?", MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2)
            != IDYES) {
        return;
    }
    // If the hook refuses, the record is already written but the chooser stays open.
    if (!hand_over(d, c, path) || !hook_accepts(d, c)) {
        return;
    }
    last_folder = parent_of(path);
    EndDialog(d, IDOK);
}

// Layout.

void place(HWND h, int x, int y, int w, int hgt)
{
    // A window smaller than the layout needs gets zero-sized controls instead of negative sizes.
    SetWindowPos(h, nullptr, x, y, std::max(w, 0), std::max(hgt, 0), SWP_NOZORDER | SWP_NOACTIVATE);
}

void lay_out(HWND d, Chooser& c)
{
    RECT client;
    GetClientRect(d, &client);
    int x0 = c.standard_origin.x, y0 = c.standard_origin.y;
    // The standard controls go in the area from standard_origin to the client edge minus the
    // child's strips.
    int right = client.right - c.right_strip, bottom = client.bottom - c.bottom_strip;
    bool read_only = !(c.ofn->Flags & OFN_HIDEREADONLY);
    // Room for the Up and Home buttons at the right. With right=580, Up is at 580-8-192-8 = 372.
    int up_x = right - gap - 2 * button_w - gap;
    place(item(d, stc4), x0 + gap, y0 + gap + 4, 64, 16);
    // A combo's height here is its drop-down height, not the height of its closed field.
    place(item(d, cmb2), x0 + gap + 68, y0 + gap, up_x - gap - (x0 + gap + 68), 200);
    place(item(d, file_id_up), up_x, y0 + gap, button_w, row_h);
    place(item(d, file_id_home), up_x + button_w + gap, y0 + gap, button_w, row_h);
    int list_top = y0 + gap + row_h + gap;
    int rows_below = 2 + (read_only ? 1 : 0);
    // One row below the list for the name field and one for the filters, plus one for the
    // read-only box. With bottom=380 and two rows, the list ends at 308.
    int list_bottom = bottom - gap - rows_below * (row_h + gap);
    HWND list = item(d, lst1);
    place(list, x0 + gap, list_top, right - gap - (x0 + gap), list_bottom - list_top);
    int field_x = x0 + gap + label_w, field_w = right - gap - button_w - gap - field_x;
    int y = list_bottom + gap;
    place(item(d, stc3), x0 + gap, y + 4, label_w - 4, 16);
    place(item(d, edt1), field_x, y, field_w, row_h);
    place(item(d, IDOK), right - gap - button_w, y, button_w, row_h);
    y += row_h + gap;
    place(item(d, stc2), x0 + gap, y + 4, label_w - 4, 16);
    place(item(d, cmb1), field_x, y, field_w, 200);
    place(item(d, IDCANCEL), right - gap - button_w, y, button_w, row_h);
    if (read_only) {
        place(item(d, chx1), field_x, y + row_h + gap, field_w, row_h);
    }
    // The name column takes what the others leave.
    RECT lc;
    GetClientRect(list, &lc);
    // 90, 110 and 130 are the widths make_controls gives the other columns. A list 564 wide leaves
    // 234 for names, and the name column never goes below 120.
    int rest = (lc.right - lc.left) - 90 - 110 - 130;
    SendMessageA(list, LVM_SETCOLUMNWIDTH, col_name, std::max(rest, 120));
    if (c.child) {
        // The child covers the whole client area, so its own controls stay where make_child moved
        // them, around the standard ones.
        place(c.child, 0, 0, client.right, client.bottom);
    }
}

void add_column(HWND list, int col, const char* text, int width, int fmt)
{
    LVCOLUMNA lc{};
    lc.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    lc.fmt = fmt;
    lc.cx = width;
    lc.pszText = const_cast<char*>(text);
    lc.iSubItem = col;
    SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&lc));
}

void make_controls(HWND d, const Chooser& c)
{
    // Controls are made at zero size; lay_out gives them their places.
    add_chooser_control(d, "Static", "場所(&I):", stc4, SS_LEFT, 0, 0, 0, 0);
    add_chooser_control(d, "ComboBox", "", cmb2, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 0, 0, 0, 0);
    add_chooser_control(d, "Button", "上へ(&U)", file_id_up, BS_PUSHBUTTON | WS_TABSTOP, 0, 0, 0, 0);
    add_chooser_control(d, "Button", "ホーム(&H)", file_id_home, BS_PUSHBUTTON | WS_TABSTOP, 0, 0, 0, 0);
    HWND list = add_chooser_control(d, WC_LISTVIEWA, "", lst1,
        LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_GROUP, 0, 0, 0, 0);
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    add_column(list, col_name, "名前", 200, LVCFMT_LEFT);
    add_column(list, col_size, "サイズ", 90, LVCFMT_RIGHT);
    add_column(list, col_kind, "種類", 110, LVCFMT_LEFT);
    add_column(list, col_date, "更新日時", 130, LVCFMT_LEFT);
    add_chooser_control(d, "Static", "ファイル名(&N):", stc3, SS_LEFT, 0, 0, 0, 0);
    add_chooser_control(d, "Edit", "", edt1, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 0, 0, 0, 0);
    add_chooser_control(d, "Static", "ファイルの種類(&T):", stc2, SS_LEFT, 0, 0, 0, 0);
    add_chooser_control(d, "ComboBox", "", cmb1, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 0, 0, 0, 0);
    // The read-only box exists only without OFN_HIDEREADONLY. lay_out, init and hand_over test the
    // same flag before using chx1.
    if (!(c.ofn->Flags & OFN_HIDEREADONLY)) {
        add_chooser_control(d, "Button", "読み取り専用ファイルとして開く(&R)", chx1,
            BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 0, 0, 0, 0);
    }
    add_chooser_control(
        d, "Button", c.save ? "保存(&S)" : "開く(&O)", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 0, 0, 0);
    add_chooser_control(d, "Button", "キャンセル", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 0, 0, 0, 0);
}

// The filters of the record: description, NUL, patterns, NUL, ..., NUL.
std::vector<std::pair<std::string, std::string>> read_filters(const char* text)
{
    std::vector<std::pair<std::string, std::string>> out;
    // A null filter, or the empty string that ends the list, stops the loop.
    // "Text\0*.txt\0All\0\0\0" gives ("Text", "*.txt") and ("All", "*.*").
    while (text && *text) {
        std::string description = text;
        text += description.size() + 1;
        std::string patterns = text;
        text += patterns.size() + 1;
        out.emplace_back(description, patterns.empty() ? "*.*" : patterns);
    }
    return out;
}

// The first folder: the one the record's name holds, the initial folder,
// the last one chosen in this process, the current one, the root.
std::string first_folder(const OPENFILENAMEA* ofn, std::string& name)
{
    std::string given = ofn->lpstrFile ? ofn->lpstrFile : "";
    // With no slash, the whole string is the name.
    name = given;
    std::size_t slash = given.rfind('/');
    if (slash != std::string::npos) {
        name = given.substr(slash + 1);
        std::string folder
            = normalise(given[0] == '/' ? given.substr(0, slash + 1) : join(current_folder(), given.substr(0, slash)));
        if (is_folder(folder)) {
            return folder;
        }
    }
    if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir) {
        std::string dir = ofn->lpstrInitialDir;
        std::string folder = normalise(dir[0] == '/' ? dir : join(current_folder(), dir));
        if (is_folder(folder)) {
            return folder;
        }
    }
    // The remembered folder is checked again, since it may have gone.
    if (!last_folder.empty() && is_folder(last_folder)) {
        return last_folder;
    }
    return current_folder();
}

// The hook procedure of the child dialog, found by its window.
std::map<HWND, LPOFNHOOKPROC>& hooks()
{
    static std::map<HWND, LPOFNHOOKPROC> m;
    return m;
}
// The hook for a child that is still being made. Messages that arrive before WM_INITDIALOG maps
// the window get it from here.
LPOFNHOOKPROC pending_hook = nullptr;

INT_PTR CALLBACK child_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    auto it = hooks().find(h);
    LPOFNHOOKPROC hook = it != hooks().end() ? it->second : pending_hook;
    if (msg == WM_INITDIALOG) {
        // From WM_INITDIALOG on, the hook is found by window, so clearing pending_hook afterwards
        // does not lose it.
        hooks()[h] = pending_hook;
    }
    INT_PTR r = hook ? static_cast<INT_PTR>(hook(h, msg, wp, lp)) : FALSE;
    if (msg == WM_NCDESTROY) {
        // Erased after the hook has had its last message, so the map does not keep a destroyed
        // window.
        hooks().erase(h);
    }
    return r;
}

// The child dialog of a hook or a template, made at the chooser's top left
// and its controls moved around the standard controls. False when the
// template cannot be found.
bool make_child(HWND d, Chooser& c, int& extra_w, int& extra_h)
{
    OPENFILENAMEA* ofn = c.ofn;
    Res_dialog empty{};
    // With only a hook, the child is this empty template and has no placeholder.
    empty.name = Res_name{"CHOOSERCHILD", 0};
    const Res_dialog* t = &empty;
    HINSTANCE instance = nullptr;
    if (ofn->Flags & OFN_ENABLETEMPLATE) {
        instance = ofn->hInstance;
        t = find_dialog(instance, ofn->lpTemplateName);
        if (!t) {
            return false;
        }
    }
    Res_dialog tt = *t;
    // The template is made into a borderless child that covers the chooser, placed at 0,0.
    tt.style = (tt.style & ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_THICKFRAME)) | WS_CHILD | WS_VISIBLE
        | DS_CONTROL | WS_CLIPSIBLINGS;
    tt.x = tt.y = 0;
    pending_hook = (ofn->Flags & OFN_ENABLEHOOK) ? ofn->lpfnHook : nullptr;
    // The child's WM_INITDIALOG gets the caller's record as its lParam.
    c.child = create_dialog(tt, instance, d, child_proc, reinterpret_cast<LPARAM>(ofn));
    pending_hook = nullptr;
    if (!c.child) {
        return false;
    }

    RECT cc;
    GetClientRect(c.child, &cc);
    RECT p{0, 0, 0, 0};
    HWND holder = GetDlgItem(c.child, stc32);
    if (holder) {
        GetWindowRect(holder, &p);
        // The placeholder's screen rectangle is mapped to the child's client coordinates; the
        // mapping acts on the rectangle's two corners.
        MapWindowPoints(nullptr, c.child, reinterpret_cast<POINT*>(&p), 2);
        ShowWindow(holder, SW_HIDE);
    }
    // The standard area is at least standard_w by standard_h, and grows to a larger placeholder. A
    // 400 by 300 placeholder gives dw=180 and dh=80.
    int sw = std::max<int>(standard_w, p.right - p.left), sh = std::max<int>(standard_h, p.bottom - p.top);
    int dw = sw - (p.right - p.left), dh = sh - (p.bottom - p.top);
    if (!holder) {
        // Without a placeholder the template's controls go below.
        dw = 0;
        dh = standard_h;
        sw = std::max<int>(standard_w, cc.right);
    }
    for (HWND k = GetWindow(c.child, GW_CHILD); k; k = GetWindow(k, GW_HWNDNEXT)) {
        if (k == holder) {
            continue;
        }
        RECT r;
        GetWindowRect(k, &r);
        MapWindowPoints(nullptr, c.child, reinterpret_cast<POINT*>(&r), 2);
        // Controls right of the placeholder move right by dw, and controls below it move down by
        // dh. Those to the left or above stay where they are.
        int mx = holder && r.left >= p.right ? dw : 0, my = !holder || r.top >= p.bottom ? dh : 0;
        if (mx || my) {
            SetWindowPos(k, nullptr, r.left + mx, r.top + my, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    c.standard_origin = POINT{p.left, p.top};
    int total_w = holder ? cc.right + dw : sw, total_h = holder ? cc.bottom + dh : cc.bottom + dh;
    // The strips are what lies right of and below the standard area in the enlarged child.
    c.right_strip = total_w - (p.left + sw);
    c.bottom_strip = total_h - (p.top + sh);
    // How much the chooser's client area exceeds the standard size.
    extra_w = total_w - standard_w;
    extra_h = total_h - standard_h;
    return true;
}

bool init(HWND d, Chooser& c)
{
    // Registered before anything is made, so notifications sent while the controls are made and
    // filled reach on_notify.
    choosers()[d] = &c;
    make_controls(d, c);
    HWND filter = item(d, cmb1);
    for (const auto& f : c.filters) {
        SendMessageA(filter, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.first.c_str()));
    }
    // nFilterIndex is 1-based; 0 or an index out of range selects the first filter.
    int index = static_cast<int>(c.ofn->nFilterIndex);
    if (!c.filters.empty()) {
        SendMessageA(
            filter, CB_SETCURSEL, index >= 1 && index <= static_cast<int>(c.filters.size()) ? index - 1 : 0, 0);
    }
    EnableWindow(filter, !c.filters.empty());
    if (!(c.ofn->Flags & OFN_HIDEREADONLY)) {
        SendMessageA(item(d, chx1), BM_SETCHECK, (c.ofn->Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    EnableWindow(item(d, file_id_home), !home_folder().empty());
    std::string name;
    std::string folder = first_folder(c.ofn, name);
    // If the first folder cannot be read, the root is tried. If that also fails the chooser fails.
    if (!go_to(d, c, folder, false) && !go_to(d, c, "/", false)) {
        return false;
    }
    SetWindowTextA(item(d, edt1), name.c_str());
    SendMessageA(d, DM_SETDEFID, IDOK, 0);

    int extra_w = 0, extra_h = 0;
    if (c.ofn->Flags & (OFN_ENABLEHOOK | OFN_ENABLETEMPLATE)) {
        if (!make_child(d, c, extra_w, extra_h)) {
            // The template was found in run, but the child could still fail to be made here.
            set_commdlg_error(CDERR_FINDRESFAILURE);
            return false;
        }
    } else {
        c.right_strip = c.bottom_strip = 0;
    }
    RECT r{0, 0, standard_w + extra_w, standard_h + extra_h};
    // Turns the client size into the window size. Because min_w and min_h are set from it, the
    // first size is also the smallest.
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrA(d, GWL_STYLE)), FALSE,
        static_cast<DWORD>(GetWindowLongPtrA(d, GWL_EXSTYLE)));
    int w = r.right - r.left, h = r.bottom - r.top;
    c.min_w = w;
    c.min_h = h;
    RECT around;
    // The window is centred on its owner, or on the work area when it has none.
    if (HWND owner = GetWindow(d, GW_OWNER)) {
        GetWindowRect(owner, &around);
    } else {
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &around, 0);
    }
    // ready is set before SetWindowPos so that the WM_SIZE it may send lays out the controls. The
    // call to lay_out after it covers a size that did not change.
    c.ready = true;
    SetWindowPos(d, nullptr, around.left + (around.right - around.left - w) / 2,
        around.top + (around.bottom - around.top - h) / 2, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    lay_out(d, c);
    SendMessageA(d, DM_REPOSITION, 0, 0);
    HWND edit = item(d, edt1);
    // TRUE in lParam makes wParam the control to focus. on_init_dialog returns FALSE, so this
    // focus on the name field stays.
    SendMessageA(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
    return true;
}

// Icons before the names: a folder, or a page with a folded corner.
void draw_icon(HDC dc, int x, int y, bool folder)
{
    // The pen and brush are made for each icon and deleted only after the old objects are selected
    // back.
    HPEN pen = CreatePen(PS_SOLID, 0, folder ? RGB(176, 132, 32) : RGB(112, 112, 112));
    HBRUSH brush = CreateSolidBrush(folder ? RGB(248, 208, 96) : RGB(255, 255, 255));
    HGDIOBJ op = SelectObject(dc, pen), ob = SelectObject(dc, brush);
    if (folder) {
        POINT tab[] = {{x + 1, y + 3}, {x + 6, y + 3}, {x + 8, y + 5}, {x + 1, y + 5}};
        Polygon(dc, tab, 4);
        Rectangle(dc, x + 1, y + 5, x + 16, y + 14);
    } else {
        POINT page[] = {{x + 3, y + 1}, {x + 10, y + 1}, {x + 13, y + 4}, {x + 13, y + 15}, {x + 3, y + 15}};
        Polygon(dc, page, 5);
        MoveToEx(dc, x + 10, y + 1, nullptr);
        LineTo(dc, x + 10, y + 4);
        LineTo(dc, x + 13, y + 4);
    }
    SelectObject(dc, op);
    SelectObject(dc, ob);
    DeleteObject(pen);
    DeleteObject(brush);
}

LRESULT on_custom_draw(HWND d, const Chooser& c, NMLVCUSTOMDRAW* cd)
{
    switch (cd->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        // Asks for each item's paint notifications, and then for the stage after its default
        // paint, so the icon is drawn over the space the label left free.
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPOSTPAINT: {
        // dwItemSpec is the row, which is also the entries index.
        const Entry* e = entry_at(c, static_cast<int>(cd->nmcd.dwItemSpec));
        if (!e) {
            return CDRF_DODEFAULT;
        }
        // LVM_GETITEMRECT reads which rectangle to return from left on input.
        RECT label{LVIR_LABEL, 0, 0, 0};
        SendMessageA(item(d, lst1), LVM_GETITEMRECT, cd->nmcd.dwItemSpec, reinterpret_cast<LPARAM>(&label));
        draw_icon(cd->nmcd.hdc, label.left + 4, (label.top + label.bottom - icon_size) / 2, e->folder);
        return CDRF_DODEFAULT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}

void on_list_notify(HWND d, Chooser& c, NMHDR* hdr)
{
    switch (hdr->code) {
    case NM_CUSTOMDRAW:
        // A dialog procedure returns its notify result through DWLP_MSGRESULT, because its own
        // return value only says the message was handled.
        SetWindowLongPtrA(d, DWLP_MSGRESULT, on_custom_draw(d, c, reinterpret_cast<NMLVCUSTOMDRAW*>(hdr)));
        return;
    case LVN_ITEMCHANGED: {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
        const Entry* e = entry_at(c, nm->iItem);
        // Only a file that has just become selected fills the name field. Selecting a folder
        // leaves the field as it was.
        if (e && !e->folder && (nm->uNewState & LVIS_SELECTED) && !(nm->uOldState & LVIS_SELECTED)) {
            SetWindowTextA(item(d, edt1), e->name.c_str());
        }
        return;
    }
    case NM_DBLCLK: {
        const Entry* e = entry_at(c, reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem);
        if (!e) {
            return;
        }
        if (!e->usable) {
            refuse_name(d, e->name);
        } else if (e->folder) {
            go_to(d, c, join(c.folder, e->name), true);
        } else {
            // The first click of the double-click has already put the file's name in the field.
            // The list has focus, so confirm goes by that name.
            confirm(d, c);
        }
        return;
    }
    case LVN_KEYDOWN:
        // Backspace in the list goes up one folder.
        if (reinterpret_cast<NMLVKEYDOWN*>(hdr)->wVKey == VK_BACK && c.folder != "/") {
            go_to(d, c, parent_of(c.folder), true);
        }
        return;
    default:
        return;
    }
}

// A folder above chosen in the folder list; one that cannot be read leaves
// the list showing the folder still open.
void folder_chosen(HWND d, Chooser& c)
{
    HWND combo = item(d, cmb2);
    int sel = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
    char buf[1024] = {};
    // A name of 1024 bytes or more, counting the terminator, is ignored instead of being cut
    // short.
    if (sel < 0 || SendMessageA(combo, CB_GETLBTEXTLEN, sel, 0) >= static_cast<LRESULT>(sizeof buf)) {
        return;
    }
    SendMessageA(combo, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(buf));
    if (!go_to(d, c, buf, true)) {
        // Refilling the combo shows the folder that is still open again.
        fill_folders(d, c);
    }
}

INT_PTR on_command(HWND d, Chooser* chooser, int id, int code)
{
    if (!chooser) {
        return TRUE;
    }
    Chooser& c = *chooser;
    switch (id) {
    case IDOK:
        if (code == BN_CLICKED) {
            confirm(d, c);
        }
        return TRUE;
    case IDCANCEL:
        if (code == BN_CLICKED) {
            EndDialog(d, IDCANCEL);
        }
        return TRUE;
    case file_id_up:
        if (code == BN_CLICKED && c.folder != "/") {
            go_to(d, c, parent_of(c.folder), true);
        }
        return TRUE;
    case file_id_home:
        // The home folder is looked up on every click, so a change to HOME or to the folder is
        // seen.
        if (std::string home = home_folder(); code == BN_CLICKED && !home.empty()) {
            go_to(d, c, home, true);
        }
        return TRUE;
    case cmb2:
        if (code == CBN_SELCHANGE) {
            folder_chosen(d, c);
        }
        return TRUE;
    case cmb1:
        if (code == CBN_SELCHANGE) {
            // Choosing a filter drops any typed pattern, so the new filter takes effect.
            c.typed_pattern.clear();
            refresh(d, c);
        }
        return TRUE;
    default:
        return TRUE;
    }
}

INT_PTR on_init_dialog(HWND d, LPARAM lp)
{
    auto* with = reinterpret_cast<Chooser*>(lp);
    // FALSE keeps the dialog manager from moving the focus that init gave the name field.
    with->failed = !init(d, *with);
    return FALSE;
}

INT_PTR on_notify(HWND d, Chooser* c, LPARAM lp)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    // Only the list's notifications are handled; those from any other control get FALSE.
    if (!c || hdr->idFrom != lst1) {
        return FALSE;
    }
    on_list_notify(d, *c, hdr);
    return TRUE;
}

INT_PTR on_size(HWND d, Chooser* c)
{
    if (c && c->ready) {
        lay_out(d, *c);
    }
    return TRUE;
}

INT_PTR on_get_min_max_info(Chooser* c, LPARAM lp)
{
    if (c && c->ready) {
        // Sets only the minimum; the maximum stays as it was.
        reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize = POINT{c->min_w, c->min_h};
    }
    return TRUE;
}

INT_PTR CALLBACK chooser_proc(HWND d, UINT msg, WPARAM wp, LPARAM lp)
{
    Chooser* c = chooser_of(d);
    switch (msg) {
    case WM_INITDIALOG:
        return on_init_dialog(d, lp);
    case WM_COMMAND:
        return on_command(d, c, LOWORD(wp), HIWORD(wp));
    case WM_NOTIFY:
        return on_notify(d, c, lp);
    case WM_SIZE:
        return on_size(d, c);
    case WM_GETMINMAXINFO:
        return on_get_min_max_info(c, lp);
    case WM_NCDESTROY:
        choosers().erase(d);
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL run(LPOPENFILENAMEA ofn, bool save)
{
    // The error is reset on each call, so a failure left from an earlier call is not reported
    // again.
    set_commdlg_error(0);
    if (!ofn || (ofn->lStructSize != sizeof(OPENFILENAMEA) && ofn->lStructSize != OPENFILENAME_SIZE_VERSION_400A)) {
        set_commdlg_error(CDERR_STRUCTSIZE);
        return FALSE;
    }
    // There must be a buffer for the result.
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
        set_commdlg_error(CDERR_INITIALIZATION);
        return FALSE;
    }
    if (ofn->Flags & OFN_ENABLETEMPLATEHANDLE) {
        set_commdlg_error(CDERR_NOTEMPLATE);
        return FALSE;
    }
    if ((ofn->Flags & OFN_ALLOWMULTISELECT) || ((ofn->Flags & OFN_ENABLEHOOK) && !ofn->lpfnHook)) {
        set_commdlg_error(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    // A missing template is reported before any window is made.
    if ((ofn->Flags & OFN_ENABLETEMPLATE) && !find_dialog(ofn->hInstance, ofn->lpTemplateName)) {
        set_commdlg_error(CDERR_FINDRESFAILURE);
        return FALSE;
    }
    register_system_classes();
    InitCommonControls();
    // The chooser lives on this stack frame through run_dialog; the dialog only holds its address.
    Chooser chooser;
    chooser.ofn = ofn;
    chooser.save = save;
    chooser.filters = read_filters(ofn->lpstrFilter);
    std::string title = ofn->lpstrTitle && *ofn->lpstrTitle ? ofn->lpstrTitle : save ? "名前を付けて保存" : "開く";
    // With a hook or a template the caller says whether its controls can
    // follow a resize.
    bool sizable = !(ofn->Flags & (OFN_ENABLEHOOK | OFN_ENABLETEMPLATE)) || (ofn->Flags & OFN_ENABLESIZING);
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | (sizable ? WS_THICKFRAME : DS_MODALFRAME);
    HWND d
        = create_chooser_dialog(ofn->hwndOwner, title.c_str(), style, chooser_proc, reinterpret_cast<LPARAM>(&chooser));
    if (!d || chooser.failed) {
        if (d) {
            DestroyWindow(d);
        }
        // A failure that set no error of its own is reported as CDERR_DIALOGFAILURE, so the caller
        // never gets FALSE with error 0.
        if (CommDlgExtendedError() == 0) {
            set_commdlg_error(CDERR_DIALOGFAILURE);
        }
        return FALSE;
    }
    // TRUE only when the chooser ended with OK, which happens only after hand_over has filled in
    // the record.
    return run_dialog(d, ofn->hwndOwner, IDCANCEL) == IDOK;
}

}  // namespace

bool is_file_chooser(HWND h)
{
    return choosers().count(h) != 0;
}

std::string file_chooser_folder(HWND chooser)
{
    Chooser* c = chooser_of(chooser);
    return c ? c->folder : std::string();
}

std::vector<std::string> file_chooser_names(HWND chooser)
{
    std::vector<std::string> out;
    if (Chooser* c = chooser_of(chooser)) {
        for (const Entry& e : c->entries) {
            // Folders get a trailing "/" to tell them apart from files.
            out.push_back(e.folder ? e.name + "/" : e.name);
        }
    }
    return out;
}

}  // namespace w32i

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn)
{
    // Shares run with GetSaveFileNameA; only the save mode differs.
    return w32i::run(ofn, false);
}

BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn)
{
    return w32i::run(ofn, true);
}
