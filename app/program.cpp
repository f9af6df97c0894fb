#include "app/program.h"

#include <cstdlib>
#include <ctime>
#include <new>
#include <stdexcept>

#include "app/main_window.h"
#include "model/exception.h"
#include "window/dtpicker/bcl_dtpicker.h"

void show_escaped_error(HWND window)
{
    Bcl_str text;
    try {
        throw;
    } catch (const Exception& e) {
        text = e.get_message();
    } catch (const std::bad_alloc&) {
        text = "メモリが足りません。";
    } catch (const std::exception& e) {
        text = Bcl_str("処理を続けられませんでした。(") + e.what() + ")";
    } catch (...) {
        text = "処理を続けられませんでした。";
    }
    HWND owner = window ? GetAncestor(window, GA_ROOT) : nullptr;
    MessageBoxA(owner, text.c_str(), "Korvalo", MB_OK | MB_ICONERROR);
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
    } catch (const Exception& e) {
        MessageBoxA(nullptr, e.get_message().c_str(), "Korvalo 異常終了", MB_OK | MB_ICONERROR);
        return -1;
    } catch (const std::exception& e) {
        MessageBoxA(nullptr, e.what(), "Korvalo 異常終了", MB_OK | MB_ICONERROR);
        return -1;
    }
}
