#include "model/files/csv.h"

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/bcl_date.h"
#include "foundation/bcl_time.h"
#include "foundation/cp932.h"
#include "model/data_mgr.h"
#include "model/disp_text.h"
#include "model/exception.h"
#include "model/files/data_file.h"
#include "model/game.h"

namespace {

// What the data file can hold: rounds and years in 16 bits, kick-off hours
// and scores in one byte each.
constexpr int max_round = 65535;
constexpr int max_year = 65535;
constexpr int max_hour = 255;
constexpr int max_score = 255;

// The longest record that a game the data file can hold gives, and some
// room: four texts of at most 65,535 bytes (the two team names, the comment
// and the result, which may hold the home or away word), each byte doubled
// at worst by the comment's escapes or by the quoting, and six short
// numbers and labels with room for blanks. A longer record is refused before
// it is held whole: a line can be endless.
constexpr std::size_t max_record_bytes = 4 * (2 * (data_file_max_text + 16) + 2) + 6 * 64 + 9;

Bcl_str result_text(int kind, const Conf& conf)
{
    switch (kind) {
    case RESULT_NONE:
        return "試合前";
    case RESULT_NORMAL:
        return "通常";
    case RESULT_EXTRA:
        return "延長";
    case RESULT_DRAW:
        return "引き分け";
    case RESULT_LOTTERY_HOME:
        return "抽選（" + conf.get_home_name() + "勝ち）";
    case RESULT_LOTTERY_AWAY:
        return "抽選（" + conf.get_away_name() + "勝ち）";
    case RESULT_CANCEL:
        return "中止";
    }
    return Bcl_str();
}

// The kinds the settings offer; the data file reader refuses the others.
bool is_offered(int kind, const Conf& conf)
{
    switch (kind) {
    case RESULT_EXTRA:
        return conf.is_extra_time();
    case RESULT_DRAW:
        return !conf.is_lottery();
    case RESULT_LOTTERY_HOME:
    case RESULT_LOTTERY_AWAY:
        return conf.is_lottery();
    default:
        return true;
    }
}

int days_in_month(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && Bcl_date::is_leap(year) ? 29 : days[month - 1];
}

// Numbers read as atol reads them: blanks, a sign, the digits up to the
// first other byte; no digits read as 0.
int number(const std::string& text)
{
    return Bcl_str(text.c_str()).to_int(2);
}

Bcl_str formatted(const char* fmt, int a)
{
    Bcl_str s;
    s.format(fmt, a);
    return s;
}

// The items of one record, checked in item order so that a record with
// several faults names the first.
class Record_reader {
public:
    Record_reader(int record, const std::vector<Bcl_str>& items, int item_count, int bad_item)
        : record_(record),
          items_(items),
          zone_item_(item_count == 10 ? 1 : 0),
          bad_item_(bad_item),
          conf_(Data_mgr::get_instance().get_conf())
    {
        if (static_cast<int>(items.size()) != item_count) {
            fail("項目数");
        }
    }

    void read_round(Game& g) const
    {
        const Bcl_str& item = item_at(0, "節");
        if (item.length() == 0) {
            return;
        }
        int n = item.to_int(2);
        if (n < 1 || n > max_round) {
            fail("節");
        }
        g.set_round(Round(n));
    }

    void read_date(Game& g) const
    {
        std::string item = item_at(1, "日付").c_str();
        if (item.empty()) {
            return;
        }
        char separator = item.find('/') != std::string::npos ? '/' : '.';
        std::string::size_type first = item.find(separator);
        std::string::size_type second = first == std::string::npos ? first : item.find(separator, first + 1);
        if (second == std::string::npos) {
            fail("日付");
        }
        int year = number(item.substr(0, first));
        int month = number(item.substr(first + 1, second - first - 1));
        int day = number(item.substr(second + 1));
        if (year < 1 || year > max_year || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) {
            fail("日付");
        }
        g.set_date(Date(Bcl_date(year, month, day)));
    }

    void read_time(Game& g) const
    {
        std::string item = item_at(2, "時間").c_str();
        if (item.empty()) {
            return;
        }
        std::string::size_type colon = item.find(':');
        if (colon == std::string::npos || colon == 0) {
            fail("時間");
        }
        int hours = number(item.substr(0, colon));
        int minutes = number(item.substr(colon + 1));
        if (hours < 0 || hours > max_hour || minutes < 0 || minutes > 59) {
            fail("時間");
        }
        g.set_time(Bcl_time(hours, minutes, 0, 0));
    }

    void read_zone(Game& g) const
    {
        g.set_time_zone(conf_.get_time_zone());
        if (!zone_item_ || item_at(3, "タイムゾーン").length() == 0) {
            return;
        }
        const Bcl_str& item = items_[3];
        Bcl_str prefix = item.left(3).to_upper();
        if (prefix != "UTC") {
            fail(Bcl_str("タイムゾーン") + prefix);
        }
        Bcl_str sign = item.mid(3, 1);
        if (sign != "+" && sign != "-") {
            fail("タイムゾーン");
        }
        // Without the colon the offset is unreadable: "UTC+9" would otherwise
        // be nine minutes.
        std::string offset = item.c_str() + 4;
        std::string::size_type colon = offset.find(':');
        if (colon == std::string::npos) {
            fail("タイムゾーン");
        }
        int hours = number(offset.substr(0, colon));
        int minutes = number(offset.substr(colon + 1));
        if (hours < 0 || minutes < 0 || hours > 12 || minutes > 59 || (hours == 12 && minutes != 0)) {
            fail("タイムゾーン");
        }
        Bcl_time utc(12, 0, 0, 0);
        Bcl_time shift(hours, minutes, 0, 0);
        Bcl_time zone = sign == "+" ? utc + shift : utc - shift;
        // The data file cannot hold an offset between UTC-1:00 and UTC: it
        // would read back east of UTC.
        if (!is_savable_zone(zone)) {
            fail("タイムゾーン");
        }
        g.set_time_zone(zone);
    }

    void read_teams(Game& g) const
    {
        const Data_mgr& doc = Data_mgr::get_instance();
        Bcl_str home_word = conf_.get_home_name() + "チーム名";
        Team* home = doc.get_team_by_name(item_at(3 + zone_item_, home_word));
        if (!home) {
            fail(home_word);
        }
        Bcl_str away_word = conf_.get_away_name() + "チーム名";
        Team* away = doc.get_team_by_name(item_at(4 + zone_item_, away_word));
        // A team cannot play itself: every table would count the game twice.
        if (!away || away == home) {
            fail(away_word);
        }
        g.set_teams(home, away);
    }

    void read_comment(Game& g) const
    {
        Bcl_str comment = unescape_comment(item_at(5 + zone_item_, "コメント"));
        if (comment.length() > data_file_max_text) {
            fail("コメント");
        }
        g.set_comment(comment);
    }

    void read_result(Game& g) const
    {
        const Bcl_str& item = item_at(6 + zone_item_, "結果");
        int kind = RESULT_NONE;
        while (kind <= RESULT_CANCEL && item != result_text(kind, conf_)) {
            ++kind;
        }
        if (kind > RESULT_CANCEL || !is_offered(kind, conf_)) {
            fail("結果");
        }
        bool played = Game::is_played(static_cast<RESULT>(kind));
        int home = read_score(item_at(7 + zone_item_, "得点"), played);
        int away = read_score(item_at(8 + zone_item_, "得点"), played);
        bool level = home == away;
        if (((kind == RESULT_NORMAL || kind == RESULT_EXTRA) && level)
            || ((kind == RESULT_DRAW || kind == RESULT_LOTTERY_HOME || kind == RESULT_LOTTERY_AWAY) && !level)) {
            fail("結果と得点");
        }
        g.set_result(home, away, static_cast<RESULT>(kind));
    }

private:
    // Scores are kept with every kind (a cancelled game keeps its score
    // fields), so every kind's scores must fit the data file. A played game
    // needs both: an empty item is a record cut short, not a score of 0.
    int read_score(const Bcl_str& item, bool played) const
    {
        if (played && item.length() == 0) {
            fail("得点");
        }
        int score = item.to_int(2);
        if (score < 0 || score > max_score) {
            fail("得点");
        }
        return score;
    }

    // Item k (from 0); refused with its word when it held a byte no text
    // holds: a NUL byte would hide the rest of the item, a lead byte without
    // its second byte would have hidden a quote or comma.
    const Bcl_str& item_at(int k, const Bcl_str& word) const
    {
        if (k == bad_item_) {
            fail(word);
        }
        return items_[k];
    }

    [[noreturn]] void fail(const Bcl_str& word) const { throw Csv_err_exception(record_, word); }

    int record_;
    const std::vector<Bcl_str>& items_;
    int zone_item_;
    int bad_item_;
    const Conf& conf_;
};

}  // namespace

bool write_game_csv(const Game& g, Bcl_textfile& file)
{
    const Conf& conf = Data_mgr::get_instance().get_conf();
    std::vector<Bcl_str> items;
    items.push_back(g.get_round().is_set() ? formatted("%d", g.get_round().get_number()) : Bcl_str());
    Bcl_str date;
    if (g.get_date().is_set()) {
        const Bcl_date& day = g.get_date().get_date();
        date.format("%4d/%2d/%2d", day.get_year(), day.get_month(), day.get_day());
    }
    items.push_back(date);
    Bcl_str time;
    if (g.has_time()) {
        time.format("%2d:%02d", g.get_time().get_hour(), g.get_time().get_minute());
    }
    items.push_back(time);
    items.push_back(get_time_zone_label(g.get_time_zone()));
    items.push_back(g.get_home()->get_name());
    items.push_back(g.get_away()->get_name());
    items.push_back(escape_comment(g.get_comment()));
    items.push_back(result_text(g.get_result(), conf));
    bool played = Game::is_played(g.get_result());
    items.push_back(played ? formatted("%d", g.get_home_score()) : Bcl_str());
    items.push_back(played ? formatted("%d", g.get_away_score()) : Bcl_str());
    return file.write_csv(items);
}

std::unique_ptr<Game> read_game_csv(int record, const std::vector<Bcl_str>& items, int item_count, int bad_item)
{
    Record_reader reader(record, items, item_count, bad_item);
    Game g;
    reader.read_round(g);
    reader.read_date(g);
    reader.read_time(g);
    reader.read_zone(g);
    reader.read_teams(g);
    reader.read_comment(g);
    reader.read_result(g);
    return std::make_unique<Game>(g);
}

Bcl_str escape_comment(const Bcl_str& comment)
{
    const char* p = comment.c_str();
    std::string out;
    while (*p) {
        if (cp932_is_lead(static_cast<unsigned char>(*p))) {
            out += *p++;
            if (*p) {
                out += *p++;
            }
        } else if (*p == '\r') {
            if (p[1] == '\n') {
                out += "\\n";
                ++p;
            }
            ++p;
        } else if (*p == '\\') {
            out += "\\\\";
            ++p;
        } else {
            out += *p++;
        }
    }
    return out.c_str();
}

Bcl_str unescape_comment(const Bcl_str& item)
{
    const char* p = item.c_str();
    std::string out;
    while (*p) {
        if (*p == '\\' && p[1] == 'n') {
            out += "\r\n";
            p += 2;
        } else if (*p == '\\' && p[1] == '\\') {
            out += '\\';
            p += 2;
        } else {
            // Any other byte, a backslash before any other character
            // included, stands for itself; a double-byte character is copied
            // whole so that its second byte is never taken for a backslash.
            if (*p == '\\') {
                out += *p++;
            }
            if (cp932_is_lead(static_cast<unsigned char>(*p)) && p[1]) {
                out += *p++;
            }
            if (*p) {
                out += *p++;
            }
        }
    }
    return out.c_str();
}

void Data_mgr::export_csv(const Bcl_str& path)
{
    // Written beside the target, which a failed export leaves as it was; a
    // device is no file to export to.
    Bcl_textfile file;
    if (!file.open_replace(path, Replaced_file::Devices::refused)) {
        throw File_open_err_exception();
    }
    // A record that did not reach the file (a full disk) must not pass for
    // an export.
    for (const auto& g : games_) {
        if (!write_game_csv(*g, file)) {
            throw File_err_exception();
        }
    }
    if (!file.close()) {
        throw File_err_exception();
    }
}

void Data_mgr::import_csv(const Bcl_str& path)
{
    Bcl_textfile file;
    if (!file.open_read(path)) {
        throw File_open_err_exception();
    }
    file.set_record_limit(max_record_bytes);
    std::vector<std::unique_ptr<Game>> read;
    std::vector<Bcl_str> items;
    int record = 1;
    int item_count = 0;
    while (file.read_csv(items)) {
        // Whatever imports can be saved: the data file counts its games in
        // 16 bits.
        if (record > data_file_max_count) {
            throw Csv_err_exception(record, "試合数");
        }
        // A byte 0x1A before more text cut this record short and would drop
        // the records after it unseen.
        if (file.has_data_after_end_mark()) {
            throw Csv_err_exception(record, "項目数");
        }
        if (record == 1) {
            item_count = static_cast<int>(items.size());
            if (item_count != 9 && item_count != 10) {
                throw Csv_err_exception(record, "項目数");
            }
        }
        read.emplace_back(read_game_csv(record, items, item_count, file.bad_field()));
        ++record;
    }
    if (file.has_long_record()) {
        throw Csv_err_exception(record, "長さ");
    }
    // A quote left open swallowed the rest of the file into one item: the
    // file is cut short or broken, and its last record cannot be told apart.
    // So does a byte 0x1A before more text.
    if (file.has_open_quote() || file.has_data_after_end_mark()) {
        throw Csv_err_exception(record, "項目数");
    }
    if (file.has_read_error()) {
        throw File_err_exception();
    }

    for (const auto& group : groups_) {
        group->clear_games();
    }
    games_.swap(read);
    sort_games_by_round();
    relink();
    modified_ = true;
}
