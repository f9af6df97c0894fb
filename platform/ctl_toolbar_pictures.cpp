// The system's standard strip of small toolbar pictures (STD_CUT to
// STD_PRINT), drawn as 16 x 16 pixels over a palette; '.' is see-through.
#include "platform/internal/toolbar.h"

namespace w32i {

namespace {

// Standard pictures in index order, as std_picture and add_bitmap number them. Each entry is one
// string of 256 characters, joined from sixteen adjacent literals of sixteen characters. Each
// literal is a pixel row, top row first, read left to right. std_picture reads exactly
// picture_size * picture_size characters per entry, so every entry must keep that length. Any
// character other than '.' is looked up in palette.
const char* const pictures[std_picture_count] = {
    // STD_CUT
    "................"
    "....k.....k....."
    "....k.....k....."
    "....kk...kk....."
    ".....k...k......"
    ".....kk.kk......"
    "......kkk......."
    ".......k........"
    "......kkk......."
    "....bbb.bbb....."
    "...b..b.b..b...."
    "...b..b.b..b...."
    "...b..b.b..b...."
    "....bb...bb....."
    "................"
    "................",
    // STD_COPY
    "................"
    "kkkkkkkk........"
    "kwwwwwwk........"
    "kwbbbbwk........"
    "kwwwwwwk........"
    "kwbbbkkkkkkkk..."
    "kwwwwkwwwwwwk..."
    "kwbbbkwbbbbwk..."
    "kwwwwkwwwwwwk..."
    "kkkkkkwbbbbwk..."
    ".....kwwwwwwk..."
    ".....kwbbbwwk..."
    ".....kwwwwwwk..."
    ".....kkkkkkkk..."
    "................"
    "................",
    // STD_PASTE
    "................"
    ".....kkkk......."
    ".kkkkkllkkkkk..."
    ".kooooooooook..."
    ".kooooooooook..."
    ".koooookkkkkkkk."
    ".koooookwwwwwwk."
    ".koooookwbbbbwk."
    ".koooookwwwwwwk."
    ".koooookwbbbwwk."
    ".koooookwwwwwwk."
    ".koooookwbbbbwk."
    ".kkkkkkkwwwwwwk."
    ".......kkkkkkkk."
    "................"
    "................",
    // STD_UNDO
    "................"
    "................"
    "................"
    "...b............"
    "..bb............"
    ".bbbbbbbb......."
    "bbbbbbbbbb......"
    ".bbbbbbbbbb....."
    "..bb.....bb....."
    "...b......bb...."
    "..........bb...."
    "..........bb...."
    ".........bb....."
    "................"
    "................"
    "................",
    // STD_REDOW
    "................"
    "................"
    "................"
    "............b..."
    "............bb.."
    ".......bbbbbbbb."
    "......bbbbbbbbbb"
    ".....bbbbbbbbbb."
    ".....bb.....bb.."
    "....bb......b..."
    "....bb.........."
    "....bb.........."
    ".....bb........."
    "................"
    "................"
    "................",
    // STD_DELETE
    "................"
    "................"
    "..rr......rr...."
    "..rrr....rrr...."
    "...rrr..rrr....."
    "....rrrrrr......"
    ".....rrrr......."
    ".....rrrr......."
    "....rrrrrr......"
    "...rrr..rrr....."
    "..rrr....rrr...."
    "..rr......rr...."
    "................"
    "................"
    "................"
    "................",
    // STD_FILENEW
    "................"
    "...kkkkkkkk....."
    "...kwwwwwwkk...."
    "...kwwwwwwklk..."
    "...kwwwwwwkkkk.."
    "...kwwwwwwwwwk.."
    "...kwwwwwwwwwk.."
    "...kwwwwwwwwwk.."
    "...kwwwwwwwwwk.."
    "...kwwwwwwwwwk.."
    "...kwwwwwwwwwk.."
    "...kwwwwwwwwwk.."
    "...kwwwwwwwwwk.."
    "...kwwwwwwwwwk.."
    "...kkkkkkkkkkk.."
    "................",
    // STD_FILEOPEN
    "................"
    "................"
    "................"
    ".kkkk..........."
    "kwyyyk.........."
    "kyyyyykkkkkkk..."
    "kyyyyyyyyyyyk..."
    "kyyykkkkkkkkkkk."
    "kyykYYYYYYYYYYk."
    "kykYYYYYYYYYYk.."
    "kykYYYYYYYYYYk.."
    "kkYYYYYYYYYYk..."
    "kkYYYYYYYYYYk..."
    "kkkkkkkkkkkk...."
    "................"
    "................",
    // STD_FILESAVE
    "................"
    ".kkkkkkkkkkkkkk."
    ".kbkwwwwwwwwkbk."
    ".kbkwwwwwwwwkbk."
    ".kbkwwwwwwwwkbk."
    ".kbkwwwwwwwwkbk."
    ".kbkkkkkkkkkkbk."
    ".kbbbbbbbbbbbbk."
    ".kbbllllllllbbk."
    ".kbblkklllllbbk."
    ".kbblkklllllbbk."
    ".kbblkklllllbbk."
    ".kbbllllllllbbk."
    ".kkkkkkkkkkkkkk."
    "................"
    "................",
    // STD_PRINTPRE
    "................"
    ".kkkkkkkk......."
    ".kwwwwwwk......."
    ".kwbbbbwk......."
    ".kwwwwwwk......."
    ".kwbbkkkk......."
    ".kwwkcccck......"
    ".kwbkcccck......"
    ".kwwkcccck......"
    ".kwwkcccck......"
    ".kkkkkkkkkk....."
    ".........kkk...."
    "..........kkk..."
    "...........kkk.."
    "................"
    "................",
    // STD_PROPERTIES
    "................"
    "..kkkkkkkkkkk..."
    "..kwwwwwwwwwk..."
    "..kwbbbbbbwwk..."
    "..kwwwwwwwwwk..."
    "..kwbbbbbwwwk..."
    "..kwwwwwwwwwk..."
    "..kwbbbbwwwrk..."
    "..kwwwwwwwrrk..."
    "..kwrwwwwrrwk..."
    "..kwrrwwrrwwk..."
    "..kwwrrrrwwwk..."
    "..kwwwrrwwwwk..."
    "..kwwwwwwwwwk..."
    "..kkkkkkkkkkk..."
    "................",
    // STD_HELP
    "................"
    ".k.......bbbb..."
    ".kk.....bb..bb.."
    ".kwk........bb.."
    ".kwwk......bb..."
    ".kwwwk....bb...."
    ".kwwwwk...bb...."
    ".kwwwwwk........"
    ".kwwwwwwk.bb...."
    ".kwwwkkkkk......"
    ".kwwk..........."
    ".kwk............"
    ".kk............."
    ".k.............."
    "................"
    "................",
    // STD_FIND
    "................"
    "................"
    "..kkk....kkk...."
    "..kgk....kgk...."
    ".kkkkkkkkkkkk..."
    ".kgggkggkgggk..."
    "kkgggkkkkgggkk.."
    "kgggggk.kgggggk."
    "kgcccgk.kgcccgk."
    "kgcccgk.kgcccgk."
    "kgggggk.kgggggk."
    ".kkkkk...kkkkk.."
    "................"
    "................"
    "................"
    "................",
    // STD_REPLACE
    "................"
    ".kkkkkkkkk......"
    ".kwwwwwwwk......"
    ".kwbbbbbwk......"
    ".kwwwwwwwk......"
    ".kwrrrrrwk......"
    ".kwwwwwwwk..b..."
    ".kwbbbbbwk..bb.."
    ".kwwwwwwwkbbbbb."
    ".kwbbbbwwk..bb.."
    ".kwwwwwwwk..b..."
    ".kwbbbbbwk......"
    ".kwwwwwwwk......"
    ".kkkkkkkkk......"
    "................"
    "................",
    // STD_PRINT
    "................"
    "....kkkkkkkk...."
    "....kwwwwwwk...."
    "....kwkkkkwk...."
    "....kwwwwwwk...."
    "..kkkkkkkkkkkk.."
    ".kllllllllllllk."
    ".kllllllllllllk."
    ".kllllllllllgGk."
    ".kggggggggggggk."
    ".kkkkkkkkkkkkkk."
    "..kwwwwwwwwwwk.."
    "..kwkkkkkkkkwk.."
    "..kwwwwwwwwwwk.."
    "..kkkkkkkkkkkk.."
    "................"};

// Colour of one picture character. Every unlisted character falls to the default brown, not only
// 'o', so a wrong letter in a picture draws brown rather than failing. These colours also decide
// how a disabled button greys: draw_picture keeps a pixel only when red, green and blue sum below
// 576. Black, grey, navy, red, olive, brown, yellow (sum 510), green and cyan pixels are embossed,
// while white (765) and light grey (576, not below) vanish.
COLORREF palette(char c)
{
    switch (c) {
    case 'k':
        return RGB(0, 0, 0);
    case 'w':
        return RGB(255, 255, 255);
    case 'g':
        return RGB(128, 128, 128);
    case 'l':
        return RGB(192, 192, 192);
    case 'y':
        return RGB(255, 255, 0);
    case 'Y':
        return RGB(128, 128, 0);
    case 'b':
        return RGB(0, 0, 128);
    case 'r':
        return RGB(192, 0, 0);
    case 'G':
        return RGB(0, 255, 0);
    case 'c':
        return RGB(0, 255, 255);
    default:  // 'o'
        return RGB(128, 64, 0);
    }
}

}  // namespace

// Builds standard picture index from its string. index must lie in 0 to std_picture_count - 1, as
// add_bitmap's loop keeps it, since nothing here checks it.
Picture std_picture(int index)
{
    Picture p;
    const char* rows = pictures[index];
    // Characters map one to one onto the picture's pixels, so row j, column i of the art becomes
    // pixel j * picture_size + i.
    for (int i = 0; i < picture_size * picture_size; ++i) {
        p.opaque[i] = rows[i] != '.';
        // A '.' pixel is see-through and its colour is left 0; draw_picture skips such pixels and
        // never reads that colour.
        p.color[i] = p.opaque[i] ? palette(rows[i]) : 0;
    }
    return p;
}

}  // namespace w32i
