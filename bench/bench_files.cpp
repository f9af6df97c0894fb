#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench.h"
#include "model/data_mgr.h"
#include "model/exception.h"

namespace {

// 65,535 records, the most a data file holds, all meetings of the same two
// teams with a result now and then a cancelled one: every game after the
// first is filed into a leg of its own, the worst case for filing.
const int record_count = 65535;

std::string csv_of_one_pair()
{
    std::string bytes;
    for (int i = 0; i < record_count; ++i) {
        bool home = i % 2 == 0;
        const char* result = i % 7 == 3 ? "中止,," : "通常,2,1";
        bytes += std::to_string(i / 2 + 1) + ",,,UTC+9:00," + (home ? "Hen,Cow" : "Cow,Hen") + ",," + result + "\r\n";
    }
    return bytes;
}

void two_teams()
{
    Data_mgr& doc = Data_mgr::get_instance();
    doc.reset();
    Conf conf;
    conf.set_win_pt(3);
    Group_info group;
    group.name = "Pair";
    for (const char* name : {"Hen", "Cow"}) {
        Team_info t;
        t.name = name;
        group.teams.push_back(t);
    }
    doc.set_conf(conf, {group});
}

}  // namespace

// Import and open file every game into the legs and leg records of its teams;
// the time grows with the number of records, not with its square.
KORVALO_BENCH(files_one_pair)
{
    char dir[] = "/tmp/korvalo-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        std::perror("mkdtemp");
        return;
    }
    std::string csv = std::string(dir) + "/pair.csv";
    std::string vtr = std::string(dir) + "/pair.vtr";
    std::string bytes = csv_of_one_pair();
    if (FILE* f = std::fopen(csv.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    Data_mgr& doc = Data_mgr::get_instance();
    two_teams();
    try {
        double t0 = bench::now_s();
        doc.import_csv(csv.c_str());
        double t1 = bench::now_s();
        bench::report("files.csv_import_65535_meetings_of_one_pair.s", t1 - t0, "s");
        doc.save(vtr.c_str());
        doc.reset();
        double t2 = bench::now_s();
        doc.load(vtr.c_str());
        double t3 = bench::now_s();
        bench::report("files.data_file_open_65535_meetings_of_one_pair.s", t3 - t2, "s");
        bench::keep(doc.get_group(0)->get_stage_count());
    } catch (const Exception& e) {
        std::fprintf(stderr, "files_one_pair: %s\n", e.get_message().c_str());
    }
    doc.reset();
    unlink(csv.c_str());
    unlink(vtr.c_str());
    rmdir(dir);
}
