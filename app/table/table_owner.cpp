/*
 * The deletion is announced before run_tasks reruns the forecasts.
 */
#include "app/table/table_owner.h"

#include "model/data_mgr.h"

void Table_owner::delete_game(Game* game)
{
    Data_mgr& doc = Data_mgr::get_instance();
    doc.delete_game(game);
    doc.notify(true);
    run_tasks();
}
