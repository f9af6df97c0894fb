// The spooler's calls (the printers, their settings), printer device
// contexts with their documents and pages, and the page set-up request for
// the default printer.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "platform/gdi_dc.h"
#include "platform/internal/backend_select.h"
#include "platform/internal/print.h"
#include "platform/w32_kernel.h"
#include "platform/w32_user.h"
#include "platform/w32_winspool.h"

namespace w32i {

namespace {

// One paper-size code with its sheet size in millimetres, always in portrait order; sheet_of,
// paper_code_of and known_paper all look codes up in known_sheets.
struct Known_sheet {
    short code;
    double width;  // mm, portrait
    double height;
};

constexpr Known_sheet known_sheets[] = {
    {DMPAPER_LETTER, 215.9, 279.4},
    {DMPAPER_A3, 297, 420},
    {DMPAPER_A4, 210, 297},
    {DMPAPER_A5, 148, 210},
    {DMPAPER_B4, 257, 364},
    {DMPAPER_B5, 182, 257},
};

// True only for codes listed in known_sheets. merged_paper uses it so that an unlisted code from a
// caller's DEVMODE is never stored, since sheet_of would turn it into A4.
bool known_paper(short code)
{
    return std::any_of(
        std::begin(known_sheets), std::end(known_sheets), [code](const Known_sheet& k) { return k.code == code; });
}

// The printer that writes a PDF file: always offered, so that printing works
// without a configured printer.
Printer_entry pdf_printer()
{
    Printer_entry e;
    e.name = "PDF に出力";
    e.port = "PDF ファイル";
    e.kind = Printer_entry::Kind::pdf;
    return e;
}

}  // namespace

// Searches known_sheets for paper.size. If the code is not listed and both custom sides are
// positive, it uses paper.width and paper.length, which are tenths of a millimetre. If neither
// applies, it falls back to A4. Landscape then swaps the sides. Example: DMPAPER_USER with width
// 1000 and length 1480 gives 100 by 148 mm, and 148 by 100 when landscape.
Sheet_mm sheet_of(const Paper& paper)
{
    Sheet_mm s{210, 297};
    bool found = false;
    for (const Known_sheet& k : known_sheets) {
        if (k.code == paper.size) {
            s = Sheet_mm{k.width, k.height};
            found = true;
        }
    }
    // A listed code wins even when custom sides are also set.
    if (!found && paper.width > 0 && paper.length > 0) {
        s = Sheet_mm{paper.width / 10.0, paper.length / 10.0};
    }
    if (paper.orientation == DMORIENT_LANDSCAPE) {
        std::swap(s.width, s.height);
    }
    return s;
}

// Finds the first listed sheet within 1 mm on both sides, so 215.5 by 279 gives DMPAPER_LETTER.
// Sides must be in portrait order: 297 by 210 matches nothing and yields DMPAPER_USER.
short paper_code_of(double width_mm, double height_mm)
{
    for (const Known_sheet& k : known_sheets) {
        if (std::abs(k.width - width_mm) < 1 && std::abs(k.height - height_mm) < 1) {
            return k.code;
        }
    }
    return DMPAPER_USER;
}

// Converts millimetres to pixels at dpi, rounding to nearest, and takes the margin off all four
// sides. Example: A4 at 300 dpi is 2480 by 3508 px; a 5 mm margin is 59 px, leaving 2362 by 3390
// printable.
Page_geometry page_geometry(const Paper& paper, int dpi, double margin_mm)
{
    Sheet_mm s = sheet_of(paper);
    auto px = [dpi](double mm) { return static_cast<int>(std::lround(mm * dpi / 25.4)); };
    Page_geometry g;
    g.dpi = dpi;
    g.physical_width = px(s.width);
    g.physical_height = px(s.height);
    g.offset_x = px(margin_mm);
    g.offset_y = px(margin_mm);
    g.width = g.physical_width - 2 * g.offset_x;
    g.height = g.physical_height - 2 * g.offset_y;
    return g;
}

// Answers GetDeviceCaps from geometry_ alone, and any unlisted index gives 0. HORZSIZE and
// VERTSIZE convert the printable pixels back to millimetres: 2362 px at 300 dpi is 199.98, which
// rounds to 200 mm.
int Printer_device::caps(Dc&, int index)
{
    const Page_geometry& g = geometry_;
    switch (index) {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return DT_RASPRINTER;
    case HORZSIZE:
        return static_cast<int>(std::lround(g.width * 25.4 / g.dpi));
    case VERTSIZE:
        return static_cast<int>(std::lround(g.height * 25.4 / g.dpi));
    case HORZRES:
        return g.width;
    case VERTRES:
        return g.height;
    case BITSPIXEL:
        return 24;
    case PLANES:
        return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS:
        // -1 is the count reported for a device deeper than 8 bits per pixel, in line with
        // BITSPIXEL 24.
        return -1;
    case RASTERCAPS:
        return RC_BITBLT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return g.dpi;
    case PHYSICALWIDTH:
        return g.physical_width;
    case PHYSICALHEIGHT:
        return g.physical_height;
    case PHYSICALOFFSETX:
        return g.offset_x;
    case PHYSICALOFFSETY:
        return g.offset_y;
    default:
        return 0;
    }
}

// Builds the list afresh on each call. Test printers replace the system ones, and the null backend
// has no system printers. The PDF printer is appended last, so the list is never empty.
std::vector<Printer_entry> printer_entries()
{
    std::vector<Printer_entry> list;
    if (test_printers_active()) {
        list = test_printers();
    } else if (!null_backend_selected()) {
        list = qt_system_printers();
    }
    list.push_back(pdf_printer());
    return list;
}

// Takes the first entry whose name matches exactly, case included. On failure out is left
// untouched.
bool find_printer(const std::string& name, Printer_entry& out)
{
    for (Printer_entry& e : printer_entries()) {
        if (e.name == name) {
            out = std::move(e);
            return true;
        }
    }
    return false;
}

// Recorder entries get a recording device. Every other kind, the PDF printer included, goes to the
// Qt device. CreateDCA treats a null result as failure.
std::unique_ptr<Printer_device> make_printer_device(const Printer_entry& printer, const Paper& paper)
{
    if (printer.kind == Printer_entry::Kind::recorder) {
        return make_recording_device(printer, paper);
    }
    return make_qt_printer_device(printer, paper);
}

}  // namespace w32i

using namespace w32i;

namespace {

// What OpenPrinterA hands out.
struct Printer_handle {
    // A copy made at OpenPrinterA, with the defaults' paper already merged in, so later changes to
    // the printer list do not reach an open handle.
    Printer_entry entry;
};

// Holds every handle OpenPrinterA has given out that is not yet closed. It is heap-allocated and
// never freed, so it stays usable even from static destructors.
std::unordered_set<Printer_handle*>& open_printers()
{
    static auto* s = new std::unordered_set<Printer_handle*>;
    return *s;
}

// Returns null for any value not handed out by OpenPrinterA, or already closed, without
// dereferencing it.
Printer_handle* printer_from(HANDLE h)
{
    auto* p = static_cast<Printer_handle*>(h);
    return open_printers().count(p) ? p : nullptr;
}

// memset zeroes the whole structure, and the name is cut to CCHDEVICENAME - 1 bytes, so its
// terminating zero always survives. Width and length are always given in portrait order, in tenths
// of a millimetre, for listed codes too; dmOrientation carries the orientation separately.
// Example: A4 gives 2100 by 2970. Recorders report their own dpi as quality, and every other
// printer reports 600.
void fill_devmode(const Printer_entry& printer, DEVMODEA& dm)
{
    std::memset(&dm, 0, sizeof dm);
    std::size_t n = std::min<std::size_t>(printer.name.size(), CCHDEVICENAME - 1);
    std::memcpy(dm.dmDeviceName, printer.name.data(), n);
    dm.dmSpecVersion = DM_SPECVERSION;
    dm.dmSize = sizeof(DEVMODEA);
    dm.dmFields
        = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION;
    Paper portrait = printer.paper;
    portrait.orientation = DMORIENT_PORTRAIT;
    Sheet_mm s = sheet_of(portrait);
    dm.dmOrientation = printer.paper.orientation;
    dm.dmPaperSize = printer.paper.size;
    dm.dmPaperWidth = static_cast<short>(std::lround(s.width * 10));
    dm.dmPaperLength = static_cast<short>(std::lround(s.height * 10));
    dm.dmCopies = 1;
    dm.dmPrintQuality = static_cast<short>(printer.kind == Printer_entry::Kind::recorder ? printer.dpi : 600);
    dm.dmYResolution = dm.dmPrintQuality;
    dm.dmColor = DMCOLOR_COLOR;
}

// The settings asked for, as far as the printer takes them.
Paper merged_paper(Paper paper, const DEVMODEA& in)
{
    // Each setting is taken only when its dmFields bit is set and its value is usable; otherwise
    // the current one stays. A listed code beats custom sides. Custom sides need both bits and
    // both values positive, and they switch the size to DMPAPER_USER. An unlisted code with no
    // usable sides leaves the size as it was.
    if ((in.dmFields & DM_ORIENTATION)
        && (in.dmOrientation == DMORIENT_PORTRAIT || in.dmOrientation == DMORIENT_LANDSCAPE)) {
        paper.orientation = in.dmOrientation;
    }
    if ((in.dmFields & DM_PAPERSIZE) && known_paper(in.dmPaperSize)) {
        paper.size = in.dmPaperSize;
    } else if ((in.dmFields & DM_PAPERWIDTH) && (in.dmFields & DM_PAPERLENGTH) && in.dmPaperWidth > 0
        && in.dmPaperLength > 0) {
        paper.size = DMPAPER_USER;
        paper.width = in.dmPaperWidth;
        paper.length = in.dmPaperLength;
    }
    return paper;
}

// Null unless hdc is a live device DC whose device is a Printer_device; dynamic_cast rejects every
// other GDI device.
Printer_device* printer_device(HDC hdc)
{
    Dc* dc = dc_from(hdc);
    return dc && dc->type == Dc::Type::device ? dynamic_cast<Printer_device*>(dc->device) : nullptr;
}

// Job number returned by StartDocA. It starts at 1 and grows by one for each document that begins.
int next_job = 1;

}  // namespace

// Supports level 5 only and ignores the name argument. *needed always receives the byte count: the
// records first, then each name and port with its terminator. Example: one printer "P" on port "X"
// needs sizeof(PRINTER_INFO_5A) + 4. With the default flag alone, only default entries are listed.
// With none of the flags the list is empty.
BOOL EnumPrintersA(DWORD flags, LPSTR, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed, LPDWORD returned)
{
    if (!needed || !returned) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *needed = 0;
    *returned = 0;
    if (level != 5) {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    std::vector<Printer_entry> list;
    if (flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS | PRINTER_ENUM_NAME)) {
        list = printer_entries();
    } else if (flags & PRINTER_ENUM_DEFAULT) {
        for (Printer_entry& e : printer_entries()) {
            if (e.is_default) {
                list.push_back(std::move(e));
            }
        }
    }
    std::size_t total = list.size() * sizeof(PRINTER_INFO_5A);
    for (const Printer_entry& e : list) {
        total += e.name.size() + 1 + e.port.size() + 1;
    }
    *needed = static_cast<DWORD>(total);
    // An empty list needs 0 bytes, so it succeeds with *returned 0 even without a buffer.
    // Otherwise a null or short buffer gives the needed size and ERROR_INSUFFICIENT_BUFFER, for
    // the caller to retry.
    if (!buffer || size < total) {
        if (total == 0) {
            return TRUE;
        }
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    auto* records = reinterpret_cast<PRINTER_INFO_5A*>(buffer);
    // The strings start right after the last record, so each record's pointers point into the
    // caller's own buffer.
    char* strings = reinterpret_cast<char*>(buffer + list.size() * sizeof(PRINTER_INFO_5A));
    auto put = [&strings](const std::string& s) {
        char* at = strings;
        std::memcpy(at, s.c_str(), s.size() + 1);
        strings += s.size() + 1;
        return at;
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        PRINTER_INFO_5A& r = records[i];
        r.pPrinterName = put(list[i].name);
        r.pPortName = put(list[i].port);
        r.Attributes = PRINTER_ATTRIBUTE_LOCAL | (list[i].is_default ? PRINTER_ATTRIBUTE_DEFAULT : 0);
        r.DeviceNotSelectedTimeout = 15000;
        r.TransmissionRetryTimeout = 45000;
    }
    *returned = static_cast<DWORD>(list.size());
    return TRUE;
}

// On any failure *printer stays null. A successful handle stays registered until ClosePrinter.
BOOL OpenPrinterA(LPSTR name, LPHANDLE printer, LPPRINTER_DEFAULTSA defaults)
{
    if (!printer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *printer = nullptr;
    Printer_entry e;
    if (!name || !find_printer(name, e)) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return FALSE;
    }
    if (defaults && defaults->pDevMode) {
        e.paper = merged_paper(e.paper, *defaults->pDevMode);
    }
    auto* h = new Printer_handle{std::move(e)};
    open_printers().insert(h);
    *printer = h;
    return TRUE;
}

// Closing the same handle a second time fails, because it was already removed from open_printers.
BOOL ClosePrinter(HANDLE printer)
{
    Printer_handle* p = printer_from(printer);
    if (!p) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    open_printers().erase(p);
    delete p;
    return TRUE;
}

// An open handle beats device_name. Mode 0 only reports the buffer size. An input DEVMODE is
// merged into a local copy only, so the handle's stored settings never change; DM_OUT_BUFFER
// writes that merged result. Without DM_OUT_BUFFER nothing is written, and IDOK is still returned.
LONG DocumentPropertiesA(HWND, HANDLE printer, LPSTR device_name, PDEVMODEA out, PDEVMODEA in, DWORD mode)
{
    Printer_entry e;
    if (Printer_handle* p = printer_from(printer)) {
        e = p->entry;
    } else if (!device_name || !find_printer(device_name, e)) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return -1;
    }
    if (mode == 0) {
        return static_cast<LONG>(sizeof(DEVMODEA));
    }
    if ((mode & DM_IN_BUFFER) && in) {
        e.paper = merged_paper(e.paper, *in);
    }
    if (mode & DM_OUT_BUFFER) {
        if (!out) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return -1;
        }
        fill_devmode(e, *out);
    }
    return IDOK;
}

// The printer is looked up by name on each call, and settings are merged over its paper. The
// returned DC owns the device through the shared_ptr.
HDC CreateDCA(LPCSTR, LPCSTR device, LPCSTR, const DEVMODEA* settings)
{
    Printer_entry e;
    if (!device || !find_printer(device, e)) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return nullptr;
    }
    Paper paper = settings ? merged_paper(e.paper, *settings) : e.paper;
    std::unique_ptr<Printer_device> d = make_printer_device(e, paper);
    if (!d) {
        return nullptr;
    }
    return gdi_create_owned_device_dc(std::shared_ptr<Gdi_device>(std::move(d)));
}

// Fails if the DC already has a document open. print_file is cleared first, so a cancelled file
// dialog leaves GetPrintFileA reporting nothing. Success returns a job number greater than zero.
int StartDocA(HDC dc, const DOCINFOA* info)
{
    Printer_device* d = printer_device(dc);
    if (!d || d->in_doc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return SP_ERROR;
    }
    std::string name = info && info->lpszDocName ? info->lpszDocName : "";
    std::string output = info && info->lpszOutput ? info->lpszOutput : "";
    d->print_file.clear();
    // The user is asked for a file only when no output was given and the device writes one.
    if (output.empty() && d->writes_file() && !ask_print_file(output)) {
        SetLastError(ERROR_CANCELLED);
        return SP_ERROR;
    }
    d->print_file = output;
    if (!d->begin_doc(name, output)) {
        SetLastError(ERROR_OPEN_FAILED);
        return SP_ERROR;
    }
    d->in_doc = true;
    d->in_page = false;
    d->pages_started = 0;
    return next_job++;
}

// The first page is the one begin_doc opened. Each later page calls next_page first, so a document
// of n pages calls next_page n - 1 times.
int StartPage(HDC dc)
{
    Printer_device* d = printer_device(dc);
    if (!d || !d->in_doc || d->in_page) {
        return SP_ERROR;
    }
    if (d->pages_started > 0 && !d->next_page()) {
        return SP_ERROR;
    }
    d->in_page = true;
    ++d->pages_started;
    return 1;
}

// Only closes the page. The device moves on to a new page at the next StartPage.
int EndPage(HDC dc)
{
    Printer_device* d = printer_device(dc);
    if (!d || !d->in_page) {
        return SP_ERROR;
    }
    d->in_page = false;
    return 1;
}

// The flags are cleared before end_doc, so even a failed end leaves the DC ready for a new
// StartDocA.
int EndDoc(HDC dc)
{
    Printer_device* d = printer_device(dc);
    if (!d || !d->in_doc) {
        return SP_ERROR;
    }
    d->in_doc = false;
    d->in_page = false;
    if (!d->end_doc()) {
        SetLastError(ERROR_WRITE_FAULT);
        return SP_ERROR;
    }
    return 1;
}

// Returns the length without the terminator, and copies only when size leaves room for it.
// Example: "a.pdf" has length 5 and needs size 6 or more; a smaller buffer just gets the length
// back.
int GetPrintFileA(HDC dc, LPSTR buffer, int size)
{
    Printer_device* d = printer_device(dc);
    if (!d) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    int length = static_cast<int>(d->print_file.size());
    if (buffer && size > length) {
        std::memcpy(buffer, d->print_file.c_str(), d->print_file.size() + 1);
    }
    return length;
}

// As in EndDoc, the flags are cleared first. The result of abort_doc is not checked.
int AbortDoc(HDC dc)
{
    Printer_device* d = printer_device(dc);
    if (!d || !d->in_doc) {
        return SP_ERROR;
    }
    d->in_doc = false;
    d->in_page = false;
    d->abort_doc();
    return 1;
}

// Shows no dialog: only PSD_RETURNDEFAULT is accepted, and the call fails when no entry is the
// default. The DEVMODE and DEVNAMES blocks come from GlobalAlloc and are handed to the caller
// through setup.
BOOL PageSetupDlgA(LPPAGESETUPDLGA setup)
{
    if (!setup || setup->lStructSize != sizeof(PAGESETUPDLGA) || !(setup->Flags & PSD_RETURNDEFAULT)) {
        return FALSE;
    }
    Printer_entry def;
    bool found = false;
    for (Printer_entry& e : printer_entries()) {
        if (e.is_default) {
            def = std::move(e);
            found = true;
            break;
        }
    }
    if (!found) {
        return FALSE;
    }
    HGLOBAL mode = GlobalAlloc(GHND, sizeof(DEVMODEA));
    // Layout: the DEVNAMES header, an empty driver string (one zero byte), the device name, then
    // the port, each terminated. Example: name "P" and port "X" need sizeof(DEVNAMES) + 5.
    std::size_t names_size = sizeof(DEVNAMES) + 1 + def.name.size() + 1 + def.port.size() + 1;
    HGLOBAL names = GlobalAlloc(GHND, names_size);
    if (!mode || !names) {
        GlobalFree(mode);
        GlobalFree(names);
        return FALSE;
    }
    fill_devmode(def, *static_cast<DEVMODEA*>(GlobalLock(mode)));
    GlobalUnlock(mode);
    auto* dn = static_cast<DEVNAMES*>(GlobalLock(names));
    char* base = reinterpret_cast<char*>(dn);
    // GHND zero-fills the block, so the byte at the driver offset is already the empty string's
    // terminator.
    dn->wDriverOffset = sizeof(DEVNAMES);  // no driver name: an empty string
    dn->wDeviceOffset = static_cast<WORD>(sizeof(DEVNAMES) + 1);
    dn->wOutputOffset = static_cast<WORD>(dn->wDeviceOffset + def.name.size() + 1);
    dn->wDefault = DN_DEFAULTPRN;
    std::memcpy(base + dn->wDeviceOffset, def.name.c_str(), def.name.size() + 1);
    std::memcpy(base + dn->wOutputOffset, def.port.c_str(), def.port.size() + 1);
    GlobalUnlock(names);
    setup->hDevMode = mode;
    setup->hDevNames = names;
    Sheet_mm s = sheet_of(def.paper);
    // Reports the oriented sheet in thousandths of an inch or hundredths of a millimetre. Example:
    // portrait A4 gives 8268 by 11693, or 21000 by 29700.
    double scale = (setup->Flags & PSD_INTHOUSANDTHSOFINCHES) ? 1000 / 25.4 : 100;
    setup->ptPaperSize
        = POINT{static_cast<LONG>(std::lround(s.width * scale)), static_cast<LONG>(std::lround(s.height * scale))};
    return TRUE;
}
