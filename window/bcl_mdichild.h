#pragma once
// The base of the program's child windows in an MDI frame. A child deletes
// itself when its window is destroyed, leaving its frame's list.
#include "window/bcl_mdi.h"

class Bcl_mdichild : public Bcl_wnd {
public:
    explicit Bcl_mdichild(Bcl_mdi* frame);
    ~Bcl_mdichild() override;

    // The class is registered once per process, by the first child.
    bool create(const Bcl_str& class_name, const Bcl_str& title, int x, int y, int width, int height);
    bool create(
        const Bcl_str& class_name, const Bcl_str& title, bool double_clicks, int x, int y, int width, int height);
    // Asks the frame's client to destroy the window.
    void close(WPARAM wParam, LPARAM lParam) override;
    bool is_maximized() const;
    Bcl_mdi* get_frame() const { return frame_; }

    static LRESULT CALLBACK child_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    Bcl_mdi* frame_;
    static bool class_registered;
};
