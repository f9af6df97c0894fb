#pragma once
// A file written beside its target and put in the target's place only when
// it is complete: a failure at any point (a full disk, a lost device) leaves
// the target as it was and no file behind. The data file, the CSV export,
// text output, bitmap files and the PDF printer's files are written through
// it. The new file's name fits wherever the target's does.
#include <string>

#include "foundation/bcl_str.h"

class Replaced_file {
public:
    // What a path gets that names something other than a regular file or a
    // folder (a device, a pipe), where no file can be put in place.
    enum class Devices {
        // Refused: the data file and the CSV export write only files, which
        // they can read back.
        refused,
        // Written directly: a device has no old contents to keep, and a
        // write it fails (a full one) is reported by the writer.
        written_directly,
    };

    Replaced_file();
    // Removes the new file unless it took the target's place.
    ~Replaced_file();
    Replaced_file(const Replaced_file&) = delete;
    Replaced_file& operator=(const Replaced_file&) = delete;

    // Creates the new, empty file beside the target the path (code page 932)
    // names; through a symbolic link, the file it names. False when nothing
    // can take the path's place: a folder, a file that cannot be written, a
    // folder that does not exist, a device or a pipe that `devices` refuses.
    // A new file keeps the system's default permissions.
    bool open(const Bcl_str& path, Devices devices);

    // The file to open for writing once open succeeded: the new file, or
    // the device itself. The native path is UTF-8; the code page 932 one is
    // empty when the folder's name has no such form.
    const std::string& get_native_path() const { return path_; }
    Bcl_str get_path() const;

    // Once the new file is written and closed: puts its bytes on the disk
    // and the file in the target's place, with the target's permissions.
    // False when it cannot; the target is then as it was. True at once for a
    // device written directly.
    bool replace();

private:
    void discard();

    std::string target_;
    std::string path_;
    // The new file, open until it takes the target's place; -1 for a device.
    int fd_ = -1;
    // The target's permissions, or -1 for a new file.
    int mode_ = -1;
};
