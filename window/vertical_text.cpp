/*
 * Places text one character below the other along the font's escapement, handing each character
 * and each line to the callbacks, which do the drawing. The font is copied first, drawn without
 * underline and strike-out, and turned further for each turned character.
 */
#include "window/vertical_text.h"

#include <cmath>

#include "foundation/cp932.h"

namespace {

// π taken as 3.1415926, as the canvas always did.
constexpr double degree = 0.017453292222222222;

int to_int(double v)
{
    return static_cast<int>(v);
}

}  // namespace

void lay_out_vertical_text(Bcl_font& font, int x, int y, const Bcl_str& text, int count,
    const std::function<void(int x, int y, const Bcl_str& ch)>& put_char,
    const std::function<void(int x1, int y1, int x2, int y2)>& rule)
{
    const Bcl_font kept = font;
    // Escapement is in tenths of a degree and the integer division drops the tenths, so 2705 gives
    // 270 degrees; an uncreated font counts as upright.
    double theta = (font.is_created() ? font.get_escapement() / 10 : 0) * degree;
    double s = std::sin(theta), c = std::cos(theta);
    int H = font.get_height();
    font.set_style(kept.get_weight(), kept.is_italic(), 0, 0);
    int n = 0;
    int i = 0;
    const int length = text.length();
    while (i < length && n < count) {
        bool dbcs = cp932_is_lead_open_ended(text[i]);
        int size = dbcs ? 2 : 1;
        Bcl_str ch = dbcs ? Bcl_str("") + static_cast<char>(text[i]) + static_cast<char>(text[i + 1])
                          : Bcl_str(static_cast<char>(text[i]));
        i += size;
        double along = static_cast<double>(H) * n;
        bool turned = dbcs ? (ch == "（" || ch == "）" || ch == "ー") : (ch == "(" || ch == ")" || ch == "-");
        double px, py;
        int escapement = font.get_escapement();
        if (turned) {
            // Adds 270 degrees modulo 360, so an escapement of 900 becomes 0.
            font.set_escapement((escapement + 2700) % 3600);
            double at = dbcs ? along : along + H / 4;
            px = x + at * s + H * c;
            py = y + at * c - H * s;
        } else if (dbcs) {
            px = x + along * s;
            py = y + along * c;
        } else {
            int q = H / 4;
            px = x + along * s + q * c;
            py = y + along * c - q * s;
        }
        put_char(to_int(px), to_int(py), ch);
        if (turned) {
            font.set_escapement(escapement);
        }
        ++n;
    }
    // Column length less one, so 3 characters of height 20 give 59.
    double L = static_cast<double>(H) * n - 1;
    int half = H / 2;
    if (kept.is_underline()) {
        rule(x, y, to_int(x + L * s), to_int(y + L * c));
    }
    if (kept.is_strike_out()) {
        // The strike-out runs beside the column, shifted half the height across it.
        rule(to_int(x + half * c), to_int(y - half * s), to_int(x + half * c + L * s), to_int(y - half * s + L * c));
    }
    font = kept;
}
