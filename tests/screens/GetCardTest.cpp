/*
 * Checks the show that presents a newly gained hero: how a record is read, how the card is laid
 * out, when the lines and the prompt appear, and how the show ends. The GetCardRules tests call
 * static functions with plain numbers and strings. The GetCardTest ones give a panel its hero
 * data, wait for the atlas, and then step frames and inspect the sequence that the content builds.
 * Some use the fixture's own panel, others the one cached by the UI root, because only that one
 * shows the layer and the cache being cleared. TearDown undoes the process-wide state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/base/UiConstant.h"
#include "app/main/TalvLocalPlatformManager.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/MovieFolders.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "display/texture/ImageWrapper.h"
#include "platform/image/ImageDecoder.h"
#include "screens/base/SharedScreens.h"
#include "screens/getcard/CommonCard.h"
#include "screens/getcard/CommonGetCardAnimation.h"
#include "screens/getcard/CommonGetCardBgMultiLayerMc.h"
#include "screens/getcard/CommonGetCardHideMultiLayerMc.h"
#include "screens/getcard/CommonGetCardMultiLayerMc.h"
#include "screens/getcard/HeroTipsAnimation.h"
#include "screens/getcard/PanelCommonGetCard.h"
#include "screens/share/ShareManager.h"
#include "support/HeadlessGl.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

using namespace vt;

namespace {

// The defaults matter to the tests: three stars and the bust "h1", which only the picture test
// puts on disk. The name is built from the id, so "1003" becomes "name1003" and tells which hero
// is on the card.
std::shared_ptr<HeroUiData> hero(const std::string& id, int32_t star = 3, const std::string& pic = "h1") {
    auto h = std::make_shared<HeroUiData>();
    h->dataId = id;
    h->name = "name" + id;
    h->commonResID = pic;
    h->star = star;
    h->heroType = 2;
    return h;
}

// A platform that offers share target 2.
struct SharingPlatform : TalvLocalPlatformManager {
    // Installed through ShareManager by the share test only; TearDown resets the manager, so later
    // tests start without this target.
    std::vector<int32_t> supportSharePlatform() const override { return {2}; }
};

class GetCardTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        UIWidgetKit::install();
        std::vector<test::Region> r = {{"Dummy", 2, 2},           {"card_bg", 40, 40},       {"card_border_top", 20, 20},
                                       {"card_border_bottom", 20, 20}, {"star", 20, 20},      {"card_info_bg", 30, 20},
                                       {"bg", 160, 90},          {"share_icon", 10, 10},    {"tab_unit_line_2", 20, 20},
                                       {"click_continue_zh-CN", 200, 40}, {"text_zh-CN", 50, 20}};
        // The buttons are drawn from three numbered pieces per state, so the loop adds 01 to 03
        // for the common and the highlight look.
        for (int i = 1; i <= 3; ++i) {
            r.push_back({"button_graphical_common_grid9_0" + std::to_string(i), 20, 30});
            r.push_back({"button_graphical_highlight_grid9_0" + std::to_string(i), 20, 30});
        }
        putAtlas(CommonGetCardContent::TEXTURE_PATH, "getcard.png", r);
        panel = std::make_shared<PanelCommonGetCard>();
        panel->setSize(1280, 720);
        panel->registerClickContinueCallback(Fn<void()>([this] { ++continued; }));
    }
    void TearDown() override {
        // The panel goes first, while the widget kit, the UI root and the movie infos it was built
        // with are still in place.
        panel->dispose();
        ShareManager::resetForTests();
        WidgetKit::install(nullptr);
        UIMain::resetForTests();
        UIXmlInfoManager::resetForTests();
        DisplayFixture::TearDown();
    }
    // Waits for the sequence, not merely for the atlas, so hero data must already be set when this
    // is called. The panel is a parameter, but seq() reads the fixture's own panel.
    void load(PanelCommonGetCard& p) {
        p.loadTextuer();
        for (int i = 0; i < 10 && !p.cardContent()->sequence(); ++i) step();
        ASSERT_TRUE(p.cardContent()->sequence());
    }
    CommonGetCardAnimation& seq() { return *panel->cardContent()->sequence(); }
    // The panel as the program makes it: by the UI root, from the shared screens' classes.
    std::shared_ptr<PanelCommonGetCard> rootPanel() {
        SharedScreens::install();
        UIMain::instance()->setSize(1280, 720);
        return std::dynamic_pointer_cast<PanelCommonGetCard>(UIMain::instance()->getPanel(PanelCommonGetCard::ID, false));
    }
    // The prompt and its tap area have to be visible together; one alone does not count as shown.
    bool promptShown() { return seq().prompt()->visible() && seq().tapArea()->visible(); }

    std::shared_ptr<PanelCommonGetCard> panel;
    int continued = 0;
};

}  // namespace

TEST(GetCardRules, WhatTheShowReadsOfEachKindOfRecord) {
    auto r = std::make_shared<RewardUiData>();
    r->rewardDataID = "2001";
    r->commonResID = "b2001";
    r->name = "R";
    // A hero reward carries its star count in parameter "1" and its hero type in parameter "4",
    // both under string keys. The real 3.0 is read as the integer 3.
    r->params["1"] = amf::Value(4);
    r->params["4"] = amf::Value(3.0);  // numbers may arrive as reals
    auto big = std::make_shared<RewardUiData>();
    // A number past the range is held at the largest int32_t, and NaN becomes 0. Converting either
    // directly to an integer would be undefined behaviour in C++.
    big->params["1"] = amf::Value(1e12);
    big->params["4"] = amf::Value(std::nan(""));
    struct Case {
        const char* what;
        ListItemDataPtr record;
        CommonGetCardContent::HeroCard want;
    } cases[] = {
        {"owned hero", hero("1001", 5, "b1001"), {"1001", "b1001", "name1001", 5, 2}},
        {"hero reward", r, {"2001", "b2001", "R", 4, 3}},
        {"star parameter past the int range", big, {"", "", "", std::numeric_limits<int32_t>::max(), 0}},
        {"anything else", std::make_shared<ListItemData>(), {}},
        {"nothing", nullptr, {}},
    };
    for (const auto& c : cases) {
        const auto got = CommonGetCardContent::readCard(c.record);
        EXPECT_EQ(got.heroId, c.want.heroId) << c.what;
        EXPECT_EQ(got.pictureId, c.want.pictureId) << c.what;
        EXPECT_EQ(got.name, c.want.name) << c.what;
        EXPECT_EQ(got.star, c.want.star) << c.what;
        EXPECT_EQ(got.heroType, c.want.heroType) << c.what;
    }
}

TEST(GetCardRules, DescriptionLinesNamePlaceCropAndCover) {
    using Lines = std::vector<std::string>;
    // In the source "\\n" is a backslash followed by the letter n, the form in which descriptions
    // may carry a break; a real line feed splits as well. Empty text still gives one line, a lone
    // backslash at the end stays, and a break on its own gives two empty lines.
    EXPECT_EQ(HeroTipsAnimation::splitLines("a\\nb\\nc"), (Lines{"a", "b", "c"}));
    EXPECT_EQ(HeroTipsAnimation::splitLines("a\nb"), (Lines{"a", "b"}));
    EXPECT_EQ(HeroTipsAnimation::splitLines(""), Lines{""});
    EXPECT_EQ(HeroTipsAnimation::splitLines("a\\"), Lines{"a\\"});
    EXPECT_EQ(HeroTipsAnimation::splitLines("\\n"), (Lines{"", ""}));

    // The limit is inclusive: 150 already takes the second place, with the flag set, and 151 is
    // the first value to take the other.
    EXPECT_EQ(CommonGetCardMultiLayerMc::namePlace(151), (std::pair<double, bool>{155, false}));
    EXPECT_EQ(CommonGetCardMultiLayerMc::namePlace(150), (std::pair<double, bool>{235, true}));

    // The crop is the share of the picture's width cut from each side to leave 265: for 300 it is
    // 35 / 2 / 300, about 0.058. At 265 nothing is cut.
    EXPECT_DOUBLE_EQ(CommonCard::cropOf(300), 35.0 / 2 / 300);
    EXPECT_DOUBLE_EQ(CommonCard::cropOf(265), 0);

    struct Case {
        double w, h, imgW, imgH;
        CommonGetCardCoverMultiLayerMc::Cover want;
    } cases[] = {
        // 720 / 160 = 4.5: 4.5 x 400 > 1280, so the height leads
        {1280, 720, 400, 200, {1800 + 1.5 * 32, 720 + 1.5 * 12, -284, -9}},
        // 4.5 x 200 < 1280: the width leads, 1280 / 284 = 4.507...
        {1280, 720, 200, 200, {1280 + (1280.0 / 284 - 3) * 32, 1280.0 / 284 * 200 + (1280.0 / 284 - 3) * 12, -24, -99}},
    };
    for (const auto& c : cases) {
        const auto got = CommonGetCardCoverMultiLayerMc::coverOf(c.w, c.h, c.imgW, c.imgH);
        EXPECT_DOUBLE_EQ(got.width, c.want.width) << c.imgW;
        EXPECT_DOUBLE_EQ(got.height, c.want.height) << c.imgW;
        EXPECT_DOUBLE_EQ(got.x, c.want.x) << c.imgW;
        EXPECT_DOUBLE_EQ(got.y, c.want.y) << c.imgW;
    }
}

TEST_F(GetCardTest, LinesFadeInTwoFramesApartAndThePromptWaitsForTheLastLine) {
    panel->setHeroData(hero("1001"), std::string("one\\ntwo\\nthree"));
    load(*panel);  // without movie art the card movie ends as the atlas arrives
    auto tips = seq().cardMovie()->tips();
    ASSERT_EQ(tips->lines().size(), 3u);
    EXPECT_DOUBLE_EQ(tips->lines()[2]->y(), 68);
    // Frames after the card movie's end at which each line is first seen fading, and fully visible.
    struct Case {
        int line, firstSeen, full;
    } cases[] = {{0, 1, 7}, {1, 3, 9}, {2, 5, 11}};
    for (int f = 1; f <= 11; ++f) {
        step();
        for (const auto& c : cases) {
            const double a = tips->lines()[size_t(c.line)]->alpha();
            // Three phases are checked for each line: zero before its start, above zero while it
            // fades, and exactly 1 from its full frame on. The values in between are left open, so
            // the shape of the fade may change without breaking the test.
            if (f < c.firstSeen) {
                EXPECT_DOUBLE_EQ(a, 0) << "line " << c.line << " frame " << f;
            } else if (f < c.full) {
                EXPECT_GT(a, 0) << "line " << c.line << " frame " << f;
            }
            if (f >= c.full) { EXPECT_DOUBLE_EQ(a, 1) << "line " << c.line << " frame " << f; }
        }
        // The prompt comes on the very frame on which the third line is full, neither earlier nor
        // later.
        EXPECT_EQ(promptShown(), f >= 11) << "frame " << f;
    }
    EXPECT_TRUE(seq().pulsing());
}

TEST_F(GetCardTest, AMissingDescriptionIsOneEmptyLineAndTheShowEnds) {
    auto& ui = UIMain::instance();
    auto p = rootPanel();
    ASSERT_TRUE(p);
    // A missing description is handled as empty text, which splits into one empty line. That line
    // still has to fade in, and without it the prompt would have nothing to wait for.
    p->setHeroData(hero("1001"), std::nullopt);
    ui->showAniLayer(PanelCommonGetCard::ID, true);
    p->loadTextuer();
    for (int i = 0; i < 10 && !p->cardContent()->sequence(); ++i) step();
    ASSERT_TRUE(p->cardContent()->sequence());
    auto& s = *p->cardContent()->sequence();
    EXPECT_EQ(s.cardMovie()->tips()->lines().size(), 1u);
    // A single line is full on frame 7. After six frames the click must do nothing, and one more
    // step brings the prompt that makes it count.
    step(6);
    s.clickContinue();  // before the prompt: nothing
    EXPECT_FALSE(s.closingMovie());
    step();
    EXPECT_TRUE(s.prompt()->visible());
    s.clickContinue();  // without closing art the closing movie ends at once
    // Ending the show empties the animation layer, clears its name and drops the panel from the
    // cache. The local p still holds the panel, so it outlives its cache entry.
    EXPECT_EQ(ui->aniLayer()->numChildren(), 0u);
    EXPECT_EQ(ui->aniLayer()->name(), "");
    EXPECT_FALSE(ui->cachedPanel(PanelCommonGetCard::ID));
}

TEST_F(GetCardTest, OfSeveralHeroesOfOneReplyOnlyTheLastIsShown) {
    auto& ui = UIMain::instance();
    auto p = rootPanel();
    ASSERT_TRUE(p);
    int continues = 0;
    // Registered once, before the three heroes, and still called exactly once at the end: showing
    // the layer again does not drop the callback.
    p->registerClickContinueCallback(Fn<void()>([&] { ++continues; }));
    // As the reply handler does for each hero: the data, then the animation layer.
    for (const char* id : {"1001", "1002", "1003"}) {
        p->setHeroData(hero(id), std::string("x"));
        ui->showAniLayer(PanelCommonGetCard::ID, true);
    }
    // The load has to be asked for by hand, since it otherwise begins when the panel is put on a
    // stage.
    p->loadTextuer();  // the root is on no stage here
    for (int i = 0; i < 10 && !p->cardContent()->sequence(); ++i) step();
    ASSERT_TRUE(p->cardContent()->sequence());
    auto& s = *p->cardContent()->sequence();
    ASSERT_TRUE(s.cardMovie());
    EXPECT_EQ(s.cardMovie()->nameText()->text().value_or(""), "name1003");
    EXPECT_EQ(CommonGetCardContent::readCard(p->cardContent()->heroRecord()).heroId, "1003");
    step(7);
    ASSERT_TRUE(s.tapArea()->visible());
    s.clickContinue();
    EXPECT_EQ(continues, 1);
    EXPECT_FALSE(ui->cachedPanel(PanelCommonGetCard::ID));
    EXPECT_EQ(ui->aniLayer()->name(), "");
}

TEST_F(GetCardTest, ANewHeroWhileTheAtlasIsInRebuildsTheCardAtOnce) {
    panel->setHeroData(hero("1001"), std::string("x"));
    load(*panel);
    auto first = seq().cardMovie();
    ASSERT_TRUE(first);
    // With the atlas already in, the new card movie is there when the call returns, so no frame is
    // stepped before the checks.
    panel->setHeroData(hero("1002"), std::string("x"));
    ASSERT_TRUE(seq().cardMovie());
    EXPECT_NE(seq().cardMovie(), first);
    EXPECT_EQ(seq().cardMovie()->nameText()->text().value_or(""), "name1002");
}

TEST_F(GetCardTest, StarRowIsCentredInItsWidthAndEmptyWithoutStars) {
    panel->setHeroData(hero("1001", 6), std::string("x"));
    load(*panel);
    auto stars = seq().cardMovie()->card()->starRow();
    ASSERT_EQ(stars->numChildren(), 6u);
    // Six stars stand 30 apart and the last is 20 wide, so the row measures 5 * 30 + 20 = 170 and
    // starts at (380 - 170) / 2 = 105.
    EXPECT_DOUBLE_EQ(stars->getChildAt(5)->x() - stars->getChildAt(4)->x(), 30);
    EXPECT_DOUBLE_EQ(stars->x(), (380 - (5 * 30 + 20)) / 2);
    EXPECT_DOUBLE_EQ(stars->y(), 330);

    panel->setHeroData(hero("1002", 0), std::string("x"));  // replaces the card at once
    stars = seq().cardMovie()->card()->starRow();
    EXPECT_EQ(stars->numChildren(), 0u);
}

TEST_F(GetCardTest, AStarCountFromTheServerPastTheRowDrawsOnlyWhatFitsIt) {
    // 380 px at 30 px a star: twelve at most, however many the record claims.
    panel->setHeroData(hero("1001", 100000), std::string("x"));
    load(*panel);
    auto stars = seq().cardMovie()->card()->starRow();
    // 380 / 30 rounds down to 12. Twelve stars measure 11 * 30 + 20 = 350, so the centred row
    // starts at 15; an unlimited count would push the start below zero and create a sprite for
    // every claimed star.
    EXPECT_EQ(stars->numChildren(), 12u);
    EXPECT_GE(stars->x(), 0);
}

TEST_F(GetCardTest, ShareButtonFollowsThePlatformAndTheNotToShareList) {
    std::vector<std::string> shared;
    panel->setCbShare(Fn<void(const std::string&, const std::string&)>(
        [&](const std::string& type, const std::string& id) { shared.push_back(type + ":" + id); }));
    // Hero 1002 is listed from the start, but the list shows its effect only at the end, when that
    // hero becomes the current one.
    panel->setNotShareHeroAry(std::vector<std::string>{"1002"});
    panel->setHeroData(hero("1001"), std::string("x"));
    load(*panel);
    auto& c = *panel->cardContent();
    ASSERT_TRUE(c.shareButton());
    EXPECT_FALSE(c.shareButton()->visible());  // the platform offers no target 2
    EXPECT_DOUBLE_EQ(c.shareButton()->x(), 1280 - 140);

    ShareManager::instance().setPlatform(std::make_shared<SharingPlatform>());
    // Hiding drops the sequence but keeps the hero record: load() gets a new sequence without
    // another setHeroData, and the click below still reports 1001.
    panel->hide();  // a new atlas load refreshes the button
    load(*panel);
    EXPECT_TRUE(panel->cardContent()->shareButton()->visible());
    panel->cardContent()->clickShare();
    EXPECT_EQ(shared, std::vector<std::string>{"HeroNew:1001"});

    // The platform offers the target by now, so only the list can be what hides the button.
    panel->setHeroData(hero("1002"), std::string("x"));  // a hero that is never shared
    EXPECT_FALSE(panel->cardContent()->shareButton()->visible());

    // With no callback set a click is ignored. Clearing it also drops the lambda's reference to
    // the local vector.
    panel->setCbShare(nullptr);
    panel->cardContent()->clickShare();
    EXPECT_EQ(shared.size(), 1u);
}

TEST_F(GetCardTest, ABustIdIsAFileNameAndAMissingPictureIsTheDefault) {
    image::Bitmap bmp(300, 400, 0xFF0000FF);
    const auto png = image::ImageDecoder::encodePng(bmp);
    roots.putInstall("art_assets/bust/h1.png", std::string(png.begin(), png.end()));
    roots.putInstall("art_assets/bust/herodefault.png", std::string(png.begin(), png.end()));
    const std::string fallback = "art_assets/bust/herodefault.png";
    // A name without a picture falls back silently, while one that is no plain file name also
    // leaves a log line. Slashes, backslashes, a control character and the empty string fall in
    // the second group, so an id from a record cannot lead out of the bust folder.
    struct Case {
        std::string id, path;
        bool logged;
    } cases[] = {{"h1", "art_assets/bust/h1.png", false},
                 {"missing", fallback, false},
                 {"../h1", fallback, true},
                 {"sub/h1", fallback, true},
                 {"a\\h1", fallback, true},
                 {std::string("h1\n"), fallback, true},
                 {"", fallback, true}};
    for (const auto& c : cases) {
        // A new capture for each case keeps the line logged by one id from counting for the next.
        test::LogCapture log;
        EXPECT_EQ(CommonCard::picturePath(c.id), c.path) << c.id;
        EXPECT_EQ(log.has("半身像名称不是文件名"), c.logged) << c.id;
    }

    panel->setHeroData(hero("1001", 1, "h1"), std::string("x"));
    load(*panel);
    auto card = seq().cardMovie()->card();
    for (int i = 0; i < 20 && !card->picture(); ++i) {
        // Pictures load in the background and are handed over only when the loader is polled, so
        // the loop polls before each step and gives up after 20 rounds.
        image::ImageLoader::shared().poll();
        step();
    }
    ASSERT_TRUE(card->picture());
    const auto& pic = *card->picture();
    EXPECT_DOUBLE_EQ(pic.width(), 265);
    EXPECT_DOUBLE_EQ(pic.getTexCoords(1).x, 1 - 35.0 / 2 / 300);
    // The whole bust, its top 80 % drawn 265 x 376 at (53, -33): the head rises above the frame (from y 77).
    EXPECT_DOUBLE_EQ(pic.x(), 53);
    EXPECT_DOUBLE_EQ(pic.y(), -33);
    EXPECT_DOUBLE_EQ(pic.height(), 376);
    // Corners 0 and 1 are the top left and right, 2 and 3 the bottom ones. Of the width 300 the
    // middle 265 is kept, and the lowest fifth of the height is left out.
    EXPECT_DOUBLE_EQ(pic.getTexCoords(0).x, 35.0 / 2 / 300);
    EXPECT_DOUBLE_EQ(pic.getTexCoords(0).y, 0);
    EXPECT_DOUBLE_EQ(pic.getTexCoords(1).y, 0);
    EXPECT_DOUBLE_EQ(pic.getTexCoords(2).y, 0.8);
    EXPECT_DOUBLE_EQ(pic.getTexCoords(3).y, 0.8);
    panel->hide();  // the picture is disposed with the card
    EXPECT_FALSE(card->picture());
}

TEST_F(GetCardTest, PlaceholderLayersTakeTheShowsContentOnlyUnderTheirSymbol) {
    // Built order is the config's last layer first: built index 0 is "bg", 8 has a foreign symbol.
    std::vector<test::MovieLayer> layers;
    const char* symbols[] = {"tipsTxt", "other", "l7", "l6", "l5", "style", "stars", "l2", "l1", "bg"};
    // The symbols are listed from "tipsTxt" down to "bg", and the built index is 9 - i. So "stars"
    // at i = 6 becomes built layer 3, "style" at 5 becomes layer 4, and "other" at 1 becomes layer
    // 8.
    for (int i = 0; i < 10; ++i) layers.push_back({"layer" + std::to_string(9 - i), 4, "", symbols[i]});
    test::writeMovie(roots, "ui_assets/multilayer/panel_getcard_ani", layers);
    UIXmlInfoManager::instance().mapCommonInfoMulti["panel_getcard_ani"] =
        MultiLayerMc::loadXmlInfoFromPath("ui_assets/multilayer/panel_getcard_ani");
    panel->setHeroData(hero("1001"), std::string("x"));
    auto engine = test::headlessEngine(128, 72);  // a movie plays while it is on a stage
    engine->stage().addChild(panel);
    // No loadTextuer() call is needed here, because putting the panel on the stage starts the
    // load.
    for (int i = 0; i < 10 && !panel->cardContent()->sequence(); ++i) step();
    ASSERT_TRUE(panel->cardContent()->sequence());
    auto mc = seq().cardMovie();
    ASSERT_EQ(mc->layers().size(), 10u);
    EXPECT_EQ(mc->layers()[0]->aniContent(), mc->bgMovie());
    EXPECT_EQ(mc->layers()[3]->aniContent(), mc->cardHolder());
    EXPECT_EQ(mc->layers()[4]->aniContent(), mc->namePlate());
    EXPECT_NE(mc->layers()[8]->aniContent(), mc->titleHolder());  // keeps its own picture
    EXPECT_EQ(mc->layers()[9]->aniContent(), mc->tipsHolder());
    EXPECT_EQ(mc->tipsHolder()->getChildAt(0)->x(), 80);

    // The description waits for the movie's end.
    step(3);
    // The movie is still running after three frames, so the line has not begun to fade. Twelve
    // more frames cover the rest of the movie, the change to looping and the fade that brings the
    // prompt.
    EXPECT_DOUBLE_EQ(mc->tips()->lines()[0]->alpha(), 0);
    EXPECT_FALSE(mc->looping());
    step(12);
    EXPECT_TRUE(mc->looping());
    EXPECT_TRUE(promptShown());
    // The local engine goes out of scope before TearDown runs, so the panel is taken off its stage
    // here.
    engine->stage().removeChild(panel.get());
}
