#include "app/program.h"

#include <cstdlib>
#include <ctime>

#include "app/main_window.h"
#include "model/exception.h"
#include "window/dtpicker/bcl_dtpicker.h"

namespace {

// Inside a catch: the message of an error of the program's own, else what
// the window layer says of any error.
Bcl_str escaped_error_text()
{
    try {
        throw;
    } catch (const Exception& e) {
        return e.get_message();
    } catch (...) {
        return Bcl_wnd::escaped_error_text();
    }
}

}  // namespace

void show_escaped_error(HWND window)
{
    HWND owner = window ? GetAncestor(window, GA_ROOT) : nullptr;
    MessageBoxA(owner, escaped_error_text().c_str(), "Korvalo", MB_OK | MB_ICONERROR);
}

int run_program(HINSTANCE instance, const char* command_line, Table_commands* tables)
{
    try {
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        Bcl_wnd::set_escaped_error_handler(show_escaped_error);
        Bcl_dtpicker().register_class(instance);
        Main_window main_window;
        main_window.set_table_commands(tables);
        if (!main_window.create_frame(instance)) {
            return 0;
        }
        // Without the table the program goes on; the class library has said so.
        main_window.load_accelerators("IDA_ACCEL");
        if (!main_window.start_up(command_line ? command_line : "")) {
            DestroyWindow(main_window.get_hwnd());
            return 0;
        }
        return main_window.run();
    } catch (...) {
        MessageBoxA(nullptr, escaped_error_text().c_str(), "Korvalo 異常終了", MB_OK | MB_ICONERROR);
        return -1;
    }
}
