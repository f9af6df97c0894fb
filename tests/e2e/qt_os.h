#pragma once
// What the operating system does to the program on the Qt backend, for the
// end-to-end programs: an input method asking whether it is on for the
// window with the keyboard focus and committing text to it with a real
// input-method event, and a screenshot of the whole display (pop-ups too).
#include <string>

namespace e2e {

// -1 when no window has the focus, else whether the window answers that
// the input method is on.
int input_method_enabled();
// Commits UTF-8 text; false when no window has the focus.
bool input_method_commit(const std::string& utf8);
// Shows UTF-8 text as being composed, its cursor at the end.
bool input_method_compose(const std::string& utf8);
// Writes the display as a PNG file.
bool save_screen(const std::string& path);

}  // namespace e2e
