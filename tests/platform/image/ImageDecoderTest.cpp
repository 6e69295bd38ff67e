/*
 * Checks PNG decoding and encoding, and the loader that hands decoded pictures to callbacks. Input
 * comes either from encodePng or from makePng, which uses libpng directly to produce colour types
 * other than RGBA; the damaged samples are good files with bytes changed or cut off. Pixels are
 * compared as 0xRRGGBBAA with straight alpha. In the loader tests, load and decodeAhead only
 * prepare work: callbacks run from poll, in the order of the loads, and a manual clock stands in
 * where the age of a result matters.
 */
#include "platform/image/ImageDecoder.h"
#include "platform/runtime/Clock.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

using namespace vt::image;

namespace {

// PNG bytes of a w × h image of the given libpng colour type, pixel values from fill(x, y, channel).
std::vector<uint8_t> makePng(int w, int h, int colorType, int channels, uint8_t (*fill)(int, int, int),
                             bool withTrns = false) {
    // The channel count has to match the colour type (3 for RGB, 1 for gray and palette), because
    // libpng reads as many bytes per row as the header implies.
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng takes plain function pointers, so the lambda cannot capture the output; the vector
    // travels as the I/O pointer and is fetched back with png_get_io_ptr. The second, empty lambda
    // is the flush step, which a memory target has no need of.
    png_set_write_fn(png, &out,
                     [](png_structp p, png_bytep d, png_size_t n) {
                         auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
                         o->insert(o->end(), d, d + n);
                     },
                     [](png_structp) {});
    png_set_IHDR(png, info, w, h, 8, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2] = {{255, 0, 0}, {0, 0, 255}};
    // One alpha value covers palette entry 0 only. Entries without a value count as opaque, so red
    // becomes fully transparent and blue stays solid.
    png_byte trns[1] = {0};
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 2);
    if (withTrns) png_set_tRNS(png, info, trns, 1, nullptr);
    // Writes the chunks set so far, so the palette and its transparency have to be set before this
    // call.
    png_write_info(png, info);
    // One row buffer serves all rows: it is refilled and written once per y. At 8 bits per channel
    // a row takes w * channels bytes.
    std::vector<uint8_t> row(static_cast<size_t>(w * channels));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) row[x * channels + c] = fill(x, y, c);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

TEST(ImageDecoder, RgbaRoundTripKeepsStraightAlpha) {
    Bitmap b(3, 2);
    b.setPixel(0, 0, 0xFF000080);  // half-transparent red stays 255,0,0 (not premultiplied)
    // Four different byte values reveal any swapped channel, and the last pixel of the 3 × 2 image
    // reveals a row or column mix-up.
    b.setPixel(2, 1, 0x11223344);
    auto bmp = ImageDecoder::decode(ImageDecoder::encodePng(b));
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->width, 3);
    EXPECT_EQ(bmp->height, 2);
    EXPECT_EQ(bmp->pixels, b.pixels);
    EXPECT_EQ(bmp->pixel(0, 0), 0xFF000080u);
    EXPECT_EQ(bmp->pixel(2, 1), 0x11223344u);
}

TEST(ImageDecoder, OtherColourTypesBecomeRgba) {
    // Each picture is two pixels wide. For RGB, x = 1 gives 100, 101, 102, which is 0x646566 plus
    // an opaque FF. Gray 200 is 0xC8, repeated in all three channels. The transparent palette
    // entry keeps its red and gets alpha 0, hence 0xFF000000.
    struct Case {
        const char* name;
        std::vector<uint8_t> png;
        uint32_t topLeft, second;
    } cases[] = {
        {"rgb", makePng(2, 1, PNG_COLOR_TYPE_RGB, 3, [](int x, int, int c) { return uint8_t(x * 100 + c); }),
         0x000102FF, 0x646566FF},
        {"gray", makePng(2, 1, PNG_COLOR_TYPE_GRAY, 1, [](int x, int, int) { return uint8_t(x ? 200 : 7); }),
         0x070707FF, 0xC8C8C8FF},
        {"palette with transparent entry",
         makePng(2, 1, PNG_COLOR_TYPE_PALETTE, 1, [](int x, int, int) { return uint8_t(x); }, true), 0xFF000000,
         0x0000FFFF},
    };
    for (auto& c : cases) {
        auto bmp = ImageDecoder::decode(c.png);
        ASSERT_TRUE(bmp) << c.name;
        EXPECT_EQ(bmp->pixel(0, 0), c.topLeft) << c.name;
        EXPECT_EQ(bmp->pixel(1, 0), c.second) << c.name;
    }
}

TEST(ImageDecoder, RefusesDamagedTruncatedAndHugeInput) {
    auto good = ImageDecoder::encodePng(Bitmap(4, 4, 0x10203040));
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    // The signature of another picture format, so decoding has to stop at the first bytes.
    std::vector<uint8_t> garbage = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
    std::vector<uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0xFF;  // breaks the image data's CRC
    // A header claiming 100000 × 1 pixels, with a valid CRC, must be refused before allocating.
    std::vector<uint8_t> huge = good;
    // The width starts at byte 16, after the 8-byte signature and the chunk's 4-byte length and
    // 4-byte type. It is stored high byte first: 00 01 86 A0 is 100000.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
    // A chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset 12.
    // It is stored from byte 29. Without the new value the file would be refused for its checksum
    // and the size check would go untested.
    uLong crc = crc32(0, huge.data() + 12, 17);
    huge[29] = uint8_t(crc >> 24), huge[30] = uint8_t(crc >> 16), huge[31] = uint8_t(crc >> 8), huge[32] = uint8_t(crc);
    for (auto* bytes : {&truncated, &garbage, &flipped, &huge}) {
        std::string err;
        EXPECT_FALSE(ImageDecoder::decode(*bytes, &err));
        // Each refusal has to come with a reason, not just an empty result.
        EXPECT_FALSE(err.empty());
    }
    // No bytes at all is ordinary bad input: an empty result, with the error argument left out.
    EXPECT_FALSE(ImageDecoder::decode(nullptr, 0));
}

TEST(ImageLoader, DeliversOnALaterPollInOrder) {
    ImageLoader loader;
    std::vector<std::string> seen;
    loader.load(ImageDecoder::encodePng(Bitmap(5, 6)), [&](const LoadResult& r) {
        seen.push_back(r.bitmap ? std::to_string(r.bitmap->width) + "x" + std::to_string(r.bitmap->height) : "null");
        // A load made inside a callback waits for the next poll.
        loader.load({1, 2, 3}, [&](const LoadResult& r2) { seen.push_back(r2.bitmap ? "bmp" : "error:" + r2.error); });
    });
    // The empty input would fail to decode, but its callback must not run even to report that.
    auto cancelled = loader.load({}, [&](const LoadResult&) { seen.push_back("cancelled"); });
    loader.cancel(cancelled);
    EXPECT_TRUE(seen.empty());
    // poll returns how many loads still wait, not how many it delivered: 1 here, for the load the
    // callback has just added, and 0 after the next poll has answered it.
    EXPECT_EQ(loader.poll(), 1u);
    EXPECT_EQ(seen, (std::vector<std::string>{"5x6"}));
    EXPECT_EQ(loader.poll(), 0u);
    ASSERT_EQ(seen.size(), 2u);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test;
    // the text after it is the decoder's own.
    EXPECT_EQ(seen[1].rfind("error:", 0), 0u);
}

TEST(ImageLoader, ALoadOfBytesDecodedAheadTakesThatResultOnce) {
    ImageLoader loader;
    auto red = ImageDecoder::encodePng(Bitmap(3, 2, 0xFF0000FF));
    auto blue = ImageDecoder::encodePng(Bitmap(3, 2, 0x0000FFFF));
    loader.decodeAhead(red);
    loader.decodeAhead(red);  // the same bytes again: still one result
    EXPECT_EQ(loader.decodedAhead(), 1u);
    std::vector<uint32_t> seen;
    // A failed decode is recorded as 0, a value neither colour has, so it cannot pass for a
    // picture.
    auto record = [&](const LoadResult& r) { seen.push_back(r.bitmap ? r.bitmap->pixel(0, 0) : 0); };
    // The bytes themselves decide the match: blue has the same size as red but must not receive
    // red's result.
    loader.load(blue, record);  // other bytes are decoded as ever, the result ahead stays
    EXPECT_EQ(loader.decodedAhead(), 1u);
    loader.load(red, record);
    EXPECT_EQ(loader.decodedAhead(), 0u);
    loader.load(red, record);  // taken once: a second load decodes again
    EXPECT_TRUE(seen.empty());  // answers still come from a poll
    loader.poll();
    // Answers follow the order of the loads, although the second one was decoded before the first.
    EXPECT_EQ(seen, (std::vector<uint32_t>{0x0000FFFFu, 0xFF0000FFu, 0xFF0000FFu}));
}

TEST(ImageLoader, AResultNobodyAsksForIsDroppedAfterAMinuteOfTheProgramsClock) {
    auto red = ImageDecoder::encodePng(Bitmap(3, 2, 0xFF0000FF));
    auto blue = ImageDecoder::encodePng(Bitmap(3, 2, 0x0000FFFF));
    struct Case {
        int64_t waitedMs;
        size_t kept;
    };
    // The limit is inclusive: at exactly 60,000 ms the result is kept, one millisecond later it is
    // gone.
    for (const Case c : {Case{0, 1}, Case{60'000, 1}, Case{60'001, 0}}) {
        auto clock = vt::runtime::Clock::installManual();
        ImageLoader loader;
        loader.decodeAhead(red);
        clock->advance(c.waitedMs);
        // Blue is loaded because loading red would take the waiting result itself; this way only
        // its age can remove it.
        loader.load(blue, nullptr);  // each load first drops what waited too long
        EXPECT_EQ(loader.decodedAhead(), c.kept) << "after " << c.waitedMs << " ms";
        vt::runtime::Clock::install(nullptr);
    }
}

TEST(ImageLoader, DamagedBytesDecodedAheadAnswerWithTheError) {
    ImageLoader loader;
    std::vector<uint8_t> damaged = ImageDecoder::encodePng(Bitmap(4, 4));
    damaged.resize(damaged.size() / 2);
    loader.decodeAhead(damaged);
    std::string error;
    // Success is recorded as "bitmap", so the two checks below can tell an empty error from a
    // decode that wrongly succeeded.
    loader.load(damaged, [&](const LoadResult& r) { error = r.bitmap ? "bitmap" : r.error; });
    loader.poll();
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error, "bitmap");
    loader.decodeAhead(damaged);
    loader.clear();  // drops what waits ahead as well
    EXPECT_EQ(loader.decodedAhead(), 0u);
}
