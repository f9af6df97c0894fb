/*
 * Saves bitmaps through Bcl_bmp and checks the files byte by byte and through an image reader,
 * including the failures of unsupported depths, unwritable paths and full disks. Each test gets
 * its own scratch directory, made in SetUp and removed in TearDown, and files_in_dir counts what a
 * save left behind. The message boxes the code shows are gathered in boxes_ by the canvas fixture,
 * so each test can check their number and texts. The picture helper gives every bitmap distinct
 * corners, so orientation and colour survive the checks. read_file, u32 and u16 read the saved
 * bytes and their little-endian header fields.
 */
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/cp932.h"
#include "platform/gdi_bitmap.h"
#include "tests/file_size_limit.h"
#include "tests/foundation/test_files.h"
#include "tests/window/canvas_fixture.h"
#include "window/bcl_bmp.h"

namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads four bytes little-endian: the loop starts with the byte at at+3, so it ends as the most
// significant. Example: the bytes CE 3A 00 00 give 0x3ACE, which is 15054.
std::uint32_t u32(const std::string& s, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = v << 8 | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

unsigned u16(const std::string& s, std::size_t at)
{
    return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}

// A bitmap with a recognisable picture: red top-left pixel, blue
// bottom-right, white elsewhere.
HBITMAP picture(int w, int h)
{
    // Every pixel starts white. The first pixel is the top-left one and the last is the
    // bottom-right, so a flipped or mirrored save shows in the corners.
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, 0xffffff);
    px.front() = 0xff0000;
    px.back() = 0x0000ff;
    return w32i::gdi_bitmap_from_pixels(w, h, px.data());
}

class Bmp_test : public Canvas_test {
protected:
    void SetUp() override
    {
        Canvas_test::SetUp();
        // An empty path means no scratch directory was made, and the test stops before saving
        // anywhere.
        dir_ = make_scratch_dir("korvalo-bmp");
        ASSERT_NE("", dir_);
    }
    void TearDown() override
    {
        remove_scratch_dir(dir_);
        Canvas_test::TearDown();
    }
    // Hidden ones too: a file written beside its target is hidden.
    int files_in_dir() { return static_cast<int>(dir_names(dir_).size()); }
    std::string dir_;
};

}  // namespace

// Offset 54 is the 14-byte file header plus the 40-byte info header. The palette adds 4 bytes per
// colour: 2 colours give 62, 16 give 118 and 256 give 1078. Rows are padded to 4 bytes. At 24
// bits, 3 pixels make 9 bytes, padded to 12, so 2 rows make 24. At 1 bit, 33 pixels make 5 bytes,
// padded to 8. At 16 bits, 6 bytes pad to 8, so 2 rows make 16. The size is the offset plus the
// image.
TEST_F(Bmp_test, TheHeaderSizesFollowTheDimensionsAndDepth)
{
    struct Case {
        int w, h;
        std::uint16_t depth;
        std::uint32_t off_bits, image, size;
    } cases[] = {
        {100, 50, 24, 54, 15000, 15054},
        {3, 2, 24, 54, 24, 78},
        {3, 2, 8, 1078, 8, 1086},
        {3, 2, 1, 62, 8, 70},
        {3, 2, 32, 54, 24, 78},
        {3, 2, 4, 118, 8, 126},
        {33, 1, 1, 62, 8, 70},
        {3, 2, 16, 54, 16, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        Bcl_bmp bmp;
        bmp.attach(picture(c.w, c.h));
        std::string path = dir_ + "/t.bmp";
        ASSERT_TRUE(bmp.save(path.c_str(), c.depth)) << c.depth;
        std::string f = read_file(path);
        ASSERT_EQ(c.size, f.size()) << c.depth;
        EXPECT_EQ("BM", f.substr(0, 2));
        // The standard header fields follow: the file size, the reserved word, the offset to the
        // pixels, the header size, width, height, planes, depth, compression 0, the image size,
        // and then the resolutions and colour counts, all zero.
        EXPECT_EQ(c.size, u32(f, 2));
        EXPECT_EQ(0u, u32(f, 6));
        EXPECT_EQ(c.off_bits, u32(f, 10)) << c.depth;
        EXPECT_EQ(40u, u32(f, 14));
        EXPECT_EQ(static_cast<std::uint32_t>(c.w), u32(f, 18));
        EXPECT_EQ(static_cast<std::uint32_t>(c.h), u32(f, 22));
        EXPECT_EQ(1u, u16(f, 26));
        EXPECT_EQ(c.depth, u16(f, 28));
        EXPECT_EQ(0u, u32(f, 30));
        EXPECT_EQ(c.image, u32(f, 34)) << c.depth;
        for (std::size_t at : {38u, 42u, 46u, 50u}) {
            EXPECT_EQ(0u, u32(f, at));
        }
    }
    // A save at a supported depth shows no box.
    EXPECT_TRUE(boxes_.empty());
}

// The reader returns rows top-down, so row 0 column 0 is the red corner and row 6 column 12 is the
// blue one. At 1 bit only the white pixel is checked.
TEST_F(Bmp_test, FileReadsBackInAnImageReader)
{
    for (std::uint16_t depth : {1, 4, 8, 24, 32}) {
        Bcl_bmp bmp;
        bmp.attach(picture(13, 7));
        std::string path = dir_ + "/read.bmp";
        ASSERT_TRUE(bmp.save(path.c_str(), depth));
        w32i::Surface s;
        ASSERT_TRUE(w32i::read_image_file(path, s)) << depth;
        ASSERT_EQ(13, s.width);
        ASSERT_EQ(7, s.height);
        EXPECT_EQ(0xffffffu, s.row(3)[5]) << depth;
        if (depth >= 4) {
            EXPECT_EQ(0xff0000u, s.row(0)[0]) << depth;
            EXPECT_EQ(0x0000ffu, s.row(6)[12]) << depth;
        }
    }
    // A canvas picture saved at the screen's own depth.
    Bcl_canvas canvas(window_, 30, 20);
    canvas.set_pen_color(RGB(0, 128, 0));
    canvas.line(0, 0, 29, 19);
    std::unique_ptr<Bcl_bmp> copy(canvas.copy_to_bitmap(0, 0, 30, 20));
    std::string path = dir_ + "/canvas.bmp";
    ASSERT_TRUE(copy->save(path.c_str()));
    w32i::Surface s;
    ASSERT_TRUE(w32i::read_image_file(path, s));
    EXPECT_EQ(0x008000u, s.row(19)[29]);
    EXPECT_EQ(0x008000u, s.row(0)[0]);
    EXPECT_EQ(0xffffffu, s.row(0)[29]);
    EXPECT_EQ(32u, u16(read_file(path), 28));
}

TEST_F(Bmp_test, UnsupportedDepthWritesNothing)
{
    Bcl_bmp bmp;
    bmp.attach(picture(4, 4));
    std::string path = dir_ + "/three.bmp";
    // A depth of 3 is refused: one box is shown and no file appears, not even a temporary one.
    EXPECT_FALSE(bmp.save(path.c_str(), 3));
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ("色数変更に失敗しました", boxes_[0].text);
    EXPECT_EQ("エラー", boxes_[0].caption);
    EXPECT_EQ(0, files_in_dir());
    // A Bcl_bmp with nothing attached also returns false and writes nothing.
    Bcl_bmp none;
    EXPECT_FALSE(none.save((dir_ + "/none.bmp").c_str(), 24));
    EXPECT_EQ(0, files_in_dir());
}

// The file cannot be written: the failure is shown and reported, no file
// claims to be the picture, and an existing file keeps what it had.
TEST_F(Bmp_test, FailedWritesAreReportedAndLeaveNoHalfFile)
{
    Bcl_bmp bmp;
    bmp.attach(picture(100, 50));
    EXPECT_FALSE(bmp.save((dir_ + "/missing/x.bmp").c_str(), 24));
    EXPECT_FALSE(bmp.save(dir_.c_str(), 24));  // a directory
    struct stat before;
    ASSERT_EQ(0, stat("/dev/full", &before));
    EXPECT_FALSE(bmp.save("/dev/full", 24));  // every write fails: the device is full
    struct stat after;
    // /dev/full is still a character device afterwards, so the save did not replace it with a file
    // of its own.
    ASSERT_EQ(0, stat("/dev/full", &after));
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    ASSERT_EQ(3u, boxes_.size());
    for (const auto& b : boxes_) {
        EXPECT_EQ("エラー", b.caption);
        EXPECT_NE(std::string::npos, b.text.find("に書き込めませんでした")) << b.text;
        EXPECT_FALSE(b.has_owner);
    }
    EXPECT_EQ(0, files_in_dir());

    // The disk fills up halfway through a regular file.
    std::string path = dir_ + "/kept.bmp";
    {
        std::ofstream old(path, std::ios::binary);
        old << "old contents";
    }
    bool ok = true;
    {
        // The 15054-byte picture cannot fit under the 4096-byte limit, so the write fails partway.
        // The limit is lifted when the block ends, which is why the later write succeeds.
        File_size_limit full(4096);
        ASSERT_TRUE(full.in_force());
        ok = bmp.save(path.c_str(), 24);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ("old contents", read_file(path));
    // The one file left is the old one, with its contents intact. The temporary file written
    // beside it was removed.
    EXPECT_EQ(1, files_in_dir());  // no temporary file left behind
    EXPECT_EQ(4u, boxes_.size());

    // write answers the same failures without a box, for its caller to say.
    EXPECT_EQ(Bcl_bmp::Written::not_opened, bmp.write((dir_ + "/missing/x.bmp").c_str()));
    EXPECT_EQ(Bcl_bmp::Written::not_written, bmp.write("/dev/full"));
    {
        File_size_limit full(4096);
        ASSERT_TRUE(full.in_force());
        EXPECT_EQ(Bcl_bmp::Written::not_written, bmp.write(path.c_str()));
    }
    EXPECT_EQ("old contents", read_file(path));
    EXPECT_EQ(4u, boxes_.size());
    // Once the limit is lifted, write replaces the old contents with the bitmap.
    EXPECT_EQ(Bcl_bmp::Written::done, bmp.write(path.c_str()));
    EXPECT_EQ("BM", read_file(path).substr(0, 2));
}

// A name as long as the folder takes is written like any other: the file
// written beside it first has a name that fits too.
TEST_F(Bmp_test, AFileNamedAsLongAsTheFolderTakesIsWritten)
{
    Bcl_bmp bmp;
    bmp.attach(picture(10, 10));
    // The target path is CP932, as write takes it, while the test reaches the file on disk through
    // its UTF-8 form.
    std::string target = dir_ + "/" + longest_name(".bmp");
    std::string native;
    ASSERT_TRUE(cp932_to_utf8(target, native));
    std::ofstream(native, std::ios::binary) << "old contents";
    EXPECT_EQ(Bcl_bmp::Written::done, bmp.write(target.c_str()));
    EXPECT_EQ("BM", read_file(native).substr(0, 2));
    // Only the target's own name is left in the folder.
    EXPECT_EQ(std::vector<std::string>{native.substr(dir_.size() + 1)}, dir_names(dir_));
}

// Attaching a second handle deletes the first, since GetObjectType answers 0 for a deleted object.
// Destroying the Bcl_bmp deletes the handle it holds.
TEST_F(Bmp_test, AttachingTakesOwnership)
{
    HBITMAP first = picture(2, 2);
    HBITMAP second = picture(5, 3);
    {
        Bcl_bmp bmp;
        bmp.attach(first);
        EXPECT_EQ(2, bmp.get_width());
        bmp.attach(second);
        EXPECT_EQ(static_cast<DWORD>(0), GetObjectType(first));
        EXPECT_EQ(5, bmp.get_width());
        EXPECT_EQ(3, bmp.get_height());
        EXPECT_EQ(second, bmp.get_handle());
    }
    EXPECT_EQ(static_cast<DWORD>(0), GetObjectType(second));
    Bcl_bmp bad;
    // A handle whose bitmap information cannot be read is reported with one box.
    bad.attach(reinterpret_cast<HBITMAP>(static_cast<std::uintptr_t>(0x7777)));
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ("ビットマップ情報が読めませんでした", boxes_[0].text);
}
