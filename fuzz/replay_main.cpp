// Replays the inputs of a fuzz target (files, or every file of the folders
// given) without fuzzing, so that the ordinary build checks its corpus.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An argument that opens as a directory contributes its regular files without descending
        // into subfolders; anything else, even a missing path, is queued as a file and stops the
        // run later when it cannot be read.
        if (DIR* dir = opendir(arg.c_str())) {
            while (dirent* entry = readdir(dir)) {
                std::string file = arg + "/" + entry->d_name;
                struct stat st {};
                // stat skips ".", "..", subfolders and any entry it cannot examine.
                if (stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
                    inputs.push_back(file);
                }
            }
            closedir(dir);
        } else {
            inputs.push_back(arg);
        }
    }
    // Sorting makes the replay order independent of the directory listing order, so two runs over
    // one corpus feed the inputs alike.
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs\n");
        return 1;
    }
    for (const std::string& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        // The first unreadable input ends the run with status 1 and replays none of the rest.
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", input.c_str());
            return 1;
        }
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // An empty file is still replayed with size 0; the target's return value is ignored.
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
