// The hero-card win clip: the cards' row, the experience gains and lights, the stars, and the fills at its end.
#include <gtest/gtest.h>

#include "ResultFixture.h"
#include "battle/view/result/FightResultWinMultiLayerMc.h"
#include "display/panel/LayerSprite.h"
#include "model/tables/HeroContainer.h"
#include "widgets/counters/ShareProgress.h"

using namespace vt;

namespace {
class FightResultWinClipTest : public test::ResultTest {
protected:
    // Lays out the 39 build positions of the card clip: four symbols for each of six cards at 0 to
    // 23, filler at 24 to 29, the empty stars at 30 to 32, then star and light in turn at 33 to
    // 38. The clip finds its parts by position, so the filler must stay.
    void cardClip(int frames = 3) {
        std::vector<std::string> s(39, "x");
        for (size_t i = 0; i < 6; ++i) {
            s[4 * i] = "card";
            s[4 * i + 1] = "exp_get";
            s[4 * i + 2] = "exp_light2";
            s[4 * i + 3] = "exp_light1";
        }
        for (size_t k = 0; k < 3; ++k) {
            s[30 + k] = "empty_star";
            s[33 + 2 * k] = "star_inst";
            s[34 + 2 * k] = "star_light";
        }
        clip("panel_result_card", s, frames);
    }
    // Makes n rows that start at level 3 with 50 of 100. With lvup they end at level 4 with 10 of
    // 100, otherwise at level 3 with 90 of 100. The first row gains nothing, so a row without
    // experience is part of the set.
    static std::vector<FightResultHeroUiDataPtr> heroes(size_t n, bool lvup) {
        std::vector<FightResultHeroUiDataPtr> out;
        for (size_t i = 0; i < n; ++i) {
            auto h = std::make_shared<FightResultHeroUiData>();
            h->hero = hero("hero00" + std::to_string(i), 3, 50, 100);
            h->addExp = i == 0 ? 0 : 40;
            h->targetLevel = lvup ? 4 : 3;
            h->targetCurExp = lvup ? 10 : 90;
            h->targetMaxExp = 100;
            out.push_back(h);
        }
        return out;
    }
};
}  // namespace

TEST_F(FightResultWinClipTest, CardsStandFromTheRowsLeftAndFillAtTheClipsEnd) {
    EXPECT_EQ(FightResultWinMultiLayerMc::leftOf(6), 0);
    EXPECT_EQ(FightResultWinMultiLayerMc::leftOf(3), 355);
    EXPECT_EQ(FightResultWinMultiLayerMc::mapOffset("hero016"), -100);
    EXPECT_EQ(FightResultWinMultiLayerMc::mapOffset("hero035"), -50);
    EXPECT_EQ(FightResultWinMultiLayerMc::mapOffset("hero001"), 0);
    // The descriptions are registered before any clip is created from them, and open() waits for
    // the win view before content() is handed to createPath.
    cardClip();
    loseClips();
    open();
    auto clip = FightResultWinMultiLayerMc::create();
    clip->createPath(&content());
    int finished = 0;
    clip->cbWinFinished = Fn<void()>([&] { ++finished; });
    clip->setHeroData(heroes(3, true));
    // Five is more than the three stars the clip has, so the call also covers a rating out of
    // range.
    clip->setStar(5, true);
    EXPECT_EQ(clip->cards()[0]->x(), 355);
    ASSERT_TRUE(clip->bars()[1]);
    // Before the clip plays, the bar shows the before-value: 50 of 100.
    EXPECT_NEAR(clip->bars()[1]->pct(), 0.5, 1e-9);
    EXPECT_FALSE(clip->bars()[3]) << "no hero, no card";
    screen->addChild(clip);
    step(6);
    EXPECT_EQ(finished, 0) << "the fills have only begun";
    step(20);
    EXPECT_EQ(finished, 1) << "the first level-up or the first finished fill, once";
    // The bar passes full at the level-up and ends on the new level's share, 10 of 100, not on the
    // 0.5 it started from.
    EXPECT_NEAR(clip->bars()[1]->pct(), 0.1, 1e-9);
    clip->dispose();

    // After clearPanel the clip's end starts nothing.
    auto cleared = FightResultWinMultiLayerMc::create();
    cleared->createPath(&content());
    cleared->cbWinFinished = Fn<void()>([&] { ++finished; });
    cleared->setHeroData(heroes(2, false));
    // Cleared before it goes on the stage, so the clip still plays through its frames but its end
    // has nothing to start.
    cleared->clearPanel();
    screen->addChild(cleared);
    step(26);
    // Both clips raise the same counter, so 1 is the first clip's call alone. The bar likewise
    // stays at its start of 0.5 and never moves towards the target of 0.9.
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(cleared->bars()[1]->pct(), 0.5, 1e-9);
    cleared->dispose();
}

TEST_F(FightResultWinClipTest, ThePortraitWindowStandsAroundTheFaceTheHeroDesignGives) {
    // A design whose record of quality 2 says where its bust's face is, and a hero without one, whose bust the
    // cut-in's table knows.
    auto table = HeroContainer::instance();
    const auto saved = table->mapDesignData;
    // The design map is optional and may be unset when no tables were loaded. It has to exist
    // before the entry can be written into it.
    if (!table->mapDesignData) table->mapDesignData = DesignDataMap{};
    auto design = std::make_shared<HeroData>();
    design->id = "hd";
    auto q2 = std::make_shared<HeroQualityData>();
    q2->portraitX = -150;
    q2->portraitY = -250;
    design->qualityDatas[1] = std::make_shared<HeroQualityData>();  // no place given
    design->qualityDatas[2] = q2;
    (*table->mapDesignData)["hd"] = design;

    struct Case {
        std::string dataId, commonResID;
        int32_t quality;
        double x, y;
    };
    // The hero's design is asked first, by dataId and quality. If it gives no place, the bust's
    // name is looked up in the cut-in's table, and a bust unknown there too gets 0, 0.
    const Case cases[] = {
        {"hd", "bust_hd", 2, -150, -250},
        {"hd", "hero006", 1, -368, -321},   // the design has no place: the cut-in's table of the bust
        {"nobody", "hero006", 1, -368, -321},
        {"nobody", "bust_x", 1, 0, 0},
    };
    for (const auto& c : cases) {
        HeroUiData h;
        h.dataId = c.dataId;
        h.commonResID = c.commonResID;
        h.quality = c.quality;
        const auto at = FightResultWinMultiLayerMc::portraitOffset(h);
        EXPECT_EQ(at.x, c.x) << c.dataId << " " << c.commonResID;
        EXPECT_EQ(at.y, c.y) << c.dataId << " " << c.commonResID;
    }

    cardClip();
    loseClips();
    open();
    auto clip = FightResultWinMultiLayerMc::create();
    clip->createPath(&content());
    auto entry = std::make_shared<FightResultHeroUiData>();
    entry->hero = hero("a", 3, 50, 100);
    // dataId and quality together select the record made above, so the portrait is cut around x
    // 150 and y 250.
    entry->hero->dataId = "hd";
    entry->hero->quality = 2;
    // Only the texture's size and identity matter here. The width of 300 is the divisor in the
    // texture coordinates checked below.
    entry->res = gpu::Image::create(gpu::Texture::empty(300, 40));
    clip->setHeroData({entry});
    // The card may show an image object of its own, so the portrait is recognised by sharing the
    // entry's texture, not by being the same image.
    gpu::Image* portrait = nullptr;
    const auto& layer = *clip->cards()[0]->panelTopLayer();
    for (int i = 0; i < layer.numChildren() && !portrait; ++i)
        if (auto* img = dynamic_cast<gpu::Image*>(layer.getChildAt(i).get()); img && img->texture() == entry->res->texture())
            portrait = img;
    ASSERT_TRUE(portrait) << "no portrait on the card";
    // A 184 px window centred on the face's x, the bust's top 308 - 250 px below the card's top edge plus 5.
    EXPECT_NEAR(portrait->getTexCoords(0).x, (150.0 - 92) / 300, 1e-9);
    // The window runs from 58 to 242 of 300 px, so it fits inside the bust and neither edge has to
    // be moved.
    EXPECT_NEAR(portrait->getTexCoords(1).x, (150.0 + 92) / 300, 1e-9);
    EXPECT_EQ(portrait->y(), 5 + 308 - 250);
    clip->dispose();
    // Puts the shared design map back, so the entry "hd" does not reach other tests.
    table->mapDesignData = saved;
}
