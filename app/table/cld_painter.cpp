#include "app/table/cld_painter.h"

#include "standings/task.h"

std::unique_ptr<Task> Cld_painter::create_task()
{
    return nullptr;
}
