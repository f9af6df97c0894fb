// Text on CP932 bytes: measuring, TextOutA / ExtTextOutA and DrawTextA.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/cp932.h"
#include "platform/gdi_device.h"
#include "platform/gdi_font.h"

using namespace w32i;

namespace {

// Decodes only the first code point of s without checking continuation bytes; an empty or too
// short sequence gives U+FFFD. For bytes C3 A9: (0x03 << 6) | 0x29 = 0xE9.
std::uint32_t decode_utf8(const std::string& s)
{
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    if (s.empty()) {
        return 0xfffd;
    }
    if (b(0) < 0x80) {
        return b(0);
    }
    if ((b(0) & 0xe0) == 0xc0 && s.size() >= 2) {
        return (b(0) & 0x1fu) << 6 | (b(1) & 0x3fu);
    }
    if ((b(0) & 0xf0) == 0xe0 && s.size() >= 3) {
        return (b(0) & 0x0fu) << 12 | (b(1) & 0x3fu) << 6 | (b(2) & 0x3fu);
    }
    if ((b(0) & 0xf8) == 0xf0 && s.size() >= 4) {
        return (b(0) & 0x07u) << 18 | (b(1) & 0x3fu) << 12 | (b(2) & 0x3fu) << 6 | (b(3) & 0x3fu);
    }
    return 0xfffd;
}

// The Unicode character of one CP932 character (1 or 2 bytes), through the
// program's one converter; remembered, since text is drawn again and again.
std::uint32_t unicode_of(const unsigned char* p, int len)
{
    static std::mutex mutex;
    // One slot per possible key; 0xffffffff marks a slot not yet converted, as no decode gives
    // that value. A double-byte key has the lead byte in its high eight bits.
    static std::vector<std::uint32_t> cache(65536, 0xffffffffu);
    unsigned key = len == 2 ? (p[0] << 8 | p[1]) : p[0];
    // The cache is shared by every caller, so lookups and fills are done under the lock.
    std::lock_guard<std::mutex> lock(mutex);
    std::uint32_t& c = cache[key];
    if (c == 0xffffffffu) {
        std::string utf8;
        if (cp932_to_utf8(std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(len)), utf8)) {
            c = decode_utf8(utf8);
        } else {
            c = 0xfffd;
        }
    }
    return c;
}

struct Ch {
    std::uint32_t code;
    int pos;  // byte position in the text
    int len;  // bytes
    int advance;
    bool prefixed = false;  // "&x": x is underlined
};

Font_face& face_of(Dc& dc)
{
    Font_obj& f = *dc.st.font;
    // The face is loaded on first use and kept on the font object, so later calls reuse it.
    if (!f.face) {
        f.face = Font_face::get(f.lf);
    }
    return *f.face;
}

// The characters of text[0, len) with their advances; control characters
// other than tab have no width.
std::vector<Ch> chars_of(Font_face& face, const char* text, int len)
{
    std::vector<Ch> out;
    auto p = reinterpret_cast<const unsigned char*>(text);
    for (int i = 0; i < len;) {
        // A lead byte in the last position has no trail byte to pair with and counts as one byte.
        int n = (cp932_is_lead(p[i]) && i + 1 < len) ? 2 : 1;
        // Bytes below 0x20, tab included, keep their byte as the code and get no advance here;
        // display_chars widens tabs later.
        std::uint32_t code = p[i] < 0x20 ? p[i] : unicode_of(p + i, n);
        int adv = p[i] < 0x20 ? 0 : face.advance(code, n == 2);
        out.push_back(Ch{code, i, n, adv});
        i += n;
    }
    return out;
}

int width_of(const std::vector<Ch>& chars)
{
    int w = 0;
    for (const Ch& c : chars) {
        w += c.advance;
    }
    return w;
}

double radians(int angle)
{
    // Tenths of a degree; a whole turn of the escapement counts as none.
    return (angle % 3600) / 10.0 * 3.14159265358979323846 / 180.0;
}

// Lays out one line starting at `start` (target coordinates of the top-left
// of its cell, or of its baseline start when `at_baseline`), along the
// escapement, and hands it to the device.
void draw_run(Dc& dc, const std::vector<Ch>& chars, Pointd start, bool at_baseline, bool opaque, const RECT* clip)
{
    Font_face& face = face_of(dc);
    const Font_metrics& m = face.metrics();
    const LOGFONTA& lf = dc.st.font->lf;
    double a = radians(lf.lfEscapement);
    double ux = std::cos(a), uy = -std::sin(a);  // along the baseline
    double nx = std::sin(a), ny = std::cos(a);  // down, across it
    // Exact unit vectors for unturned text, so the result does not depend on how cos and sin round
    // at zero.
    if (lf.lfEscapement % 3600 == 0) {
        ux = 1, uy = 0, nx = 0, ny = 1;
    }
    // A top-left start is moved down the normal by the ascent to reach the baseline.
    Pointd base = at_baseline ? start : Pointd{start.x + nx * m.ascent, start.y + ny * m.ascent};
    Text_run run;
    run.face = dc.st.font->face;
    run.angle = lf.lfEscapement;
    run.color = dc.st.text_color & 0xffffff;
    int offset = 0;
    for (const Ch& c : chars) {
        // Control characters move the pen by their advance but produce no glyph.
        if (c.code >= 0x20) {
            run.glyphs.push_back(Text_run::Glyph{c.code, base.x + ux * offset, base.y + uy * offset});
        }
        offset += c.advance;
    }
    int width = offset;
    // Builds the four corners of a parallelogram running from `from` to `to` along the baseline,
    // starting `below` the baseline across it and `thick` deep, so decorations and background turn
    // with the text.
    auto quad = [&](double from, double to, double below, double thick) {
        Pointd p{base.x + ux * from + nx * below, base.y + uy * from + ny * below};
        double lx = ux * (to - from), ly = uy * (to - from);
        double tx = nx * thick, ty = ny * thick;
        return std::array<Pointd, 4>{Pointd{p.x, p.y}, Pointd{p.x + lx, p.y + ly}, Pointd{p.x + lx + tx, p.y + ly + ty},
            Pointd{p.x + tx, p.y + ty}};
    };
    if (lf.lfUnderline && width > 0) {
        run.decorations.push_back(quad(0, width, m.underline_offset, m.line_thickness));
    }
    if (lf.lfStrikeOut && width > 0) {
        // The strike line is placed above the baseline, hence the negated offset.
        run.decorations.push_back(quad(0, width, -m.strike_offset, m.line_thickness));
    }
    offset = 0;
    for (const Ch& c : chars) {
        if (c.prefixed && c.advance > 0) {
            // A prefixed character gets a one-unit underline covering just its own advance.
            run.decorations.push_back(quad(offset, offset + c.advance, m.underline_offset, 1));
        }
        offset += c.advance;
    }
    if (opaque && width > 0) {
        run.fill_background = true;
        run.background = dc.st.bk_color & 0xffffff;
        // The background runs from the ascent above the baseline down through the full cell
        // height.
        run.box = quad(0, width, -m.ascent, m.height);
    }
    if (clip) {
        run.clipped = true;
        run.clip_rect = *clip;
    }
    dc.device->text(dc, run);
}

}  // namespace

BOOL GetTextMetricsA(HDC handle, LPTEXTMETRICA tm)
{
    Dc* dc = dc_from(handle);
    if (!dc || !tm) {
        return FALSE;
    }
    const Font_metrics& m = face_of(*dc).metrics();
    const LOGFONTA& lf = dc->st.font->lf;
    *tm = TEXTMETRICA{};
    tm->tmHeight = m.height;
    tm->tmAscent = m.ascent;
    tm->tmDescent = m.descent;
    // Internal leading is what the cell height has beyond the em size.
    tm->tmInternalLeading = m.height - m.em;
    tm->tmExternalLeading = 0;
    tm->tmAveCharWidth = m.ave_width;
    tm->tmMaxCharWidth = m.max_width;
    tm->tmWeight = m.bold ? FW_BOLD : FW_NORMAL;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xfc;
    tm->tmDefaultChar = 0x1f;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = lf.lfItalic ? 1 : 0;
    tm->tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm->tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    // The family bits are kept; TMPF_FIXED_PITCH is set for faces that are not fixed pitch, as
    // that flag's meaning is inverted in this API.
    tm->tmPitchAndFamily = static_cast<BYTE>(
        (lf.lfPitchAndFamily & 0xf0) | TMPF_TRUETYPE | TMPF_VECTOR | (m.fixed_pitch ? 0 : TMPF_FIXED_PITCH));
    tm->tmCharSet = SHIFTJIS_CHARSET;
    return TRUE;
}

int GetTextFaceA(HDC handle, int size, LPSTR face)
{
    Dc* dc = dc_from(handle);
    if (!dc) {
        return 0;
    }
    const char* name = dc->st.font->lf.lfFaceName;
    int len = static_cast<int>(strnlen(name, LF_FACESIZE));
    // With no buffer the needed size, terminator included, is returned; otherwise the count copied
    // without the terminator. A 5-byte name with size 3 copies 2 bytes plus NUL and returns 2.
    if (!face) {
        return len + 1;
    }
    if (size <= 0) {
        return 0;
    }
    int n = std::min(len, size - 1);
    std::memcpy(face, name, static_cast<std::size_t>(n));
    face[n] = 0;
    return n;
}

BOOL GetTextExtentPoint32A(HDC handle, LPCSTR text, int length, LPSIZE size)
{
    Dc* dc = dc_from(handle);
    if (!dc || !size || length < 0 || (length > 0 && !text)) {
        return FALSE;
    }
    Font_face& face = face_of(*dc);
    size->cx = width_of(chars_of(face, text, length));
    size->cy = face.metrics().height;
    return TRUE;
}

BOOL GetTextExtentExPointA(HDC handle, LPCSTR text, int length, int max_extent, int* fit, int* dx, LPSIZE size)
{
    Dc* dc = dc_from(handle);
    if (!dc || !size || length < 0 || (length > 0 && !text)) {
        return FALSE;
    }
    Font_face& face = face_of(*dc);
    int extent = 0, fitting = 0;
    bool over = false;
    // Counts and extents are per byte, as edit positions are: both bytes of
    // a double-byte character get the extent at its end.
    for (const Ch& c : chars_of(face, text, length)) {
        extent += c.advance;
        // Once one character overflows, `over` stops later ones from counting, zero-width ones
        // included. With advances 5, 5, 5 and max_extent 12, fit ends after the second character.
        if (!over && extent <= max_extent) {
            fitting = c.pos + c.len;
        } else {
            over = true;
        }
        if (dx) {
            // dx is filled per byte, so it needs room for `length` entries.
            for (int i = 0; i < c.len; ++i) {
                dx[c.pos + i] = extent;
            }
        }
    }
    if (fit) {
        *fit = fitting;
    }
    size->cx = extent;
    size->cy = face.metrics().height;
    return TRUE;
}

BOOL ExtTextOutA(HDC handle, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx)
{
    Dc* dc = dc_from(handle);
    if (!dc || (length > 0 && !text)) {
        return FALSE;
    }
    RECT target_rect{};
    if (rect) {
        // Only the dc's dx/dy offset is applied to the rectangle, not the full mapping to_target
        // does.
        target_rect
            = RECT{rect->left + dc->dx(), rect->top + dc->dy(), rect->right + dc->dx(), rect->bottom + dc->dy()};
    }
    if (rect && (options & ETO_OPAQUE)) {
        Brush_obj bk;
        bk.color = dc->st.bk_color & 0xffffff;
        Region area(target_rect);
        if (!area.empty()) {
            dc->device->fill_region(*dc, area, bk);
        }
    }
    Font_face& face = face_of(*dc);
    const Font_metrics& m = face.metrics();
    std::vector<Ch> chars = chars_of(face, text, static_cast<int>(length));
    // The caller's widths are per byte; a double-byte character advances by the sum of both of its
    // entries.
    if (dx) {
        for (Ch& c : chars) {
            c.advance = 0;
            for (int i = 0; i < c.len; ++i) {
                c.advance += dx[c.pos + i];
            }
        }
    }
    int width = width_of(chars);
    UINT align = dc->st.text_align;
    // With TA_UPDATECP the current position is the reference and x, y are ignored.
    POINT ref = (align & TA_UPDATECP) ? dc->st.position : POINT{x, y};
    POINT t = dc->to_target(ref.x, ref.y);
    double a = radians(dc->st.font->lf.lfEscapement);
    double ux = std::cos(a), uy = -std::sin(a), nx = std::sin(a), ny = std::cos(a);
    double along = 0;
    // TA_CENTER is TA_RIGHT plus another bit, so centering is tested first. Integer division: a
    // width of 7 gives along = -3.
    if ((align & TA_CENTER) == TA_CENTER) {
        along = -width / 2;
    } else if (align & TA_RIGHT) {
        along = -width;
    }
    double across = 0;  // baseline below the reference point
    // TA_BASELINE includes the TA_BOTTOM bit, so it is tested first; top alignment puts the
    // baseline the ascent below the reference point, bottom alignment the descent above it.
    if ((align & TA_BASELINE) == TA_BASELINE) {
        across = 0;
    } else if (align & TA_BOTTOM) {
        across = -m.descent;
    } else {
        across = m.ascent;
    }
    Pointd base{t.x + ux * along + nx * across, t.y + uy * along + ny * across};
    if (dc->st.font->lf.lfEscapement % 3600 == 0) {
        base = Pointd{t.x + along, t.y + across};
    }
    draw_run(
        *dc, chars, base, true, dc->st.bk_mode == OPAQUE, (rect && (options & ETO_CLIPPED)) ? &target_rect : nullptr);
    if (align & TA_UPDATECP) {
        // Left-aligned text moves the current position forward by its width along the escapement,
        // right-aligned text moves it back, and centered text leaves it alone.
        if ((align & TA_CENTER) == TA_LEFT) {
            dc->st.position.x += static_cast<LONG>(std::lround(ux * width)),
                dc->st.position.y += static_cast<LONG>(std::lround(uy * width));
        } else if ((align & TA_CENTER) == TA_RIGHT) {
            dc->st.position.x -= static_cast<LONG>(std::lround(ux * width)),
                dc->st.position.y -= static_cast<LONG>(std::lround(uy * width));
        }
    }
    return TRUE;
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length)
{
    // Rejected before the cast, which would turn a negative length into a huge unsigned one.
    if (length < 0) {
        return FALSE;
    }
    return ExtTextOutA(dc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}

namespace {

struct Line {
    std::vector<Ch> chars;
    int width = 0;
    int end = 0;  // byte position after the line's text
};

// One source line as displayed: prefixes resolved, tabs expanded.
std::vector<Ch> display_chars(Font_face& face, const char* text, int from, int to, UINT format)
{
    std::vector<Ch> raw = chars_of(face, text + from, to - from);
    for (Ch& c : raw) {
        // Positions are rebased from the slice to the whole text, so `pos` and `end` index the
        // caller's bytes.
        c.pos += from;
    }
    std::vector<Ch> out;
    bool prefixes = !(format & DT_NOPREFIX);
    int tab = 8 * face.metrics().ave_width;
    int x = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        Ch c = raw[i];
        // "&&" shows one unprefixed '&'; "&x" shows x marked as prefixed unless DT_HIDEPREFIX is
        // set.
        if (prefixes && c.code == '&') {
            if (i + 1 >= raw.size()) {
                break;  // a lone "&" at the end shows nothing
            }
            c = raw[++i];
            if (c.code != '&') {
                c.prefixed = !(format & DT_HIDEPREFIX);
            }
        }
        if (c.code == '\t' && (format & DT_EXPANDTABS) && tab > 0) {
            // Tab stops lie every 8 average widths from the line's start: at x=10 with tab=64 the
            // tab advances 54.
            c.advance = tab - x % tab;
        }
        if (format & DT_PREFIXONLY) {
            // Every character becomes a space but keeps its advance, so only the prefix underlines
            // are visible.
            c.code = ' ';
        }
        x += c.advance;
        out.push_back(c);
    }
    return out;
}

bool breakable_after(const std::vector<Ch>& chars, std::size_t i)
{
    // A line may break after a space, or at either side of a double-byte character.
    if (chars[i].code == ' ') {
        return true;
    }
    return i + 1 < chars.size() && (chars[i].len == 2 || chars[i + 1].len == 2);
}

// Splits a displayed line at word boundaries so that each piece fits `width`
// where it can. A word longer than the width stays whole, unless
// `break_words`, as a multi-line edit field shows text: then it is broken
// after its last character that fits (a line keeps at least one character).
void wrap(std::vector<Ch> chars, long long width, bool break_words, std::vector<Line>& lines)
{
    while (true) {
        long long w = 0;
        std::size_t cut = chars.size();
        std::size_t last_break = 0;
        bool have_break = false;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            w += chars[i].advance;
            // i > 0 keeps at least one character per line; with no break point and without
            // break_words the loop runs to the end and the line stays whole.
            if (w > width && i > 0 && (have_break || break_words)) {
                // With a break point the cut falls just after it; otherwise before the overflowing
                // character.
                cut = have_break ? last_break + 1 : i;
                break;
            }
            if (breakable_after(chars, i)) {
                last_break = i;
                have_break = true;
            }
        }
        Line line;
        line.chars.assign(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(cut));
        // Trailing blanks are dropped only when the piece was cut, not at the true end of the
        // source line.
        while (!line.chars.empty() && line.chars.back().code == ' ' && cut < chars.size()) {
            line.chars.pop_back();  // the blank at a break is not drawn
        }
        line.width = width_of(line.chars);
        lines.push_back(std::move(line));
        if (cut >= chars.size()) {
            return;
        }
        chars.erase(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(cut));
        // The next piece starts after the blanks at the break; if nothing else is left, no empty
        // line is added.
        while (!chars.empty() && chars.front().code == ' ') {
            chars.erase(chars.begin());
        }
        if (chars.empty()) {
            return;
        }
    }
}

// Cuts a line to `width` with "..." after the last character that still fits
// with it; returns whether it was cut.
bool end_ellipsis(Font_face& face, Line& line, long long width)
{
    if (line.width <= width) {
        return false;
    }
    std::vector<Ch> dots = chars_of(face, "...", 3);
    int dots_w = width_of(dots);
    long long w = 0;
    std::size_t keep = 0;
    // Characters are kept while each one plus the dots still fits. With width 50, dots 12 and
    // advances of 10, three fit (30), as a fourth would need 52.
    while (keep < line.chars.size() && w + line.chars[keep].advance + dots_w <= width) {
        w += line.chars[keep++].advance;
    }
    // end becomes the byte position of the first dropped character; the dots get pos -1, as they
    // are not in the text.
    int end = keep < line.chars.size() ? line.chars[keep].pos : line.end;
    line.chars.resize(keep);
    for (Ch& d : dots) {
        d.pos = -1;
        line.chars.push_back(d);
    }
    line.width = width_of(line.chars);
    line.end = end;
    return true;
}

}  // namespace

int DrawTextA(HDC handle, LPCSTR text, int length, LPRECT rect, UINT format)
{
    Dc* dc = dc_from(handle);
    if (!dc || !rect || (!text && length != 0)) {
        return 0;
    }
    if (length < 0) {
        // A negative length means the text ends at its NUL.
        length = static_cast<int>(std::strlen(text));
    }
    Font_face& face = face_of(*dc);
    const Font_metrics& m = face.metrics();
    int line_h = m.height;
    long long width = static_cast<long long>(rect->right) - rect->left;
    bool single = format & DT_SINGLELINE;

    std::vector<Line> lines;
    if (length > 0) {
        std::vector<std::pair<int, int>> sources;  // byte ranges of the text's own lines
        if (single) {
            sources.emplace_back(0, length);
        } else {
            int start = 0;
            for (int i = 0; i < length;) {
                unsigned char b = static_cast<unsigned char>(text[i]);
                // A double-byte character is skipped whole, so its trail byte is never read as a
                // line break.
                if (cp932_is_lead(b) && i + 1 < length) {
                    i += 2;
                    continue;
                }
                if (b == '\r' || b == '\n') {
                    sources.emplace_back(start, i);
                    // CR LF counts as one break; a lone CR or LF counts as one too. A break at the
                    // end still adds an empty last line.
                    i += (b == '\r' && i + 1 < length && text[i + 1] == '\n') ? 2 : 1;
                    start = i;
                    continue;
                }
                ++i;
            }
            sources.emplace_back(start, length);
        }
        for (const auto& [from, to] : sources) {
            std::vector<Ch> chars = display_chars(face, text, from, to, format);
            if ((format & DT_WORDBREAK) && !single) {
                wrap(std::move(chars), width, (format & DT_EDITCONTROL) != 0, lines);
            } else {
                Line line;
                line.chars = std::move(chars);
                line.width = width_of(line.chars);
                lines.push_back(std::move(line));
            }
            // Only the last piece of a source line gets the source end here; earlier wrapped
            // pieces keep 0 until the loop below.
            lines.back().end = to;
        }
    }
    for (Line& line : lines) {
        // A line without an end takes it from its last character; an empty line keeps 0.
        if (line.end == 0 && !line.chars.empty()) {
            line.end = line.chars.back().pos + line.chars.back().len;
        }
    }

    bool cut = false;
    // All three ellipsis styles are handled as an end ellipsis.
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
        for (Line& line : lines) {
            cut = end_ellipsis(face, line, width) || cut;
        }
    }
    if (cut && (format & DT_MODIFYSTRING) && lines.size() == 1) {
        // The caller's buffer gets the text as shown (length + 4 bytes at most).
        char* out = const_cast<char*>(text);
        int end = lines[0].end;
        std::memcpy(out + end, "...", 4);
    }

    int height = static_cast<int>(lines.size()) * line_h;
    long long widest = 0;
    for (const Line& line : lines) {
        widest = std::max<long long>(widest, line.width);
    }

    // Measures only: the rectangle is widened or narrowed to the widest line, its right capped at
    // INT_MAX, and nothing is drawn.
    if (format & DT_CALCRECT) {
        rect->right = static_cast<LONG>(std::min<long long>(rect->left + widest, INT_MAX));
        rect->bottom = rect->top + height;
        return height;
    }

    int top = rect->top;
    if (single && (format & DT_VCENTER)) {
        // Vertical placement applies only to single lines: a rect 30 high with a 16-high line
        // starts 7 down.
        top = rect->top + (rect->bottom - rect->top - line_h) / 2;
    } else if (single && (format & DT_BOTTOM)) {
        top = rect->bottom - line_h;
    }

    const LOGFONTA& lf = dc->st.font->lf;
    double a = radians(lf.lfEscapement);
    bool turned = lf.lfEscapement % 3600 != 0;
    double c = std::cos(a), s = std::sin(a);
    POINT corner = dc->to_target(rect->left, rect->top);
    // Unturned offset from the rectangle's corner -> target coordinates, the
    // whole block turned about that corner with the escapement.
    auto place = [&](double ox, double oy) {
        if (!turned) {
            return Pointd{corner.x + ox, corner.y + oy};
        }
        // Turns the offset by the escapement about the corner; with y growing downwards, a
        // positive angle turns it counter-clockwise on screen.
        return Pointd{corner.x + ox * c + oy * s, corner.y - ox * s + oy * c};
    };
    RECT clip{};
    bool clipped = !(format & DT_NOCLIP);
    if (clipped) {
        RECT r{rect->left + dc->dx(), rect->top + dc->dy(), rect->right + dc->dx(), rect->bottom + dc->dy()};
        // For turned text the clip is the turned rectangle's bounding box, rounded outward to
        // whole pixels.
        if (turned) {
            Pointd p[4] = {place(0, 0), place(r.right - r.left, 0), place(r.right - r.left, r.bottom - r.top),
                place(0, r.bottom - r.top)};
            double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
            for (const Pointd& q : p) {
                x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
                y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
            }
            r = RECT{static_cast<LONG>(std::floor(x0)), static_cast<LONG>(std::floor(y0)),
                static_cast<LONG>(std::ceil(x1)), static_cast<LONG>(std::ceil(y1))};
        }
        clip = r;
    }
    bool opaque = dc->st.bk_mode == OPAQUE;
    // Lines are placed relative to the rectangle's top, after vertical placement.
    int y = top - rect->top;
    for (const Line& line : lines) {
        long long x = 0;
        if (format & DT_CENTER) {
            // Centering splits the spare width by integer division; a line wider than the rect
            // gets a negative x.
            x = (width - line.width) / 2;
        } else if (format & DT_RIGHT) {
            x = width - line.width;
        }
        // Each line starts at the top-left of its cell, so draw_run adds the ascent to reach the
        // baseline.
        draw_run(*dc, line.chars, place(static_cast<double>(x), y), false, opaque, clipped ? &clip : nullptr);
        y += line_h;
    }
    if (single && (format & (DT_VCENTER | DT_BOTTOM))) {
        // The returned height includes the vertical offset given by DT_VCENTER or DT_BOTTOM.
        return top - rect->top + height;
    }
    return height;
}
