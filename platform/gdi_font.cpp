#include "platform/gdi_font.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include "foundation/cp932.h"

namespace w32i {

bool qt_family_installed(const std::string& family);

std::string map_face(const char* face, int pitch_and_family)
{
    // Face names as the program writes them (CP932 literals in this file).
    static const struct {
        const char* face;
        const char* family;
    } names[] = {
        {"ＭＳ 明朝", "IPAMincho"},
        {"MS Mincho", "IPAMincho"},
        {"ＭＳ ゴシック", "IPAGothic"},
        {"MS Gothic", "IPAGothic"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"},
        {"MS PMincho", "IPAPMincho"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"MS PGothic", "IPAPGothic"},
        {"MS UI Gothic", "IPAPGothic"},
        {"MS Shell Dlg", "IPAPGothic"},
        {"MS Sans Serif", "IPAPGothic"},
        {"System", "IPAGothic"},
        {"Terminal", "IPAGothic"},
        {"IPAMincho", "IPAMincho"},
        {"IPAGothic", "IPAGothic"},
        {"IPAPMincho", "IPAPMincho"},
        {"IPAPGothic", "IPAPGothic"},
    };
    if (face && *face == '@') {  // vertical forms: the program turns characters itself
        ++face;
    }
    if (face && *face) {
        for (const auto& n : names) {
            if (std::strcmp(face, n.face) == 0) {
                return n.family;
            }
        }
        std::string utf8;
        if (cp932_to_utf8(face, utf8) && qt_family_installed(utf8)) {
            return utf8;
        }
    }
    return (pitch_and_family & 3) == VARIABLE_PITCH ? "IPAPGothic" : "IPAGothic";
}

std::shared_ptr<Font_face> Font_face::get(const LOGFONTA& lf)
{
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
    std::string family = map_face(face, lf.lfPitchAndFamily);
    int em = lf.lfHeight == 0 ? 12 : lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    em = std::min(em, 2000);  // beyond any page; keeps glyph images bounded
    bool bold = lf.lfWeight >= FW_SEMIBOLD;
    bool italic = lf.lfItalic != 0;
    bool antialias = lf.lfQuality != NONANTIALIASED_QUALITY;

    using Key = std::tuple<std::string, int, bool, bool, bool>;
    static std::mutex mutex;
    // Kept for the life of the process (never destroyed, so no Qt font
    // outlives Qt at exit): a program uses a handful of sizes, and their
    // glyph caches are worth keeping.
    static auto& faces = *new std::map<Key, std::shared_ptr<Font_face>>;
    std::lock_guard<std::mutex> lock(mutex);
    Key key{family, em, bold, italic, antialias};
    if (auto it = faces.find(key); it != faces.end()) {
        return it->second;
    }
    auto f = make_font_face(family, em, bold, italic, antialias);
    faces[key] = f;
    return f;
}

}  // namespace w32i
