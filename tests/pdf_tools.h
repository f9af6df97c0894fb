#pragma once
// What the tests learn of a PDF file through poppler's tools (pdfinfo,
// pdftotext, pdftoppm): its pages, their size, their text and pictures.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pdf_tools {

inline std::string shell_quoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// What the command wrote on its standard output.
inline std::string run(const std::string& command)
{
    std::string out;
    if (std::FILE* p = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) {
            out.append(buffer, n);
        }
        pclose(p);
    }
    return out;
}

struct Info {
    int pages = 0;
    double width_pt = 0;  // of the first page
    double height_pt = 0;
};

inline Info info(const std::string& path)
{
    Info i;
    std::istringstream lines(run("pdfinfo " + shell_quoted(path)));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("Pages:", 0) == 0) {
            i.pages = std::stoi(line.substr(6));
        }
        if (line.rfind("Page size:", 0) == 0) {
            std::sscanf(line.c_str() + 10, " %lf x %lf", &i.width_pt, &i.height_pt);
        }
    }
    return i;
}

// The text of one page (from 1), UTF-8.
inline std::string page_text(const std::string& path, int page)
{
    std::string p = std::to_string(page);
    return run("pdftotext -layout -enc UTF-8 -f " + p + " -l " + p + " " + shell_quoted(path) + " -");
}

// A page as grey levels (0 black .. 255 white) at `dpi`.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> grey;
    int at(int x, int y) const { return grey[static_cast<std::size_t>(y) * width + x]; }
    // How many pixels of the box are darker than `below`.
    int dark_in(int x0, int y0, int x1, int y1, int below = 128) const
    {
        int n = 0;
        for (int y = y0; y < y1 && y < height; ++y) {
            for (int x = x0; x < x1 && x < width; ++x) {
                n += at(x, y) < below;
            }
        }
        return n;
    }
};

inline Picture picture(const std::string& path, int page, int dpi, const std::string& png_too = {})
{
    std::string p = std::to_string(page), r = std::to_string(dpi);
    std::string pgm = path + "-page";
    run("pdftoppm -gray -singlefile -r " + r + " -f " + p + " -l " + p + " " + shell_quoted(path) + " "
        + shell_quoted(pgm));
    if (!png_too.empty()) {
        run("pdftoppm -png -singlefile -r " + r + " -f " + p + " -l " + p + " " + shell_quoted(path) + " "
            + shell_quoted(png_too));
    }
    Picture pic;
    std::ifstream in(pgm + ".pgm", std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> pic.width >> pic.height >> maxval;
    in.get();
    if (magic != "P5" || pic.width <= 0 || pic.height <= 0) {
        return Picture{};
    }
    pic.grey.resize(static_cast<std::size_t>(pic.width) * pic.height);
    in.read(reinterpret_cast<char*>(pic.grey.data()), static_cast<std::streamsize>(pic.grey.size()));
    std::remove((pgm + ".pgm").c_str());
    return pic;
}

}  // namespace pdf_tools
