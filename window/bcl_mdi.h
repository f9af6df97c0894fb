#pragma once
// The MDI frame: the window that holds the MDI client with the program's
// child windows, the accelerator table and the list of its children, runs
// the message loop of the process and passes every command on to the
// active child.
#include <vector>

#include "window/bcl_wnd.h"

class Bcl_mdi;
class Bcl_mdichild;

// Builds a new child object for a frame (its content computed, its window
// not yet made). Each kind of child window has a factory carrying its
// parameters; the caller of Bcl_mdi::add_child keeps it on its stack.
class Bcl_cld_creator {
public:
    virtual Bcl_mdichild* create(Bcl_mdi* frame) = 0;

protected:
    ~Bcl_cld_creator() = default;
};

class Bcl_mdi : public Bcl_wnd {
public:
    Bcl_mdi();
    ~Bcl_mdi() override;

    bool create(const Bcl_str& class_name, HINSTANCE instance, int x, int y, int width, int height);
    bool create(const Bcl_str& class_name, HINSTANCE instance, bool double_clicks, int x, int y, int width, int height);
    // The menu-bar position whose pop-up lists the children; before create.
    void set_window_menu_pos(int position) { window_menu_pos_ = position + 1; }
    bool load_accelerators(const Bcl_str& name);
    // The message loop; the exit code.
    int run();

    // A child object from the factory, appended to the list; the caller
    // then makes it create its window. The child opens maximized when the
    // active child is.
    Bcl_mdichild* add_child(Bcl_cld_creator& creator);
    void remove_child(Bcl_mdichild* child);
    Bcl_mdichild* get_active_child() const;
    Bcl_mdichild* find_child(HWND hwnd) const;
    const std::vector<Bcl_mdichild*>& get_children() const { return children_; }
    bool is_open_maximized() const { return open_maximized_; }

    void cascade() const;
    void tile_horizontal() const;
    void tile_vertical() const;
    void arrange_icons() const;
    // The client between a band at the top and one at the bottom.
    void set_client_area(int top, int bottom) const;
    void accept_files(bool on) const;
    HWND get_client() const { return client_; }
    HACCEL get_accelerators() const { return accelerators_; }
    void set_accelerators(HACCEL table) { accelerators_ = table; }

    static LRESULT CALLBACK frame_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    bool create_client();

    HACCEL accelerators_ = nullptr;
    int window_menu_pos_ = 0;  // position + 1; 0: none
    bool open_maximized_ = true;
    HWND client_ = nullptr;
    std::vector<Bcl_mdichild*> children_;  // not owned: a child deletes itself
};
