#pragma once
// A pen or brush selected into a device context for one drawing operation
// and deleted after it.
#include "platform/w32.h"

class Gdi_selection {
public:
    Gdi_selection(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), old_(SelectObject(dc, object)) {}
    ~Gdi_selection()
    {
        SelectObject(dc_, old_);
        DeleteObject(object_);
    }
    Gdi_selection(const Gdi_selection&) = delete;
    Gdi_selection& operator=(const Gdi_selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ object_;
    HGDIOBJ old_;
};
