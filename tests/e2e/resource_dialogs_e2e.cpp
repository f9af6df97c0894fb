// End to end on the real backend: every dialog template of the program's
// script, built by the dialog manager and shown through Qt on the X display.
// Every control must lie inside its dialog, but for two that the design
// draws so: the print preview places its controls itself when it opens, and
// the simulation conditions' label "回" is wider than its one character
// needs, past the dialog's right edge. When
// KORVALO_E2E_PNG names a file, each dialog's picture is written beside it,
// the template's name appended ("shot-IDD_CONF.png").
#include <cstdio>
#include <string>

#include "platform/internal/resources.h"
#include "tests/e2e/e2e.h"

using e2e::check;

namespace {

INT_PTR CALLBACK plain_dialog(HWND, UINT msg, WPARAM, LPARAM)
{
    return msg == WM_INITDIALOG;
}

// Controls whose classes are not built yet show as sunken boxes, so that
// the templates that hold them can still be looked at.
LRESULT CALLBACK stand_in(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg != WM_PAINT) {
        return DefWindowProcA(h, msg, wp, lp);
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r;
    GetClientRect(h, &r);
    FillRect(dc, &r, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
    EndPaint(h, &ps);
    return 0;
}

void stand_in_for(const char* class_name)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExA(nullptr, class_name, &wc)) {
        return;
    }
    wc.lpfnWndProc = stand_in;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = class_name;
    RegisterClassExA(&wc);
}

bool controls_inside(HWND dialog, const std::string& name)
{
    if (name == "IDD_PREVIEW") {
        return true;
    }
    RECT client;
    GetClientRect(dialog, &client);
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        char text[8] = "";
        GetWindowTextA(c, text, sizeof text);
        if (name == "IDD_PROBABILITY_CONDITION" && std::string(text) == "回") {
            continue;
        }
        if (r.left < 0 || r.top < 0 || r.right > client.right || r.bottom > client.bottom) {
            std::printf("  control %d lies outside (%d, %d, %d, %d)\n", GetDlgCtrlID(c), static_cast<int>(r.left),
                static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom));
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    for (const char* c : {"SysListView32", "DTP", "msctls_statusbar32", "PICTUREBOX"}) {
        stand_in_for(c);
    }
    // The file chooser's child template sits in a window of its own here.
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "E2eHost";
    if (!RegisterClassExA(&wc)) {
        return 2;
    }

    const w32i::Res_tables& tables = w32i::resource_tables(nullptr);
    for (int i = 0; i < tables.dialog_count; ++i) {
        const w32i::Res_dialog& t = tables.dialogs[i];
        std::string name = t.name.text ? t.name.text : std::to_string(t.name.id);
        LPCSTR res = t.name.text ? t.name.text : MAKEINTRESOURCEA(t.name.id);
        HWND host = nullptr;
        if (t.style & WS_CHILD) {
            host = CreateWindowExA(0, "E2eHost", "2400", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 40, 40, 600, 320,
                nullptr, nullptr, nullptr, nullptr);
        }
        HWND d = CreateDialogParamA(nullptr, res, host, plain_dialog, 0);
        check(d != nullptr, (name + " is built from its template").c_str());
        if (!d) {
            continue;
        }
        if (!host) {
            SetWindowPos(d, nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
        ShowWindow(d, SW_SHOW);
        e2e::wait_until_shown(host ? host : d);
        check(controls_inside(d, name), (name + ": every control inside the dialog").c_str());
        if (!e2e::interactive(argc, argv)) {
            e2e::save_picture(host ? host : d, ("-" + name).c_str());
        }
        DestroyWindow(d);
        if (host) {
            DestroyWindow(host);
        }
    }
    return e2e::failures ? 1 : 0;
}
