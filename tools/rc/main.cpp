// The resource compiler: turns the resource script into the C++ tables the
// program links. A fault in the script fails the build with "file:line:
// message".
//
//   korvalo_rc [-I dir]... -n symbol -o tables.cpp [-d depfile] script.rc
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/rc/rc_script.h"

namespace {

// Prints the command form and returns 2, the exit status for a malformed command line.
int usage()
{
    std::cerr << "usage: korvalo_rc [-I dir]... -n symbol -o tables.cpp [-d depfile] script.rc\n";
    return 2;
}

std::string escape_make(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#') {
            out += '\\';
        }
        if (c == '$') {
            out += '$';
        }
        out += c;
    }
    return out;
}

// Creates or truncates the file; the result is checked after close, so it is false where opening,
// writing or flushing failed.
bool write_file(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> include_dirs;
    std::string symbol, output, depfile, script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value; an option given last has none, returns
        // false and so falls through to usage.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string dir;
        if (a == "-I" && value(dir)) {
            include_dirs.push_back(dir);
        } else if (a == "-n" && value(symbol)) {
        } else if (a == "-o" && value(output)) {
        } else if (a == "-d" && value(depfile)) {
        } else if (!a.starts_with("-") && script.empty()) {
            script = a;
        } else {
            return usage();
        }
    }
    if (symbol.empty() || output.empty() || script.empty()) {
        return usage();
    }
    try {
        rc::Script s = rc::compile_file(script, include_dirs);
        if (!write_file(output, rc::emit_tables(s, symbol))) {
            std::cerr << output << ": cannot write the tables\n";
            return 1;
        }
        if (!depfile.empty()) {
            // One make rule: the tables as the target, then each file the compile read, one per
            // continued line.
            std::string deps = escape_make(output) + ":";
            for (const std::string& in : s.inputs) {
                deps += " \\\n  " + escape_make(in);
            }
            if (!write_file(depfile, deps + "\n")) {
                std::cerr << depfile << ": cannot write the dependencies\n";
                return 1;
            }
        }
    } catch (const rc::Error& e) {
        std::cerr << e.what() << "\n";
        // On a script fault no tables file is left at the output path.
        std::remove(output.c_str());
        return 1;
    }
    return 0;
}
