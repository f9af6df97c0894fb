#pragma once
// The program's version block, as Bcl_verinfo reads it: records of a value
// path ("\StringFileInfo\041103A4\FileVersion"), a byte 0, the value's text
// (code page 932), a byte 0; an empty path ends the block.
#include <vector>

std::vector<char> program_version_block();
