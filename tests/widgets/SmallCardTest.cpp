// Reward and item cards: frames from the host atlas, icons from the shared icon folders, amount texts and the
// press tip.
#include <gtest/gtest.h>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "widgets/WidgetFixture.h"
#include "widgets/cards/IRewardTips.h"
#include "widgets/cards/ShareSmallUICard.h"

using namespace vt;

namespace {

// Records the tip calls as text, so one comparison covers their order and arguments: name, x, y
// and width.
struct TipsLog : IRewardTips {
    void show(const RewardUiData& d, int32_t x, int32_t y, int32_t w) override {
        log.push_back("show " + d.name + " " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w));
    }
    void hide() override { log.push_back("hide"); }
    std::vector<std::string> log;
};

class SmallCardTest : public test::WidgetFixture {
protected:
    // The atlases are put in place before the card is created and asks for frames or icons, and
    // the tip log is installed before any press can reach it.
    void SetUp() override {
        WidgetFixture::SetUp();
        std::vector<test::Region> host = {{"Dummy", 2, 2}, {"white_grid9", 4, 4}, {"fragment_small_card", 8, 8}};
        for (int q = 1; q <= 6; ++q) host.push_back({"small_quality_" + std::to_string(q), 8, 8});
        for (int i = 1; i <= 9; ++i) host.push_back({"item_grid9_0" + std::to_string(i), 4, 4});
        putAtlas("ui/host", "host.png", host);
        // No two icons share a width, so a test can tell from the width of the drawn image which
        // icon was picked.
        putAtlas("art_assets/item", "item.png", {{"item_cash", 30, 30}, {"potion", 40, 40}, {"item_default", 20, 20}});
        putAtlas("art_assets/heroicons", "heroicons.png", {{"hero1s", 60, 60}, {"herodefaults", 50, 50}});
        putAtlas("art_assets/equips", "equips.png", {{"sword", 70, 70}});
        std::vector<test::Region> glyphs;
        // Glyphs are named by character code. The range 43 to 90 covers the digits, the point, the
        // slash and the capitals, all that texts such as "1.5K/2000" need.
        for (int ch = 43; ch <= 90; ++ch) glyphs.push_back({std::to_string(ch), 10, 20});
        putAtlas("ui_assets/font", "font.png", glyphs);
        bool font = false;
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { font = true; }));
        // The font arrives through a callback, so the fixture steps until the flag is set, five
        // times at most.
        for (int i = 0; i < 5 && !font; ++i) step();
        TextureMapPtr map;
        loadFolder("ui/host", &map);
        content = std::make_shared<GpuContentDisplayBase>();
        content->setMapPanelToAtlas(map);
        stage->addChild(content);
        tips = std::make_shared<TipsLog>();
        IRewardTips::install(tips);
        card = ShareSmallUICard::create();
        content->addChild(card);
    }
    void TearDown() override {
        // The installed tip object is reached through a static call and would outlast this test,
        // so it is taken out before the rest goes.
        IRewardTips::install(nullptr);
        card.reset();
        content.reset();
        WidgetFixture::TearDown();
    }
    // The type selects the icon folder: 200 and 601 read item, 401 heroicons and 501 equips. It
    // also decides whether the amount is shortened.
    static RewardUiDataPtr reward(int type, double amount, const std::string& icon = "potion", int quality = 2) {
        auto r = std::make_shared<RewardUiData>();
        r->type = type;
        r->designAmount = amount;
        r->smallResID = icon;
        r->quality = quality;
        r->name = "AB";
        return r;
    }
    std::shared_ptr<GpuContentDisplayBase> content;
    std::shared_ptr<TipsLog> tips;
    ShareSmallUICardPtr card;
};

}  // namespace

// Decimals are cut, not rounded: 23456 gives 23.45K, and 999999 stays at 999.99K instead of
// becoming 1000K. Trailing zeros are dropped, as in 1.5M. Type 200 uses this form, while 601
// prints the amount in full.
TEST_F(SmallCardTest, MoneyAndCashAmountsAreShortened) {
    struct Case {
        int32_t amount;
        const char* shown;
    } cases[] = {{999, "999"},        {1000, "1K"},      {23456, "23.45K"}, {999999, "999.99K"},
                 {1000000, "1M"},      {1234567, "1.23M"}, {1500000, "1.5M"}, {2000000, "2M"}};
    for (const auto& c : cases) EXPECT_EQ(ShareSmallUICard::shortAmount(c.amount), c.shown) << c.amount;
    EXPECT_EQ(card->initNumRewardUiData(reward(200, 23456), content.get())->text(), "23.45K");
    EXPECT_EQ(card->initNumRewardUiData(reward(601, 23456), content.get())->text(), "23456");
    EXPECT_FALSE(card->initNumRewardUiData(reward(601, 0), content.get()));  // nothing above 0: no text
}

// Only the owned part is shortened; the needed part stays in full. Owning exactly the needed
// amount counts as enough.
TEST_F(SmallCardTest, OwnedOverNeededIsGreenOnlyWhenEnough) {
    auto r = reward(601, 2000);
    r->curAmount = 1500;
    auto t = card->initDoubleNumRewardUiData(r, content.get());
    EXPECT_EQ(t->text(), "1.5K/2000");
    EXPECT_EQ(t->color(), ColorUtil::red());
    r->curAmount = 2000;
    t = card->initDoubleNumRewardUiData(r, content.get());
    EXPECT_EQ(t->text(), "2K/2000");
    EXPECT_EQ(t->color(), ColorUtil::green());
}

// Both amount texts end at int(88 x scale) and stand with their top at 70 x scale, uncut.
TEST_F(SmallCardTest, AmountTextsStandAtTheScaledCorner) {
    // The scale is set before the texts are made, as their place is worked out from it: 88 x 0.75
    // = 66 and 70 x 0.75 = 52.5. The right edge is the fixed one, so a longer text grows to the
    // left.
    card->setScale(0.75);
    auto owned = reward(601, 20);
    owned->curAmount = 5;
    const std::shared_ptr<UITextField> texts[] = {card->initNumRewardUiData(reward(601, 7), content.get()),
                                                  card->initDoubleNumRewardUiData(owned, content.get())};
    for (const auto& t : texts) {
        ASSERT_TRUE(t);
        SCOPED_TRACE(t->text().value_or(""));
        EXPECT_DOUBLE_EQ(t->y(), 52.5);
        EXPECT_DOUBLE_EQ(t->x() + t->width(), 66);
    }
}

TEST_F(SmallCardTest, QualityFramesAndTheFragmentLook) {
    // Counts the direct children that are images of exactly the given width. At 90 it finds the
    // frames, backdrops and overlays, which are stretched to the card's size.
    auto countImages = [&](const gpu::SpritePtr& layer, double w) {
        int n = 0;
        for (auto& ch : layer->children())
            if (auto img = std::dynamic_pointer_cast<gpu::Image>(ch); img && img->width() == w) ++n;
        return n;
    };
    card->initNumRewardUiData(reward(601, 1, "potion", 0), content.get());
    EXPECT_EQ(countImages(card->inner()->panelBottomLayer(), 90), 0);  // quality 0 has no frame
    // The same card is filled again and again. The count of 1 here and after the fragment shows
    // that each filling clears the images of the one before.
    card->initNumRewardUiData(reward(601, 1, "potion", 5), content.get());
    EXPECT_EQ(countImages(card->inner()->panelBottomLayer(), 90), 1);
    card->initNumRewardUiData(reward(401, 1, "hero1s", 5), content.get());
    // A fragment: the dark backdrop below, the overlay above, no quality frame.
    EXPECT_EQ(countImages(card->inner()->panelBottomLayer(), 90), 1);
    EXPECT_EQ(countImages(card->inner()->panelTopLayer(), 90), 1);
    step(5);
    ASSERT_TRUE(card->iconImage());
    // The icon is 60 wide in its atlas and is stretched to 90 for a fragment. It hangs in a layer
    // of its own, named after its folder.
    EXPECT_DOUBLE_EQ(card->iconImage()->width(), 90);
    EXPECT_EQ(card->iconImage()->parent(), card->inner()->dynamicDict().at("heroicons").get());
}

TEST_F(SmallCardTest, IconsComeFromTheirFolderWithFallbacks) {
    card->initNumRewardUiData(reward(200, 5, "missing"), content.get());
    step(2);
    ASSERT_TRUE(card->iconImage());
    EXPECT_DOUBLE_EQ(card->iconImage()->width(), 30);  // "item_cash"
    card->initNumRewardUiData(reward(501, 5, "missing"), content.get());
    step(2);
    // The empty result also shows that the cash icon of the previous record has been removed.
    EXPECT_FALSE(card->iconImage());  // armor has no fallback
}

TEST_F(SmallCardTest, AnIconOfAnEarlierRecordIsDroppedWhenItArrives) {
    int drawn = 0;
    card->callBackResComplete = Fn<void(ShareSmallUICard*)>([&](ShareSmallUICard*) { ++drawn; });
    // Both records are set before any step, so the sword's icon is still on its way when the
    // potion replaces it. The callback then runs once, for the potion, and the sword's layer stays
    // empty.
    card->initNumRewardUiData(reward(501, 1, "sword"), content.get());
    card->initNumRewardUiData(reward(601, 1, "potion"), content.get());
    step(3);
    ASSERT_TRUE(card->iconImage());
    EXPECT_DOUBLE_EQ(card->iconImage()->width(), 40);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(card->inner()->dynamicDict().at("equips")->numChildren(), 0);
}

TEST_F(SmallCardTest, PressShowsTheTipAndReleaseReportsExceptForTheHeroPlaceholder) {
    auto r = reward(601, 1);
    r->tipsDes = "tip";
    card->setX(100);
    card->setY(100);
    std::vector<std::string> ups;
    // The second argument carries the card's param, which is nil until the test sets it.
    card->cbMouseUp = CardRecordFn([&](const ListItemDataPtr&, const amf::Value& p) {
        ups.push_back(p.isNil() ? "none" : std::to_string(p.toNumber()));
    });
    card->initNumRewardUiData(r, content.get());
    ASSERT_TRUE(card->touchArea());
    down(140, 140);
    up(140, 140);
    EXPECT_EQ(tips->log, (std::vector<std::string>{"show AB 97,138 82", "hide"}));
    EXPECT_EQ(ups, std::vector<std::string>{"none"});
    // With this ID the tip is still shown and hidden, which takes the log from 2 entries to 4, but
    // the release is not reported, so ups stays at 1 even though param is now set.
    r->rewardDataID = "item_hero_00";
    card->param = amf::Value(3);
    card->initNumRewardUiData(r, content.get());
    down(140, 140);
    up(140, 140);
    EXPECT_EQ(tips->log.size(), 4u);
    EXPECT_EQ(ups.size(), 1u);

    r->tipsDes = "";  // no tip: no touch area, nothing runs
    card->initNumRewardUiData(r, content.get());
    EXPECT_FALSE(card->touchArea());
}

TEST_F(SmallCardTest, CircleHeadIconName) {
    EXPECT_EQ(ShareSmallUICard::circleIconName("hero1s"), "hero1c");
    // The letters s and c are also taken off the front before the closing c is added.
    EXPECT_EQ(ShareSmallUICard::circleIconName("sc_hero"), "_heroc");
}

// Stars are 11 px apart and the row ends at 110. Nine are cut to seven, so they run from 33 to 33
// + 6 x 11 = 99.
TEST_F(SmallCardTest, AHeroCardShowsAtMostSevenStarsFromTheRight) {
    putAtlas("ui/hero", "hero.png", {{"mini_star", 10, 10}});
    TextureMapPtr map;
    loadFolder("ui/hero", &map);
    auto c = std::make_shared<GpuContentDisplayBase>();
    c->setMapPanelToAtlas(map);
    auto h = std::make_shared<HeroUiData>();
    h->star = 9;
    h->smallResID = "hero1s";
    card->initHeroUiData(h, c.get());
    std::vector<double> xs;
    // The star's width of 10 tells it apart from the other children of the top layer.
    for (auto& ch : card->inner()->panelTopLayer()->children())
        if (ch->width() == 10) xs.push_back(ch->x());
    ASSERT_EQ(xs.size(), 7u);
    EXPECT_DOUBLE_EQ(xs.front(), 33);  // 110 - 11 x 7
    EXPECT_DOUBLE_EQ(xs.back(), 99);
    step(5);
    ASSERT_TRUE(card->iconImage());
    EXPECT_DOUBLE_EQ(card->iconImage()->width(), 60);  // a hero card keeps the icon's own size
}
