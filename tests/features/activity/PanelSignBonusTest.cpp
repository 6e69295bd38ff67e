// The sign-in screen headless on a small common atlas: the day cells in their states, the grid scrolled to the
// current day's row, the accumulate box's figure and button, a cell redrawn after a claim, and the tutorial's
// hooks raising the screen's events.
#include <gtest/gtest.h>

#include <functional>

#include "ActivityScreenFixture.h"

#include "display/texture/ImageWrapper.h"
#include "features/activity/login/PanelLoginBonus.h"
#include "features/activity/sign/PanelSignBonus.h"
#include "widgets/buttons/UISimpleButton.h"

using namespace vt;
using namespace vt::test;

namespace {

SignBonusUiDataPtr day(int32_t d, int32_t state) {
    auto r = std::make_shared<SignBonusUiData>();
    r->day = d, r->state = state;
    return r;
}

class PanelSignBonusTest : public ActivityScreenFixture<PanelSignBonus> {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        std::vector<Region> common = {{"bonus_activity_txt_bg", 8, 8}, {"sign_bonus_title", 8, 8}};
        addButtonSkins(common, {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0"});
        ASSERT_NO_FATAL_FAILURE(open(IPanelSignBonus::ID, common));
    }
    void build() {
        panel->loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
        step(40);
    }
    SignBonusContent& content() { return *panel->signContent(); }
};

}  // namespace

TEST_F(PanelSignBonusTest, DaysGivenBeforeTheBuildShowTheirStatesAndTheBoxItsFigure) {
    std::vector<SignBonusUiDataPtr> days;
    const int32_t states[] = {2, 4, 3, 1, 0, 0, 0};
    for (int32_t i = 0; i < 7; ++i) days.push_back(day(i + 1, states[i]));
    panel->showBonus(days, 4);
    panel->setAccumulateBonus({}, 2, 3);
    build();
    auto cells = content().cells();
    ASSERT_EQ(cells.size(), 7u);
    const char* images[] = {"green_grid9", "red_grid9", "green_grid9", "black_grid9", "black_grid9", "black_grid9", "black_grid9"};
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i]->stateImage(), images[i]) << i;
    EXPECT_EQ(content().figure(), "2/3");
    ASSERT_TRUE(content().receiveButton());
    EXPECT_FALSE(content().receiveButton()->enabled()) << "not yet due";
    panel->refreshAccumulateDay(3, 3);
    EXPECT_TRUE(content().receiveButton()->enabled());
    auto signedDay = day(4, SignBonusUiData::SIGNED);
    panel->refreshBonus(signedDay);
    EXPECT_EQ(cells[3]->stateImage(), "green_grid9");
    EXPECT_EQ(cells[4]->stateImage(), "black_grid9") << "the other cells stay";
}

TEST_F(PanelSignBonusTest, TheGridScrollsToTheCurrentDaysRow) {
    struct Case {
        int32_t days, day;
        double offset;
    } cases[] = {{31, 1, 0}, {31, 7, -137}, {31, 13, -274}, {31, 19, -411}, {31, 31, -411}, {6, 6, 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(SignBonusContent::scrollOffset(c.days, c.day), c.offset) << c.days << "/" << c.day;
}

TEST_F(PanelSignBonusTest, TheTutorialsHooksRaiseTheScreensEvents) {
    panel->showBonus({day(1, SignBonusUiData::NOT_SING)}, 1);
    build();
    panel->guideReceiveSignBonus(0);
    panel->guideReceiveSignBonus(5);  // no such day: nothing
    panel->guideReceiveBtnSignBonus();
    ASSERT_EQ(events.got.size(), 2u);
    auto e = std::dynamic_pointer_cast<SignBonusEvent>(events.got[0]);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->bonusData->day, 1) << "whatever its state";
    EXPECT_EQ(events.got[1]->getId(), IPanelSignBonus::EVENT_PANEL_SIGN_BONUS_RECEIVE_ACCUMULATE_CLICK);
}

namespace {

class PanelLoginBonusTest : public ActivityScreenFixture<PanelLoginBonus> {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(open(IPanelLoginBonus::ID, {{"bonus_activity_txt_bg", 8, 8}}));
    }
};

// Steps until the picture arrives (or 10 frames).
template <class Content>
bool pictureArrives(Content& c, const std::function<void()>& step) {
    for (int i = 0; i < 10 && !c.picture(); ++i) step();
    return c.picture() != nullptr;
}

}  // namespace

TEST_F(PanelSignBonusTest, TheFixedPictureStandsOnceLoadedAndGoesWithTheScreen) {
    putPicture(SignBonusContent::picturePath(), 30, 40, 0xFF8000FF);
    build();
    ASSERT_TRUE(pictureArrives(content(), [&] { step(); }));
    EXPECT_EQ(content().picture()->height(), 40);
    panel->clearPanel();
    EXPECT_FALSE(content().picture());
}

TEST_F(PanelLoginBonusTest, TheFixedPictureOfEveryLanguageStandsOnceLoaded) {
    putPicture(LoginBonusContent::PICTURE_PATH, 30, 50, 0x2040FFFF);
    auto& c = *panel->loginContent();
    c.loadTextuer();
    for (int i = 0; i < 20 && !c.built(); ++i) step();
    ASSERT_TRUE(c.built());
    ASSERT_TRUE(pictureArrives(c, [&] { step(); }));
    EXPECT_EQ(c.picture()->height(), 50);
    panel->clearPanel();
    EXPECT_FALSE(c.picture());
}
