// Drawing a table into an off-screen bitmap, as the table panes do before
// every paint: grid lines, cell frames and fitted Japanese text.
#include <cstdio>
#include <cstring>

#include "bench/bench.h"
#include "platform/testing.h"
#include "platform/w32.h"

KORVALO_BENCH(gdi_table_drawing)
{
    w32test::use_null_backend();
    // 40 rows by 12 columns give the 480 cells in the report's name, on a bitmap of 1152 x 800
    // pixels.
    const int rows = 40, cols = 12, cell_w = 96, cell_h = 20;
    HDC dc = CreateCompatibleDC(nullptr);
    // The screen's DC serves only to make the bitmap compatible with the display, and is released
    // at once.
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, cols * cell_w, rows * cell_h);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    // The negative height asks GDI for a character height of 16 rather than a cell height.
    HFONT font = CreateFontA(
        -16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, PROOF_QUALITY, FIXED_PITCH | FF_ROMAN, "ＭＳ 明朝");
    HGDIOBJ old_font = SelectObject(dc, font);
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(128, 128, 128));
    HGDIOBJ old_pen = SelectObject(dc, pen);
    const char* texts[] = {"東京ヴェルディ", "3 - 1", "ガンバ大阪", "第12節", "2024/05/06(月)", "勝点 45"};
    auto draw = [&] {
        RECT all{0, 0, cols * cell_w, rows * cell_h};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                RECT cell{c * cell_w, r * cell_h, (c + 1) * cell_w, (r + 1) * cell_h};
                MoveToEx(dc, cell.left, cell.bottom - 1, nullptr);
                LineTo(dc, cell.right, cell.bottom - 1);
                // The six texts repeat in reading order across the cells.
                const char* t = texts[(r * cols + c) % 6];
                // Text wider than the 96-pixel cell is cut with an ellipsis, and DT_NOPREFIX keeps
                // any '&' literal instead of underlining the next character.
                DrawTextA(dc, t, -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
            }
        }
    };
    draw();  // glyphs cached, as in a running program
    const int rounds = 20;
    double start = bench::now_s();
    for (int i = 0; i < rounds; ++i) {
        draw();
    }
    // The time of one whole table, averaged over the 20 timed rounds.
    double seconds = (bench::now_s() - start) / rounds;
    bench::report("gdi_table_480_cells", seconds * 1000, "ms");
    // The table time divided by its 480 cells, in microseconds.
    bench::report("gdi_cell", seconds / (rows * cols) * 1e6, "us");
    // The original objects go back into the DC before the pen, font and bitmap are deleted, since
    // GDI objects should not be deleted while selected.
    SelectObject(dc, old_pen);
    SelectObject(dc, old_font);
    SelectObject(dc, old_bitmap);
    DeleteObject(pen);
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
