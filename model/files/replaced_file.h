#pragma once
// A file written beside its target and put in the target's place only when
// it is complete: a failure at any point (a full disk, a lost device) leaves
// the target as it was and no file behind. The data file's save and the CSV
// export write through it.
#include <string>

#include "foundation/bcl_str.h"

class Replaced_file {
public:
    // Creates the new, empty file beside the target the path names (through
    // a symbolic link, the file it names). File_open_err_exception when no
    // file can take the path's place: a folder, a device, a pipe, a file that
    // cannot be written, a folder that does not exist.
    explicit Replaced_file(const Bcl_str& path);
    // Removes the new file unless it took the target's place.
    ~Replaced_file();
    Replaced_file(const Replaced_file&) = delete;
    Replaced_file& operator=(const Replaced_file&) = delete;

    // The new file's path (code page 932), to be opened for writing.
    const Bcl_str& get_path() const { return path_cp932_; }
    // Once the new file is written and closed: puts its bytes on the disk and
    // the file in the target's place, with the target's permissions.
    // File_err_exception when it cannot; the target is then as it was.
    void replace();

private:
    std::string target_;
    std::string path_;
    Bcl_str path_cp932_;
};
