#include "foundation/replaced_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/cp932.h"

namespace {

// The longest name a new file in the folder may take: the file system's
// limit on one name, and what the limit on a whole path leaves after the
// folder's. A name the target has always fits in it.
std::size_t name_room(const std::string& dir)
{
    long name_max = ::pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
    std::size_t room = name_max > 0 ? static_cast<std::size_t>(name_max) : NAME_MAX;
    std::size_t path_room = dir.size() < PATH_MAX - 1 ? PATH_MAX - 1 - dir.size() : 0;
    return std::min(room, path_room);
}

// The first `room` bytes of a UTF-8 name at most, ending on a whole character.
std::string whole_characters(const std::string& name, std::size_t room)
{
    if (name.size() <= room) {
        return name;
    }
    while (room > 0 && (static_cast<unsigned char>(name[room]) & 0xc0) == 0x80) {
        --room;
    }
    return name.substr(0, room);
}

// The name of the new file of one attempt: hidden, so that a scrap left by a
// crash does not pass for a file of the user's, and named after the target
// as far as the folder has room; where it has not even for the process and
// the attempt, as much of those as fits (one byte more than "." is needed).
std::string name_beside(const std::string& base, std::size_t room, int attempt)
{
    std::string tag = "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
    if (room >= tag.size() + 1) {
        return "." + whole_characters(base, room - tag.size() - 1) + tag;
    }
    // The attempt first, so that each attempt's cut name differs.
    return ("." + std::to_string(attempt) + "-" + std::to_string(getpid())).substr(0, room);
}

// A new empty file (never an existing one) beside the target, in its folder,
// open for writing, with a name that fits wherever the target's fits; -1
// when none can be made.
int create_beside(const std::string& target, mode_t mode, std::string& name)
{
    std::string::size_type slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::size_t room = name_room(dir);
    for (int attempt = 0; attempt < 100 && room >= 2; ++attempt) {
        name = dir + name_beside(base, room, attempt);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    name.clear();
    return -1;
}

}  // namespace

Replaced_file::Replaced_file() = default;

Replaced_file::~Replaced_file()
{
    discard();
}

void Replaced_file::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(path_.c_str());
    }
    fd_ = -1;
    mode_ = -1;
    path_.clear();
    target_.clear();
}

bool Replaced_file::open(const Bcl_str& path, Devices devices)
{
    discard();
    std::string native;
    if (!cp932_to_utf8(path.c_str(), native) || native.empty()) {
        return false;
    }
    struct stat st {};
    if (::lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // The file the link names takes the new contents; the link stays.
        if (char* resolved = ::realpath(native.c_str(), nullptr)) {
            native = resolved;
            std::free(resolved);
        }
    }
    if (::stat(native.c_str(), &st) != 0) {
        // A new file, where the folder lets one be made.
        fd_ = create_beside(native, 0666, path_);
    } else if (S_ISREG(st.st_mode)) {
        if (::access(native.c_str(), W_OK) != 0) {
            return false;
        }
        // Private until it takes the target's place and permissions.
        mode_ = static_cast<int>(st.st_mode & 07777);
        fd_ = create_beside(native, 0600, path_);
    } else if (!S_ISDIR(st.st_mode) && devices == Devices::written_directly) {
        path_ = native;
        return true;
    }
    if (fd_ < 0) {
        discard();
        return false;
    }
    target_ = native;
    return true;
}

Bcl_str Replaced_file::get_path() const
{
    std::string cp932;
    if (!utf8_to_cp932(path_, cp932)) {
        return Bcl_str();
    }
    return cp932.c_str();
}

bool Replaced_file::replace()
{
    if (fd_ < 0) {
        // A device written directly, or no file at all.
        return !path_.empty();
    }
    if (mode_ >= 0) {
        // A file system without permissions refuses; the contents still count.
        ::fchmod(fd_, static_cast<mode_t>(mode_));
    }
    bool synced = ::fsync(fd_) == 0;
    if (!synced || std::rename(path_.c_str(), target_.c_str()) != 0) {
        discard();
        return false;
    }
    ::close(fd_);
    fd_ = -1;
    // The new name on the disk too; a failure here loses nothing already written.
    std::string::size_type slash = target_.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
    int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
        ::fsync(dir_fd);
        ::close(dir_fd);
    }
    discard();
    return true;
}
