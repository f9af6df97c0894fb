// Reading and writing the document's data file.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/bcl_binaryfile.h"
#include "foundation/cp932.h"
#include "model/data_mgr.h"
#include "model/exception.h"
#include "model/files/data_file.h"
#include "model/files/old_data_file.h"

namespace {

// The file that a save writes first, beside its target, so that the target
// is replaced only by a complete file. Removed unless it was renamed.
class Temp_file {
public:
    Temp_file() = default;
    Temp_file(const Temp_file&) = delete;
    Temp_file& operator=(const Temp_file&) = delete;
    ~Temp_file()
    {
        if (!path_.empty()) {
            unlink(path_.c_str());
        }
    }

    // Creates a new empty file (never an existing one) named after the target.
    bool create(const std::string& target)
    {
        std::string::size_type slash = target.rfind('/');
        std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
        std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name
                = dir + "." + base + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
            int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                close(fd);
                path_ = name;
                return true;
            }
            if (errno != EEXIST) {
                return false;
            }
        }
        return false;
    }

    // Puts the file's bytes on the disk, then the file in place of the target.
    bool replace(const std::string& target)
    {
        int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        bool synced = fsync(fd) == 0;
        close(fd);
        if (!synced || std::rename(path_.c_str(), target.c_str()) != 0) {
            return false;
        }
        path_.clear();
        // The new name on the disk too; a failure here loses nothing already written.
        std::string::size_type slash = target.rfind('/');
        std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
        int dir_fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir_fd >= 0) {
            fsync(dir_fd);
            close(dir_fd);
        }
        return true;
    }

    const std::string& get_path() const { return path_; }

private:
    std::string path_;
};

// Where a save of the path writes: through a symbolic link to the file it
// names. Refuses what cannot be replaced by a data file.
std::string save_target(const Bcl_str& path)
{
    std::string native;
    if (!cp932_to_utf8(path.c_str(), native) || native.empty()) {
        throw File_open_err_exception();
    }
    struct stat st {};
    if (lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* resolved = realpath(native.c_str(), nullptr)) {
            native = resolved;
            std::free(resolved);
        }
    }
    if (stat(native.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || access(native.c_str(), W_OK) != 0)) {
        throw File_open_err_exception();
    }
    return native;
}

}  // namespace

void Data_mgr::load(const Bcl_str& path)
{
    try {
        Bcl_binaryfile file;
        if (!file.open_read(path)) {
            throw File_open_err_exception();
        }
        char magic[3] = {0, 0, 0};
        for (char& byte : magic) {
            if (!file.read_byte(byte)) {
                throw Data_kind_err_exception();
            }
        }
        std::string kind(magic, 3);
        if (kind != "VTR" && kind != "FNM") {
            throw Data_kind_err_exception();
        }
        fnm_file_ = kind == "FNM";
        int version = read_uint(file, 2);
        int min_program = read_uint(file, 2);
        if (version > data_file_version) {
            throw Ver_err_exception(min_program);
        }

        if (version < 200) {
            read_old_body(file, version);
            // Filed in the order a save keeps, so that opening gives the legs
            // and records that opening a saved copy gives.
            sort_games_by_round();
            for (const auto& g : games_) {
                add_game_to_groups(g.get());
            }
        } else {
            conf_ = read_conf(file, version);
            int group_count = read_uint(file, 2);
            for (int i = 0; i < group_count; ++i) {
                groups_.push_back(read_group(file, version));
            }
            int game_count = read_uint(file, 2);
            for (int i = 0; i < game_count; ++i) {
                games_.push_back(read_game(file, version));
                add_game_to_groups(games_.back().get());
            }
        }
        char extra = 0;
        if (file.read_byte(extra)) {
            throw File_err_exception();
        }
        file.close();

        for (const auto& group : groups_) {
            group->set_team_stages();
            group->add_results();
        }
    } catch (const Exception&) {
        delete_all();
        throw;
    }
    file_name_ = path;
    modified_ = false;
}

void Data_mgr::save(const Bcl_str& path)
{
    // Nothing is written when the document holds a value the format would cut.
    check_savable(*this);

    std::string target = save_target(path);
    Temp_file temp;
    std::string temp_cp932;
    if (!temp.create(target) || !utf8_to_cp932(temp.get_path(), temp_cp932)) {
        throw File_open_err_exception();
    }
    Bcl_binaryfile file;
    if (!file.open_write(temp_cp932.c_str())) {
        throw File_open_err_exception();
    }
    for (char byte : std::string("VTR")) {
        write_uint(file, byte, 1);
    }
    write_uint(file, data_file_version, 2);
    write_uint(file, data_file_min_program, 2);
    write_conf(conf_, file);
    write_uint(file, get_group_count(), 2);
    for (const auto& group : groups_) {
        write_group(*group, file);
    }
    write_uint(file, get_game_count(), 2);
    for (const auto& g : games_) {
        write_game(*g, file);
    }
    if (!file.close()) {
        throw File_err_exception();
    }

    // The replaced file keeps its permissions.
    struct stat st {};
    if (stat(target.c_str(), &st) == 0) {
        chmod(temp.get_path().c_str(), st.st_mode & 07777);
    }
    if (!temp.replace(target)) {
        throw File_err_exception();
    }
    file_name_ = path;
    modified_ = false;
    fnm_file_ = false;
}
