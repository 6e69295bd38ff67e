/*
 * Checks how a text or a number becomes a row of glyph images: which texture a character takes,
 * where it is placed and when the drawing stops. The fixture registers one atlas built in memory
 * with the texture manager, and a name map points the glyph names at its key, so no files are
 * read. initRes sets the name prefix and comes before the drawing; setStr or setNumber then fills
 * the row, whose children the tests read.
 */
#include "launcher/display/ShellUIAutoNumber.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "launcher/display/ShellTextureManager.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/TextureAtlas.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {

// Digits 10 wide, signs 12 wide, all 16 high, in one atlas under the key "k"; no "left" bracket glyph.
class ShellUIAutoNumberTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShellTextureManager::instance().resetForTests();
        auto atlas = std::make_shared<gpu::TextureAtlas>(gpu::Texture::empty(256, 16));
        auto map = std::make_shared<ShellTextureMap>();
        double x = 0;
        // Lays the regions side by side: ten digits take 100 and five signs 60, so all 160 fit in
        // the texture's 256. A glyph needs its region and its entry in the name map.
        auto add = [&](const std::string& name, double w) {
            atlas->addRegion(name, gpu::Rectangle(x, 0, w, 16));
            (*map)[name] = "k";
            x += w;
        };
        for (char d = '0'; d <= '9'; ++d) add(std::string("number_") + d, 10);
        for (const char* s : {"point", "colon", "dash", "pct", "plus"}) add(std::string("number_") + s, 12);
        ShellTextureManager::instance().addTextureAtlas("k", atlas);
        names = map;
    }
    void TearDown() override { ShellTextureManager::instance().resetForTests(); }

    // The glyphs drawn: name, x and y of each.
    struct Glyph {
        std::string name;
        double x, y;
        bool operator==(const Glyph&) const = default;
    };
    static std::vector<Glyph> glyphs(const ShellUIAutoNumber& n) {
        std::vector<Glyph> out;
        for (int i = 0; i < n.row()->numChildren(); ++i) {
            auto c = n.row()->getChildAt(i);
            out.push_back({c->name(), c->x(), c->y()});
        }
        return out;
    }
    ShellTextureMapPtr names;
};

}  // namespace

TEST_F(ShellUIAutoNumberTest, TextGlyphsAndTheirOverlaps) {
    struct Case {
        std::string text;
        double dis;
        std::vector<Glyph> want;
    };
    // In the first case the digits step by 10 - 2 = 8, and the sign stands at 16 + 10 - 3 = 23.
    // With 2.5 the sign's overlap of 3.5 is cut to 3, which gives 7. The extra 1 applies on a
    // sign's left side only: after a point at 5, the next digit stands at 5 + 12 - 4 = 13.
    const std::vector<Case> cases = {
        // The progress screen's counter: digits overlap by dis, the sign by dis + 1.
        {"100%", 2, {{"number_1", 0, 0}, {"number_0", 8, 0}, {"number_0", 16, 0}, {"number_pct", 23, 0}}},
        // The sign's overlap is cut to a whole number.
        {"5%", 2.5, {{"number_5", 0, 0}, {"number_pct", 7, 0}}},
        {"1.5", 4, {{"number_1", 0, 0}, {"number_point", 5, 0}, {"number_5", 13, 0}}},
        {"-3+", 4, {{"number_dash", 0, 0}, {"number_3", 8, 0}, {"number_plus", 13, 0}}},
        // A colon sits colonDis below the other glyphs.
        {"1:2", 4, {{"number_1", 0, 0}, {"number_colon", 5, 10}, {"number_2", 13, 0}}},
    };
    for (const auto& c : cases) {
        auto n = ShellUIAutoNumber::create(names);
        n->initRes("number_");
        n->dis = c.dis;
        n->setStr(c.text);
        EXPECT_EQ(glyphs(*n), c.want) << c.text;
    }
}

TEST_F(ShellUIAutoNumberTest, ACharacterWithoutAGlyphEndsTheDrawing) {
    // kept counts the glyphs before the missing one. "12 3" keeps two, and its 3 is not drawn
    // although a glyph for it exists.
    struct Case {
        std::string text;
        size_t kept;
    };
    // Brackets and the space are no signs here.
    for (const auto& c : std::vector<Case>{{"1(2", 1}, {"12 3", 2}, {"(", 0}, {"7x", 1}}) {
        // A new capture for each case, so that a message from an earlier one cannot satisfy the
        // check below.
        test::LogCapture log;
        auto n = ShellUIAutoNumber::create(names);
        n->initRes("number_");
        n->setStr(c.text);
        EXPECT_EQ(glyphs(*n).size(), c.kept) << c.text;
        EXPECT_TRUE(log.has("贴图中，没有用到的数字资源")) << c.text;
    }
}

TEST_F(ShellUIAutoNumberTest, ANumberKnowsNoSigns) {
    auto n = ShellUIAutoNumber::create(names);
    n->initRes("number_");
    n->setNumber(42);
    // The second digit at 6 shows the default overlap of 4, as 0 + 10 - 4 = 6.
    EXPECT_EQ(glyphs(*n), (std::vector<Glyph>{{"number_4", 0, 0}, {"number_2", 6, 0}}));
    n->setNumber(-5);  // "-" is "number_-" here, which the atlas does not hold
    // The missing sign stops the drawing before the 5 is reached, and nothing of the 42 drawn
    // earlier may remain.
    EXPECT_TRUE(glyphs(*n).empty()) << "each drawing starts from an empty row";
}

TEST_F(ShellUIAutoNumberTest, WithoutANameMapNothingIsDrawn) {
    test::LogCapture log;
    auto n = ShellUIAutoNumber::create(nullptr);
    n->initRes("number_");
    n->setStr("100%");
    n->setNumber(7);
    EXPECT_EQ(n->row()->numChildren(), 0);
    // One message for each of the two drawing calls; initRes adds none.
    EXPECT_EQ(log.count("传入的贴图容器为null"), 2u);
}

TEST_F(ShellUIAutoNumberTest, ColoursTintEveryGlyph) {
    auto n = ShellUIAutoNumber::create(names);
    n->initRes("number_");
    n->setColor(ShellColorSet{0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00});
    // The colours are set before the row is drawn, and the text has a digit and a sign, so both
    // kinds of glyph are covered.
    n->setStr("1%");
    ASSERT_EQ(n->row()->numChildren(), 2);
    for (int i = 0; i < 2; ++i) {
        auto img = std::dynamic_pointer_cast<gpu::Image>(n->row()->getChildAt(i));
        ASSERT_TRUE(img);
        EXPECT_EQ(img->getVertexColor(0), 0xFF0000u);
        EXPECT_EQ(img->getVertexColor(3), 0x00FF00u);
    }
}
