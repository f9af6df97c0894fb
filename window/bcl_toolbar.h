#pragma once
// A toolbar whose buttons show pictures of the system's standard strip or
// of one bitmap of the program, and whose tooltips show texts it holds.
#include <map>
#include <vector>

#include "window/bcl_ctrl.h"

class Bcl_toolbar : public Bcl_ctrl {
public:
    Bcl_toolbar();
    ~Bcl_toolbar() override;

    // At the parent's top, sizing itself; the standard strip added.
    bool create(Bcl_wnd* parent, int control_id);
    // The program's strip, a bitmap resource of the parent's module: its
    // first `count` pictures, or with 0 every square picture that stands
    // in it side by side. The number of pictures added.
    int add_bitmap(uint32_t resource_id, int count = 0);
    void add_button(int std_image, int command, BYTE state, BYTE style, const Bcl_str& tip);
    // The next picture of the program's strip, in the order the buttons are added.
    void add_user_button(int command, BYTE state, BYTE style, const Bcl_str& tip);
    // Passes over the next pictures of the strip: those of buttons that
    // this bar does not show.
    void skip_user_images(int count);
    void add_separator();
    // Hands every collected button to the control.
    void apply_buttons() const;
    void check_button(int command, bool on) const;
    void enable_button(int command, bool on) const;
    // Fits the bar to its parent's width; the parent calls it on WM_SIZE.
    void autosize() const;
    // Answers the tooltip's text request of a WM_NOTIFY the parent received.
    void on_notify(NMHDR* header) const;

    const std::vector<TBBUTTON>& get_buttons() const { return buttons_; }

private:
    std::vector<TBBUTTON> buttons_;
    int std_image_base_ = 0;
    int user_image_ = 0;
    // The tooltip is handed pointers into these texts.
    std::map<int, Bcl_str> tip_texts_;
    HBITMAP bitmap_ = nullptr;
};
