// Asking where the PDF printer writes its file.
#include "platform/internal/print.h"

namespace w32i {

bool ask_print_file(std::string&)
{
    return false;
}

}  // namespace w32i
