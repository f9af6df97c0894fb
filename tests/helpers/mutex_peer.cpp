// Another process on a named mutex, for the tests of the mutexes:
//   mutex_peer hold NAME FD     takes the mutex, writes "h" to the socket FD
//                               and holds it until the other end is closed;
//   mutex_peer count NAME FILE N  N times: takes the mutex, adds one to the
//                               number in FILE, releases it.
// Exits 0 when all went as asked, 2 otherwise.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/w32.h"

namespace {

bool hold(HANDLE mutex, int fd)
{
    if (WaitForSingleObject(mutex, INFINITE) != WAIT_OBJECT_0) {
        return false;
    }
    char c = 'h';
    if (write(fd, &c, 1) != 1) {
        return false;
    }
    while (read(fd, &c, 1) > 0) {}
    return ReleaseMutex(mutex) != FALSE;
}

// A read and a write of its own each time: a second process between them
// would lose a count.
bool count(HANDLE mutex, const std::string& file, int times)
{
    for (int k = 0; k < times; ++k) {
        if (WaitForSingleObject(mutex, INFINITE) != WAIT_OBJECT_0) {
            return false;
        }
        long n = 0;
        std::ifstream(file) >> n;
        std::ofstream(file, std::ios::trunc) << n + 1;
        if (!ReleaseMutex(mutex)) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string mode = argc > 2 ? argv[1] : "";
    HANDLE mutex = argc > 2 ? CreateMutexA(nullptr, FALSE, argv[2]) : nullptr;
    bool done = false;
    if (mutex && mode == "hold" && argc == 4) {
        done = hold(mutex, std::atoi(argv[3]));
    } else if (mutex && mode == "count" && argc == 5) {
        done = count(mutex, argv[3], std::atoi(argv[4]));
    } else {
        std::fprintf(stderr, "mutex_peer: hold NAME FD, or count NAME FILE N\n");
    }
    if (mutex) {
        CloseHandle(mutex);
    }
    return done ? 0 : 2;
}
