#pragma once
// What the window manager asks of GDI, and what GDI asks of the rest of the
// layer. Below the API line.
#include <vector>

#include "platform/internal/surface.h"

namespace w32i {

// A device context drawing into `surface`: logical (0,0) lies at `origin`
// (surface coordinates) and output is clipped to the union of `clip`
// (surface coordinates; empty means nothing is visible). `owner` is the
// window it belongs to (WindowFromDC), or null.
HDC gdi_create_surface_dc(Surface* surface, POINT origin, const std::vector<RECT>& clip, HWND owner);
// Moves an existing surface DC (the window moved or its visible region changed).
void gdi_update_surface_dc(HDC dc, POINT origin, const std::vector<RECT>& clip);
bool gdi_delete_surface_dc(HDC dc);

// Makes sure a QGuiApplication exists. The first call decides the Qt platform
// plugin ("xcb", "offscreen", ...); later calls do nothing. Every caller passes
// qt_platform_name() (backend_select.h), never a name of its own choosing.
void ensure_qt_app(const char* platform_name);

}  // namespace w32i
