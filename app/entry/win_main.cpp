// The program's entry: the platform's start-up hands over the command line.
#include "app/program.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int)
{
    return run_program(instance, command_line, nullptr);
}
