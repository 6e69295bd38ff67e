// The favour module against a link peer: the lists, the gift hold on the manual clock (tiers, the stops, never
// past what is owned) and the replies' checks.
#include <gtest/gtest.h>

#include "HeroFeatureFixture.h"
#include "app/text/StringTableManager.h"
#include "core/net/TCPLink.h"
#include "features/hero/favour/HeroFavourModule.h"
#include "features/hero/favour/IPanelHeroFavour.h"
#include "model/hero/HeroManager.h"
#include "model/tables/ItemContainer.h"
#include "platform/amf/Codec.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/LinkHarness.h"
#include "support/LogCapture.h"
#include "support/ZonePeer.h"
#include "widgets/cards/HeroLvupUiData.h"

using namespace vt;
using namespace vt::test;

namespace {

// Stands in for the favour screen and records what the module hands it. The two list calls replace
// the stored list, while each refresh is appended, so a test can count refreshes and see that none
// came twice.
struct FavourScreen : GpuDisplayBase, IPanelHeroFavour {
    std::vector<std::shared_ptr<HeroFavourUiData>> list;
    std::vector<RewardUiDataPtr> gifts;
    std::vector<std::shared_ptr<HeroFavourUiData>> refreshed;
    std::vector<RewardUiDataPtr> giftRefreshes;
    void showFavourList(const std::vector<std::shared_ptr<HeroFavourUiData>>& l) override { list = l; }
    void initGiftList(const std::vector<RewardUiDataPtr>& g) override { gifts = g; }
    void refreshFavourData(const std::shared_ptr<HeroFavourUiData>& v) override { refreshed.push_back(v); }
    void refreshGiftData(const RewardUiDataPtr& g) override { giftRefreshes.push_back(g); }
};

// Drives the real favour module with three inputs a test controls: events raised straight into its
// callback, a manual clock moved frame by frame, and replies written by a peer at the other end of
// a real link. A test then reads the results from the player's record, the frames the peer
// received and the recording screen.
class HeroFavourModuleTest : public HeroFeatureFixture {
protected:
    // The base SetUp must run first: it resets the shared modules and containers and makes the
    // player that the lines below fill with heroes and gifts. The item table is reset here because
    // the base does not reset it.
    void SetUp() override {
        HeroFeatureFixture::SetUp();
        DesignInstance<ItemContainer>::resetForTests();
        link = std::make_shared<TCPLink>();
        // The test's own link becomes the shared one before the module is initialized, so the
        // requests a test provokes go out on the object it pumps and can disconnect.
        TCPLink::resetSharedForTests(link);
        // The UI root calls this when it makes the panel, and the same object lands in `screen`.
        // Until then `screen` is null, so a test that reads it calls showPanel() first.
        UIMain::instance()->registerPanelClass(IPanelHeroFavour::ID,
                                               [this] { return screen = std::make_shared<FavourScreen>(); });
        HeroFavourModule::instance()->initialize();

        // Favour levels 1 to 5, 100 points each; heroes "h2" (owned), "h10" (owned) and "h3" (not owned) have
        // fragment records; gifts "rose" (50 points) and "bud" (10 points).
        auto heroes = HeroContainer::instance();
        for (int l = 1; l <= 5; ++l) heroes->options->levelFavour[l] = 100;
        heroes->options->maxFavourLevel = 5;
        for (const char* id : {"h2", "h10", "h3"}) {
            heroDesign(id, 3, 100);
            auto f = std::make_shared<HeroFragmentData>();
            f->id = id;
            f->heroLevel = 1;
            f->heroStar = 1;
            heroes->fragments[id] = f;
        }
        auto items = ItemContainer::instance();
        items->mapDesignData = DesignDataMap{};
        for (auto [id, points] : {std::pair{"rose", 50}, std::pair{"bud", 10}}) {
            auto g = std::make_shared<ItemHeroFavourData>();
            g->id = id;
            g->addPoint = points;
            items->favours[id] = g;
        }
        // Only these two become heroes of the player, under ids made from the design id: "h2" is
        // owned as "u_h2". "h3" keeps a design and a fragment record but no hero, which is what
        // makes it the one not owned.
        for (const char* id : {"h2", "h10"}) {
            auto h = HeroManager::instance().createHero(id, std::string("u_") + id, 1, 1, 0, user.get());
            user->allHeroes[h->id] = h;
        }
        // Far more than the longest hold in these tests asks for (10 x 1 + 10 x 5 + 20 x 10 + 6 x
        // 20 = 380), so the stock plays no part unless a test sets its own count.
        gifts().updateMaterial("rose", 100000);

        link->connect("127.0.0.1", peer.port());
        // Both ends must see the connection before a test starts, otherwise a first press would
        // meet the offline path instead of sending.
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return peer.clientConnected() && link->isConnected(); }));
    }
    // Undoes what this class installed on top of the base, the shared link and the item table, and
    // leaves the player and the other containers to the base TearDown, which therefore runs last.
    void TearDown() override {
        TCPLink::resetSharedForTests();
        DesignInstance<ItemContainer>::resetForTests();
        HeroFeatureFixture::TearDown();
    }

    // A reference into the player's own record, not a copy: updateMaterial() through it changes
    // what the module reads next.
    Materials& gifts() { return user->readMaterials(HeroFavourModule::ITEM_TYPE_ITEM_FAVOUR_POINT); }
    static std::shared_ptr<HeroFavourModule> module() { return HeroFavourModule::instance(); }
    // Goes straight to the module's callback without a panel, so a press or a release works in
    // tests that never open the screen.
    void raise(const MessagePtr& e) { module()->callback(e); }
    // Only the id is filled in. The count the player owns is not carried by the event's gift
    // record.
    RewardUiDataPtr gift(const std::string& id) {
        auto g = std::make_shared<HeroLvupUiData>();
        g->rewardDataID = id;
        return g;
    }
    // A hero view with nothing but an id. An id that belongs to no hero of the player, such as the
    // plain design id "h3", makes the view of a hero not owned.
    std::shared_ptr<HeroFavourUiData> viewOf(const std::string& heroUid) {
        auto v = std::make_shared<HeroFavourUiData>();
        v->hero = std::make_shared<HeroUiData>();
        v->hero->id = heroUid;
        return v;
    }
    // One finger going down on a gift. It only starts things off: the repeated sends come from the
    // frames that hold() raises afterwards.
    void press(const std::string& heroUid = "u_h2", const std::string& giftId = "rose") {
        raise(std::make_shared<HeroFavourEvent>(HeroFavourModule::EVENT_PANEL_HERO_FAVOUR_ITEM_GIFT_MOUSE_DOWN_CLICK,
                                                viewOf(heroUid), gift(giftId)));
    }
    // The release names neither hero nor gift, so it cannot be aimed at one of two holds.
    void release() {
        raise(std::make_shared<HeroFavourEvent>(HeroFavourModule::EVENT_PANEL_HERO_FAVOUR_ITEM_GIFT_MOUSE_UP_CLICK));
    }
    // The item counts of the gift requests sent so far.
    std::vector<int32_t> sentAmounts() {
        // The condition never becomes true, so the pump runs to its limit. Waiting for an expected
        // count instead would return early and miss a request too many.
        LinkHarness::pump(*link, peer, [] { return false; }, 20);
        std::vector<int32_t> out;
        // The peer's frames are not cleared between calls, so the result grows over the whole
        // test. Compare with a size taken earlier to see what one action sent.
        for (const auto& f : peer.frames)
            if (f.msgNum == CFavourSoldiersDevelopRequest::MSG_NUM)
                out.push_back(amf::decodeAs<CFavourSoldiersDevelopRequest>(f.body)->itemAmount);
        return out;
    }
    // Plays the server's answer: the peer writes the response, the link reads it into the
    // dispatcher's queue, and the following frames let the module handle it. When this returns, a
    // test can check the player and the screen at once.
    void reply(const std::string& heroUid, int32_t points, int32_t level, const std::string& giftId, int32_t left) {
        auto r = std::make_shared<SFavourSoldiersDevelopResponse>();
        r->heroId = heroUid;
        r->favourPoint = points;
        r->favourLevel = level;
        r->itemDataId = giftId;
        r->itemAmount = left;
        // Taken before the send, so that the wait below ends on this reply's arrival even if
        // something was queued already.
        size_t before = link->dispatcher().queued();
        peer.sendBody(amf::encodeAs(std::static_pointer_cast<amf::Typed>(r)));
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return link->dispatcher().queued() == before + 1; }));
        // The arrival only puts the reply in the queue. Without these frames the caller would
        // check the state before the reply was handled.
        step(3);
    }
    // Frames of 10 ms for `ms` milliseconds.
    void hold(int ms) {
        // The clock moves before each frame, so the frame sees the new time. The time is rounded
        // up to whole frames: 990 gives 99 frames, 995 would give 100.
        for (int t = 0; t < ms; t += 10) {
            clock->advance(10);
            frames.raise();
        }
    }
    std::string dialogText() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d->text() : "<none>";
    }

    LogCapture logs;
    ZonePeer peer;
    std::shared_ptr<TCPLink> link;
    std::shared_ptr<FavourScreen> screen;
};

// The cast turns a negative n into a huge size, so n must be 0 or more.
std::vector<int32_t> repeat(int32_t n, int32_t v) { return std::vector<int32_t>(static_cast<size_t>(n), v); }

}  // namespace

TEST_F(HeroFavourModuleTest, AHoldSendsAtThePressThenEverySecondWithMoreItemsTheLongerItLasts) {
    press();
    EXPECT_EQ(sentAmounts(), std::vector<int32_t>{1}) << "at the press";
    // Stops 10 ms short of the second send, which is due 1000 ms after the press.
    hold(990);
    EXPECT_EQ(sentAmounts().size(), 1u);
    // Together with the 990 ms above the hold lasts 45,990 ms, so sends fall at 0, 1000 and so on
    // up to 45,000: 46 in all.
    hold(45 * 1000);
    release();
    hold(3000);
    // The amount goes by the number of the send: 1 to 10 ask for 1 item, 11 to 20 for 5, 21 to 40
    // for 10, and from 41 on for 20. The last group has six entries because the hold ends after
    // the 46th send.
    std::vector<int32_t> expected = repeat(10, 1);
    for (auto [n, v] : {std::pair{10, 5}, std::pair{20, 10}, std::pair{6, 20}}) {
        auto more = repeat(n, v);
        expected.insert(expected.end(), more.begin(), more.end());
    }
    EXPECT_EQ(sentAmounts(), expected);
    EXPECT_EQ(NetMessageHelper::waitingCount(SFavourSoldiersDevelopResponse::MSG_NUM), 0u) << "no spinner, no watchdog";

    // The last hold ended at 20 items a send; a new press has to begin at 1 again, which the last
    // check below confirms.
    press();
    release();
    hold(2000);
    EXPECT_EQ(sentAmounts().size(), expected.size() + 1) << "a tap sends one";
    EXPECT_EQ(sentAmounts().back(), 1);
}

// The controller leaves the counts to the server: a hold asks for its tier's amount whatever is owned, and a
// reply that leaves none does not end it; the grid refuses a press on a gift no longer owned.
TEST_F(HeroFavourModuleTest, AHoldAsksForItsTiersAmountWhateverIsOwned) {
    gifts().updateMaterial("rose", 12);
    press();
    // Ten full seconds give eleven sends, at 0 to 10,000 ms. The first ten ask for one each, which
    // leaves 2 of the 12 when the eleventh enters the next tier.
    hold(10 * 1000);
    auto expected = repeat(10, 1);
    expected.push_back(5);
    EXPECT_EQ(sentAmounts(), expected) << "the 11th send asks for 5 though 2 are left";
    reply("u_h2", 10, 1, "rose", 0);
    EXPECT_TRUE(module()->isHolding()) << "a reply neither starts nor ends a hold";
    hold(1000);
    EXPECT_EQ(sentAmounts().size(), expected.size() + 1);
    release();
}

// A second finger on another gift takes the hold over: its press sends at once and the first chain goes on
// beside the new one, both sending the new request, until one release ends both.
TEST_F(HeroFavourModuleTest, ASecondPressDuringAHoldRunsBesideTheFirstUntilTheRelease) {
    gifts().updateMaterial("bud", 50);
    press("u_h2", "rose");
    // Half a second between the presses keeps the two chains apart, so each send can be told from
    // its time.
    hold(500);
    press("u_h2", "bud");
    hold(1600);  // the first chain at 1000 and 2000, the second at 1500
    // Flushes the link in the same way as sentAmounts(); the gift ids are read here because that
    // helper returns only the amounts.
    LinkHarness::pump(*link, peer, [] { return false; }, 20);
    std::vector<std::string> gifts;
    for (const auto& f : peer.frames)
        if (f.msgNum == CFavourSoldiersDevelopRequest::MSG_NUM)
            gifts.push_back(amf::decodeAs<CFavourSoldiersDevelopRequest>(f.body)->itemDataId);
    // In order of time: rose at 0, bud at 500 by its own press, bud at 1000 from the first chain,
    // which now sends the new gift, then bud at 1500 and at 2000.
    EXPECT_EQ(gifts, (std::vector<std::string>{"rose", "bud", "bud", "bud", "bud"}));
    release();
    const size_t before = sentAmounts().size();
    hold(3000);
    EXPECT_EQ(sentAmounts().size(), before) << "one release ends both chains";
}

// Each case ends a running hold in its own way, then three more seconds pass in which nothing may
// be sent. The cases share one player and one link, so the loop restores what an earlier case
// changed.
TEST_F(HeroFavourModuleTest, TheHoldEnds) {
    struct Case {
        const char* what;
        std::function<void()> end;
    };
    const std::vector<Case> cases = {
        {"release", [&] { release(); }},
        {"screen left", [&] { module()->onPanelHidden(); }},
        // The reply itself leaves the hold; the next step finds the top and sends nothing.
        {"top favour level in a reply", [&] {
             const size_t sent = sentAmounts().size();
             reply("u_h2", 0, 5, "rose", 9000);
             hold(1000);
             EXPECT_EQ(sentAmounts().size(), sent);
         }},
        {"a reply naming a hero not owned", [&] { reply("u_nobody", 0, 2, "rose", 9000); }},
    };
    for (const auto& c : cases) {
        // The reply that reaches the top leaves "h2" at level 5, and a press on a hero at the top
        // starts no hold. Without this reset the case after it would fail at its press.
        gifts().updateMaterial("rose", 9000);
        for (auto& [k, h] : user->allHeroes) h->favourLevel = 1;
        press("u_h2");
        ASSERT_TRUE(module()->isHolding()) << c.what;
        c.end();
        EXPECT_FALSE(module()->isHolding()) << c.what;
        // Counted after the end, so the sends made while the case was still holding do not matter.
        const size_t before = sentAmounts().size();
        hold(3000);
        EXPECT_EQ(sentAmounts().size(), before) << c.what;
    }
}

TEST_F(HeroFavourModuleTest, TheHoldStopsInsteadOfQueueingWhileOffline) {
    press();
    link->disconnect();
    // Long enough to pass the step at 1000 ms, where the hold finds the link down and ends itself.
    hold(1500);
    EXPECT_FALSE(module()->isHolding());
    EXPECT_EQ(link->queuedCount(), 0u) << "nothing waits to be given after a reconnection";

    // A press while the link is down: its one gift waits for the reconnection it starts.
    press();
    // An offline press counts as a single gift: it is queued, but no hold begins, so the time that
    // passes below adds nothing to the queue.
    EXPECT_FALSE(module()->isHolding());
    EXPECT_EQ(link->queuedCount(), 1u);
    EXPECT_TRUE(link->isAttemptScheduled() || link->isPending()) << "the press brings the connection back";
    hold(1500);
    EXPECT_EQ(link->queuedCount(), 1u);
}

TEST_F(HeroFavourModuleTest, NothingIsSentForAHeroAtTheTopOrNotOwned) {
    // Level 5 is the highest the fixture's options allow, so this press is answered with the
    // dialog and no request goes out.
    user->allHeroes.at("u_h2")->favourLevel = 5;
    press("u_h2");
    EXPECT_EQ(dialogText(), StringTableManager::instance().getValue("HERO_FAVOUR_LEVEL_UP_FAIL"));
    press("h3");  // the preview of a hero not owned
    EXPECT_TRUE(sentAmounts().empty());
    EXPECT_FALSE(module()->isHolding());
}

TEST_F(HeroFavourModuleTest, AReplySetsTheFavourAndTheCountAndRefreshesTheScreen) {
    module()->showPanel();
    // This click fills the gift grid. Without it the screen would have no gift records, and the
    // reply below would have nothing to refresh.
    raise(std::make_shared<HeroFavourEvent>(HeroFavourModule::EVENT_PANEL_HERO_FAVOUR_ITEM_CLICK));
    ASSERT_EQ(screen->gifts.size(), 2u);
    reply("u_h2", 30, 3, "rose", 7);
    auto h = user->allHeroes.at("u_h2");
    EXPECT_EQ(h->favourPoint, 30);
    EXPECT_EQ(h->favourLevel, 3);
    EXPECT_EQ(gifts().getAmount("rose"), 7);
    ASSERT_EQ(screen->giftRefreshes.size(), 1u);
    // Compares pointers, not contents: the module must update the record the grid already shows.
    // Rose is at index 1 because gifts are sorted by points and bud's 10 come before its 50.
    EXPECT_EQ(screen->giftRefreshes[0], screen->gifts[1]) << "the grid's own record of the gift";
    EXPECT_EQ(screen->gifts[1]->curAmount, 7);
    ASSERT_EQ(screen->refreshed.size(), 1u);
    EXPECT_EQ(screen->refreshed[0]->favourLevel, 3);
    EXPECT_EQ(screen->refreshed[0]->favourCurNum, 30);
}

TEST_F(HeroFavourModuleTest, ARepliesOutOfRangeOrNamingWhatIsNotOwnedChangeNothingAndLog) {
    struct Case {
        const char* what;
        std::string hero;
        int32_t points, level;
        std::string gift;
        int32_t left;
    };
    // Each row spoils one field and keeps the others valid, so a row can be refused only for the
    // field it names.
    const std::vector<Case> cases = {
        {"hero not owned", "u_nobody", 10, 2, "rose", 5},
        {"gift unknown", "u_h2", 10, 2, "stone", 5},
        {"negative count", "u_h2", 10, 2, "rose", -1},
        {"negative points", "u_h2", -10, 2, "rose", 5},
        {"level above the top", "u_h2", 10, 2147483647, "rose", 5},
        {"level 0", "u_h2", 10, 0, "rose", 5},
    };
    for (const auto& c : cases) {
        // Without this the refusal logged for one case would satisfy the log check of the next.
        logs.clear();
        reply(c.hero, c.points, c.level, c.gift, c.left);
        // Read for "u_h2" in every case, also where the reply names someone else, so a refused
        // reply is shown to leave the owned hero alone too.
        auto h = user->allHeroes.at("u_h2");
        EXPECT_EQ(h->favourLevel, 1) << c.what;
        EXPECT_EQ(h->favourPoint, 0) << c.what;
        EXPECT_EQ(gifts().getAmount("rose"), 100000) << c.what;
        EXPECT_TRUE(logs.has("favour reply refused")) << c.what;
    }
}

TEST_F(HeroFavourModuleTest, TheListsAreInTheLocalesOrderAndByFavourPoints) {
    module()->showPanel();
    ASSERT_EQ(screen->list.size(), 3u);
    std::vector<std::string> ids;
    for (const auto& v : screen->list) ids.push_back(v->hero->dataId);
    // The locale's text order, owned and not owned heroes mixed in it.
    EXPECT_EQ(ids, (std::vector<std::string>{"h10", "h2", "h3"}));
    // Index 1 is the owned "h2" and index 2 is "h3", which is listed as closed with the starting
    // favour, level 1 and 0 points.
    EXPECT_TRUE(screen->list[1]->isOpen);
    EXPECT_FALSE(screen->list[2]->isOpen);
    EXPECT_EQ(screen->list[2]->favourLevel, 1);
    EXPECT_EQ(screen->list[2]->favourCurNum, 0);

    // Bud has no entry in the player's materials, yet it is listed: the list is made from the item
    // designs and the counts are looked up for it.
    auto list = module()->readGiftList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->rewardDataID, "bud") << "10 points before 50";
    EXPECT_EQ(list[0]->curAmount, 0) << "a gift not owned is listed with 0";
    EXPECT_EQ(list[1]->curAmount, 100000);
}
