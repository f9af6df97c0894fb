// A record table as a text file: the title, the summary as a fixed-width
// block, and the game list as it stands on screen (its order, and columns
// as wide as the list's, one column per half line height). Written beside
// the target, which it replaces only when every line reached the disk.
#include <algorithm>

#include "app/output/print_layout.h"
#include "app/output/text_writer.h"
#include "model/disp_text.h"
#include "model/exception.h"
#include "views/record/view_record.h"

namespace {

// Each figure follows the blanks that make it as wide as its heading.
constexpr const char* figure_lead[Record_summary::figure_count]
    = {"  ", " ", " ", " ", " ", " ", " ", " ", " ", "     "};

}  // namespace

void View_record::write_file(const Bcl_str& path, const Print_info&)
{
    if (closing_) {
        throw Invalid_err_exception("に書く表は閉じられています。");
    }
    const Record_summary& summary = get_summary_pane().get_summary();
    const int label = summary.label_width() + 2;
    Text_writer out(path);

    out.line(make_title());
    for (const Bcl_str& note : summary.note_lines) {
        out.line("  " + note);
    }
    out.line(pad_left_align(Bcl_str(), label) + Record_summary::heading_line);
    for (const Record_row& row : summary.rows) {
        Bcl_str text = pad_left_align(row.label, label);
        for (int k = 0; k < Record_summary::figure_count; ++k) {
            text += Bcl_str(figure_lead[k]) + row.figure(k);
        }
        out.line(text);
    }
    if (!summary.adjustments.empty()) {
        out.line("※勝点増減");
        for (const Inc_dec_win_pt& a : summary.adjustments) {
            out.line(Record_summary::adjustment_text(a, false));
        }
    }
    out.line("");
    if (summary.has_rank) {
        out.line(summary.rank_line());
        out.line("");
    }

    const std::vector<Record_column> columns = get_list_columns();
    const int half = std::max(half_width(list_.get_font_height()), 1);
    std::vector<int> widths;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        widths.push_back(list_.get_column_width(c) / half);
    }
    auto cells = [&](auto text_of) {
        Bcl_str text;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0) {
                text += ' ';
            }
            text += pad_left_align(text_of(columns[c]), widths[c]);
        }
        out.line(text);
    };
    cells([](Record_column c) { return Bcl_str(get_heading(c)); });
    for (int row = 0; row < list_.get_item_count(); ++row) {
        const Game* g = get_row_game(row);
        cells([&](Record_column c) { return get_cell(c, g, team_, stage_, Cancel_mark::in_score); });
    }
    out.commit();
}
