// Atlas XML: regions, frames, turned regions and their texture coordinates; sorted lookups; bad input.
#include <gtest/gtest.h>

#include "platform/gpu/ConcreteTexture.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/SubTexture.h"
#include "platform/gpu/TextureAtlas.h"

using namespace vt::gpu;

namespace {
const char* XML = R"(<?xml version="1.0" encoding="UTF-8"?>
<TextureAtlas imagePath="sheet.atf">
	<SubTexture name="hero_02" x="0" y="0" width="20" height="10" />
	<SubTexture name="hero_01" x="20" y="0" width="50" height="30" rotated="true" />
	<SubTexture name="icon" x="0" y="40" width="16" height="16" frameX="-2" frameY="-3" frameWidth="20" frameHeight="22" />
	<SubTexture name="hero_10" x="0" y="60" width="4" height="4" />
	<SubTexture x="0" y="0" width="1" height="1" />
</TextureAtlas>)";

// A sheet texture that needs no GPU context: its pixels wait until one exists.
std::shared_ptr<ConcreteTexture> sheet(int w = 100, int h = 100, double scale = 1) {
    return std::make_shared<ConcreteTexture>(w, h, scale);
}

void expectPoint(const Point& p, double x, double y, const char* what) {
    EXPECT_NEAR(p.x, x, 1e-12) << what;
    EXPECT_NEAR(p.y, y, 1e-12) << what;
}
}  // namespace

TEST(Atlas, ParsesRegionsFramesAndTurnedRegions) {
    auto parsed = TextureAtlas::parse(XML);
    ASSERT_EQ(parsed.size(), 4u);  // the nameless one is skipped
    EXPECT_EQ(parsed[1].first, "hero_01");
    EXPECT_TRUE(parsed[1].second.rotated);
    EXPECT_EQ(parsed[1].second.region, Rectangle(20, 0, 50, 30));
    EXPECT_FALSE(parsed[0].second.rotated);
    ASSERT_TRUE(parsed[2].second.frame);
    EXPECT_EQ(*parsed[2].second.frame, Rectangle(-2, -3, 20, 22));
    EXPECT_FALSE(parsed[0].second.frame);
}

TEST(Atlas, TurnedRegionIsTurnedBack) {
    TextureAtlas atlas(sheet(), XML);
    auto t = atlas.getTexture("hero_01");
    ASSERT_TRUE(t);
    // Stored 50 x 30 in the sheet, the picture is 30 wide and 50 high.
    EXPECT_EQ(t->width(), 30);
    EXPECT_EQ(t->height(), 50);
    // Its top-left lies at the region's top-right (a quarter turn clockwise in the sheet), its bottom-left at
    // the region's top-left.
    const Matrix& m = t->uvMatrix();
    expectPoint(m.transformPoint(0, 0), 0.70, 0.0, "top-left");
    expectPoint(m.transformPoint(1, 0), 0.70, 0.3, "top-right");
    expectPoint(m.transformPoint(0, 1), 0.20, 0.0, "bottom-left");
    expectPoint(m.transformPoint(1, 1), 0.20, 0.3, "bottom-right");
    // An unturned region maps straight.
    const Matrix& s = atlas.getTexture("hero_02")->uvMatrix();
    expectPoint(s.transformPoint(1, 1), 0.2, 0.1, "plain");
}

TEST(Atlas, LookupsByNameAndPrefixInNameOrder) {
    TextureAtlas atlas(sheet(), XML);
    EXPECT_EQ(atlas.getNames("hero_"), (std::vector<std::string>{"hero_01", "hero_02", "hero_10"}));
    auto list = atlas.getTextures("hero_");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], atlas.getTexture("hero_01"));
    EXPECT_EQ(list[2], atlas.getTexture("hero_10"));
    EXPECT_EQ(atlas.getTextures().size(), 4u);
    EXPECT_EQ(atlas.getTexture("missing"), nullptr);
    EXPECT_TRUE(atlas.getTextures("zzz").empty());
    atlas.removeRegion("hero_02");
    EXPECT_EQ(atlas.getNames("hero_").size(), 2u);
}

TEST(Atlas, FramedTextureSizesItsImageToTheFrame) {
    TextureAtlas atlas(sheet(), XML);
    auto img = Image::create(atlas.getTexture("icon"));
    EXPECT_EQ(img->width(), 20);
    EXPECT_EQ(img->height(), 22);
    // The drawn area sits at the trim offset inside the frame.
    auto b = img->getBounds(img.get());
    EXPECT_EQ(b, Rectangle(0, 0, 20, 22));
}

TEST(Atlas, ScaledSheetGivesSizesInPoints) {
    TextureAtlas atlas(sheet(200, 200, 2), XML);
    auto t = atlas.getTexture("hero_02");
    EXPECT_EQ(t->width(), 10);
    EXPECT_EQ(t->height(), 5);
    EXPECT_EQ(t->nativeWidth(), 20);
}

TEST(Atlas, BadXmlRaises) {
    EXPECT_THROW(TextureAtlas(sheet(), "<TextureAtlas><SubTexture"), GpuError);
    EXPECT_THROW(TextureAtlas(sheet(), "<Other/>"), GpuError);
    EXPECT_THROW(TextureAtlas(nullptr, XML), GpuError);
    // Numbers that are not numbers count as 0 rather than failing the whole sheet.
    TextureAtlas atlas(sheet(), R"(<TextureAtlas><SubTexture name="a" x="oops" y="1" width="2" height="3"/></TextureAtlas>)");
    EXPECT_EQ(atlas.getRegion("a")->region, Rectangle(0, 1, 2, 3));
}

TEST(Atlas, SubTextureOfASubTextureComposes) {
    auto root = sheet(100, 100);
    auto outer = Texture::fromTexture(root, Rectangle(50, 50, 50, 50));
    auto inner = Texture::fromTexture(outer, Rectangle(10, 0, 20, 25));
    EXPECT_EQ(inner->root(), root.get());
    expectPoint(inner->uvMatrix().transformPoint(0, 0), 0.6, 0.5, "origin");
    expectPoint(inner->uvMatrix().transformPoint(1, 1), 0.8, 0.75, "far corner");
}

TEST(Atlas, UploadOfAWrongSizeRaises) {
    auto t = sheet(4, 4);
    EXPECT_THROW(t->uploadBitmapData(vt::image::Bitmap(3, 4)), GpuError);
    EXPECT_NO_THROW(t->uploadBitmapData(vt::image::Bitmap(4, 4)));
}
