// Large hero and artifact cards, the reward grid and the reward rows.
#include <gtest/gtest.h>

#include "display/geom/UIGrid3Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/text/UITextField.h"
#include "display/texture/ImageWrapper.h"
#include "platform/image/ImageDecoder.h"
#include "widgets/WidgetFixture.h"
#include "widgets/cards/RewardCurItem.h"
#include "widgets/cards/ShareLargeUICard.h"
#include "widgets/cards/UIRewardList.h"

using namespace vt;

namespace {
// Fixture for the large cards: it packs the named skins into one atlas and hands its texture map
// to a bare content root. Cards and grids receive that root as a raw pointer, so content has to
// outlive the calls that use it.
class LargeCardTest : public test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // The sizes matter to the tests: star is 20 wide and small_star 18, and the star test
        // tells the two apart by width alone.
        std::vector<test::Region> r = {{"star", 20, 20}, {"small_star", 18, 18}, {"white_grid9", 4, 4},
                                       {"hero_exp_line_grid9", 4, 4}, {"black_grid9", 4, 4},
                                       {"artifact_rank_bg", 30, 18}, {"exp_txt", 30, 18}};
        for (int i = 1; i <= 3; ++i) r.push_back({"white_bevel_pure_grid9_0" + std::to_string(i), 6, 18});
        putAtlas("ui/l", "l.png", r);
        TextureMapPtr map;
        loadFolder("ui/l", &map);
        content = std::make_shared<GpuContentDisplayBase>();
        content->setMapPanelToAtlas(map);
    }
    // Writes a solid picture of the given size as a real PNG under the install root, so a card
    // loads it through the normal image path. The tests depend on its size, not its colour.
    void putPicture(const std::string& path, int w, int h) {
        image::Bitmap bmp(w, h, 0xFF0000FF);
        auto png = image::ImageDecoder::encodePng(bmp);
        roots.putInstall(path, std::string(png.begin(), png.end()));
    }
    static RewardUiDataPtr reward(double owned = 1) {
        auto r = std::make_shared<RewardUiData>();
        r->type = 601;
        r->curAmount = owned;
        return r;
    }
    std::shared_ptr<GpuContentDisplayBase> content;
};

// A content root that also takes favour gifts. The gift row is given this type instead of the
// plain content of the other tests.
struct Favour : GpuContentDisplayBase, IFavourGiftContent {
    void sendFavourGift(const RewardUiDataPtr&, bool release) override { sent.push_back(release); }
    std::vector<bool> sent;
};
}  // namespace

// With maxStar 5 and star 3 there are five wide stars, the first at x 327 and the others 29
// further left each time (327 - 4 * 29 = 211), and three small ones on the first three places.
// Experience 150 of 600 is a quarter, for which the bar must be 100 wide at y 423.
TEST_F(LargeCardTest, HeroStarsFillFromTheRightAndTheExperienceBarScales) {
    auto card = ShareLargeUICard::create();
    auto h = std::make_shared<HeroUiData>();
    h->maxStar = 5;
    h->star = 3;
    h->curExp = 150;
    h->maxExp = 600;
    card->initHeroUiData(h, content.get(), true);
    std::vector<double> stars, small;
    for (auto& s : card->starSp()->children()) (s->width() == 20 ? stars : small).push_back(s->x());
    EXPECT_EQ(stars, (std::vector<double>{327, 298, 269, 240, 211}));
    EXPECT_EQ(small, (std::vector<double>{327, 298, 269}));
    bool bar = false;
    for (auto& ch : card->panelBottomLayer()->children())
        if (ch->y() == 423 && ch->width() == 100) bar = true;
    EXPECT_TRUE(bar);
}

// No picture exists for "nobody", so the card has to fall back to herodefault. The 87 by 300
// picture is centred in a width of 287 and stands with its lower edge on y 380.
TEST_F(LargeCardTest, AMissingBustShowsTheDefaultCentredOnTheBottomLine) {
    putPicture("art_assets/bust/herodefault.png", 87, 300);
    auto card = ShareLargeUICard::create();
    int loaded = 0;
    card->cbLoadFinished = Fn<void()>([&] { ++loaded; });
    auto h = std::make_shared<HeroUiData>();
    h->commonResID = "nobody";
    card->initHeroUiData(h);
    // Loading ends asynchronously: poll() delivers decoded images and step() advances a frame. The
    // loop gives up after five rounds, and the assertion below then fails instead of hanging. It
    // also fails if the callback ran twice.
    for (int i = 0; i < 5 && !loaded; ++i) {
        image::ImageLoader::shared().poll();
        step();
    }
    ASSERT_EQ(loaded, 1);
    ASSERT_TRUE(card->picture());
    EXPECT_DOUBLE_EQ(card->picture()->x(), 100);  // (287 - 87) / 2
    EXPECT_DOUBLE_EQ(card->picture()->y(), 80);   // 380 - 300
    card->dispose();
}

// Level 5 gives five pips, and a pip takes the colour of its own level, not of the card's: index 3
// is level 4 and green, index 4 is level 5 and blue.
TEST_F(LargeCardTest, ArtifactFrameAndPipsFollowTheAdvanceLevel) {
    EXPECT_EQ(ShareLargeUICard::rankColor(4), ColorUtil::qualityGreen());
    EXPECT_EQ(ShareLargeUICard::rankColor(5), ColorUtil::qualityBlue());
    EXPECT_EQ(ShareLargeUICard::rankColor(6), ColorUtil::qualityPurple());
    EXPECT_EQ(ShareLargeUICard::rankColor(7), ColorUtil::qualityOrange());
    auto card = ShareLargeUICard::create();
    auto a = std::make_shared<ArtifactUiData>();
    a->advancedLevel = 5;
    a->isActivation = true;
    card->initArtifactUiData(a, content.get());
    // The pips are recognised by type and by their width of 36, so a change of pip width in the
    // card must be repeated here.
    std::vector<std::shared_ptr<UIGrid3Manager>> pips;
    for (auto& ch : card->panelBottomLayer()->children())
        if (auto g = std::dynamic_pointer_cast<UIGrid3Manager>(ch); g && g->sizeW() == 36) pips.push_back(g);
    ASSERT_EQ(pips.size(), 5u);
    EXPECT_EQ(pips[3]->images()[0]->getVertexColor(0), ColorUtil::qualityGreen()[0]);
    EXPECT_EQ(pips[4]->images()[0]->getVertexColor(0), ColorUtil::qualityBlue()[0]);

    // The same card is filled again, so this also checks that the second fill takes away the five
    // pips of the first. An inactive artifact gets a cover of alpha 0.7 on the top layer.
    a->isActivation = false;
    card->initArtifactUiData(a, content.get());
    bool cover = false;
    for (auto& ch : card->panelTopLayer()->children()) cover = cover || ch->alpha() == 0.7;
    EXPECT_TRUE(cover);
    for (auto& ch : card->panelBottomLayer()->children())
        EXPECT_FALSE(std::dynamic_pointer_cast<UIGrid3Manager>(ch));  // no rank strip
}

// Cells are 100 apart times the scale. A short last row moves right by 30 for each empty cell,
// whatever the scale: two of four cells filled at 0.8 start at 2 * 30 = 60, three of four at scale
// 1 start at 30. That is less than true centring would give.
TEST_F(LargeCardTest, RewardGridShiftsAShortLastRow) {
    struct Case {
        int n, cols;
        double scale;
        std::vector<std::pair<double, double>> at;
    } cases[] = {
        {6, 4, 0.8, {{0, 0}, {80, 0}, {160, 0}, {240, 0}, {60, 80}, {140, 80}}},
        {3, 4, 1, {{30, 0}, {130, 0}, {230, 0}}},
        {2, 0, 1, {{0, 0}, {0, 100}}},  // no column count: one column
    };
    for (const auto& c : cases) {
        auto list = std::make_shared<UIRewardList>(content.get());
        list->itemColumn = c.cols;
        list->setScale(c.scale);
        std::vector<RewardUiDataPtr> rewards;
        for (int i = 0; i < c.n; ++i) rewards.push_back(reward());
        list->showRewardList(rewards);
        ASSERT_EQ(list->cards().size(), size_t(c.n));
        for (int i = 0; i < c.n; ++i) {
            EXPECT_NEAR(list->cards()[size_t(i)]->x(), c.at[size_t(i)].first, 1e-9) << c.n << " " << i;
            EXPECT_NEAR(list->cards()[size_t(i)]->y(), c.at[size_t(i)].second, 1e-9) << c.n << " " << i;
        }
        list->showRewardList(nullptr);  // changes nothing
        EXPECT_EQ(list->cards().size(), size_t(c.n));
    }
}

// One row goes through owned 3, 0 and 2. The cover does not exist until the gift first runs out;
// after that it stays and is switched by visibility, which is why the last step checks visible()
// and not a null cover.
TEST_F(LargeCardTest, FavourGiftRowShowsOwnedAmountAndExhaustion) {
    auto favour = std::make_shared<Favour>();
    favour->setMapPanelToAtlas(content->mapPanelToAtlas());
    auto row = std::make_shared<RewardCurItem>();
    row->setContent(favour.get());
    auto gift = reward(3);
    gift->tipsDes = "gift";
    row->initData(gift);
    ASSERT_TRUE(row->amountText());
    EXPECT_EQ(row->amountText()->text(), "3");
    EXPECT_FALSE(row->cover());
    // The same gift object is changed in place, so refreshData has to read the amount again. At
    // zero the red exhausted text takes over from the amount text.
    gift->curAmount = 0;
    row->refreshData(gift);
    ASSERT_TRUE(row->cover());
    EXPECT_TRUE(row->cover()->visible());
    EXPECT_EQ(row->exhaustedText()->text(), "0");
    EXPECT_EQ(row->exhaustedText()->color(), ColorUtil::red());
    EXPECT_FALSE(row->amountText()->visible());
    gift->curAmount = 2;
    row->refreshData(gift);
    EXPECT_FALSE(row->cover()->visible());
    EXPECT_EQ(row->amountText()->text(), "2");
}
