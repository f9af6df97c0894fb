// GetOpenFileNameA and GetSaveFileNameA on scratch folders: moving between
// folders, filters, the name field, must-exist and overwrite questions, the
// caller's buffer, names CP932 cannot hold, the hook and a child template,
// and the records the chooser refuses.
#include "tests/platform/wm_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/fixtures/resources/test_ids.h"

// Resource tables linked into the test. resource_module turns them into the module that holds the
// IDD_CHOOSER_EXTRA child template.
extern const w32i::Res_tables korvalo_test_resources;

namespace {

namespace fs = std::filesystem;

// A list of NUL-ended texts as the record takes it, the last NUL included.
template <std::size_t N> std::string nul_list(const char (&text)[N])
{
    // N counts the literal's own terminating NUL, and all N characters are kept. For example,
    // nul_list("x\0") has N = 3 and gives "x\0\0", so the list ends with the double NUL the record
    // needs.
    return std::string(text, N);
}

// Two filters: the first shows only *.vtr, the second shows every file. Filter index 1 is the
// first.
const std::string vtr_filters = nul_list("データファイル\0*.vtr\0全てのファイル\0*.*\0");

struct Box_seen {
    std::vector<std::string> texts;
    int answer = IDOK;
};

// A modal script for the chooser that answers its message boxes with
// `boxes.answer` and records their texts.
w32test::Modal_script chooser_script(Box_seen& boxes, std::function<void(HWND)> act)
{
    // boxes is captured by reference, so it must outlive the chooser run. act is copied into the
    // script.
    return [&boxes, act](HWND h) {
        // Message boxes opened by the chooser come to the same script. They are answered and
        // recorded here and never passed to act.
        if (w32test::is_message_box(h)) {
            boxes.texts.push_back(w32test::message_box_text(h));
            w32test::press_button(h, boxes.answer);
            return;
        }
        if (w32test::is_file_chooser(h)) {
            act(h);
        }
    };
}

// ofn is the record after the call. Its lpstrFile points into run's own buffer, which is gone by
// then, so the tests read only its numeric fields.
struct Result {
    BOOL ok;
    DWORD error;
    std::string file;
    OPENFILENAMEA ofn;
};

class File_chooser_test : public Wm_test {
protected:
    void SetUp() override
    {
        Wm_test::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder name carries the test name and the process id so that concurrent runs do not
        // share a folder. Whatever a killed run left there is removed first.
        dir_ = fs::path(::testing::TempDir())
            / (std::string("chooser_") + info->name() + "_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        root_ = dir_.string();
    }
    void TearDown() override
    {
        fs::remove_all(dir_);
        Wm_test::TearDown();
    }

    // Creates any parent folders the name needs and fills the file with `bytes` x characters.
    void file(const std::u8string& name, std::size_t bytes = 1)
    {
        fs::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name) << std::string(bytes, 'x');
    }
    void folder(const std::u8string& name) { fs::create_directories(dir_ / name); }

    // One run of the chooser, its record filled as a caller would.
    Result run(bool save, DWORD flags, w32test::Modal_script script, DWORD max_file = MAX_PATH,
        const std::string& filters = vtr_filters, const std::function<void(OPENFILENAMEA&)>& more = nullptr)
    {
        w32test::set_modal_script(std::move(script));
        // The buffer is zero-filled so the chooser starts with an empty name. Its size is
        // max_file, which the buffer-length test sets just large enough for one name.
        std::vector<char> buffer(max_file, '\0');
        OPENFILENAMEA ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFilter = filters.c_str();
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = buffer.data();
        ofn.nMaxFile = max_file;
        ofn.lpstrInitialDir = root_.c_str();
        ofn.lpstrDefExt = "";
        ofn.Flags = flags;
        if (more) {
            more(ofn);
        }
        BOOL ok = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
        // The extended error is read straight after the call, before anything else can open a
        // dialog and change it.
        DWORD error = CommDlgExtendedError();
        w32test::set_modal_script(nullptr);
        return Result{ok, error, buffer.data(), ofn};
    }

    std::string path(const std::string& name) const { return root_ + "/" + name; }

    fs::path dir_;
    std::string root_;
};

constexpr DWORD open_flags = OFN_EXPLORER | OFN_LONGNAMES | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
constexpr DWORD save_flags = OFN_EXPLORER | OFN_LONGNAMES | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;

using Names = std::vector<std::string>;

void press_enter_in(HWND chooser, int id, const std::string& text)
{
    w32test::type_into(chooser, id, text);
    w32test::key(VK_RETURN);
    w32test::pump();
}

// Moves the focus to the control `id` and presses `vk` there.
void press_key_in(HWND chooser, int id, int vk)
{
    // With lParam TRUE, WM_NEXTDLGCTL takes wParam as the handle of the control to focus. The key
    // press then goes to that control.
    SendMessageA(chooser, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(chooser, id)), TRUE);
    w32test::key(vk);
    w32test::pump();
}

}  // namespace

TEST_F(File_chooser_test, MovesBetweenFoldersAndFiltersTheFiles)
{
    folder(u8"b");
    folder(u8"A");
    file(u8"b/inner.vtr");
    file(u8"data.vtr");
    file(u8"Other.VTR");
    file(u8"notes.txt");
    file(u8".hidden.vtr");
    file(u8"リーグ.vtr");
    // HOME is pointed at the b folder so that the home step can be checked against a known folder.
    // The old value, or an empty one if HOME was unset, is put back after the run.
    fs::path home = dir_ / "b";
    std::string old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);

    struct Step {
        const char* name;
        std::function<void(HWND)> act;
        std::string folder;
        Names names;
    };
    // The steps run in order inside one chooser, and each starts from the folder and filter the
    // step before it left behind.
    std::vector<Step> steps = {
        {"opens in the initial folder, folders first, hidden files left out", [](HWND) {}, root_,
            {"A/", "b/", "data.vtr", "Other.VTR", "リーグ.vtr"}},
        {"the second filter lets every file through", [](HWND d) { press_key_in(d, cmb1, VK_DOWN); }, root_,
            {"A/", "b/", "data.vtr", "notes.txt", "Other.VTR", "リーグ.vtr"}},
        {"a folder double-clicked is entered", [](HWND d) { w32test::double_click_entry(d, "b/"); }, root_ + "/b",
            {"inner.vtr"}},
        {"上へ goes to the folder above", [](HWND d) { w32test::click_text(d, "上へ"); }, root_,
            {"A/", "b/", "data.vtr", "notes.txt", "Other.VTR", "リーグ.vtr"}},
        {"a folder's name typed is entered", [](HWND d) { press_enter_in(d, edt1, "b"); }, root_ + "/b", {"inner.vtr"}},
        {"Backspace in the list goes up", [](HWND d) { press_key_in(d, lst1, VK_BACK); }, root_,
            {"A/", "b/", "data.vtr", "notes.txt", "Other.VTR", "リーグ.vtr"}},
        {"ホーム goes to the home folder", [](HWND d) { w32test::click_text(d, "ホーム"); }, root_ + "/b",
            {"inner.vtr"}},
        {"the folder list goes to a folder above", [](HWND d) { press_key_in(d, cmb2, VK_UP); }, root_,
            {"A/", "b/", "data.vtr", "notes.txt", "Other.VTR", "リーグ.vtr"}},
        {"a pattern typed filters the list", [](HWND d) { press_enter_in(d, edt1, "*.txt"); }, root_,
            {"A/", "b/", "notes.txt"}},
        {"choosing a filter again drops the typed pattern", [](HWND d) { press_key_in(d, cmb1, VK_UP); }, root_,
            {"A/", "b/", "data.vtr", "Other.VTR", "リーグ.vtr"}},
    };
    std::vector<std::string> failures;
    Box_seen boxes;
    Result r = run(false, open_flags, chooser_script(boxes, [&](HWND d) {
        for (const Step& s : steps) {
            s.act(d);
            w32test::pump();
            // EXPECT and not ASSERT is used because the script runs inside the modal loop. A
            // failed step must still reach the Esc that closes the chooser.
            EXPECT_EQ(w32test::file_chooser_folder(d), s.folder) << s.name;
            EXPECT_EQ(w32test::file_chooser_names(d), s.names) << s.name;
        }
        w32test::key(VK_ESCAPE);
    }));
    setenv("HOME", old_home.c_str(), 1);
    EXPECT_FALSE(r.ok);
    // The script ends with Esc, so the call returns FALSE while the extended error stays 0.
    EXPECT_EQ(r.error, 0u) << "Cancel is no fault";
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(File_chooser_test, OpenAcceptsOnlyFilesThatExist)
{
    file(u8"data.vtr");
    file(u8"リーグ.vtr");
    struct Case {
        const char* name;
        std::function<void(HWND)> act;
        Names boxes;
        std::string file;
    } cases[] = {
        {"a name typed", [](HWND d) { w32test::choose_file(d, "リーグ.vtr"); }, {}, path("リーグ.vtr")},
        {"a full path typed", [&](HWND d) { w32test::choose_file(d, path("data.vtr")); }, {}, path("data.vtr")},
        {"a missing file is refused, then another chosen",
            [](HWND d) {
                w32test::choose_file(d, "missing.vtr");
                w32test::pump();
                w32test::choose_file(d, "data.vtr");
            },
            {path("missing.vtr") + "\nファイルが見つかりません。\nファイル名を確かめてください。"}, path("data.vtr")},
        {"a missing folder is refused",
            [](HWND d) {
                w32test::choose_file(d, "nowhere/data.vtr");
                w32test::pump();
                w32test::key(VK_ESCAPE);
            },
            {path("nowhere/data.vtr") + "\nパスが見つかりません。\nパス名を確かめてください。"}, ""},
        {"a name without extension finds the file with the filter's", [](HWND d) { w32test::choose_file(d, "data"); },
            {}, path("data.vtr")},
        {"a row clicked fills the name field",
            [](HWND d) {
                HWND list = GetDlgItem(d, lst1);
                RECT row{LVIR_BOUNDS, 0, 0, 0};
                SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
                w32test::click(list, row.left + 40, (row.top + row.bottom) / 2);
                w32test::pump();
                w32test::press_button(d, IDOK);
            },
            {}, path("data.vtr")},
        {"a file double-clicked is chosen", [](HWND d) { w32test::double_click_entry(d, "リーグ.vtr"); }, {},
            path("リーグ.vtr")},
    };
    for (const Case& c : cases) {
        Box_seen boxes;
        Result r = run(false, open_flags, chooser_script(boxes, c.act));
        // A case with an empty expected file is one that ends in Esc, so success is judged by
        // whether a file is expected at all.
        EXPECT_EQ(r.ok, !c.file.empty()) << c.name;
        EXPECT_EQ(r.file, c.file) << c.name;
        EXPECT_EQ(boxes.texts, c.boxes) << c.name;
        if (r.ok) {
            // The name starts just after root_ and its slash, so nFileOffset is root_.size() + 1.
            EXPECT_EQ(r.ofn.nFileOffset, root_.size() + 1) << c.name;
            // nFileExtension points past the dot, so the text from there is the bare extension.
            EXPECT_EQ(r.file.substr(r.ofn.nFileExtension), "vtr") << c.name;
            EXPECT_EQ(r.ofn.nFilterIndex, 1u) << c.name;
        }
    }
}

TEST_F(File_chooser_test, SaveAsksBeforeReplacingAndAddsTheFiltersExtension)
{
    file(u8"data.vtr");
    struct Case {
        const char* name;
        int answer;
        std::function<void(HWND)> act;
        std::size_t boxes;
        std::string file;
        DWORD filter_index;
    } cases[] = {
        {"a new name gets the chosen filter's extension", IDYES, [](HWND d) { w32test::choose_file(d, "新規"); }, 0,
            path("新規.vtr"), 1},
        {"replacing: No keeps the chooser open", IDNO,
            [](HWND d) {
                w32test::choose_file(d, "data.vtr");
                w32test::pump();
                w32test::choose_file(d, "data2");
            },
            1, path("data2.vtr"), 1},
        {"replacing: Yes takes the file", IDYES, [](HWND d) { w32test::choose_file(d, "data"); }, 1, path("data.vtr"),
            1},
        {"every file: no extension added", IDYES,
            [](HWND d) {
                press_key_in(d, cmb1, VK_DOWN);
                w32test::choose_file(d, "plain");
            },
            0, path("plain"), 2},
    };
    for (const Case& c : cases) {
        Box_seen boxes;
        boxes.answer = c.answer;
        Result r = run(true, save_flags, chooser_script(boxes, c.act));
        EXPECT_TRUE(r.ok) << c.name;
        EXPECT_EQ(r.file, c.file) << c.name;
        EXPECT_EQ(r.ofn.nFilterIndex, c.filter_index) << c.name;
        // ASSERT stops the case before boxes.texts[0] is read when no box was seen.
        ASSERT_EQ(boxes.texts.size(), c.boxes) << c.name;
        if (c.boxes) {
            EXPECT_EQ(boxes.texts[0], path("data.vtr") + " は既にあります。\n上書きしますか?") << c.name;
        }
    }
}

TEST_F(File_chooser_test, APathLongerThanTheCallersBufferIsRefusedNotCut)
{
    file(u8"a.vtr");
    file(u8"data.vtr");
    // Room for root + "/a.vtr" and its NUL, not for root + "/data.vtr".
    DWORD room = static_cast<DWORD>(root_.size() + 7);
    Box_seen boxes;
    Result r = run(false, open_flags,
        chooser_script(boxes,
            [](HWND d) {
                w32test::choose_file(d, "data.vtr");
                w32test::pump();
                w32test::choose_file(d, "a.vtr");
            }),
        room);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.file, path("a.vtr"));
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0],
        path("data.vtr") + "\nパス名が長すぎます。" + std::to_string(room - 1) + " バイトまでの名前にしてください。");
}

TEST_F(File_chooser_test, NamesShiftJisCannotHoldAreShownMarkedAndRefused)
{
    file(u8"絵😀.vtr");
    folder(u8"箱😀");
    file(u8"箱😀/inside.vtr");
    const std::string refusal = "\nこの名前には Shift_JIS で表せない文字があるため、選べません。";
    Box_seen boxes;
    Names names;
    std::string folder_after;
    Result r = run(false, open_flags, chooser_script(boxes, [&](HWND d) {
        names = w32test::file_chooser_names(d);
        // The chooser shows each character it cannot hold as the mark seen in these names. Entries
        // are found by that shown form, not by the name on disk.
        w32test::double_click_entry(d, "箱・/");
        w32test::pump();
        folder_after = w32test::file_chooser_folder(d);
        w32test::double_click_entry(d, "絵・.vtr");
        w32test::pump();
        w32test::choose_file(d, "絵・.vtr");
        w32test::pump();
        w32test::key(VK_ESCAPE);
    }));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(names, (Names{"箱・/", "絵・.vtr"}));
    EXPECT_EQ(folder_after, root_) << "the folder is not entered";
    // One refusal comes from the folder double-click, one from the file double-click and one from
    // the typed name, in that order.
    EXPECT_EQ(boxes.texts, (Names{"箱・" + refusal, "絵・.vtr" + refusal, "絵・.vtr" + refusal}));
}

namespace {

struct Hook_log {
    LPARAM init_data = 0;
    int sizes = 0;
    int more_clicks = 0;
    int file_oks = 0;
    std::string file_ok_path;
    HWND parent = nullptr;
};
// A global, because the hook is a plain callback that has no other way to reach the test. It is
// reset at the start of the hook test.
Hook_log hook_log;

UINT_PTR CALLBACK test_hook(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        // For WM_INITDIALOG the lParam is the caller's OPENFILENAMEA, and lCustData is read from
        // it.
        hook_log.init_data = reinterpret_cast<OPENFILENAMEA*>(lp)->lCustData;
        hook_log.parent = GetParent(h);
        return TRUE;
    case WM_SIZE:
        ++hook_log.sizes;
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDC_CHOOSER_MORE && HIWORD(wp) == BN_CLICKED) {
            ++hook_log.more_clicks;
        }
        return TRUE;
    case WM_NOTIFY: {
        auto* n = reinterpret_cast<OFNOTIFYA*>(lp);
        if (n->hdr.code != CDN_FILEOK) {
            return FALSE;
        }
        // The first name is turned down, the next one taken.
        hook_log.file_ok_path = n->pszFile;
        // A nonzero DWLP_MSGRESULT turns down the name given in CDN_FILEOK. The post-increment
        // makes the first call (0) return 1 and every later call return 0.
        SetWindowLongPtrA(h, DWLP_MSGRESULT, hook_log.file_oks++ == 0 ? 1 : 0);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Returns FALSE for every message. It only takes effect in a case that also sets OFN_ENABLEHOOK.
UINT_PTR CALLBACK plain_hook(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

RECT screen_rect(HWND h)
{
    RECT r;
    GetWindowRect(h, &r);
    return r;
}

}  // namespace

TEST_F(File_chooser_test, TheHookAndAChildTemplateTakePart)
{
    file(u8"data.vtr");
    file(u8"cup.vtr");
    hook_log = Hook_log{};
    HINSTANCE module = w32test::resource_module(korvalo_test_resources);
    bool thick = false, range_below = false, more_right = false, list_grew = false, range_follows = false;
    int sizes_before = 0;
    Box_seen boxes;
    // cup.vtr and data.vtr both exist, so each choice first asks about replacing. The IDYES answer
    // lets every choice reach the hook.
    boxes.answer = IDYES;  // both files are there: replacing is asked first
    HWND chooser = nullptr;
    Result r = run(true, save_flags | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_ENABLESIZING,
        chooser_script(boxes,
            [&](HWND d) {
                chooser = d;
                thick = GetWindowLongPtrA(d, GWL_STYLE) & WS_THICKFRAME;
                HWND range = w32test::find_text(d, "範囲を付ける");
                HWND more = w32test::find_text(d, "詳細");
                HWND list = GetDlgItem(d, lst1);
                range_below = range && screen_rect(range).top >= screen_rect(GetDlgItem(d, IDCANCEL)).bottom;
                more_right = more && screen_rect(more).left >= screen_rect(list).right;
                w32test::click(more);
                w32test::pump();
                // Larger by 100 each way: the list takes it, the template's
                // controls below follow the bottom (the child covers the
                // client area, and the hook hears of the size).
                RECT before = screen_rect(d), list_before = screen_rect(list), range_before = screen_rect(range);
                sizes_before = hook_log.sizes;
                // The chooser's outer size grows by 100 in each direction and its place stays
                // where it was.
                SetWindowPos(d, nullptr, 0, 0, before.right - before.left + 100, before.bottom - before.top + 100,
                    SWP_NOMOVE | SWP_NOZORDER);
                w32test::pump();
                RECT list_after = screen_rect(list);
                list_grew = list_after.right - list_after.left == list_before.right - list_before.left + 100
                    && list_after.bottom - list_after.top == list_before.bottom - list_before.top + 100;
                RECT child;
                GetClientRect(GetParent(range), &child);
                RECT client;
                GetClientRect(d, &client);
                // The child dialog must cover the whole client area after the resize. The range
                // control keeps its top because moving it is left to the hook.
                range_follows = child.right == client.right && child.bottom == client.bottom
                    && screen_rect(range).top == range_before.top;  // the hook moves its own controls
                w32test::choose_file(d, "cup.vtr");
                w32test::pump();
                // cup.vtr is turned down by the hook's first CDN_FILEOK, which keeps the chooser
                // open. data.vtr is then taken.
                w32test::choose_file(d, "data.vtr");
            }),
        MAX_PATH, vtr_filters, [&](OPENFILENAMEA& ofn) {
            ofn.hInstance = module;
            ofn.lpTemplateName = "IDD_CHOOSER_EXTRA";
            ofn.lpfnHook = test_hook;
            ofn.lCustData = 77;
        });
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.file, path("data.vtr")) << "the hook turned cup.vtr down";
    EXPECT_EQ(hook_log.file_oks, 2);
    EXPECT_EQ(hook_log.file_ok_path, path("data.vtr"));
    EXPECT_EQ(hook_log.init_data, 77) << "WM_INITDIALOG carries the record";
    EXPECT_EQ(hook_log.parent, chooser) << "the hook's dialog is a child of the chooser";
    EXPECT_EQ(hook_log.more_clicks, 1) << "the template's own button reaches the hook";
    EXPECT_GT(hook_log.sizes, sizes_before);
    EXPECT_TRUE(thick) << "OFN_ENABLESIZING";
    EXPECT_TRUE(range_below) << "below the placeholder means below the standard controls";
    EXPECT_TRUE(more_right) << "right of the placeholder means right of them";
    EXPECT_TRUE(list_grew);
    EXPECT_TRUE(range_follows);
    // One overwrite box for each of the two names shows that the question comes before CDN_FILEOK,
    // even for the name the hook rejects.
    EXPECT_EQ(boxes.texts.size(), 2u) << "asked before the hook's say, each time";
}

TEST_F(File_chooser_test, SizingBorderAndReadOnlyBox)
{
    file(u8"data.vtr");
    struct Case {
        const char* name;
        DWORD flags;
        bool thick;
        bool read_only_box;
        bool read_only_out;
    } cases[] = {
        {"plain: sizable, no read-only box", open_flags, true, false, false},
        {"a hook without OFN_ENABLESIZING: fixed", open_flags | OFN_ENABLEHOOK, false, false, false},
        {"the read-only box shown and ticked", open_flags & ~static_cast<DWORD>(OFN_HIDEREADONLY), true, true, true},
    };
    for (const Case& c : cases) {
        bool thick = false, box = false;
        Box_seen boxes;
        Result r = run(false, c.flags,
            chooser_script(boxes,
                [&](HWND d) {
                    thick = GetWindowLongPtrA(d, GWL_STYLE) & WS_THICKFRAME;
                    HWND check = GetDlgItem(d, chx1);
                    box = check != nullptr;
                    if (check) {
                        w32test::click(check);
                    }
                    w32test::pump();
                    w32test::choose_file(d, "data.vtr");
                }),
            MAX_PATH, vtr_filters, [](OPENFILENAMEA& ofn) { ofn.lpfnHook = plain_hook; });
        EXPECT_TRUE(r.ok) << c.name;
        EXPECT_EQ(thick, c.thick) << c.name;
        EXPECT_EQ(box, c.read_only_box) << c.name;
        // Clicking the shown read-only box ticks it, and the result reports this through
        // OFN_READONLY in the returned flags.
        EXPECT_EQ((r.ofn.Flags & OFN_READONLY) != 0, c.read_only_out) << c.name;
    }
}

TEST_F(File_chooser_test, RecordsItCannotRunAreRefused)
{
    struct Case {
        const char* name;
        std::function<void(OPENFILENAMEA&)> spoil;
        DWORD error;
    } cases[] = {
        {"the 32-bit size", [](OPENFILENAMEA& o) { o.lStructSize = 76; }, CDERR_STRUCTSIZE},
        {"no file buffer", [](OPENFILENAMEA& o) { o.lpstrFile = nullptr; }, CDERR_INITIALIZATION},
        {"a template that is not there",
            [](OPENFILENAMEA& o) {
                o.Flags |= OFN_ENABLETEMPLATE;
                o.lpTemplateName = "IDD_NO_SUCH";
            },
            CDERR_FINDRESFAILURE},
        {"several files at once", [](OPENFILENAMEA& o) { o.Flags |= OFN_ALLOWMULTISELECT; }, CDERR_DIALOGFAILURE},
    };
    for (const Case& c : cases) {
        bool opened = false;
        Result r = run(
            false, open_flags,
            [&](HWND) {
                opened = true;
                w32test::key(VK_ESCAPE);
            },
            MAX_PATH, vtr_filters, c.spoil);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.error, c.error) << c.name;
        EXPECT_FALSE(opened) << c.name;
    }
    // The older, shorter record is taken.
    bool opened = false;
    Result r = run(
        false, open_flags,
        [&](HWND) {
            opened = true;
            w32test::key(VK_ESCAPE);
        },
        MAX_PATH, vtr_filters,
        [](OPENFILENAMEA& o) { o.lStructSize = static_cast<DWORD>(OPENFILENAME_SIZE_VERSION_400A); });
    EXPECT_TRUE(opened);
    EXPECT_EQ(r.error, 0u);
}
