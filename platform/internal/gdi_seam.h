#pragma once
// What the window manager asks of GDI, and what GDI asks of the rest of the
// layer. Below the API line.
#include <vector>

#include "platform/internal/surface.h"
#include "platform/w32_gdi.h"

namespace w32i {

// A device context drawing into `surface`: logical (0,0) lies at `origin`
// (surface coordinates) and output is clipped to the union of `clip`
// (surface coordinates; empty means nothing is visible). `owner` is the
// window it belongs to (WindowFromDC), or null. The DC starts with the
// stock black pen, white brush and SYSTEM_FONT, text colour black,
// background white and OPAQUE; what it draws is added to surface->dirty.
// The caller keeps the surface alive until gdi_delete_surface_dc.
HDC gdi_create_surface_dc(Surface* surface, POINT origin, const std::vector<RECT>& clip, HWND owner);
// Moves an existing surface DC (the window moved or its visible region changed).
void gdi_update_surface_dc(HDC dc, POINT origin, const std::vector<RECT>& clip);
// False when dc is not a surface DC (DeleteDC refuses surface DCs).
bool gdi_delete_surface_dc(HDC dc);

// Makes sure a QGuiApplication exists. The first call decides the Qt platform
// plugin ("xcb", "offscreen", ...); later calls do nothing. Every caller passes
// qt_platform_name() (backend_select.h), never a name of its own choosing;
// GDI does so before it first needs a font.
void ensure_qt_app(const char* platform_name);

// The screen size GetDeviceCaps reports (HORZRES, VERTRES) for window and
// memory DCs; the backend sets it. 1920 x 1080 until then.
void gdi_set_screen_size(int width, int height);

// WindowFromDC (GDI's) returns the owner given to gdi_create_surface_dc.

}  // namespace w32i
