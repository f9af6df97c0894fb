// The process entry: the program's WinMain gets the command line as the
// text after the program's name. Linked only into the program itself.
#include "platform/internal/instances.h"
#include "platform/internal/process.h"
#include "platform/w32.h"

int main(int argc, char** argv)
{
    std::string line;
    if (!w32i::command_line_of(argc, argv, line)) {
        MessageBoxA(nullptr, "コマンドラインに扱えない文字があります。", "Korvalo", MB_OK | MB_ICONERROR);
        return 1;
    }
    // Other processes of the program find this one's windows from now on.
    w32i::start_instance_registry();
    return WinMain(GetModuleHandleA(nullptr), nullptr, line.data(), SW_SHOWDEFAULT);
}
