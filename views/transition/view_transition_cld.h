#pragma once
// The chart window: the lower pane of the transition chart's splitter, four
// panes drawn by the chart's painter. The keys run along the bottom under
// the lines, the scale at the left; the lines scroll up and down by their
// own scroll bar and across with the keys, whose pane has the horizontal
// scroll bar. A click anywhere gives the chart the keyboard focus; Tab
// hands it back to the team list.
#include "app/table/grid_panes.h"
#include "views/transition/cld_painter_transition.h"

class Bcl_printer;
class Group;
class View_transition;
struct Print_info;

class View_transition_cld : public Bcl_wnd {
public:
    explicit View_transition_cld(View_transition& owner);
    void on_create(WPARAM wParam, LPARAM lParam) override;

    // A visible child of the splitter, with a sunken edge.
    bool create(Bcl_wnd* splitter);
    void set_axis(Transition_horz_axis* axis);
    // After a change of the data: the series anew, the scroll ranges, the
    // layout and every pane.
    void rebuild();
    // The scale and lines above the key header, which is as many lines high
    // as the axis's labels need.
    void layout(int width, int height);
    void refresh_all() { panes_.refresh_all(); }
    void refresh_right();
    void refresh_upper();
    // The lines alone (a check box or colour of the team list changed).
    void refresh_chart();

    int get_horz_pos() const { return panes_.get_horz_pos(); }
    void set_horz_pos(int pos) { panes_.set_horz_pos(pos); }
    int get_vert_pos() const { return panes_.get_vert_pos(); }
    void set_vert_pos(int pos) { panes_.set_vert_pos(pos); }
    int get_chart_height() const;
    void set_capture(Pane kind) { panes_.capture_mouse(kind); }
    void release_capture(Pane kind) { panes_.release_mouse(kind); }
    // The panes repaint at their positions.
    void invalidate_panes() const { panes_.invalidate(); }
    bool is_active() const;
    // The key's tip down, the table no longer being the active one.
    void hide_tip();

    Transition_horz_axis& get_axis() const { return *axis_; }
    Grid_panes& get_panes() { return panes_; }
    Cld_painter_transition& get_painter() { return painter_; }
    // The bitmap file, drawn for the chart pane's screen.
    void write_file(const Bcl_str& path, const Print_info& choices);

private:
    void on_size(WPARAM wParam, LPARAM lParam);
    void on_left_down(WPARAM wParam, LPARAM lParam);
    void on_key_down(WPARAM wParam, LPARAM lParam);

    View_transition& owner_;
    Grid_panes panes_;
    Cld_painter_transition painter_;
    Transition_horz_axis* axis_ = nullptr;
};
