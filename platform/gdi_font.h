#pragma once
// A font realised from a LOGFONTA: its metrics, advances and glyph images.
// Glyphs come from Qt fonts (platform/qt/gdi_font_qt.cpp). Below the API line.
//
// The metrics follow our own rules so that layouts are exact everywhere:
// the em height is |lfHeight| (12 when 0) and the cell is exactly one em
// (no internal leading): 12 pt at 96 dpi (lfHeight -16) gives a 16-pixel
// line, its baseline at the font's ascent rounded down so that descenders
// stay inside the cell. The faces the program names map to the IPA fonts ("ＭＳ 明朝" ->
// IPAMincho, "ＭＳ ゴシック" -> IPAGothic, their proportional "Ｐ" forms ->
// IPAPMincho / IPAPGothic). On the fixed-pitch faces a single-byte
// character is half an em rounded up and a double-byte one exactly twice
// that, so that text width is proportional to its CP932 byte count.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/w32_gdi.h"

namespace w32i {

struct Glyph_mask {
    int left = 0;  // of the image, relative to the glyph origin on the baseline
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;  // coverage 0..255, row-major
};

struct Font_metrics {
    int em = 12;
    int height = 12;  // ascent + descent
    int ascent = 10;
    int descent = 2;
    int ave_width = 6;
    int max_width = 12;
    int underline_offset = 1;  // rows below the baseline
    int strike_offset = 4;  // rows above the baseline
    int line_thickness = 1;
    bool fixed_pitch = false;
    bool bold = false;  // drawn emboldened (weight 600 and above)
    bool italic = false;  // drawn slanted
    bool antialias = true;
};

class Font_face {
public:
    // Shared by every font object with the same family, size and style.
    static std::shared_ptr<Font_face> get(const LOGFONTA& lf);
    virtual ~Font_face() = default;

    virtual const Font_metrics& metrics() const = 0;
    // The Qt family actually used; with metrics().em, bold and italic it is
    // what a QPainter device (a printer) needs to draw the same text.
    virtual const std::string& family() const = 0;
    // Advance of one character (Unicode code; double_byte: it was two CP932 bytes).
    virtual int advance(std::uint32_t code, bool double_byte) = 0;
    // The glyph turned counterclockwise by angle (tenths of a degree); cached.
    virtual const Glyph_mask& glyph(std::uint32_t code, int angle) = 0;
};

// The Qt family for a CP932 face name (the mapping above; an unknown name is
// kept when a font of that name is installed).
std::string map_face(const char* face_cp932, int pitch_and_family);

// Realises a face; implemented on Qt.
std::shared_ptr<Font_face> make_font_face(const std::string& family, int em, bool bold, bool italic, bool antialias);

}  // namespace w32i
