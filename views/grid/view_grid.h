#pragma once
// The window of the versus grid and of the star table. It follows every
// notification of the document (a change of the display mode too), and
// closes itself when its stage has no game left.
#include "app/table/view_team_table.h"

class View_grid : public View_team_table {
public:
    void update(bool data_changed) override;

protected:
    View_grid(View_frame& frame, int header_id, int help_context, int icon);
};
