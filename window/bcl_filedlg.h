#pragma once
// The file chooser run for one file to open or one name to save under.
// Built on the caller's stack for one run: filters added in the order the
// chooser lists them, then run, then get_file(0) after a true run.
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/bcl_str.h"
#include "window/bcl_wnd.h"

// The filters a file chooser offers, in the order it lists them.
class Bcl_file_filters {
public:
    // A pattern such as "*.vtr" or "*.*".
    void add(const Bcl_str& description, const Bcl_str& pattern) { filters_.emplace_back(description, pattern); }
    // As the chooser takes them: description and pattern, each ended by a
    // NUL, then one more NUL.
    std::vector<char> text() const;

private:
    std::vector<std::pair<Bcl_str, Bcl_str>> filters_;
};

class Bcl_filedlg {
public:
    explicit Bcl_filedlg(Bcl_wnd* owner);

    // 1 opens a file, any other value chooses a name to save under.
    void set_mode(int mode) { mode_ = mode; }
    // A pattern such as "*.vtr" or "*.*".
    void add_filter(const Bcl_str& description, const Bcl_str& pattern) { filters_.add(description, pattern); }
    // True when the user confirmed a file; its full path is then appended
    // to the files and the filter chosen kept.
    bool run();
    Bcl_str get_file(int index) const { return files_.at(static_cast<std::size_t>(index)); }
    // 1-based: the filter shown first, after a true run the one chosen.
    int get_filter_index() const { return filter_index_; }

    // The filters as the chooser takes them.
    std::vector<char> make_filter_text() const { return filters_.text(); }

private:
    Bcl_wnd* owner_;
    std::vector<Bcl_str> files_;
    Bcl_file_filters filters_;
    int filter_index_ = 1;
    int mode_ = 1;
    uint32_t flags_ = OFN_LONGNAMES | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
};
