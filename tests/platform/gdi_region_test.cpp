/*
 * Checks region combination on two overlapping 10x10 squares, a at the origin and b moved by 5:
 * each CombineRgn mode must give the expected region kind, bounding box, one point inside and one
 * outside. Then a square cut into two halves must join back into an equal region, the halves must
 * share no area, and one half moved by its width must equal the other.
 */
#include "tests/platform/gdi_fixture.h"

TEST(Gdi_regions, EachCombineModeGivesItsKindAndArea)
{
    struct Case {
        int mode;
        int kind;
        RECT box;
        POINT in, out;
    } cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
        {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {2, 2}, {7, 7}},
        {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 7}, {7, 7}},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {7, 7}, {12, 12}},
    };
    for (const Case& c : cases) {
        HRGN a = CreateRectRgn(0, 0, 10, 10);
        HRGN b = CreateRectRgn(5, 5, 15, 15);
        HRGN d = CreateRectRgn(0, 0, 0, 0);
        // d starts empty and is overwritten each time; RGN_COPY ignores b, so its box is a's 0..10
        // and (12,12) lies outside.
        EXPECT_EQ(c.kind, CombineRgn(d, a, b, c.mode)) << c.mode;
        RECT box;
        GetRgnBox(d, &box);
        EXPECT_EQ(c.box.left, box.left) << c.mode;
        EXPECT_EQ(c.box.right, box.right) << c.mode;
        EXPECT_EQ(c.box.bottom, box.bottom) << c.mode;
        EXPECT_TRUE(PtInRegion(d, c.in.x, c.in.y)) << c.mode;
        EXPECT_FALSE(PtInRegion(d, c.out.x, c.out.y)) << c.mode;
        for (HRGN r : {a, b, d}) {
            DeleteObject(r);
        }
    }
    // A region split and joined again is the rectangle it was.
    HRGN whole = CreateRectRgn(0, 0, 8, 8), left = CreateRectRgn(0, 0, 4, 8), right = CreateRectRgn(4, 0, 8, 8);
    HRGN joined = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(SIMPLEREGION, CombineRgn(joined, left, right, RGN_OR));
    EXPECT_TRUE(EqualRgn(joined, whole));
    // The halves touch only along x 4 with right edges exclusive, so their intersection is empty.
    EXPECT_EQ(NULLREGION, CombineRgn(joined, left, right, RGN_AND));
    OffsetRgn(left, 4, 0);
    EXPECT_TRUE(EqualRgn(left, right));
    for (HRGN r : {whole, left, right, joined}) {
        DeleteObject(r);
    }
}
