// The tool's output read back by the GPU layer's atlas reader: both sides must mean the same rectangles.
#include <gtest/gtest.h>

#include "JsonToGpuXml.h"
#include "platform/gpu/TextureAtlas.h"

namespace vt::atlas {
namespace {

TEST(AtlasAgreement, TheGpuAtlasReadsTheRegionsTheToolWrites) {
    std::string json = R"({"frames":[
        {"filename":"plain","frame":{"x":1,"y":2,"w":30,"h":40},"sourceSize":{"w":30,"h":40}},
        {"filename":"turned","rotated":true,"frame":{"x":4,"y":8,"w":30,"h":50},"sourceSize":{"w":30,"h":50}},
        {"filename":"trim & co","trimmed":true,"frame":{"x":100,"y":50,"w":20,"h":10},
         "spriteSourceSize":{"x":5,"y":6,"w":20,"h":10},"sourceSize":{"w":40,"h":30}}]})";
    auto regions = gpu::TextureAtlas::parse(JsonToGpuXml::toXml(json, "sheet"));
    ASSERT_EQ(regions.size(), 3u);

    EXPECT_EQ(regions[0].first, "plain");
    EXPECT_EQ(regions[0].second.region.x, 1);
    EXPECT_EQ(regions[0].second.region.height, 40);
    EXPECT_FALSE(regions[0].second.frame);
    EXPECT_FALSE(regions[0].second.rotated);

    // Turned: the region is the turned area in the sheet.
    EXPECT_TRUE(regions[1].second.rotated);
    EXPECT_EQ(regions[1].second.region.width, 50);
    EXPECT_EQ(regions[1].second.region.height, 30);

    // Trimmed: the region is the visible part; the frame puts it at (5, 6) inside the 40 x 30 sprite.
    EXPECT_EQ(regions[2].first, "trim & co");
    EXPECT_EQ(regions[2].second.region.width, 20);
    EXPECT_EQ(regions[2].second.region.height, 10);
    ASSERT_TRUE(regions[2].second.frame);
    EXPECT_EQ(regions[2].second.frame->x, -5);
    EXPECT_EQ(regions[2].second.frame->y, -6);
    EXPECT_EQ(regions[2].second.frame->width, 40);
    EXPECT_EQ(regions[2].second.frame->height, 30);
}

}  // namespace
}  // namespace vt::atlas
