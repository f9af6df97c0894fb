#include "model/files/replaced_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/cp932.h"
#include "model/exception.h"

namespace {

// Where a file written for the path goes: through a symbolic link to the
// file it names. Refuses what a file cannot replace.
std::string target_of(const Bcl_str& path)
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

// A new empty file (never an existing one) named after the target, in its
// folder; "" when none can be made.
std::string create_beside(const std::string& target)
{
    std::string::size_type slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = dir + "." + base + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            close(fd);
            return name;
        }
        if (errno != EEXIST) {
            return "";
        }
    }
    return "";
}

}  // namespace

Replaced_file::Replaced_file(const Bcl_str& path) : target_(target_of(path)), path_(create_beside(target_))
{
    std::string cp932;
    if (path_.empty() || !utf8_to_cp932(path_, cp932)) {
        throw File_open_err_exception();
    }
    path_cp932_ = cp932.c_str();
}

Replaced_file::~Replaced_file()
{
    if (!path_.empty()) {
        unlink(path_.c_str());
    }
}

void Replaced_file::replace()
{
    // The replaced file keeps its permissions.
    struct stat st {};
    if (stat(target_.c_str(), &st) == 0) {
        chmod(path_.c_str(), st.st_mode & 07777);
    }
    int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw File_err_exception();
    }
    bool synced = fsync(fd) == 0;
    close(fd);
    if (!synced || std::rename(path_.c_str(), target_.c_str()) != 0) {
        throw File_err_exception();
    }
    path_.clear();
    // The new name on the disk too; a failure here loses nothing already written.
    std::string::size_type slash = target_.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
    int dir_fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
        fsync(dir_fd);
        close(dir_fd);
    }
}
