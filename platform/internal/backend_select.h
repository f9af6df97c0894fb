#pragma once
// Which backend the process uses: the Qt one (the program, on xcb unless
// QT_QPA_PLATFORM says otherwise) or the null one (tests: no OS windows,
// in-memory surfaces, a virtual clock). Chosen by testing's use_null_backend()
// before the first window or font is made, or by KORVALO_BACKEND=null|qt in
// the environment, which wins over the call. Below the API line.

namespace w32i {

// Asks for the null backend; has no effect once the backend has been made.
void select_null_backend();
bool null_backend_selected();

// The Qt platform plugin for ensure_qt_app (gdi_seam.h): "offscreen" for the
// null backend, else QT_QPA_PLATFORM when set, else "xcb". GDI passes this, so
// that whichever of the window manager or GDI touches Qt first, the one
// QGuiApplication gets the plugin the backend needs.
const char* qt_platform_name();

}  // namespace w32i
