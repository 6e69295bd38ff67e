/*
 * Builds figures out of named atlas pieces listed in XML and checks their stacking, position and
 * size. The list reaches SlicedImage::create either as a parsed node or, beside an empty node, as
 * an XMLInfo; the first keeps fractions of a pixel in positions, the second cuts them.
 */
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "core/data/XMLInfo.h"
#include "core/data/XmlDocument.h"
#include "display/geom/SlicedImage.h"

using namespace vt;

namespace {
// The Note element is no image and adds no child; the fraction in 10.6 tells a cut position from a
// kept one.
const char* kList =
    "<Frame><Image name=\"head\" x=\"10.6\" y=\"2\"/><Note/><Image name=\"body\" x=\"4\" y=\"20\"/>"
    "<Image name=\"legs\" x=\"0\" y=\"40\"/></Frame>";

class SlicedImageTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        putAtlas("ui/fig", "fig.png", {{"head", 8, 8}, {"body", 12, 20}, {"legs", 10, 16}});
        loadFolder("ui/fig", &map);
        doc = XmlDocument::parse(kList);
    }
    TextureMapPtr map;
    std::shared_ptr<XmlDocument> doc;
};
}  // namespace

TEST_F(SlicedImageTest, FirstListedLiesOnTopAtItsPosition) {
    auto s = SlicedImage::create(doc->root(), map);
    ASSERT_EQ(s->numChildren(), 3);
    // A higher index is drawn later and so lies on top: the first of three entries becomes child
    // 2.
    EXPECT_EQ(s->getChildAt(2)->name(), "head");
    EXPECT_EQ(s->getChildAt(0)->name(), "legs");
    EXPECT_DOUBLE_EQ(s->getChildAt(2)->x(), 10.6);
}

TEST_F(SlicedImageTest, CompactTreeCutsPositionsAndScaleKeepsThem) {
    auto info = std::make_shared<XMLInfo>(doc->root());
    auto s = SlicedImage::create(XmlNode{}, map, info, 0.5);
    ASSERT_EQ(s->numChildren(), 3);
    auto head = s->getChildAt(2);
    EXPECT_DOUBLE_EQ(head->x(), 10);
    EXPECT_DOUBLE_EQ(head->width(), 4);
    // Scale 0.5 halves the head's width from 8 to 4 but leaves positions alone: y stays 20, not
    // 10.
    EXPECT_DOUBLE_EQ(s->getChildAt(1)->y(), 20);
}

TEST_F(SlicedImageTest, MissingTextureIsReported) {
    test::LogCapture log;
    auto d = XmlDocument::parse("<F><Image name=\"wing\" x=\"0\" y=\"0\"/><Image name=\"body\" x=\"0\" y=\"0\"/></F>");
    auto s = SlicedImage::create(d->root(), map);
    // The missing wing is skipped and the body after it is still made.
    EXPECT_EQ(s->numChildren(), 1);
    EXPECT_TRUE(log.has("贴图资源为null，textureName: wing, atlasName: "));
}

// Positions of a damaged description that no 32-bit integer holds are clamped when cut, never converted
// out of range (undefined, and on this machine a jump to the far negative end).
TEST_F(SlicedImageTest, CompactTreeClampsPositionsBeyondTheIntegerRange) {
    struct Row {
        const char* x;
        double expected;
    };
    // 1e400 exceeds even a double and ends at the upper limit; nan has no nearest end and becomes
    // 0.
    const Row rows[] = {{"3e9", 2147483647.0}, {"-3e9", -2147483648.0}, {"1e400", 2147483647.0}, {"nan", 0}};
    for (const auto& r : rows) {
        auto d = XmlDocument::parse(std::string("<F><Image name=\"body\" x=\"") + r.x + "\" y=\"5\"/></F>");
        auto info = std::make_shared<XMLInfo>(d->root());
        auto s = SlicedImage::create(XmlNode{}, map, info);
        ASSERT_EQ(s->numChildren(), 1) << r.x;
        EXPECT_DOUBLE_EQ(s->getChildAt(0)->x(), r.expected) << r.x;
        EXPECT_DOUBLE_EQ(s->getChildAt(0)->y(), 5) << r.x;
    }
}
