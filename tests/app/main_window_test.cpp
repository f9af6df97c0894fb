// The main window: its title, the enabling of its menus and toolbar, the
// question on closing, saving, the commands of its menus, and what becomes
// of an error that escapes a command.
#include <fstream>
#include <new>
#include <stdexcept>

#include "app/program.h"
#include "app/start_request.h"
#include "app/table/dlg_progress.h"
#include "app/table/task_mgr.h"
#include "model/exception.h"
#include "tests/app/main_window_fixture.h"
#include "tests/app/step_view.h"
#include "window/bcl_htmlhelp.h"

namespace {

// GetMenuState returns 0xFFFFFFFF for an item that does not exist, and that value has MF_GRAYED
// set, so a missing item reads as grayed. item is a command id or a position, as by says.
bool grayed(HMENU menu, UINT item, UINT by)
{
    return (GetMenuState(menu, item, by) & MF_GRAYED) != 0;
}

// A command whose table the resources do not know yet.
constexpr int new_table = 3840;

// Two tables: the standings and a new forecast table.
class Two_tables final : public Table_commands {
public:
    // Only the standings and the new table can open. Every other view command reads as closed, so
    // its menu item is grayed.
    std::span<const Table_command> get_commands() const override { return commands; }
    void open_table(View_frame&, int command) override { opened.push_back(command); }
    bool can_open(int command) const override { return command == ID_VIEW_RANK || command == new_table; }
    void open_record(View_frame&, Team*, Team*, const Disp_stage&) override {}
    bool can_output(const Bcl_mdichild&) const override { return false; }

    // The true flag groups the new table with the forecasts: its button follows the first rule, as
    // the last test checks.
    static constexpr Table_command commands[] = {{ID_VIEW_RANK, false, "順位表"}, {new_table, true, "新しい表"}};
    std::vector<int> opened;
};

}  // namespace

TEST(Start_request_test, TheCommandLineIsComparedWholeAndOneQuotePairTakenOff)
{
    // The switches are recognised only as the whole line: a space before or after, or a capital
    // letter, makes the line a path. One quote pair comes off only when the line starts and ends
    // with a quote and holds more than the pair. Two quotes alone stay a path of two quotes, and a
    // name wrapped in two pairs loses only the outer one.
    struct Case {
        const char* line;
        Start_request::Kind kind;
        const char* path;
    } cases[] = {
        {"", Start_request::ask, ""},
        {"-n", Start_request::new_competition, ""},
        {"-o", Start_request::open_dialog, ""},
        {" -n", Start_request::open_path, " -n"},
        {"-N", Start_request::open_path, "-N"},
        {"-O", Start_request::open_path, "-O"},
        {"-n ", Start_request::open_path, "-n "},
        {"/データ/リーグ 2024.vtr", Start_request::open_path, "/データ/リーグ 2024.vtr"},
        {"\"/データ/リーグ 2024.vtr\"", Start_request::open_path, "/データ/リーグ 2024.vtr"},
        {"\"/a.vtr", Start_request::open_path, "\"/a.vtr"},
        {"/a.vtr\"", Start_request::open_path, "/a.vtr\""},
        {"\"\"", Start_request::open_path, "\"\""},
        {"\"a\"", Start_request::open_path, "a"},
        {"\"\"a.vtr\"\"", Start_request::open_path, "\"a.vtr\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Start_request r = read_command_line(c.line);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_STREQ(r.path.c_str(), c.path);
    }
}

TEST_F(Main_window_test, TheTitleShowsThePathAndTheMarkOfAModifiedDocument)
{
    EXPECT_EQ(title(), "Korvalo - 無題");
    make_competition({0}, true);
    // The title is refreshed on any notification. The mark appears because building the
    // competition left the document modified, not because of the argument.
    doc().notify(false);
    EXPECT_EQ(title(), "Korvalo - 無題 *");

    std::string path = (folder_ / "リーグ.vtr").string();
    // Saving under a path puts that path in the title and clears the mark.
    ASSERT_TRUE(window_->save(path.c_str()));
    EXPECT_EQ(title(), "Korvalo - " + path);
    EXPECT_FALSE(doc().is_modified());

    // The display mode notifies with false and marks nothing.
    command(ID_TIME_LOCAL);
    EXPECT_EQ(title(), "Korvalo - " + path);
    EXPECT_EQ(doc().get_time_mode(), 1);
}

TEST_F(Main_window_test, TheTimeCommandsMoveTheCheckMarksAndNotifyEveryTime)
{
    Notify_counter counter;
    doc().add_observer(&counter);
    Test_table* table = open_table(true);
    ASSERT_TRUE(table->is_maximized()) << "the first table opens maximized";
    struct Case {
        int command;
        int mode;
    } cases[] = {{ID_TIME_LOCAL, 1}, {ID_TIME_LOCAL, 1}, {ID_TIME_JAPAN, 0}};
    int notified = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        command(c.command);
        // updates grows by one per command and changed stays false, because the time mode is a
        // display setting, not an edit.
        EXPECT_EQ(counter.updates, ++notified);
        EXPECT_FALSE(counter.changed);
        EXPECT_EQ(doc().get_time_mode(), c.mode);
        // The table's system menu stands first on the bar: タイムゾーン is at 4.
        HMENU time = GetSubMenu(GetMenu(window_->get_hwnd()), 4);
        EXPECT_EQ((GetMenuState(time, ID_TIME_JAPAN, MF_BYCOMMAND) & MF_CHECKED) != 0, c.mode == 0);
        EXPECT_EQ((GetMenuState(time, ID_TIME_LOCAL, MF_BYCOMMAND) & MF_CHECKED) != 0, c.mode == 1);
        EXPECT_EQ(button_checked(ID_TIME_JAPAN), c.mode == 0);
        EXPECT_EQ(button_checked(ID_TIME_LOCAL), c.mode == 1);
        EXPECT_FALSE(doc().is_modified());
    }
    doc().remove_observer(&counter);
}

TEST_F(Main_window_test, MenusAndToolbarFollowGamesTheActiveTableAndTheFirstRule)
{
    // What the case has, then what it should enable: the file output and
    // printing, the 表示 menu and the buttons of the tables, the buttons of
    // the forecasts.
    struct Case {
        const char* name;
        bool games;
        std::vector<int> rules;
        int table;  // 0 none, 1 a table that can output, 2 one that cannot
        bool maximized;
        bool tables_plugged;
        bool output, views, forecasts;
    } cases[] = {
        {"nothing", false, {0}, 0, false, true, false, false, false},
        {"games, no table", true, {0}, 0, false, true, false, true, true},
        {"games, a table that outputs", true, {0}, 1, false, true, true, true, true},
        {"games, a maximized table", true, {0}, 1, true, true, true, true, true},
        {"a table that cannot output", true, {0}, 2, true, true, false, true, true},
        {"no games, a table", false, {0}, 1, false, true, true, false, false},
        {"a first rule that cannot forecast", true, {3, 0}, 0, false, true, false, true, false},
        {"no rule at all", true, {}, 0, false, true, false, true, false},
        {"no table windows plugged in", true, {0}, 0, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        close_window();
        doc().reset();
        // Each case gets a new window, with table windows plugged in or not, and a new competition
        // before any table opens.
        open_window(c.tables_plugged);
        make_competition(c.rules, c.games);
        Test_table* table = nullptr;
        if (c.table) {
            table = open_table(c.table == 1);
            ShowWindow(table->get_hwnd(), c.maximized ? SW_SHOWMAXIMIZED : SW_RESTORE);
            w32test::pump();
        }
        // The table just opened is passed as the active one; nullptr stands for none.
        window_->update_menu(table);

        HMENU bar = GetMenu(window_->get_hwnd());
        // A maximized table puts its system menu first on the bar, moving each top menu one place
        // right. The assertion checks that the bar reaches seven or more items exactly then.
        int offset = c.maximized ? 1 : 0;
        ASSERT_EQ(GetMenuItemCount(bar) >= 7, c.maximized);
        HMENU file = GetSubMenu(bar, offset);
        // File output and printing follow whether the active table can output, not the games: the
        // case with no games and a table still enables them.
        EXPECT_EQ(grayed(file, ID_FILE_OUTPUT, MF_BYCOMMAND), !c.output);
        EXPECT_EQ(grayed(file, ID_FILE_PRINT, MF_BYCOMMAND), !c.output);
        // Position 3 of the edit menu is the results entry, which needs games.
        EXPECT_EQ(grayed(GetSubMenu(bar, offset + 1), 3, MF_BYPOSITION), !c.games) << "結果登録";
        EXPECT_EQ(grayed(bar, offset + 2, MF_BYPOSITION), !c.views) << "表示";
        EXPECT_EQ(grayed(bar, offset + 4, MF_BYPOSITION), c.table == 0) << "ウィンドウ";
        EXPECT_FALSE(grayed(bar, offset + 3, MF_BYPOSITION)) << "タイムゾーン";
        // The forecast items follow their menu; only the buttons need the rule.
        EXPECT_FALSE(grayed(GetSubMenu(bar, offset + 2), ID_VIEW_PROBABILITY, MF_BYCOMMAND));

        EXPECT_EQ(button_enabled(ID_FILE_PRINT), c.output);
        EXPECT_EQ(button_enabled(ID_EDIT_RESULT_ROUND), c.games);
        EXPECT_EQ(button_enabled(ID_EDIT_RESULT_DATE), c.games);
        // The loops walk the ids from schedule to versus-team and from probability to elimination,
        // relying on each range being consecutive. Forecast buttons need games and a first rule
        // that can forecast, so rule 3 first, or no rule at all, leaves them off.
        for (int id = ID_VIEW_SCHEDULE; id <= ID_VIEW_VS_TEAM; ++id) {
            EXPECT_EQ(button_enabled(id), c.views) << id;
        }
        for (int id = ID_VIEW_PROBABILITY; id <= ID_VIEW_ELIMINATION; ++id) {
            EXPECT_EQ(button_enabled(id), c.forecasts) << id;
        }
        // These buttons are enabled in every case, even with no games and no tables.
        for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_CONF, ID_EDIT_PENALTY, ID_EDIT_SCHEDULE,
                 ID_TIME_JAPAN, ID_TIME_LOCAL, ID_HELP_TOPICS}) {
            EXPECT_TRUE(button_enabled(id)) << id;
        }
    }
}

TEST_F(Main_window_test, ClosingAsksAboutAModifiedDocumentAndAFailedSaveKeepsItOpen)
{
    struct Case {
        const char* name;
        bool modified;
        const char* path;  // the document's file name in the folder; "" untitled
        bool fnm;
        int answer;  // to the question
        bool chooser_cancels;
        bool by_command;
        bool asked;
        bool closed;
    } cases[] = {
        {"unmodified: nothing asked", false, "a.vtr", false, 0, false, false, false, true},
        {"No discards", true, "a.vtr", false, IDNO, false, false, true, true},
        {"Cancel keeps it open", true, "a.vtr", false, IDCANCEL, false, false, true, false},
        {"Yes saves under its path", true, "a.vtr", false, IDYES, false, true, true, true},
        {"Yes, untitled, the chooser cancelled", true, "", false, IDYES, true, false, true, false},
        {"Yes, untitled, a name chosen", true, "", false, IDYES, false, false, true, true},
        {"Yes, a sibling file: asked for a new name", true, "a.fnm", true, IDYES, false, false, true, true},
        {"Yes, a save that fails", true, "gone/a.vtr", false, IDYES, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        close_window();
        doc().reset();
        open_window(true);
        // An empty path means an untitled document, built below. Otherwise a saved competition is
        // opened through start_up, or the sibling fixture when fnm is set.
        std::string path = *c.path ? (folder_ / c.path).string() : std::string();
        if (*c.path) {
            std::string first = saved_competition("first.vtr");
            ASSERT_TRUE(window_->start_up(c.fnm ? KORVALO_FIXTURES "/data_file/sibling_205.fnm" : first.c_str()));
            if (!c.fnm) {
                // Saved elsewhere now, so that the question names this path.
                std::filesystem::create_directories(std::filesystem::path(path).parent_path());
                ASSERT_TRUE(window_->save(path.c_str()));
            }
            // The folder named gone is removed after the document was saved into it, so the save
            // on closing fails.
            if (std::filesystem::path(path).parent_path().filename() == "gone") {
                std::filesystem::remove_all(std::filesystem::path(path).parent_path());
            }
        }
        if (!*c.path) {
            make_competition({0}, true);
        }
        if (c.modified) {
            modify();
        }
        // The name is read before closing, since a save through the chooser changes it.
        std::string file_before = doc().get_file_name().c_str();
        std::vector<std::string> boxes, box_captions;
        bool chooser_seen = false;
        std::string chosen = (folder_ / "chosen").string();
        w32test::set_modal_script([&](HWND h) {
            if (w32test::is_message_box(h)) {
                boxes.push_back(w32test::message_box_text(h));
                box_captions.push_back(w32test::message_box_caption(h));
                // Only the first box is the question and gets the case's answer. Any later box,
                // such as the failed save's error, is closed with OK.
                w32test::press_button(h, boxes.size() == 1 ? c.answer : IDOK);
            } else if (w32test::is_file_chooser(h)) {
                chooser_seen = true;
                if (c.chooser_cancels) {
                    w32test::key(VK_ESCAPE);
                } else {
                    // The chosen name has no extension; the filter's extension is expected to be
                    // added, as checked below.
                    w32test::choose_file(h, chosen);
                }
            }
        });
        // Only the case that saves under its path closes through the exit command. The rest send
        // WM_CLOSE, so both ways meet the same question.
        if (c.by_command) {
            command(ID_FILE_EXIT);
        } else {
            SendMessageA(window_->get_hwnd(), WM_CLOSE, 0, 0);
            w32test::pump();
        }
        w32test::set_modal_script(nullptr);

        ASSERT_EQ(!boxes.empty(), c.asked);
        if (c.asked) {
            std::string name = file_before.empty() ? "無題" : file_before;
            EXPECT_EQ(boxes[0], name + "は更新されています。保存しますか？");
            EXPECT_EQ(box_captions[0], "Dravik");
        }
        EXPECT_EQ(alive(), !c.closed);
        bool untitled_or_sibling = file_before.empty() || c.fnm;
        // The chooser appears only when Yes is answered for an untitled document or a sibling
        // file.
        EXPECT_EQ(chooser_seen, c.answer == IDYES && untitled_or_sibling);
        if (c.answer == IDYES && !c.chooser_cancels && untitled_or_sibling) {
            EXPECT_TRUE(file_exists(chosen + ".vtr")) << "the filter's extension is added";
        }
        if (c.answer == IDYES && !untitled_or_sibling && c.closed) {
            EXPECT_FALSE(doc().is_modified());
        }
        if (!c.closed && c.modified) {
            EXPECT_TRUE(doc().is_modified());
            EXPECT_EQ(title(), "Korvalo - " + (file_before.empty() ? std::string("無題") : file_before) + " *");
        }
        // The failed save gives a second box that begins with the path and says more after it. It
        // has a different caption from the question.
        if (std::string(c.name) == "Yes, a save that fails") {
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[1].rfind(path, 0), 0u) << boxes[1];
            EXPECT_GT(boxes[1].size(), path.size());
            EXPECT_EQ(box_captions[1], "Korvalo");
        }
        // The chosen file is removed, so the next case that chooses it starts with no file there.
        std::filesystem::remove(chosen + ".vtr");
    }
}

TEST_F(Main_window_test, SaveWritesAtOnceOrAsksAndAddsTheChosenFiltersExtension)
{
    make_competition({0}, true);
    modify();
    struct Case {
        const char* name;
        int command;
        std::string typed;  // in the chooser; empty: cancelled
        bool all_files;  // the "全てのファイル" filter chosen
        std::string written;  // "" nothing
    } cases[] = {
        {"untitled: asked, the extension added", ID_FILE_SAVE, "一", false, "一.vtr"},
        {"with a path: written at once", ID_FILE_SAVE, "", false, "一.vtr"},
        {"save as: cancelled", ID_FILE_SAVE_AS, "", false, ""},
        {"save as: every file, no extension added", ID_FILE_SAVE_AS, "二", true, "二"},
        {"save as: an extension typed is kept", ID_FILE_SAVE_AS, "三.dat", false, "三.dat"},
    };
    // The cases run in order on one document. The first save gives it the path 一.vtr, which is why
    // the second writes at once without asking.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string before = doc().get_file_name().c_str();
        bool was_modified = doc().is_modified();
        bool asked = false;
        w32test::set_modal_script([&](HWND h) {
            asked = true;
            if (c.typed.empty()) {
                w32test::key(VK_ESCAPE);
                return;
            }
            if (c.all_files) {
                // Focus moves to the file-type combo box (cmb1), and the down key picks the next
                // filter, the all-files one.
                SendMessageA(h, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(h, cmb1)), TRUE);
                w32test::key(VK_DOWN);
                w32test::pump();
            }
            w32test::choose_file(h, (folder_ / c.typed).string());
        });
        command(c.command);
        w32test::set_modal_script(nullptr);
        // Save as always opens the chooser; save opens it only while the document has no path.
        EXPECT_EQ(asked, c.command == ID_FILE_SAVE_AS || before.empty());
        if (c.written.empty()) {
            EXPECT_EQ(doc().get_file_name().c_str(), before) << "path kept";
            EXPECT_EQ(doc().is_modified(), was_modified) << "flag kept";
        } else {
            std::string path = (folder_ / c.written).string();
            EXPECT_TRUE(file_exists(path));
            EXPECT_EQ(doc().get_file_name().c_str(), path);
            EXPECT_EQ(title(), "Korvalo - " + path);
        }
        // Each case ends with the document modified again, so every save has something to write.
        modify();
    }
}

TEST_F(Main_window_test, CsvImportReplacesTheGamesOrShowsTheReadersErrorAndChangesNothing)
{
    std::string good = (folder_ / "good.csv").string();
    std::string bad = (folder_ / "bad.csv").string();
    make_competition({0}, true);
    // good.csv is exported from a competition with one game, while bad.csv holds one line that the
    // reader is expected to reject.
    doc().export_csv(good.c_str());
    std::ofstream(bad) << "1,2,3\n";
    // The document then has the same teams and no games, so a good import shows up as one game.
    make_competition({0}, false);
    doc().notify(true);
    window_->update_menu(nullptr);
    struct Case {
        std::string file;
        bool ok;
    } cases[] = {{bad, false}, {good, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<w32test::Message_box_seen> seen;
        auto boxes = w32test::answer_message_boxes(IDOK, &seen);
        std::string before = title();
        w32test::set_modal_script([&](HWND h) {
            if (w32test::is_file_chooser(h)) {
                w32test::choose_file(h, c.file);
            } else {
                boxes(h);
            }
        });
        command(ID_FILE_CSV_IMPORT);
        w32test::set_modal_script(nullptr);
        EXPECT_EQ(doc().get_game_count(), c.ok ? 1 : 0);
        EXPECT_EQ(seen.size(), c.ok ? 0u : 1u);
        if (!c.ok && !seen.empty()) {
            // The reader's error begins with the file's path and says more after it.
            EXPECT_EQ(seen[0].text.rfind(c.file, 0), 0u) << seen[0].text;
            EXPECT_GT(seen[0].text.size(), c.file.size());
            EXPECT_EQ(seen[0].caption, "Korvalo");
        }
        // A good import marks the untitled document modified.
        EXPECT_EQ(title(), c.ok ? std::string("Korvalo - 無題 *") : before);
        EXPECT_EQ(button_enabled(ID_EDIT_RESULT_ROUND), c.ok) << "menus refreshed";
    }

    std::string out = (folder_ / "out").string();
    w32test::set_modal_script([&](HWND h) { w32test::choose_file(h, out); });
    // Exporting must leave the modified flag as it was, and the chosen name out gets .csv from the
    // filter.
    bool modified = doc().is_modified();
    command(ID_FILE_CSV_EXPORT);
    w32test::set_modal_script(nullptr);
    EXPECT_TRUE(file_exists(out + ".csv")) << "the filter's extension is added";
    EXPECT_EQ(doc().is_modified(), modified);
}

TEST_F(Main_window_test, DataEntryDialogsRerunTheStaleForecastsAfterOkOrAlwaysForResults)
{
    make_competition({0}, true);
    window_->update_menu(nullptr);
    struct Case {
        int command;
        const char* template_caption;
        int code;
        bool rerun;
    } cases[] = {
        {ID_EDIT_CONF, "環境設定", 0, false},
        {ID_EDIT_CONF, "環境設定", IDOK, true},
        {ID_EDIT_PENALTY, "勝点増減設定", 0, false},
        {ID_EDIT_PENALTY, "勝点増減設定", IDOK, true},
        {ID_EDIT_SCHEDULE, "日程入力", 0, false},
        {ID_EDIT_SCHEDULE, "日程入力", IDOK, true},
        {ID_EDIT_RESULT_ROUND, "結果入力", 0, true},
        {ID_EDIT_RESULT_DATE, "結果入力", 0, true},
    };
    // One Step_log serves all cases. completed is measured before each command, so only that
    // command's results are compared.
    Step_log log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.template_caption + std::to_string(c.code));
        // A forecast table that the dialog's edit made stale.
        Step_view stale(*window_, c.template_caption, "確率", 2, &log);
        Task_mgr::get_instance().add_view(&stale);
        std::vector<std::string> modals;
        // The first modal window is the data entry dialog, ended with the case's code. The second,
        // reached only on a rerun, is the progress dialog.
        w32test::set_modal_script(w32test::in_turn({
            [&](HWND d) {
                modals.push_back(w32test::text_of(d));
                w32test::end_dialog(d, c.code);
            },
            [&](HWND d) {
                // The progress dialog, owned by the main window; it ends by
                // itself once the work is done.
                modals.push_back(w32test::text_of(d));
                EXPECT_EQ(window_->get_hwnd(), GetWindow(d, GW_OWNER));
                ASSERT_TRUE(stale.last->allow(2));
                // Pumping for one tick lets the progress dialog see that the work is done and
                // close itself.
                w32test::pump_for(Dlg_progress::tick_ms);
            },
        }));
        size_t completed = log.completed.size();
        command(c.command);
        w32test::set_modal_script(nullptr);
        std::vector<std::string> want{c.template_caption};
        if (c.rerun) {
            want.push_back("確率");
        }
        // A dialog ended with 0 brings no progress dialog, while OK does. The two result entries
        // rerun whatever their code.
        EXPECT_EQ(want, modals);
        EXPECT_EQ(c.rerun ? 1 : 0, stale.asked);
        // The results reach the table that asked.
        EXPECT_EQ(c.rerun ? std::vector<std::string>{c.template_caption} : std::vector<std::string>{},
            std::vector<std::string>(log.completed.begin() + static_cast<long>(completed), log.completed.end()));
        // After a rerun the view is no longer registered; without one it still is, and it is
        // removed below either way.
        EXPECT_EQ(c.rerun, Task_mgr::get_instance().get_views().empty());
        Task_mgr::get_instance().remove_view(&stale);
    }
}

TEST_F(Main_window_test, NewOpenAndDroppedFilesStartProcessesAndChangeNothingHere)
{
    std::vector<std::vector<std::string>> started;
    // The process starter is replaced, so nothing really starts; each call is recorded as the path
    // followed by its arguments.
    w32test::set_process_starter([&](const std::string& path, const std::vector<std::string>& argv) {
        std::vector<std::string> seen{path};
        seen.insert(seen.end(), argv.begin(), argv.end());
        started.push_back(seen);
        return true;
    });
    command(ID_FILE_NEW);
    command(ID_FILE_OPEN);
    w32test::drop_files(window_->get_hwnd(), 50, 80, {"/データ/一.vtr", "/データ/二 三.vtr", "/四.fnm"});
    w32test::pump();
    w32test::set_process_starter(nullptr);

    char exe[4096];
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::vector<std::vector<std::string>> want;
    for (const char* arg : {"-n", "-o", "/データ/一.vtr", "/データ/二 三.vtr", "/四.fnm"}) {
        // Each request is the program's own path, then argv[0] again, then one argument: -n for
        // new, -o for open, and each dropped file in a process of its own. A name with a space is
        // kept as one argument.
        want.push_back({exe, exe, arg});
    }
    EXPECT_EQ(started, want);
    // Nothing is opened here: the title stays untitled and the document has no games.
    EXPECT_EQ(title(), "Korvalo - 無題");
    EXPECT_EQ(doc().get_game_count(), 0);
}

TEST_F(Main_window_test, TableCommandsGoToThePluggedInTableWindowsAndTheArrangementToTheClient)
{
    make_competition({0}, true);
    // The ten view commands, from schedule through elimination, each reach the plugged-in tables,
    // in order.
    for (int id = ID_VIEW_SCHEDULE; id <= ID_VIEW_ELIMINATION; ++id) {
        command(id);
    }
    ASSERT_EQ(tables_.opened.size(), 10u);
    EXPECT_EQ(tables_.opened.front(), ID_VIEW_SCHEDULE);
    EXPECT_EQ(tables_.opened.back(), ID_VIEW_ELIMINATION);

    Test_table* a = open_table(true);
    // The first table is restored so that neither table is maximized before arranging, as asserted
    // below.
    ShowWindow(a->get_hwnd(), SW_RESTORE);
    Test_table* b = open_table(true);
    RECT client;
    GetClientRect(window_->get_client(), &client);
    // Window rectangles come in screen coordinates. Mapping both corners, as two POINTs, into the
    // MDI client's coordinates makes them comparable with its client rectangle.
    auto rect_of = [&](Test_table* t) {
        RECT r;
        GetWindowRect(t->get_hwnd(), &r);
        MapWindowPoints(nullptr, window_->get_client(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    ASSERT_FALSE(a->is_maximized());
    ASSERT_FALSE(b->is_maximized());
    // Tiled vertically, the tables stand one above the other, so their tops differ; tiled
    // horizontally, they sit side by side, so their lefts differ.
    command(ID_WINDOW_TILE_VERT);
    RECT ra = rect_of(a), rb = rect_of(b);
    EXPECT_EQ(ra.right - ra.left, client.right) << "縦に並べて: each as wide as the client";
    EXPECT_NE(ra.top, rb.top);
    command(ID_WINDOW_TILE_HORZ);
    ra = rect_of(a), rb = rect_of(b);
    EXPECT_EQ(ra.bottom - ra.top, client.bottom) << "横に並べて: each as tall as the client";
    EXPECT_NE(ra.left, rb.left);
}

TEST_F(Main_window_test, AnErrorEscapingACommandIsShownAndTheProgramGoesOnWithItsWork)
{
    // The program's own error shows its text as it is, a bad_alloc shows a fixed out-of-memory
    // message, and another standard error shows its what() inside a fixed sentence.
    struct Case {
        const char* name;
        std::function<void()> fail;
        const char* shown;
    } cases[] = {
        {"the program's own", [] { throw Invalid_err_exception("Groupのidx異常"); }, "Groupのidx異常"},
        {"memory", [] { throw std::bad_alloc(); }, "メモリが足りません。"},
        {"a standard error", [] { throw std::runtime_error("vector::at"); },
            "処理を続けられませんでした。(vector::at)"},
    };
    // The handler that shows escaped errors is installed for this test and cleared at its end, so
    // it does not outlast the test.
    Bcl_wnd::set_escaped_error_handler(show_escaped_error);
    make_competition({0}, true);
    modify();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The throw happens inside open_table, reached through the standings command below.
        tables_.fail = c.fail;
        std::vector<w32test::Message_box_seen> seen;
        w32test::set_modal_script(w32test::answer_message_boxes(IDOK, &seen));
        command(ID_VIEW_RANK);
        w32test::set_modal_script(nullptr);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, c.shown);
        EXPECT_EQ(seen[0].caption, "Korvalo");
        // After the message, the window is still there and the modified document is untouched.
        EXPECT_TRUE(alive());
        EXPECT_TRUE(doc().is_modified());
        EXPECT_EQ(title(), "Korvalo - 無題 *");
    }
    Bcl_wnd::set_escaped_error_handler(nullptr);
}

TEST_F(Main_window_test, TheClientLiesBelowTheToolbarFromTheStart)
{
    RECT frame, client;
    GetClientRect(window_->get_hwnd(), &frame);
    GetWindowRect(window_->get_client(), &client);
    MapWindowPoints(nullptr, window_->get_hwnd(), reinterpret_cast<POINT*>(&client), 2);
    int bar = window_->get_toolbar().get_window_height();
    // The toolbar must be more than 16 pixels tall, so it has real height and the comparison below
    // means something.
    EXPECT_GT(bar, 16);
    // The MDI client starts right below the toolbar and fills the rest of the frame's client area,
    // before any resize.
    EXPECT_EQ(client.top, bar);
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.right, frame.right);
    EXPECT_EQ(client.bottom, frame.bottom);

    std::string help = Bcl_htmlhelp::get_instance().get_path().c_str();
    char exe[4096];
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    // The folder is the exe path up to and including its last slash. With no slash, rfind gives
    // npos, npos + 1 wraps to 0, and the folder is empty.
    std::string folder_of_exe(exe, std::string(exe).rfind('/') + 1);
    EXPECT_EQ(help, folder_of_exe + "vantor.chm") << "the help file beside the program";
}

TEST_F(Main_window_test, TheToolbarHoldsItsButtonsInOrderWithTheirTips)
{
    struct Button {
        int command;  // 0: a separator
        const char* tip;
        bool check;
    } want[]
        = {{ID_FILE_NEW, "新規", false}, {ID_FILE_OPEN, "データを開く", false}, {ID_FILE_SAVE, "データの保存", false},
            {ID_FILE_PRINT, "印刷", false}, {0, "", false}, {ID_EDIT_CONF, "環境変更", false},
            {ID_EDIT_PENALTY, "勝点増減設定", false}, {ID_EDIT_SCHEDULE, "日程登録", false},
            {ID_EDIT_RESULT_DATE, "結果登録（日）", false}, {ID_EDIT_RESULT_ROUND, "結果登録（節）", false},
            {0, "", false}, {ID_VIEW_SCHEDULE, "日程表", false}, {ID_VIEW_RANK, "順位表", false},
            {ID_VIEW_VERSUS, "対戦表", false}, {ID_VIEW_STAR, "星取表", false}, {ID_VIEW_TRANSITION, "遷移表", false},
            {ID_VIEW_TEAM, "チーム戦績", false}, {ID_VIEW_VS_TEAM, "対戦成績", false},
            {ID_VIEW_PROBABILITY, "確率", false}, {ID_VIEW_CLINCH, "クリンチナンバー", false},
            {ID_VIEW_ELIMINATION, "エリミネーションナンバー", false}, {0, "", false}, {ID_TIME_JAPAN, "日本時間", true},
            {ID_TIME_LOCAL, "現地時間", true}, {0, "", false}, {ID_HELP_TOPICS, "ヘルプ", false}};
    const std::vector<TBBUTTON>& buttons = window_->get_toolbar().get_buttons();
    ASSERT_EQ(buttons.size(), std::size(want));
    int strip = -1;  // the program's pictures follow one another from the 3rd on
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        SCOPED_TRACE(k);
        const TBBUTTON& b = buttons[k];
        if (!want[k].command) {
            EXPECT_EQ(b.fsStyle, TBSTYLE_SEP);
            continue;
        }
        EXPECT_EQ(b.idCommand, want[k].command);
        EXPECT_EQ((b.fsStyle & TBSTYLE_CHECK) != 0, want[k].check);
        // From the penalty button on, each button's picture is the one after the previous
        // button's. Separators are skipped by the continue above, so they break no run.
        if (want[k].command == ID_EDIT_PENALTY) {
            strip = b.iBitmap;
        } else if (strip >= 0) {
            EXPECT_EQ(b.iBitmap, strip + 1);
            strip = b.iBitmap;
        }
        // The tip is asked for as the toolbar would ask: TTN_NEEDTEXTA with the button's id is
        // sent to the main window, which fills lpszText.
        NMTTDISPINFOA info{};
        info.hdr.code = TTN_NEEDTEXTA;
        info.hdr.idFrom = static_cast<UINT_PTR>(b.idCommand);
        SendMessageA(window_->get_hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        ASSERT_NE(info.lpszText, nullptr);
        EXPECT_STREQ(info.lpszText, want[k].tip);
    }
    // A new window starts on Japan time, mode 0, with its button checked.
    EXPECT_TRUE(button_checked(ID_TIME_JAPAN));
    EXPECT_FALSE(button_checked(ID_TIME_LOCAL));
    EXPECT_EQ(doc().get_time_mode(), 0);
}

TEST_F(Main_window_test, TheTableCommandsPluggedInBringTheirButtonsHandlersAndMenuItems)
{
    Two_tables two;
    struct Case {
        const char* name;
        Table_commands* tables;
        // The buttons with pictures of the program's strip, and those pictures.
        std::vector<std::pair<int, int>> pictures;
    } cases[] = {
        {"two tables, one that the resources do not know", &two,
            {{ID_EDIT_PENALTY, 0}, {ID_EDIT_SCHEDULE, 1}, {ID_EDIT_RESULT_DATE, 2}, {ID_EDIT_RESULT_ROUND, 3},
                {ID_VIEW_RANK, 4}, {new_table, 5}, {ID_TIME_JAPAN, 14}, {ID_TIME_LOCAL, 15}, {ID_HELP_TOPICS, 16}}},
        {"no table windows", nullptr,
            {{ID_EDIT_PENALTY, 0}, {ID_EDIT_SCHEDULE, 1}, {ID_EDIT_RESULT_DATE, 2}, {ID_EDIT_RESULT_ROUND, 3},
                {ID_TIME_JAPAN, 14}, {ID_TIME_LOCAL, 15}, {ID_HELP_TOPICS, 16}}},
    };
    // The time and help buttons keep pictures 14, 15 and 16 whether or not tables are plugged in.
    // The new table, which the resources do not know, takes 5, after the standings' 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        close_window();
        window_ = std::make_unique<Main_window>();
        window_->set_table_commands(c.tables);
        ASSERT_TRUE(window_->create_frame(nullptr));
        std::vector<std::pair<int, int>> pictures;
        // Pictures are counted from the penalty button's picture, and only buttons whose ids are
        // at least the penalty id are listed.
        int strip = 0;
        for (const TBBUTTON& b : window_->get_toolbar().get_buttons()) {
            if (b.idCommand == ID_EDIT_PENALTY) {
                strip = b.iBitmap;
            }
            if (b.idCommand >= ID_EDIT_PENALTY) {
                pictures.push_back({b.idCommand, b.iBitmap - strip});
            }
        }
        EXPECT_EQ(pictures, c.pictures) << "the strip's pictures stay with their buttons";
    }

    // The last case's window goes; the two tables' comes back.
    close_window();
    window_ = std::make_unique<Main_window>();
    window_->set_table_commands(&two);
    ASSERT_TRUE(window_->create_frame(nullptr));
    NMTTDISPINFOA info{};
    info.hdr.code = TTN_NEEDTEXTA;
    info.hdr.idFrom = new_table;
    // The tip for a command the resources do not know comes from its name in the plugged-in
    // commands.
    SendMessageA(window_->get_hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, "新しい表");

    // The new table's item in 表示 follows the tables' answer, as the
    // items of the tables that are not plugged in do.
    HMENU view = GetSubMenu(GetMenu(window_->get_hwnd()), 2);
    // With no maximized table, 表示 is at position 2. The new table's item is added grayed, so
    // update_menu must be what enables it.
    ASSERT_TRUE(AppendMenuA(view, MF_STRING | MF_GRAYED, new_table, "新しい表"));
    // Rule 3 first cannot forecast. The menu items still follow can_open, and only the new table's
    // button, a forecast, goes off.
    make_competition({3, 0}, true);
    window_->update_menu(nullptr);
    EXPECT_FALSE(grayed(view, new_table, MF_BYCOMMAND));
    EXPECT_FALSE(grayed(view, ID_VIEW_RANK, MF_BYCOMMAND));
    // can_open is false for the schedule, so its item stays grayed even with games.
    EXPECT_TRUE(grayed(view, ID_VIEW_SCHEDULE, MF_BYCOMMAND));
    EXPECT_TRUE(button_enabled(ID_VIEW_RANK));
    EXPECT_FALSE(button_enabled(new_table)) << "a forecast under a first rule that cannot forecast";
    make_competition({0}, true);
    window_->update_menu(nullptr);
    EXPECT_TRUE(button_enabled(new_table));

    command(new_table);
    command(ID_VIEW_SCHEDULE);
    command(ID_VIEW_RANK);
    // The schedule command reaches nothing, since it is not among the commands plugged in.
    EXPECT_EQ(two.opened, (std::vector<int>{new_table, ID_VIEW_RANK})) << "only the commands plugged in";
}

TEST_F(Main_window_test, StartUpFollowsTheCommandLine)
{
    std::string league = saved_competition("リーグ.vtr");
    std::string no_rule = saved_competition("規則なし.vtr", {}, true);
    std::string missing = (folder_ / "ない.vtr").string();
    // An empty line opens the start dialog, -n goes straight to the settings and -o to the
    // chooser. A path opens without any modal window, and a missing file shows a message.
    struct Case {
        const char* name;
        std::string line;
        std::vector<std::string> modal;  // what the modal loops were, in turn
        // answer gets each modal window with its index in turn, 0 for the first.
        std::function<void(HWND, int)> answer;  // the n-th modal window
        bool runs;
        std::string title;
        bool forecasts = true;  // the forecast buttons enabled once it runs
    } cases[] = {
        {"empty, the start dialog cancelled", "", {"開始選択"}, [](HWND d, int) { w32test::end_dialog(d, 0); }, false,
            ""},
        {"empty, 新規作成 then the settings cancelled", "", {"開始選択", "環境設定"},
            [](HWND d, int n) { w32test::end_dialog(d, n == 0 ? IDOK : 0); }, false, ""},
        {"empty, 開く then a file", "", {"開始選択", "chooser"},
            [&](HWND d, int n) {
                if (n == 0) {
                    w32test::choose(d, 201);
                    w32test::click_text(d, "ＯＫ");
                } else {
                    w32test::choose_file(d, league);
                }
            },
            true, "Korvalo - " + league},
        {"-n, cancelled", "-n", {"環境設定"}, [](HWND d, int) { w32test::end_dialog(d, 0); }, false, ""},
        {"-o, cancelled", "-o", {"chooser"}, [](HWND, int) { w32test::key(VK_ESCAPE); }, false, ""},
        {"a path in quotes", "\"" + league + "\"", {}, nullptr, true, "Korvalo - " + league},
        {"a file that is not there", missing, {missing + "は開けません。"},
            [](HWND b, int) { w32test::press_button(b, IDOK); }, false, ""},
        {"a file without a tie-break rule", no_rule, {}, nullptr, true, "Korvalo - " + no_rule, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        close_window();
        doc().reset();
        open_window(true);
        std::vector<std::string> seen;
        w32test::set_modal_script([&](HWND h) {
            int n = static_cast<int>(seen.size());
            // Each modal window is recorded as chooser, as a message box's text, or as its own
            // text, and is then answered by the case.
            seen.push_back(w32test::is_file_chooser(h) ? "chooser"
                    : w32test::is_message_box(h)       ? w32test::message_box_text(h)
                                                       : w32test::text_of(h));
            c.answer(h, n);
        });
        bool runs = window_->start_up(c.line.c_str());
        w32test::set_modal_script(nullptr);
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(seen, c.modal);
        if (c.runs) {
            EXPECT_EQ(title(), c.title);
            // Once running, the document read is unmodified and the results and standings buttons
            // are on. The forecast buttons follow the file's first rule, so they are off for the
            // file saved with none.
            EXPECT_FALSE(doc().is_modified());
            EXPECT_TRUE(button_enabled(ID_EDIT_RESULT_ROUND));
            EXPECT_EQ(button_enabled(ID_VIEW_RANK), true);
            EXPECT_EQ(button_enabled(ID_VIEW_PROBABILITY), c.forecasts);
        }
    }
}

TEST_F(Main_window_test, TheSampleCompetitionOpensWithItsWholeSeason)
{
    // The sample is reached from the fixtures folder, with its path keeping the .. parts as given.
    std::string sample = KORVALO_FIXTURES "/../../samples/premier-league-2022-23.vtr";
    ASSERT_TRUE(window_->start_up(sample.c_str()));
    ASSERT_EQ(doc().get_group_count(), 1);
    EXPECT_EQ(doc().get_group(0)->get_team_count(), 20);
    // Twenty teams meeting twice give 20 × 19 = 380 games.
    EXPECT_EQ(doc().get_game_count(), 380);
    const Team* city = doc().get_team_by_name("Manchester City FC");
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->get_win_pt(Disp_stage()), 89) << "the published table's points";
    EXPECT_EQ(doc().get_conf().get_sort_count(), 3);
    // The title begins with the prefix and a slash, so the file is shown by an absolute path.
    EXPECT_EQ(title().rfind("Korvalo - /", 0), 0u) << "shown as a full path: " << title();
    EXPECT_TRUE(button_enabled(ID_VIEW_PROBABILITY));
}
