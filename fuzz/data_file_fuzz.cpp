// Fuzz target of the data file reader. Any input must be read or refused
// with one of the program's errors, never crash; a refusal leaves the
// document without groups and games; what is read saves, reads back and
// saves again to the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "model/data_mgr.h"
#include "model/exception.h"

namespace {

// A folder of the process's own, in memory when the system offers one.
const std::string& work_dir()
{
    static const std::string dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : tmp && *tmp ? tmp : "/tmp";
        std::string pattern = base + "/korvalo-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        return pattern;
    }();
    return dir;
}

std::string read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

[[noreturn]] void fail(const char* what, const Exception* e = nullptr)
{
    std::fprintf(stderr, "data file fuzz: %s%s%s\n", what, e ? ": " : "", e ? e->get_message().c_str() : "");
    std::abort();
}

// False when the document holds a value the format cannot hold (an old file
// can give a year past 65535); any other failure aborts.
bool save(Data_mgr& doc, const std::string& path)
{
    try {
        doc.save(path.c_str());
        return true;
    } catch (const Invalid_err_exception& e) {
        if (std::string(e.get_message().c_str()).rfind("には保存できません。", 0) != 0) {
            fail("save raised", &e);
        }
        return false;
    } catch (const Exception& e) {
        fail("save raised", &e);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string in = work_dir() + "/in.vtr";
    const std::string first = work_dir() + "/first.vtr";
    const std::string second = work_dir() + "/second.vtr";
    {
        std::ofstream out(in, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) {
            fail("cannot write the input file");
        }
    }
    Data_mgr& doc = Data_mgr::get_instance();
    doc.reset();
    try {
        doc.load(in.c_str());
    } catch (const Exception&) {
        if (doc.get_group_count() != 0 || doc.get_game_count() != 0) {
            fail("a refused file left groups or games");
        }
        return 0;
    }
    if (!save(doc, first)) {
        return 0;
    }
    doc.reset();
    try {
        doc.load(first.c_str());
    } catch (const Exception& e) {
        fail("a saved file was refused", &e);
    }
    if (!save(doc, second) || read_all(first) != read_all(second)) {
        fail("a saved file did not save again to the same bytes");
    }
    return 0;
}
