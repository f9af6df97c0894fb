#pragma once
// Code page 932 (the program's text) to and from UTF-8 (what the system
// uses for file names, terminals and fonts). A text that cannot be converted
// is refused as a whole, never cut or mangled.
#include <cstdio>
#include <string>

// A byte that begins a double-byte character: 0x81-0x9F or 0xE0-0xFC.
inline bool cp932_is_lead(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
// A byte that can end a double-byte character: 0x40-0x7E or 0x80-0xFC.
// None is a control byte (a line end among them), a comma, a quote or a digit.
inline bool cp932_is_trail(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}
// The same, but taking every byte from 0xE0 up (0xFD-0xFF as well, which
// begin no character). The canvas steps through vertical text this way, so
// a stray byte there swallows the next one as a lead byte would.
inline bool cp932_is_lead_open_ended(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || byte >= 0xE0;
}

// False, with out empty, when the text is not valid code page 932.
bool cp932_to_utf8(const std::string& cp932, std::string& out);
// False, with out empty, when the text is not valid UTF-8 or holds a
// character that code page 932 cannot hold.
bool utf8_to_cp932(const std::string& utf8, std::string& out);

// Opens a file named by a code page 932 path with the C library mode; null
// when the path cannot be converted, names a directory, or fopen fails.
std::FILE* cp932_fopen(const char* path, const char* mode);
// Opens only a regular file for reading (C mode "rb"); null for a device, a
// pipe or a folder, without waiting for a pipe's writer.
std::FILE* cp932_fopen_regular(const char* path);
// Flushes and closes the stream and sets it to null; false when written bytes
// did not all reach the file (a full disk, a lost device). True for null.
bool close_stream(std::FILE*& stream);
