#pragma once
// A window that holds a team table's header and four panes with its painter
// as the table window holds them, without the frame around it: fixed rank
// and name columns of 5u and 20u, the panes laid out on every size, and the
// teams whose record the painter opened. The hosts of the standings, versus
// and star painters start here.
#include <vector>

#include "app/output/print_layout.h"
#include "app/table/cld_painter_team_table.h"
#include "app/table/grid_panes.h"
#include "window/bcl_header.h"

class Panes_host : public Bcl_wnd {
public:
    ~Panes_host() override { DestroyWindow(hwnd_); }

    void on_create(WPARAM, LPARAM) override
    {
        panes.create(this, painter_);
        int half = half_width(panes.get_line_height());
        panes.get_header().add_item(5 * half, "", HDF_STRING);
        panes.get_header().add_item(20 * half, "", HDF_STRING);
    }
    void arrange() { panes.layout(get_client_width(), get_client_height(), painter_->get_header_line_count()); }

    Grid_panes panes;
    std::vector<Team*> team_records;

protected:
    Panes_host(int header_id, const char* name) : panes(header_id), host_class_(name)
    {
        add_message(WM_SIZE, &Panes_host::on_size);
        panes.set_team_record_handler(
            [this](const Team* team, const Disp_stage&) { team_records.push_back(const_cast<Team*>(team)); });
    }
    // From the derived host's constructor, once its painter is made. A
    // class is registered by its first window only: a second registration
    // fails with a message box.
    void open(Cld_painter_team_table* painter, int width, int height)
    {
        painter_ = painter;
        WNDCLASSA known{};
        if (!GetClassInfoA(nullptr, host_class_, &known)) {
            register_class(host_class_, nullptr, false);
        }
        class_name_ = host_class_;
        style_ = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        create(nullptr, 0, 0, width, height);
        arrange();
    }

private:
    void on_size(WPARAM, LPARAM)
    {
        if (painter_ && panes.get_header().get_item_count() == 2) {
            arrange();
        }
    }

    const char* host_class_;
    Cld_painter_team_table* painter_ = nullptr;
};
