#pragma once
// A table's text file, written line by line beside the file at its path and
// put in that file's place by commit. A line that fails is remembered, not
// reported: the lines after it are left out, and commit reports the failure
// once and keeps the old file as it was. A writer dropped without commit
// keeps the old file too.
#include <memory>

#include "foundation/bcl_str.h"

class Bcl_textfile;

class Text_writer {
public:
    // File_open_err_exception when the file cannot be opened.
    explicit Text_writer(const Bcl_str& path);
    ~Text_writer();
    Text_writer(const Text_writer&) = delete;
    Text_writer& operator=(const Text_writer&) = delete;

    void line(const Bcl_str& text);
    // File_err_exception when a line or the closing failed (the old file
    // then stays); after commit no more lines are written.
    void commit();

private:
    std::unique_ptr<Bcl_textfile> file_;
    bool failed_ = false;
};
