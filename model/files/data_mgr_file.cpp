// Reading and writing the document's data file.
#include <string>

#include "foundation/bcl_binaryfile.h"
#include "foundation/replaced_file.h"
#include "model/data_mgr.h"
#include "model/exception.h"
#include "model/files/data_file.h"
#include "model/files/old_data_file.h"

void Data_mgr::load(const Bcl_str& path)
{
    // Any Exception from here on empties the document through delete_all before going on to the
    // caller, so a failed load never leaves part of a file in the document; the file name and
    // modified flag change only after a load succeeds.
    try {
        Bcl_binaryfile file;
        if (!file.open_read(path)) {
            throw File_open_err_exception();
        }
        // A file shorter than the three magic bytes counts as another kind of file, not as a
        // damaged one.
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
        // A file newer than this program is refused with the program version the file asks for,
        // read from the header before the check.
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
            // Settings, then groups, then games: read_game looks up its teams in the groups
            // already read and checks the result kind against the settings already assigned.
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
        // A byte after the last game makes the file damaged rather than ignored.
        char extra = 0;
        if (file.read_byte(extra)) {
            throw File_err_exception();
        }
        file.close();

        // Stages and results are built only once every game is filed in its group.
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

    Replaced_file out;
    if (!out.open(path, Replaced_file::Devices::refused)) {
        throw File_open_err_exception();
    }
    Bcl_binaryfile file;
    if (!file.open_write(out.get_path())) {
        throw File_open_err_exception();
    }
    // The file is always written as "VTR" at the current version, so a saved "FNM" file becomes
    // one of this program's files, and fnm_file_ is cleared to match.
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

    if (!out.replace()) {
        throw File_err_exception();
    }
    file_name_ = path;
    modified_ = false;
    fnm_file_ = false;
}
