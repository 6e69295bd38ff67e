// The fighting-power ranking activity: its reply turned into the screen's rows (claimed thresholds by value,
// the server's power against each threshold, the first three place rewards), the claim sent and its reply
// replacing the claimed list, and the drawn screen: own block, leading players with placeholders and the
// rewards page, the time left by days or countdown, the threshold list's first scroll and its claim buttons.
#include "features/activity/FightingRankModule.h"

#include "ActivityScreenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/base/UiConstant.h"
#include "app/main/BaseModule.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"
#include "core/net/NetMessageHelper.h"
#include "display/DisplayFixture.h"
#include "display/text/UITextField.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/activity/OperatingActivityContainer.h"
#include "features/activity/rank/PanelFightingRank.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "support/MessageRecorder.h"
#include "support/PeerLink.h"
#include "support/ShownTexts.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/counters/UIAutoNumber.h"
#include "widgets/counters/UICountdownServerMin.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

using namespace vt;
using namespace vt::test;

namespace {

// Builds a mail with one attachment whose smallest and largest amounts are equal, so the reward
// has one definite value a test can name. The attachment list starts absent and has to be created
// before the push.
std::shared_ptr<BonusMailData> mailOf(int32_t cash) {
    auto r = std::make_shared<RewardData>();
    r->type = 200;
    r->amountMin = r->amountMax = cash;
    auto m = std::make_shared<BonusMailData>();
    m->attachments.emplace();
    m->attachments->push_back(r);
    return m;
}

// Makes a ranking design from bare threshold numbers. Each threshold pays a hundredth of itself,
// so 5000 pays 50, and the places pay 100, 200, 300 and so on by position. That lets a test tell
// from the amount alone which entry a row came from. The default of four places is one more than
// the screen shows.
std::shared_ptr<ActivityBattleRankData> design(std::vector<int32_t> thresholds, size_t places = 4) {
    auto d = std::make_shared<ActivityBattleRankData>();
    d->id = "rank";
    for (int32_t n : thresholds) {
        auto t = std::make_shared<ActivityStandardFightingPower>();
        t->needFightingPower = n;
        t->rewardsMail = mailOf(n / 100);
        d->standardFightingPowerRewards.push_back(t);
    }
    for (size_t i = 0; i < places; ++i) {
        auto p = std::make_shared<ActivityFightingPowerRank>();
        // The ranks run downwards from 10 while the rewards run upwards, so code that sorted or
        // picked by rank would give other amounts than code that goes by position.
        p->rank = 10 - int32_t(i);  // the screen goes by position, not by this
        p->rewardsMail = mailOf(int32_t(100 * (i + 1)));
        d->fightingPowerRankRewards.push_back(p);
    }
    return d;
}

// The name serves as the user id too, so an entry made with "me" carries the id of the fixture's
// own player.
DRankListInfoPtr ranked(const std::string& name, int32_t ranking, int32_t fighting) {
    auto r = std::make_shared<DRankListInfo>();
    r->userId = name;
    r->userName = name;
    r->ranking = ranking;
    r->fightingNum = fighting;
    return r;
}

// A threshold row as the screen receives it, its id being the target written as text. The bonus
// list is present but empty, so callers can push prizes into it without creating it first.
FightingRankBonusUiDataPtr tier(int32_t target, int32_t fighting, bool claimed) {
    auto r = std::make_shared<FightingRankBonusUiData>();
    r->id = std::to_string(target);
    r->targetFighting = target;
    r->fighting = fighting;
    r->isReceive = claimed;
    r->bonusList.emplace();
    return r;
}

// Opens the ranking screen with a player and an initialized module. Tests either push view data
// straight into the panel, or give replies to the module and watch the screen and the network
// link.
class FightingRankTest : public ActivityScreenFixture<PanelFightingRank> {
protected:
    void SetUp() override {
        // Calls the display fixture's SetUp by name, which passes over the screen fixture's own;
        // this is allowed because open() resets the UI root itself.
        DisplayFixture::SetUp();
        std::vector<Region> regions = {{"button_bg_grid9_0", 4, 4}};
        for (int d = 0; d <= 9; ++d) regions.push_back({"yellow_texture_" + std::to_string(d), 8, 8});
        addButtonSkins(regions, {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0"});
        ASSERT_NO_FATAL_FAILURE(open(IPanelFightingRank::ID, regions));
        user = std::make_shared<User>();
        user->id = "me";
        UserManager::instance().user = user;
        module = FightingRankModule::instance();
        module->initialize();
    }
    // The player, the design table and the message callbacks live in global state and would leak
    // into the next test, so they are cleared here. The module reference goes first and the base
    // class, which owns the display, comes last.
    void TearDown() override {
        module.reset();
        UserManager::instance().resetForTests();
        DesignInstance<OperatingActivityContainer>::resetForTests();
        NetMessageHelper::removeAllCallback();
        ActivityScreenFixture::TearDown();
    }
    // Installs a table whose ranking map holds this one design, under the same key as the design's
    // id. The map is optional and has to be created before it is indexed.
    void useDesign(const std::shared_ptr<ActivityBattleRankData>& d) {
        auto t = std::make_shared<OperatingActivityContainer>();
        t->battleRankDataMap.emplace();
        (*t->battleRankDataMap)["rank"] = d;
        DesignInstance<OperatingActivityContainer>::take(t);
    }
    // Starts the texture load and steps frames until the content reports itself built, giving up
    // after 20. A failed assertion here returns from this helper alone; a caller that must stop as
    // well wraps the call in ASSERT_NO_FATAL_FAILURE.
    void load() {
        content().loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
    }
    // Reaches through the fixture's panel reference, so it can't be used once a test has reset
    // that reference.
    FightingRankContent& content() { return *panel->rankContent(); }
    // Steps 12 frames first so that pending row work is done, then collects rows until the index
    // runs past the last one and row() gives null. The pointers don't own the rows: fetch them
    // again after anything that may redraw the list.
    std::vector<FightingRankBonusItem*> tierRows() {
        step(12);
        std::vector<FightingRankBonusItem*> out;
        for (size_t i = 0; auto* r = content().bonus().row(i); ++i) out.push_back(r);
        return out;
    }
    // Like tierRows, steps before reading. A top-three block without a list yields an empty
    // vector, and entries of another item type are left out, so the indexes count ranking pages
    // alone.
    std::vector<FightingRankTop3Item*> pages() {
        step(6);
        std::vector<FightingRankTop3Item*> out;
        if (auto& l = content().top3().list())
            for (const auto& r : l->itemList())
                if (auto* p = dynamic_cast<FightingRankTop3Item*>(r.get())) out.push_back(p);
        return out;
    }
    PeerLink net;
    std::shared_ptr<User> user;
    std::shared_ptr<FightingRankModule> module;
};

}  // namespace

// The rows are built with power 10000 and 5000 already claimed. The 5000 row is claimed and so not
// claimable, though the power covers it; 10000 is claimable because reaching the threshold exactly
// is enough; 20000 is still out of reach.
TEST_F(FightingRankTest, ThresholdRowsAreClaimedByValueAndClaimableFromTheServersPower) {
    auto rows = FightingRankModule::thresholdRows(*design({5000, 10000, 20000}), 10000, {5000});
    ASSERT_EQ(rows.size(), 3u);
    struct Case {
        size_t row;
        bool claimed, claimable;
    };
    const Case cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(rows[c.row]->isReceive, c.claimed) << c.row;
        EXPECT_EQ(rows[c.row]->claimable(), c.claimable) << c.row;
    }
    EXPECT_EQ(rows[1]->id, "10000");
    ASSERT_TRUE(rows[1]->bonusList);
    EXPECT_EQ(rows[1]->bonusList->size(), 1u);
    EXPECT_TRUE(FightingRankModule::thresholdRows(*design({100}), 0, {100})[0]->isReceive)
        << "claimed whatever the power";
    auto places = FightingRankModule::placeRewards(*design({}, 5));
    ASSERT_EQ(places.size(), 3u) << "only the first three, whatever their rank says";
    // Positions 0 and 2 pay 100 and 300 although the design gives them ranks 10 and 8.
    EXPECT_EQ((*places[0]->bonusList)[0]->designAmount, 100);
    EXPECT_EQ((*places[2]->bonusList)[0]->designAmount, 300);
    // With one place designed, the result still has an entry at index 2, and its bonus list is
    // present but empty. The screen can therefore read three places without checking the count.
    EXPECT_EQ(FightingRankModule::placeRewards(*design({}, 1))[2]->bonusList->size(), 0u) << "a missing place has no rewards";
}

// Follows one claim all the way round: reply to rows, button to event, event to request, and the
// second reply back to the player's record and the redrawn row.
TEST_F(FightingRankTest, TheReplyFillsTheScreenAndAClaimReplacesTheClaimedList) {
    // The design and the player's claimed list are in place before the reply arrives, since the
    // reply set up below brings neither thresholds nor claims, just the leaders and the player's
    // own place and power.
    useDesign(design({5000, 10000, 20000}));
    user->operatingActivity->fightingPowerGetRewards = {5000};
    load();
    auto reply = std::make_shared<SActivityStandardFightingRefreshResponse>();
    reply->topFightingList = {ranked("甲", 1, 30000), ranked("乙", 2, 20000)};
    reply->ownRankInfo = ranked("me", 3, 10000);
    module->callback(reply);
    EXPECT_EQ(content().own().placeNumber()->visible(), true);
    EXPECT_FALSE(content().own().noRankText()->visible());
    EXPECT_EQ(content().own().fightingText()->text().value_or(""), "10000");
    auto rows = tierRows();
    ASSERT_EQ(rows.size(), 3u);
    // With power 10000 the three rows show the three looks: 5000 has a claimed text, 10000 an
    // enabled button and 20000 a disabled one.
    EXPECT_TRUE(rows[0]->claimedText());
    ASSERT_TRUE(rows[1]->button());
    EXPECT_TRUE(rows[1]->button()->enabled());
    ASSERT_TRUE(rows[2]->button());
    EXPECT_FALSE(rows[2]->button()->enabled());
    // The handler is called directly, without a click through the display, so the row itself has
    // to refuse when its button is disabled.
    rows[2]->onClaim();
    EXPECT_TRUE(events.got.empty()) << "a disabled button raises nothing";
    rows[1]->onClaim();
    ASSERT_EQ(events.got.size(), 1u);
    // The test carries the event from the screen to the module by hand; the request is expected on
    // the link only after that.
    module->callback(events.got[0]);
    ASSERT_EQ(net.seen(CActivityStandardFightingGetRewardsRequest::MSG_NUM, 1), 1u);
    // The request names the threshold by its value, 10000, not by the row's position.
    EXPECT_EQ(net.last<CActivityStandardFightingGetRewardsRequest>(CActivityStandardFightingGetRewardsRequest::MSG_NUM)->StandardFighting, 10000);
    auto got = std::make_shared<SActivityStandardFightingGetRewardsResponse>();
    // The new list has the latest claim first. Appending the claim to the old list would give
    // 5000, 10000, so comparing the order tells replacing from appending.
    got->fightingPowerGetRewards = {10000, 5000};
    module->callback(got);
    EXPECT_EQ(user->operatingActivity->fightingPowerGetRewards, (std::vector<int32_t>{10000, 5000}))
        << "the reply's list, not the old one plus the claim";
    // The rows are collected again because the reply may have redrawn the list since the first
    // collection.
    rows = tierRows();
    EXPECT_TRUE(rows[1]->claimedText()) << "the claimed row is redrawn";
    EXPECT_FALSE(rows[1]->button());
    EXPECT_TRUE(rows[2]->button()) << "the other rows stay";
}

// A rank above zero shows the place number, while 0 and -1 both show the not-placed text, so
// exactly one of the two is visible. An absent guild and an empty guild name give the same
// standard line; a real name is put in square brackets.
TEST_F(FightingRankTest, TheOwnBlockShowsThePlaceAsReceivedOrNotPlacedAndTheGuildLine) {
    auto& st = StringTableManager::instance();
    struct Case {
        int32_t rank;
        std::optional<std::string> guild;
        bool placed;
        std::string guildText;
    };
    const Case cases[] = {{3, std::nullopt, true, st.getValue("UI_USER_INFO_SOCIETY_TXT")},
                          {0, std::string(), false, st.getValue("UI_USER_INFO_SOCIETY_TXT")},
                          {-1, std::string("星辰"), false, "[星辰]"}};
    for (const auto& c : cases) {
        auto d = std::make_shared<FightingRankUiData>();
        d->rank = c.rank;
        d->guildName = c.guild;
        // This test never calls load(), so the own block has to take its data and answer before
        // that step.
        panel->mySelfRankInfo(d);
        auto& own = content().own();
        EXPECT_EQ(own.placeNumber()->visible(), c.placed) << c.rank;
        EXPECT_EQ(own.noRankText()->visible(), !c.placed) << c.rank;
        EXPECT_EQ(own.guildText()->text().value_or(""), c.guildText) << c.rank;
        EXPECT_NE(own.bustPath().find("herodefault"), std::string::npos) << "no bust of its own: the default";
    }
}

// One leader is given for three places, so the other two names are filled with the placeholder
// text. Passing no list at all gives three placeholders.
TEST_F(FightingRankTest, ThreeLeadingPlacesWithPlaceholdersAndTheRewardsPage) {
    load();
    auto one = std::make_shared<FightingRankUiData>();
    one->userName = "甲";
    // One prize record with a single reward is shared by all three places, which makes the
    // expected number of cards three.
    auto prize = tier(0, 0, false);
    prize->bonusList->push_back(std::make_shared<RewardUiData>());
    panel->initTop3Info(std::vector<FightingRankUiDataPtr>{one}, {prize, prize, prize});
    auto p = pages();
    ASSERT_FALSE(p.empty());
    const std::string maybeYou = StringTableManager::instance().getValue("UI_FIGHTING_RANK_TOP3_NAME_TXT");
    EXPECT_EQ(p[0]->names(), (std::vector<std::string>{"甲", maybeYou, maybeYou}));
    EXPECT_EQ(content().top3().hintText()->text().value_or(""), StringTableManager::instance().getValue("UI_FIGHTING_RANK_TOP3_FLIP_TXT02"));
    const auto& view = content().top3().view();
    ASSERT_TRUE(view && view->dotsSprite() && view->arrowsSprite());
    EXPECT_TRUE(view->dotsSprite()->visible()) << "the page dots show";
    EXPECT_FALSE(view->arrowsSprite()->visible()) << "the page arrows do not";
    // The hint is read straight after the flip with no frame stepped in between, so the page
    // change has to switch the text at once.
    content().top3().list()->showNextList();
    EXPECT_EQ(content().top3().hintText()->text().value_or(""), "翻页查看排行") << "the page change switches the hint";
    // Takes the largest card count over the pages, so the check doesn't depend on the index at
    // which the rewards page sits.
    size_t cards = 0;
    for (auto* page : pages()) cards = std::max(cards, page->rewardCards());
    EXPECT_EQ(cards, 3u) << "the second page: one reward card per place";
    panel->initTop3Info(std::nullopt, {prize, prize, prize});
    EXPECT_EQ(pages()[0]->names(), (std::vector<std::string>{maybeYou, maybeYou, maybeYou})) << "no list: three empty places";
}

// The place and threshold prizes show what they grant, never what the player owns of them.
TEST_F(FightingRankTest, PrizeCardsShowTheGrantedAmountsNotTheOwnedOnes) {
    load();
    // Granted and owned amounts are always given different numbers, so a text on the card shows
    // which of the two was drawn.
    auto prize = [](double granted, double owned) {
        auto t = tier(1000, 0, false);
        auto r = std::make_shared<RewardUiData>();
        r->type = 601;
        r->designAmount = granted;
        r->curAmount = owned;
        t->bonusList->push_back(r);
        return t;
    };
    panel->initTop3Info(std::nullopt, {prize(4, 17), prize(5, 17), prize(6, 17)});
    content().top3().list()->showNextList();
    std::vector<std::string> texts;
    // The helper adds to the same vector for each page, so the checks below cover the texts of all
    // pages together. Texts are compared whole.
    for (auto* page : pages()) collectShownTexts(*page->textLayer(), texts);
    for (const char* granted : {"4", "5", "6"}) EXPECT_TRUE(std::count(texts.begin(), texts.end(), granted)) << granted;
    EXPECT_FALSE(std::count(texts.begin(), texts.end(), "17"));
    // The threshold rows are a separate display from the place cards, so the same rule is checked
    // there with another pair, 8 granted and 23 owned.
    panel->showFightingRankBonusList({prize(8, 23)});
    auto rows = tierRows();
    ASSERT_EQ(rows.size(), 1u);
    const auto row = shownTexts(*rows[0]->textLayer());
    EXPECT_TRUE(std::count(row.begin(), row.end(), "8"));
    EXPECT_FALSE(std::count(row.begin(), row.end(), "23"));
}

TEST_F(FightingRankTest, TimeLeftInDaysFromADayOnAndACountdownBelow) {
    // Days are rounded up from 24 hours on: 30 hours is 2 days, 24 hours exactly 1, and 25 hours
    // already 2. Below 24 hours the text is empty, which leaves the display to the countdown.
    const std::pair<int64_t, std::string> days[] = {{30 * 3600, "：2天"}, {24 * 3600, "：1天"}, {25 * 3600, "：2天"}, {23 * 3600 + 59, ""}};
    for (const auto& [s, want] : days) EXPECT_EQ(FightingRankContent::daysLeftText(s), want) << s;
    load();
    // The panel takes the end moment in milliseconds of server time, not a duration; 30 hours
    // ahead is 30 times 3,600,000. Measuring from the server clock keeps the result independent of
    // when the test runs.
    panel->lastTime(Utility::getServerTime() + 30.0 * 3'600'000);
    EXPECT_EQ(content().timeText()->text().value_or(""), "：2天");
    ASSERT_TRUE(content().timeLabel());
    EXPECT_EQ(content().timeLabel()->text().value_or(""), "活动剩余时间");
    EXPECT_DOUBLE_EQ(content().timeText()->x(), std::trunc(content().timeLabel()->x() + content().timeLabel()->width()))
        << "the time right after its label";
    EXPECT_FALSE(content().countdown());
    // 90 minutes is below a day, so the same text field changes from days to a running countdown.
    // One frame is stepped before the text is read.
    panel->lastTime(Utility::getServerTime() + 90.0 * 60'000);
    ASSERT_TRUE(content().countdown());
    EXPECT_TRUE(content().countdown()->running());
    step(1);
    EXPECT_EQ(content().timeText()->text().value_or(""), "  01:30:00");
    panel->lastTime(Utility::getServerTime() - 5000);
    // The frames give a countdown time to go on ticking; with an end five seconds ago it has to
    // rest at zero and not run into negative time.
    for (int i = 0; i < 80; ++i) step();
    EXPECT_EQ(content().timeText()->text().value_or(""), "  00:00:00") << "an end already past";
}

TEST_F(FightingRankTest, TheThresholdListOpensWithTheRowBeforeTheFirstUnclaimedOnTop) {
    // Makes n rows with targets 1000, 2000 and so on, of which the first "claimed" ones are
    // claimed.
    auto rows = [](size_t n, size_t claimed) {
        std::vector<FightingRankBonusUiDataPtr> out;
        for (size_t i = 0; i < n; ++i) out.push_back(tier(int32_t(1000 * (i + 1)), 0, i < claimed));
        return out;
    };
    struct Case {
        size_t n, claimed;
        double offset;
    };
    // The offsets fit rows of 150 with three in view. With 2 of 5 claimed, the first unclaimed row
    // is index 2, so index 1 goes on top: -150. With 4 of 5 claimed, index 3 would need -450, but
    // the list ends at -300. Two rows fit without scrolling, and with 1 of 6 claimed the row
    // before is already the first.
    const Case cases[] = {{5, 0, 0}, {5, 2, -150}, {5, 4, -300}, {5, 5, -300}, {2, 2, 0}, {6, 1, 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(FightingRankBonus::scrollOffsetOf(rows(c.n, c.claimed)), c.offset) << c.n << "/" << c.claimed;
    load();
    panel->showFightingRankBonusList(rows(5, 2));
    EXPECT_DOUBLE_EQ(content().bonus().list()->y(), -150);
    auto r = tierRows();
    ASSERT_GE(r.size(), 3u);
    // The row is updated in place, so the pointers collected above stay usable. With 3 of 5
    // claimed a fresh opening would scroll to -300; the unchanged -150 shows that a refresh
    // doesn't run the opening scroll again.
    panel->refreshData(tier(3000, 0, true));
    EXPECT_TRUE(r[2]->claimedText());
    EXPECT_DOUBLE_EQ(content().bonus().list()->y(), -150) << "the scroll stays";
}

// Back leaves for home, and the return releases the screen inside the back handler; only the UI root holds it
// here, as in the program, so anything of it reached afterwards is gone.
TEST_F(FightingRankTest, BackToHomeReleasesTheScreenAndTouchesNothingOfItAfterwards) {
    auto& ui = UIMain::instance();
    // A bare display object stands in for the home screen, which is enough for the panel stack to
    // have something to go back to.
    ui->registerPanelClass(UiConstant::PANEL_HOME, [] { return std::make_shared<GpuDisplayBase>(); });
    ui->showPanel(UiConstant::PANEL_HOME);
    step(3);
    // Showing the ranking screen again returns the panel the fixture already opened, now with home
    // behind it.
    ASSERT_EQ(ui->showPanel(IPanelFightingRank::ID, true), panel);
    ASSERT_NO_FATAL_FAILURE(load());
    // A plain pointer is taken before the fixture gives up its reference, because content() needs
    // that reference. The pointer serves for the one call below and must not be used after it, as
    // the screen is released during that call.
    FightingRankContent* screen = &content();
    panel.reset();
    screen->onClickTopBack();
    EXPECT_FALSE(ui->hasPanel(IPanelFightingRank::ID));
    EXPECT_EQ(ui->panelStack(), (std::vector<std::string>{UiConstant::PANEL_HOME}));
    // Further frames give work left behind by the screen, such as a pending callback, the chance
    // to run and show itself if it still reaches into the released object.
    step(3);
}

// Shown, the screen fades in with the common panel fade; its threshold list scrolls without a visible bar.
TEST_F(FightingRankTest, TheScreenFadesInAndItsThresholdListShowsNoScrollBar) {
    load();
    int fadeIns = 0;
    // The callback is registered before show(), so it counts the fade-in that show() starts, and
    // exactly one is expected.
    panel->registerFadeInCallback(PanelFadeFn([&] { ++fadeIns; }));
    content().show();
    EXPECT_EQ(fadeIns, 1);
    // Four rows are more than the three that fit in view, so the list really has something to
    // scroll while the bar is checked.
    panel->showFightingRankBonusList({tier(1000, 0, false), tier(2000, 0, false), tier(3000, 0, false), tier(4000, 0, false)});
    const auto& view = content().bonus().view();
    ASSERT_TRUE(view);
    // The cast gives null both when there is no bar and when the bar is of another kind, so either
    // arrangement passes.
    EXPECT_FALSE(std::dynamic_pointer_cast<UIScrollBar>(view->bar()));
}
