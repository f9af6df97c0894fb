#pragma once
// Printers behind the spooler and GDI printing: the list of printers (the
// system's through Qt, or the tests' recorders, then the PDF printer that is
// always there), paper geometry, and the printer devices that carry out a
// printer DC's drawing, documents and pages. Below the API line.
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi_device.h"
#include "platform/w32_print.h"

namespace w32i {

struct Paper {
    short size = DMPAPER_A4;
    short orientation = DMORIENT_PORTRAIT;
    // DMPAPER_USER (or an unknown size): the sheet in tenths of a millimetre.
    short width = 0;
    short length = 0;
};

// The sheet in millimetres, as it lies (landscape swaps the sides).
struct Sheet_mm {
    double width;
    double height;
};
Sheet_mm sheet_of(const Paper& paper);
// The DMPAPER code of a sheet of these portrait sides (within 1 mm), or
// DMPAPER_USER.
short paper_code_of(double width_mm, double height_mm);

// A page in device pixels: the whole sheet, and the printable area within it.
struct Page_geometry {
    int dpi = 300;
    int physical_width = 0;
    int physical_height = 0;
    int offset_x = 0;
    int offset_y = 0;
    int width = 0;
    int height = 0;
};
// The sheet at `dpi` with the same margin (mm) on every side.
Page_geometry page_geometry(const Paper& paper, int dpi, double margin_mm);

struct Printer_entry {
    enum class Kind {
        system,  // a printer of the system (CUPS through Qt)
        pdf,  // the PDF printer
        recorder  // a test's recording printer
    };
    std::string name;  // CP932
    std::string port;  // CP932
    bool is_default = false;
    Kind kind = Kind::system;
    std::string system_name;  // Qt's name (UTF-8) of a system printer
    int dpi = 300;  // a recorder's resolution
    bool refuses_documents = false;  // a recorder that fails StartDocA
    Paper paper;  // the printer's own settings
};

// The device behind a printer DC. GetDeviceCaps is answered from the page
// geometry; a subclass draws and runs the document.
class Printer_device : public Gdi_device {
public:
    explicit Printer_device(const Page_geometry& g) : geometry_(g) {}
    int caps(Dc& dc, int index) override;
    const Page_geometry& geometry() const { return geometry_; }

    // A printer that writes a file the user names (the PDF printer).
    virtual bool writes_file() const { return false; }
    // The document (output: a file in CP932, or empty for the printer's own
    // place) and its first page; false when it cannot start.
    virtual bool begin_doc(const std::string& doc_name, const std::string& output) = 0;
    // A further page, after the previous one ended.
    virtual bool next_page() = 0;
    // The whole document is handed over (written, queued); false on failure.
    virtual bool end_doc() = 0;
    virtual void abort_doc() = 0;

    // What the API calls keep: the document and page state, and the file
    // (CP932) the last document was to be written into, if any.
    bool in_doc = false;
    bool in_page = false;
    int pages_started = 0;
    std::string print_file;

private:
    Page_geometry geometry_;
};

// The printers, in the order EnumPrintersA gives them: the system's (or the
// tests' stand-ins), then the PDF printer.
std::vector<Printer_entry> printer_entries();
// The entry of that name (CP932), or false.
bool find_printer(const std::string& name, Printer_entry& out);
// A device for the printer with that paper; null when it cannot be made.
std::unique_ptr<Printer_device> make_printer_device(const Printer_entry& printer, const Paper& paper);

// Where the PDF printer puts its file when the document names none: asks
// the user (the Save dialog); false when the user cancels.
bool ask_print_file(std::string& path_cp932);

// Qt's side (platform/qt/print_qt.cpp).
std::vector<Printer_entry> qt_system_printers();
std::unique_ptr<Printer_device> make_qt_printer_device(const Printer_entry& printer, const Paper& paper);

// The tests' side (testing.cpp): whether tests stand in for the system's
// printers, their printers, and a recording device for one of them.
bool test_printers_active();
std::vector<Printer_entry> test_printers();
std::unique_ptr<Printer_device> make_recording_device(const Printer_entry& printer, const Paper& paper);
// Back to the PDF printer alone, with no recorded jobs.
void reset_print_for_tests();

}  // namespace w32i
