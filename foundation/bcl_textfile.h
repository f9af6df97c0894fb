#pragma once
// A text file of code page 932 lines and CSV records. Line ends are
// translated by the class itself: a line feed is written as CR LF; on
// reading every CR is dropped and a byte 0x1A ends the file.
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/bcl_str.h"

class Bcl_textfile {
public:
    Bcl_textfile();
    // Closes the file when it is open (without reporting: call close to know).
    ~Bcl_textfile();
    Bcl_textfile(const Bcl_textfile&) = delete;
    Bcl_textfile& operator=(const Bcl_textfile&) = delete;

    // The path is code page 932. Creates or empties the file.
    bool open_write(const Bcl_str& path);
    // Writes a new file beside the one at `path` and puts it in that file's
    // place at close(), only when every byte reached the disk: a failed
    // write, or an object destroyed without close(), leaves the old file as
    // it was. A path that is no regular file (a device) is written directly.
    bool open_replace(const Bcl_str& path);
    bool open_read(const Bcl_str& path);
    // False when written text did not all reach the file (a full disk, a
    // lost device); true on a closed object.
    bool close();

    // The write operations return false when no file is open or the write failed.
    bool write(const Bcl_str& text);
    bool write_line(const Bcl_str& text);
    // One record: fields holding a comma, a double quote or a line feed are
    // quoted with inner quotes doubled; carriage returns are left out.
    bool write_csv(const std::vector<Bcl_str>& fields);

    // The next line without its line end; false at the end of the file.
    bool read_line(Bcl_str& line);
    // The fields of the next record, which may span lines inside quotes.
    // False when no complete record is left: see has_open_quote and
    // has_read_error for why.
    bool read_csv(std::vector<Bcl_str>& fields);

    // The last read_csv met the end of the file inside a quoted field: the
    // file is cut short, not at its clean end.
    bool has_open_quote() const { return open_quote_; }
    // A read stopped at an error of the file, not at its end.
    bool has_read_error() const { return read_error_; }

private:
    bool open(const Bcl_str& path, const char* mode);
    bool put(const char* bytes, std::size_t count);
    int get();

    std::FILE* stream_ = nullptr;
    // open_replace: the file being written (UTF-8) and the one it replaces.
    std::string temp_path_;
    std::string target_path_;
    bool at_end_ = false;
    bool open_quote_ = false;
    bool read_error_ = false;
};
