// Downloaded pictures: only PNG and JPEG whose header stays within 4096 x 4096
// and whose bytes stay within the size cap are decoded.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>

#include "app/Picture.h"
#include "engine/runtime/Log.h"

namespace {

// Output callback for stb_image_write; ctx is the string being filled. It appends because an
// encoder may deliver its output in several pieces.
void Append(void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); }

// Each byte is 0x7f, alpha included, so a decoded pixel can be told from zeroed memory.
std::string Png(int w, int h) {
    std::string rgba(static_cast<size_t>(w) * h * 4, '\x7f');
    std::string png;
    stbi_write_png_to_func(Append, &png, w, h, 4, rgba.data(), w * 4);
    return png;
}

// Three channels at quality 90; the decoder has to supply the alpha itself.
std::string Jpeg(int w, int h) {
    std::string rgb(static_cast<size_t>(w) * h * 3, '\x40');
    std::string jpg;
    stbi_write_jpg_to_func(Append, &jpg, w, h, 3, rgb.data(), 90);
    return jpg;
}

// The PNG with its header's width and height replaced (the checksum no longer fits).
std::string WithPngSize(std::string png, uint32_t w, uint32_t h) {
    // A PNG starts with an 8-byte signature, then 4 bytes of chunk length and 4 of chunk type, so
    // the width is at bytes 16 to 19 and the height at 20 to 23, highest byte first. A width of
    // 4097 is written as 00 00 10 01.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>((w >> (24 - 8 * i)) & 0xff);
        png[20 + i] = static_cast<char>((h >> (24 - 8 * i)) & 0xff);
    }
    return png;
}

TEST(DownloadedPictures, PngAndJpegDecode) {
    for (const std::string& bytes : {Png(5, 3), Jpeg(5, 3)}) {
        engine::Picture pic;
        pic.bytes = bytes;
        ASSERT_TRUE(app::DecodePicture(pic));
        EXPECT_EQ(pic.width, 5);
        EXPECT_EQ(pic.height, 3);
        // Four channels for both formats, 60 bytes in all, although the JPEG was written with
        // three.
        EXPECT_EQ(pic.rgba.size(), 5u * 3u * 4u);
        EXPECT_NE(pic.rgba[0], 0);
    }
    auto jpeg = app::ReadPictureHeader(Jpeg(17, 9));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->kind, app::PictureHeader::Kind::Jpeg);
    EXPECT_EQ(jpeg->width, 17);
    EXPECT_EQ(jpeg->height, 9);
}

TEST(DownloadedPictures, AreScaledDownToTheBoxTheyAreDrawnIn) {
    // A left half black and a right half white, 40 x 20.
    std::string rgb(40u * 20u * 3u, '\0');
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x) rgb.replace((static_cast<size_t>(y) * 40 + x) * 3, 3, "\xff\xff\xff");
    std::string png;
    stbi_write_png_to_func(Append, &png, 40, 20, 3, rgb.data(), 40 * 3);
    engine::Picture pic;
    pic.bytes = png;
    app::Pixels px;
    // The width is the tighter side: 40 to 10 is a quarter, so the height goes from 20 to 5. In
    // the first row, pixel 0 is from the black half and pixel 9 from the white one.
    ASSERT_TRUE(app::DecodePictureToFit(pic, 10, 10, px));
    EXPECT_EQ(px.width, 10);  // its shape kept
    EXPECT_EQ(px.height, 5);
    ASSERT_EQ(px.rgba.size(), 10u * 5u * 4u);
    EXPECT_EQ(px.rgba[0], 0);
    EXPECT_EQ(px.rgba[9 * 4], 255);
    EXPECT_EQ(px.rgba[9 * 4 + 3], 255);  // opaque
    EXPECT_TRUE(pic.rgba.empty());       // nothing kept at full size
    // Never enlarged; a refused picture stays refused.
    ASSERT_TRUE(app::DecodePictureToFit(pic, 400, 400, px));
    EXPECT_EQ(px.width, 40);
    EXPECT_EQ(px.height, 20);
    engine::LogCapture log;
    // The limit applies to the size the header states, not to the box: 5000 is refused even though
    // only 10 x 10 was asked for.
    pic.bytes = WithPngSize(png, 5000, 20);
    EXPECT_FALSE(app::DecodePictureToFit(pic, 10, 10, px));
    // The smaller side of the box decides, so a square stays square at 140. An empty box still
    // gives 1 x 1, never a zero size.
    EXPECT_EQ(app::FitInside(4096, 4096, 140, 141), (std::pair<int, int>{140, 140}));
    EXPECT_EQ(app::FitInside(100, 50, 0, 0), (std::pair<int, int>{1, 1}));
}

TEST(DownloadedPictures, AreRefusedBeforeDecodingWhenTheHeaderOrSizeIsWrong) {
    engine::LogCapture log;
    const std::string png = Png(2, 2);
    // Several cases are sound but for one property. The size-cap case is a valid PNG with padding
    // behind it, and the PNM has all its 18 pixel bytes. The PNG cut at 40 bytes still has its
    // whole header, which ends at byte 33, so its stated size is acceptable and the missing pixel
    // data is what makes it fail.
    const struct {
        const char* name;
        std::string bytes;
    } refused[] = {
        {"wider than 4096", WithPngSize(png, 4097, 1)},
        {"taller than 4096", WithPngSize(png, 1, 4097)},
        {"a huge claim", WithPngSize(png, 0x7fffffff, 0x7fffffff)},
        {"no pixels", WithPngSize(png, 0, 2)},
        {"over the size cap", png + std::string(app::kMaxPictureBytes, '\0')},
        {"a PNM picture", "P6\n3 2\n255\n" + std::string(18, '\x10')},
        {"a GIF picture", "GIF89a\x02\x00\x02\x00\x00\x00\x00;"},
        {"a JPEG cut in its header", Jpeg(4, 4).substr(0, 30)},
        {"a PNG cut short", png.substr(0, 40)},
        {"an error page", "<html>404</html>"},
        {"nothing", ""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        engine::Picture pic;
        pic.bytes = c.bytes;
        EXPECT_FALSE(app::DecodePicture(pic));
        EXPECT_TRUE(pic.rgba.empty());
    }
    // The refusal has to state the offending size in the log.
    EXPECT_TRUE(log.Contains("4097"));
    // The edge itself is a size the header may state.
    auto edge = app::ReadPictureHeader(WithPngSize(png, 4096, 4096));
    // Only the header is read here; the pixel data behind it is still that of a 2 x 2 picture.
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->width, 4096);
}

}  // namespace
