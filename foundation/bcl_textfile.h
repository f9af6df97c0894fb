#pragma once
// A text file of code page 932 lines and CSV records. Line ends are
// translated by the class itself: a line feed is written as CR LF; on
// reading every CR is dropped (a line of CRs alone is an empty line) and a
// byte 0x1A ends the file.
#include <cstddef>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/bcl_str.h"
#include "foundation/replaced_file.h"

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
    // it was. A path that is no regular file (a device) is written directly
    // or refused, as `devices` says; a folder or a file that cannot be
    // written is refused.
    bool open_replace(const Bcl_str& path, Replaced_file::Devices devices = Replaced_file::Devices::written_directly);
    // Only a regular file: a device or a pipe may never end (and a pipe
    // nobody writes would block the opening).
    bool open_read(const Bcl_str& path);
    // False when written text did not all reach the file (a full disk, a
    // lost device); true on a closed object.
    bool close();

    // The write operations return false when no file is open or the write failed.
    bool write(const Bcl_str& text);
    bool write_line(const Bcl_str& text);
    // One record: fields holding a comma, a double quote or a line feed are
    // quoted with inner quotes doubled; carriage returns are left out, and so
    // is a lead byte without its second byte.
    bool write_csv(const std::vector<Bcl_str>& fields);

    // The next line without its line end; false at the end of the file.
    bool read_line(Bcl_str& line);
    // The fields of the next record, which may span lines inside quotes.
    // False when no complete record is left: see has_open_quote,
    // has_read_error, has_long_record and has_data_after_end_mark for why.
    bool read_csv(std::vector<Bcl_str>& fields);

    // Lines and records longer than this many bytes (without carriage
    // returns), or holding more carriage returns than that, are not read:
    // the reading stops at the first one, with has_long_record true. No
    // limit at first.
    void set_record_limit(std::size_t bytes) { record_limit_ = bytes; }

    // The last read_csv met the end of the file inside a quoted field: the
    // file is cut short, not at its clean end.
    bool has_open_quote() const { return open_quote_; }
    // A read stopped at an error of the file, not at its end.
    bool has_read_error() const { return read_error_; }
    // The reading stopped at a line or record longer than the limit.
    bool has_long_record() const { return long_record_; }
    // The byte 0x1A that ended the file was not its last byte: what follows
    // it was not read.
    bool has_data_after_end_mark() const { return data_after_end_mark_; }
    // The first field (from 0) of the last record read that held a byte no
    // text holds: a NUL byte (the field is read without it), or a lead byte
    // whose next byte cannot end a character (read alone, so that a quote,
    // comma or line end after it is never taken into a character); -1 when
    // none.
    int bad_field() const { return bad_field_; }

private:
    bool open(const Bcl_str& path, const char* mode);
    void clear_state();
    bool put(const char* bytes, std::size_t count);
    int get();
    // The bytes of the next line without its line end, at most `limit` of
    // them; false when no line is left or the line is longer.
    bool read_bytes(std::string& text, std::size_t limit);

    std::FILE* stream_ = nullptr;
    // open_replace: the file being written, which close() puts in place.
    std::unique_ptr<Replaced_file> replaced_;
    std::size_t record_limit_ = std::numeric_limits<std::size_t>::max();
    bool at_end_ = false;
    bool open_quote_ = false;
    bool read_error_ = false;
    bool long_record_ = false;
    bool data_after_end_mark_ = false;
    int bad_field_ = -1;
    // The carriage returns dropped in the record being read.
    std::size_t record_crs_ = 0;
};
