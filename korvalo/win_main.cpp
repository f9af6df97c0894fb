// The program's entry: the platform's start-up hands over the command line.
#include "app/program.h"
#include "views/view_commands.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int)
{
    View_commands tables;
    return run_program(instance, command_line, &tables);
}
