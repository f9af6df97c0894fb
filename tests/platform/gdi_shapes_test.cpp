#include "tests/platform/gdi_fixture.h"

TEST(GdiShapes, LineLeavesOutItsEndPixel)
{
    struct Case {
        POINT from, to;
        const char* picture;
    } cases[] = {
        {{0, 0}, {3, 0}, "###..\n.....\n.....\n"},
        {{4, 2}, {1, 2}, ".....\n.....\n..###\n"},
        {{0, 0}, {0, 2}, "#....\n#....\n.....\n"},
        {{0, 0}, {2, 2}, "#....\n.#...\n.....\n"},
        {{1, 1}, {1, 1}, ".....\n.....\n.....\n"},
    };
    for (const Case& c : cases) {
        Canvas_dc d(5, 3);
        MoveToEx(d.dc, c.from.x, c.from.y, nullptr);
        LineTo(d.dc, c.to.x, c.to.y);
        EXPECT_EQ(c.picture, d.picture()) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        POINT p;
        GetCurrentPositionEx(d.dc, &p);
        EXPECT_EQ(c.to.x, p.x);
    }
}

TEST(GdiShapes, RectangleLeavesOutRightAndBottom)
{
    Canvas_dc d(6, 5);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(d.dc, red);
    Rectangle(d.dc, 1, 1, 5, 4);
    SelectObject(d.dc, old);
    DeleteObject(red);
    EXPECT_EQ("......\n.####.\n.####.\n.####.\n......\n", d.picture());
    EXPECT_EQ(RGB(0, 0, 0), d.at(1, 1));
    EXPECT_EQ(RGB(255, 0, 0), d.at(2, 2));
    EXPECT_EQ(RGB(0, 0, 0), d.at(4, 3));
    EXPECT_EQ(RGB(255, 255, 255), d.at(5, 4));
}
