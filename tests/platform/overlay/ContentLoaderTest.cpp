/*
 * Checks that the overlay's content loader turns picture bytes into a bitmap, or into one error
 * event, on a later turn of the task queue. loadBytes only schedules the work; Stage::frame or
 * Tasks::runPending carries it out and fires the events that the listeners count. The queue is
 * static and shared between tests, which is why the fixture clears it on both sides of each one.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "platform/image/ImageDecoder.h"
#include "platform/overlay/Bitmap.h"
#include "platform/overlay/ContentLoader.h"
#include "platform/overlay/Stage.h"
#include "platform/overlay/Tasks.h"

namespace vt::overlay {
namespace {

std::vector<uint8_t> png(int w, int h, uint32_t rgba) {
    return image::ImageDecoder::encodePng(image::Bitmap(w, h, rgba));
}

// The same file claiming another size in its header (with a valid checksum), as a hostile file would.
std::vector<uint8_t> withHeaderSize(std::vector<uint8_t> file, uint32_t w, uint32_t h) {
    // Writes a 32-bit value high byte first, as PNG stores its numbers.
    auto put = [&](size_t at, uint32_t v) {
        file[at] = uint8_t(v >> 24), file[at + 1] = uint8_t(v >> 16), file[at + 2] = uint8_t(v >> 8), file[at + 3] = uint8_t(v);
    };
    put(16, w);
    put(20, h);
    // Has to come after both size fields, since the checksum covers them: 17 bytes from offset 12,
    // the chunk type plus its 13 data bytes.
    put(29, uint32_t(crc32(0, file.data() + 12, 17)));
    return file;
}

struct Loads : ::testing::Test {
    void SetUp() override { Tasks::clear(); }
    void TearDown() override { Tasks::clear(); }
};

TEST_F(Loads, APictureArrivesOnTheNextFrameAsABitmap) {
    Stage stage;
    auto loader = ContentLoader::create();
    int done = 0;
    loader->addEventListener(Event::COMPLETE, [&](Event&) { ++done; });
    loader->loadBytes(png(3, 2, 0x11223344));
    EXPECT_EQ(done, 0);  // nothing before the frame
    stage.frame();
    ASSERT_EQ(done, 1);
    // The content is exposed through a more general type, so the cast also proves that a bitmap
    // was made.
    auto bmp = std::dynamic_pointer_cast<Bitmap>(loader->content());
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->width(), 3);
    // The source is RGBA and getPixel32 answers in ARGB: 0x11223344 has alpha 44, which moves to
    // the front and gives 0x44112233.
    EXPECT_EQ(bmp->bitmapData()->getPixel32(2, 1), 0x44112233u);
}

TEST_F(Loads, WhatIsNoUsablePictureFailsWithoutContent) {
    std::vector<uint8_t> good = png(4, 4, 0xFFFFFFFF);
    // The inputs fail at different depths: nothing at all, no PNG signature, a header that is
    // whole (33 bytes with the signature) but followed by only 7 more bytes, a size too large to
    // allocate, and a believable size with too little data behind it.
    std::vector<std::vector<uint8_t>> bad = {
        {},
        {'<', 's', 'c', 'r', 'i', 'p', 't', '>', 0, 0},
        std::vector<uint8_t>(good.begin(), good.begin() + 40),  // cut short
        withHeaderSize(good, 100000, 100000),  // would need 40 GB
        withHeaderSize(good, 8, 8),            // claims more rows than it holds
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        auto loader = ContentLoader::create();
        int done = 0, failed = 0;
        loader->addEventListener(Event::COMPLETE, [&](Event&) { ++done; });
        loader->addEventListener(Event::IO_ERROR, [&](Event&) { ++failed; });
        loader->loadBytes(bad[i]);
        Tasks::runPending();
        EXPECT_EQ(done, 0) << i;
        // Exactly one error event each time: a failure must be neither silent nor reported twice.
        EXPECT_EQ(failed, 1) << i;
        EXPECT_FALSE(loader->content()) << i;
        EXPECT_FALSE(loader->error().empty()) << i;
    }
}

TEST_F(Loads, ALaterLoadSupersedesOneStillPendingAndTheLoaderOutlivesItsOwner) {
    int done = 0;
    {
        // The block drops the test's only reference while a load is pending, so the scheduled work
        // has to keep the loader alive by itself.
        auto loader = ContentLoader::create();
        loader->addEventListener(Event::COMPLETE, [&](Event&) { ++done; });
        loader->loadBytes(png(1, 1, 0xFF0000FF));
        loader->loadBytes(png(2, 2, 0xFF0000FF));
    }
    Tasks::runPending();
    // Two completions would mean that the first load was not superseded, and none that the loader
    // died with its owner.
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace vt::overlay
