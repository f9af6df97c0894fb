#pragma once
// The main window on the null backend, over a clean document, with the
// table windows stood in for by a recording set of table commands and
// plain MDI children.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "foundation/cp932.h"
#include "model/data_mgr.h"
#include "model/sort_mgr.h"
#include "platform/testing.h"
#include "resources/resource.h"
#include "support/window_classes.h"
#include "window/bcl_mdichild.h"

struct Notify_counter final : Observer {
    int updates = 0;
    bool changed = false;
    void update(bool data_changed) override
    {
        ++updates;
        changed = changed || data_changed;
    }
    virtual ~Notify_counter() = default;
};

// A table window that says whether it can be written or printed.
class Test_table final : public Bcl_mdichild {
public:
    Test_table(Bcl_mdi* frame, bool can_output) : Bcl_mdichild(frame), can_output_(can_output) {}
    bool can_output() const { return can_output_; }

private:
    bool can_output_;
};

class Test_table_creator final : public Bcl_cld_creator {
public:
    explicit Test_table_creator(bool can_output) : can_output_(can_output) {}
    Bcl_mdichild* create(Bcl_mdi* frame) override { return new Test_table(frame, can_output_); }

private:
    bool can_output_;
};

class Recording_tables final : public Table_commands {
public:
    // The program's table commands, as its table windows offer them.
    std::span<const Table_command> get_commands() const override { return commands; }
    void open_table(View_frame&, int command) override
    {
        opened.push_back(command);
        if (fail) {
            fail();
        }
    }
    bool can_open(int) const override { return true; }
    void open_record(View_frame&, Team* team, Team* opponent, const Disp_stage&) override
    {
        records.push_back({team, opponent});
    }
    bool can_output(const Bcl_mdichild& table) const override
    {
        return static_cast<const Test_table&>(table).can_output();
    }

    static constexpr Table_command commands[] = {{ID_VIEW_SCHEDULE, false, "日程表"}, {ID_VIEW_RANK, false, "順位表"},
        {ID_VIEW_VERSUS, false, "対戦表"}, {ID_VIEW_STAR, false, "星取表"}, {ID_VIEW_TRANSITION, false, "遷移表"},
        {ID_VIEW_TEAM, false, "チーム戦績"}, {ID_VIEW_VS_TEAM, false, "対戦成績"}, {ID_VIEW_PROBABILITY, true, "確率"},
        {ID_VIEW_CLINCH, true, "クリンチナンバー"}, {ID_VIEW_ELIMINATION, true, "エリミネーションナンバー"}};
    std::vector<int> opened;
    std::vector<std::pair<Team*, Team*>> records;
    std::function<void()> fail;
};

// Whether the file at a CP932 path exists.
inline bool file_exists(const std::string& cp932_path)
{
    std::string utf8;
    return cp932_to_utf8(cp932_path, utf8) && std::filesystem::exists(utf8);
}

class Main_window_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        w32test::use_null_backend();
        w32test::reset();
        ASSERT_TRUE(dtpicker_class_registered());
        doc().reset();
        // Unique to the process too: other checkouts may run the same test at once.
        folder_ = std::filesystem::path(::testing::TempDir())
            / ("main_window_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_"
                + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        open_window(true);
    }
    void TearDown() override
    {
        close_window();
        doc().reset();
        std::filesystem::remove_all(folder_);
    }

    void open_window(bool with_tables)
    {
        window_ = std::make_unique<Main_window>();
        if (with_tables) {
            window_->set_table_commands(&tables_);
        }
        ASSERT_TRUE(window_->create_frame(nullptr));
        w32test::pump();
    }
    void close_window()
    {
        w32test::reset();
        window_.reset();
        UnregisterClassA(Main_window::class_name, nullptr);
    }

    static Data_mgr& doc() { return Data_mgr::get_instance(); }

    // A new untitled document of one group of three teams under the rules
    // given by number, with a game between the first two when asked; the
    // main window its first observer still.
    void make_competition(std::vector<int> rules, bool with_game)
    {
        doc().reset();
        if (window_) {
            doc().add_observer(window_.get());
        }
        Conf conf;
        conf.set_win_pt(3);
        conf.set_draw_pt(1);
        for (int number : rules) {
            conf.insert_sort(conf.get_sort_count(), Sort_mgr::get_instance().get_sort(number));
        }
        Group_info group;
        group.name = "Ａ組";
        for (const char* name : {"赤", "青", "緑"}) {
            Team_info t;
            t.name = name;
            group.teams.push_back(t);
        }
        doc().set_conf(conf, {group});
        if (with_game) {
            Game g;
            g.set_teams(doc().get_team_by_name("赤"), doc().get_team_by_name("青"));
            g.set_round(Round(1));
            doc().set_games({g});
        }
    }

    // An edit that marks the document modified, and its notification.
    static void modify()
    {
        doc().set_inc_dec_win_pts(doc().get_group(0)->get_team(0), {{0, 1, "調整"}});
        doc().notify(true);
    }

    // A competition saved as a file in the test's folder and the document
    // emptied again; the file's path (CP932).
    std::string saved_competition(const std::string& name, std::vector<int> rules = {0}, bool with_game = true)
    {
        make_competition(rules, with_game);
        std::string path = (folder_ / name).string();
        doc().save(path.c_str());
        doc().reset();
        doc().add_observer(window_.get());
        return path;
    }

    Test_table* open_table(bool can_output)
    {
        Test_table_creator creator(can_output);
        Bcl_mdichild* child = window_->add_child(creator);
        child->create("MDIChildWnd", "表", CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
        w32test::pump();
        return static_cast<Test_table*>(child);
    }

    void command(int id)
    {
        SendMessageA(window_->get_hwnd(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        w32test::pump();
    }

    std::string title() const { return w32test::text_of(window_->get_hwnd()); }
    bool alive() const { return IsWindow(window_->get_hwnd()) != FALSE; }
    bool button_enabled(int id) const
    {
        return SendMessageA(window_->get_toolbar().get_hwnd(), TB_ISBUTTONENABLED, static_cast<WPARAM>(id), 0) != 0;
    }
    bool button_checked(int id) const
    {
        return SendMessageA(window_->get_toolbar().get_hwnd(), TB_ISBUTTONCHECKED, static_cast<WPARAM>(id), 0) != 0;
    }

    std::filesystem::path folder_;
    Recording_tables tables_;
    std::unique_ptr<Main_window> window_;
};
