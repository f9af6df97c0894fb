#pragma once
// The running program's version block, from its resource script's
// VERSIONINFO, as the system hands it to Bcl_verinfo: records of a value
// path ("\StringFileInfo\041103A4\FileVersion"), a byte 0, the value's text
// (code page 932), a byte 0; an empty path ends the block.
#include <vector>

std::vector<char> program_version_block();
