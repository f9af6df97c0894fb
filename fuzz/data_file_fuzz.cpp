// Fuzz target of the data file reader. Any input must be read or refused
// with one of the program's errors, never crash; a refusal leaves the
// document without groups and games; what is read saves, reads back with
// the same legs and leg records, and saves again to the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"

const char* const fuzz::target_name = "data file";

namespace {

// False when the document holds a value the format cannot hold (an old file
// can give a year past 65535); any other failure aborts.
bool save(Data_mgr& doc, const std::string& path)
{
    try {
        doc.save(path.c_str());
        return true;
    } catch (const Invalid_err_exception& e) {
        if (std::string(e.get_message().c_str()).rfind("には保存できません。", 0) != 0) {
            fuzz::fail("save raised", &e);
        }
        return false;
    } catch (const Exception& e) {
        fuzz::fail("save raised", &e);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string in = fuzz::path_in_work_dir("in.vtr");
    const std::string first = fuzz::path_in_work_dir("first.vtr");
    const std::string second = fuzz::path_in_work_dir("second.vtr");
    fuzz::write_file(in, data, size);
    Data_mgr& doc = Data_mgr::get_instance();
    doc.reset();
    try {
        doc.load(in.c_str());
    } catch (const Exception&) {
        if (doc.get_group_count() != 0 || doc.get_game_count() != 0) {
            fuzz::fail("a refused file left groups or games");
        }
        return 0;
    }
    std::vector<std::string> links = fuzz::describe_links(doc);
    if (!save(doc, first)) {
        return 0;
    }
    doc.reset();
    try {
        doc.load(first.c_str());
    } catch (const Exception& e) {
        fuzz::fail("a saved file was refused", &e);
    }
    // Opening a file gives what opening a saved copy of it gives.
    if (fuzz::describe_links(doc) != links) {
        fuzz::fail("the saved copy opened with other legs or leg records");
    }
    if (!save(doc, second) || fuzz::read_file(first) != fuzz::read_file(second)) {
        fuzz::fail("a saved file did not save again to the same bytes");
    }
    return 0;
}
