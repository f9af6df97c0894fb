#include "app/output/print_layout.h"

#include "window/bcl_printer.h"

int normal_line_height(const Bcl_printer& printer)
{
    return (printer.points_to_units(12) + 1) / 2 * 2;
}
