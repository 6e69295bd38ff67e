// The boss views' empty texts drawn with the sample content's bitmap font, so that each line has the glyph
// boxes the player sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "display/text/UITextField.h"
#include "features/worldmap/ui/ForestBossViews.h"
#include "support/SampleScreens.h"

namespace vt::test {
namespace {

class ForestBossTextTest : public SampleScreens {};

// The two lines of the empty boss list stand apart, one below the other.
TEST_F(ForestBossTextTest, TheEmptyBossListsTwoLinesStandOneBelowTheOther) {
    auto view = std::make_shared<ForestUIBoss>(nullptr);
    view->setSize(1280, 720);
    view->showForestBossList({});
    const auto& empty = view->emptyText();
    ASSERT_TRUE(empty);
    // Glyphs by line: a new line starts where a glyph stands left of the one before it.
    std::vector<std::vector<gpu::Rectangle>> lines(1);
    double lastX = -1;
    for (const auto& g : empty->glyphImages()) {
        if (!g) continue;
        const auto b = g->getBounds(empty.get());
        if (b.x < lastX) lines.emplace_back();
        lastX = b.x;
        lines.back().push_back(b);
    }
    ASSERT_EQ(lines.size(), 2u) << "two lines, as the text breaks";
    double firstBottom = 0, secondTop = 1e9;
    for (const auto& b : lines[0]) firstBottom = std::max(firstBottom, b.y + b.height);
    for (const auto& b : lines[1]) secondTop = std::min(secondTop, b.y);
    // Lines that merely touch read as one block of overlapping glyphs: a quarter of the font size between them.
    EXPECT_GE(secondTop - firstBottom, empty->fontSize() / 4.0) << "the lines stand " << secondTop - firstBottom << " px apart";
    view->dispose();
}

}  // namespace
}  // namespace vt::test
