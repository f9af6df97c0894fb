/*
 * Edits one game's result through two score fields, a kind choice whose entries follow the scores,
 * and a comment. Each change of a score rebuilds kinds_ and the choice, index for index, from the
 * scores and the competition's settings, then selects the first kind. OK is enabled only while a
 * kind is selected. OK writes the kind, scores and comment into game_, while Cancel writes
 * nothing. The away score stays locked until the home score has text.
 */
#include "dialogs/dlg_result_game.h"

#include <memory>

#include "dialogs/dialog_layout.h"
#include "model/data_mgr.h"
#include "model/team.h"
#include "resources/resource.h"

namespace {

constexpr int score_maximum = 255;

}  // namespace

Dlg_result_game::Dlg_result_game(Bcl_wnd* parent, const Game& game)
    : Bcl_resizable_dlg(parent, "IDD_RESULT_GAME", help_context), game_(game)
{
    add_command(IDOK, &Dlg_result_game::on_ok);
    add_command(IDCANCEL, &Dlg_result_game::on_cancel);
    add_command(IDC_RESULT_GAME_HOME_SCORE, &Dlg_result_game::on_home_score_change);
    add_command(IDC_RESULT_GAME_AWAY_SCORE, &Dlg_result_game::on_away_score_change);
    add_command(IDC_RESULT_GAME_KIND, &Dlg_result_game::on_kind_change);
    add_message(WM_CTLCOLORSTATIC, &Dlg_result_game::on_ctl_color_static);
}

Dlg_result_game::~Dlg_result_game() = default;

void Dlg_result_game::on_init_dialog(WPARAM, LPARAM)
{
    home_name_.attach(this, IDC_RESULT_GAME_HOME_NAME);
    away_name_.attach(this, IDC_RESULT_GAME_AWAY_NAME);
    home_score_.attach(this, IDC_RESULT_GAME_HOME_SCORE);
    away_score_.attach(this, IDC_RESULT_GAME_AWAY_SCORE);
    kind_choice_.attach(this, IDC_RESULT_GAME_KIND);
    comment_.attach(this, IDC_RESULT_GAME_NOTE);
    home_score_.set_limits(score_maximum, false);
    away_score_.set_limits(score_maximum, false);

    home_name_.set_text(game_.get_home()->get_name());
    away_name_.set_text(game_.get_away()->get_name());
    RESULT kind = game_.get_result();
    // Only a played result has scores to show; otherwise the fields stay empty and the list offers
    // just 試合前 and 中止.
    if (kind >= RESULT_NORMAL && kind <= RESULT_LOTTERY_AWAY) {
        // Each text raises EN_CHANGE, which rebuilds the list of kinds.
        home_score_.set_text(Bcl_str(static_cast<uint32_t>(game_.get_home_score()), 2));
        away_score_.set_text(Bcl_str(static_cast<uint32_t>(game_.get_away_score()), 2));
    } else {
        away_score_.enable(false);
        add_kind("試合前", RESULT_NONE);
        add_kind("中止", RESULT_CANCEL);
    }
    comment_.set_text(game_.get_comment());
    int selected = -1;
    // Selects the first entry whose kind is the stored one. If the settings no longer offer it,
    // say a stored 延長 result with extra time turned off, nothing is selected and OK stays disabled
    // until a kind is chosen.
    for (int i = 0; i < static_cast<int>(kinds_.size()) && selected < 0; ++i) {
        if (kinds_[i] == kind) {
            selected = i;
        }
    }
    kind_choice_.set_cur_sel(selected);
    update_ok();

    auto scores = std::make_unique<Bcl_layout_horz>();
    scores->add(std::make_unique<Bcl_layout_ctrl>(home_name_), true, false);
    scores->add(std::make_unique<Bcl_layout_ctrl>(home_score_), false, false);
    scores->add(std::make_unique<Bcl_layout_ctrl>(*this, IDC_RESULT_GAME_DASH), false, false);
    scores->add(std::make_unique<Bcl_layout_ctrl>(away_score_), false, false);
    scores->add(std::make_unique<Bcl_layout_ctrl>(away_name_), true, false);
    scores->add(std::make_unique<Bcl_layout_ctrl>(kind_choice_), true, false);
    layout_.add(std::move(scores), true, false);
    layout_.add(std::make_unique<Bcl_layout_ctrl>(comment_), true, true);
    layout_.add(make_button_row(*this), true, false);
    place_layout();
    center();
    // Not the first tab stop, the read-only home name: a field that takes the
    // focus has its text selected, and a long name would show its end.
    send_message(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(home_score_.get_hwnd()), TRUE);
}

void Dlg_result_game::add_kind(const Bcl_str& text, RESULT kind)
{
    kind_choice_.add_string(text);
    // Kept in step with the choice: entry i of kind_choice_ stands for kinds_[i].
    kinds_.push_back(kind);
}

void Dlg_result_game::rebuild_kinds()
{
    kind_choice_.reset_content();
    kinds_.clear();
    Bcl_str home = home_score_.get_text();
    Bcl_str away = away_score_.get_text();
    // The away score opens only once the home score has text, so scores are entered home first.
    away_score_.enable(home.length() > 0);
    // Either score empty means no played result, so the only kinds are before the game or
    // cancelled.
    if (home.length() == 0 || away.length() == 0) {
        add_kind("試合前", RESULT_NONE);
        add_kind("中止", RESULT_CANCEL);
    } else {
        const Conf& conf = Data_mgr::get_instance().get_conf();
        // Example: 2 and 1 offer 通常 (and 延長 with extra time); 2 and 2 offer the two lottery wins
        // when lotteries decide level games, and 引き分け otherwise.
        if (home.to_int(2) != away.to_int(2)) {
            add_kind("通常", RESULT_NORMAL);
            if (conf.is_extra_time()) {
                add_kind("延長", RESULT_EXTRA);
            }
        } else if (conf.is_lottery()) {
            add_kind("抽選（" + conf.get_home_name() + "勝ち）", RESULT_LOTTERY_HOME);
            add_kind("抽選（" + conf.get_away_name() + "勝ち）", RESULT_LOTTERY_AWAY);
        } else {
            add_kind("引き分け", RESULT_DRAW);
        }
    }
    // Every rebuild selects the first kind, so editing a score drops a kind chosen earlier and
    // leaves OK enabled.
    kind_choice_.set_cur_sel(0);
    update_ok();
}

void Dlg_result_game::update_ok() const
{
    EnableWindow(GetDlgItem(hwnd_, IDOK), kind_choice_.get_cur_sel() >= 0);
}

void Dlg_result_game::on_ok(WPARAM, LPARAM)
{
    int selected = kind_choice_.get_cur_sel();
    if (selected < 0 || selected >= static_cast<int>(kinds_.size())) {
        return;  // no kind chosen: OK is disabled, and Enter does nothing either
    }
    RESULT kind = kinds_[selected];
    // 試合前 clears the result and 中止 cancels the game; neither reads the score fields.
    if (kind == RESULT_NONE) {
        game_.clear_result();
    } else if (kind == RESULT_CANCEL) {
        game_.set_cancel();
    } else {
        game_.set_result(home_score_.get_text().to_int(2), away_score_.get_text().to_int(2), kind);
    }
    game_.set_comment(comment_.get_text());
    end(IDOK);
}

void Dlg_result_game::on_cancel(WPARAM, LPARAM)
{
    end(0);
}

void Dlg_result_game::on_home_score_change(WPARAM wParam, LPARAM)
{
    // Other notifications from the field, such as focus changes, are ignored.
    if (HIWORD(wParam) == EN_CHANGE) {
        rebuild_kinds();
    }
}

void Dlg_result_game::on_away_score_change(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == EN_CHANGE) {
        rebuild_kinds();
    }
}

void Dlg_result_game::on_kind_change(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        update_ok();
    }
}

// The locked away score looks like an ordinary empty field, not a greyed one.
void Dlg_result_game::on_ctl_color_static(WPARAM wParam, LPARAM lParam)
{
    if (reinterpret_cast<HWND>(lParam) != away_score_.get_hwnd()) {
        // Other controls that send this message keep the default colours.
        set_unhandled();
        return;
    }
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    // Fills the field's client area with the window colour and hands that brush back as the
    // message's result, which paints the field's background.
    RECT r{0, 0, away_score_.get_client_width(), away_score_.get_client_height()};
    FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
    set_proc_result(reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW)));
}
