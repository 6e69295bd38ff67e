// The carnival screen on the sample install folder: the shown day's tags as a scrolled list (arrows only while
// they do not fit, a tap selects the row and raises the tag change, the selected row's tip), and the hero and
// right-hand pictures of the language's activity folder, drawn behind the tags (headless pixels).
#include <gtest/gtest.h>

#include "display/texture/ImageWrapper.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/task/ui/CarnivalBonusParts.h"
#include "features/task/ui/PanelCarnivalBonus.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "support/SampleScreens.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

std::vector<CarnivalTabUiDataPtr> tags(size_t n, size_t selected = 0) {
    std::vector<CarnivalTabUiDataPtr> out;
    for (size_t i = 0; i < n; ++i) {
        auto t = std::make_shared<CarnivalTabUiData>();
        t->id = "tag" + std::to_string(i);
        t->name = "标签" + std::to_string(i + 1);
        t->isSelected = i == selected;
        out.push_back(t);
    }
    return out;
}

class PanelCarnivalBonusTest : public SampleScreens {
protected:
    void SetUp() override {
        SampleScreens::SetUp();
        bool common = false;
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { common = true; }));
        for (int i = 0; i < 20 && !common; ++i) step();
        ASSERT_TRUE(common);
    }
    void TearDown() override {
        UICommonTextureManager::instance().resetForTests();
        SampleScreens::TearDown();
    }
    std::shared_ptr<PanelCarnivalBonus> open(const std::vector<CarnivalTabUiDataPtr>& given) {
        auto p = std::make_shared<PanelCarnivalBonus>();
        p->setActivityTab(given);  // before the build, as the controller fills it
        stagePanel(p, [&] { return p->carnivalContent()->built(); });
        step(10);  // the list builds its rows over frames
        return p;
    }
};

}  // namespace

TEST_F(PanelCarnivalBonusTest, TheTagsAreAScrolledListWithArrowsOnlyWhileTheyDoNotFit) {
    struct Case {
        size_t tags;
        bool arrows;
    };
    for (const Case c : {Case{5, false}, Case{6, true}, Case{1, false}}) {
        auto p = open(tags(c.tags));
        const auto& column = *p->carnivalContent()->tags();
        EXPECT_EQ(column.arrowsVisible(), c.arrows) << c.tags;
        ASSERT_TRUE(column.view()) << c.tags;
        EXPECT_EQ(column.view()->width(), CarnivalBonusTab::VIEW_W) << "a masked window, whatever the count";
        EXPECT_EQ(column.view()->height(), CarnivalBonusTab::VIEW_H);
        ASSERT_EQ(column.items().size(), c.tags) << "every tag is a row of the list";
        EXPECT_EQ(column.items().back()->y(), double(CarnivalTabItem::HEIGHT) * double(c.tags - 1));
    }
    auto p = open({});
    EXPECT_FALSE(p->carnivalContent()->tags()->arrowsVisible());
    EXPECT_TRUE(p->carnivalContent()->tags()->items().empty()) << "no tags, no list";
}

TEST_F(PanelCarnivalBonusTest, ATapSelectsItsRowAndRaisesTheTagWhoseTipFollows) {
    auto p = open(tags(7, 1));
    auto& column = *p->carnivalContent()->tags();
    ASSERT_EQ(column.selected()->id, "tag1");
    column.tap(6);  // the last tag, below the window before a scroll
    auto e = log.last<CarnivalBonusTabEvent>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getId(), IPanelCarnivalBonus::EVENT_PANEL_CARNIVAL_BONUS_TAB_CHANGE_CLICK);
    EXPECT_EQ(e->tabData->id, "tag6");
    for (auto* row : column.items()) EXPECT_EQ(row->record()->isSelected, row->record()->id == "tag6") << row->record()->id;
    column.tap(6);
    EXPECT_EQ(log.events.size(), 2u) << "the selected row raises again";
    column.refreshTabTipsVisible(true);
    EXPECT_TRUE(column.items()[6]->record()->isTipsVisible);
    EXPECT_FALSE(column.items()[1]->record()->isTipsVisible);
}

TEST_F(PanelCarnivalBonusTest, TheHeroAndTheRightHandPictureAreDrawnOnceLoaded) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    auto p = open(tags(2));
    engine->stage().addChild(p);
    const auto& content = *p->carnivalContent();
    for (int i = 0; i < 30 && !(content.picture(0) && content.picture(1)); ++i) step();
    ASSERT_TRUE(content.picture(0)) << CarnivalBonusContent::picturePath(0);
    ASSERT_TRUE(content.picture(1)) << CarnivalBonusContent::picturePath(1);
    step(20);  // the panel's fade-in
    engine->renderer().renderStage(engine->stage());
    const auto frame = engine->renderer().readBackBuffer();
    // The hero stands on the left edge, left of the tag column; the right-hand picture at the window's corner.
    const auto hero = content.picture(0)->getBounds(nullptr);
    EXPECT_LT(hero.x, 1.0);
    EXPECT_EQ(hero.height, 809);
    const auto right = content.picture(1)->getBounds(nullptr);
    int lit = 0;
    for (int y = int(hero.y + hero.height / 2) - 20; y < int(hero.y + hero.height / 2) + 20; ++y)
        for (int x = 40; x < 120; ++x) lit += near(at(frame, x, y), {0, 0, 0}, 10) ? 0 : 1;
    EXPECT_GT(lit, 40 * 80 / 2) << "the hero's body is drawn";
    const auto mid = at(frame, int(right.x + right.width / 2), int(right.y + 8));
    EXPECT_GT(int(mid.r), int(mid.b) + 60) << "the orange ribbon is drawn";
    p->clearPanel();
    EXPECT_FALSE(content.picture(0));
    EXPECT_FALSE(content.picture(1));
    p->removeFromParent();
}
