// The home avatar's figure and the hero-card preview on the art the content tools generate (the sample install
// folder): the figure's own description, skeleton and atlas, the idle sequence with its real action lengths and
// the flourish's glow, the art freed with the last figure; the preview on the battle unit art of a sample hero,
// its skills' actions in the preview's order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/ui/UIMain.h"
#include "battle/view/animation/ActionEffectScreenShake.h"
#include "battle/view/animation/ActionEffectSkill.h"
#include "battle/view/unit/ArmatureAgent.h"
#include "battle/view/unit/BattleAvatar.h"
#include "battle/view/unit/BattleUnitResHolder.h"
#include "battle/view/unit/InfoUnit.h"
#include "core/data/DesignInstance.h"
#include "display/DisplayFixture.h"
#include "display/texture/TextureManager.h"
#include "features/home/AnimatedFigure.h"
#include "features/skill/SkillModule.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "model/tables/SkillContainer.h"
#include "platform/amf/Codec.h"
#include "platform/gpu/Stage.h"
#include "platform/runtime/Files.h"
#include "platform/skeleton/SkeletonFactory.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

class SampleFiguresTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        runtime::Folders::setInstallDir(VT_ASSETS_DIR);
        stage = gpu::Stage::create(1280, 720);
    }
    void TearDown() override {
        stage.reset();
        AnimatedFigure::resetForTests();
        ActionEffectScreenShake::stopAll();
        BattleUnitResHolder::releaseAll();
        DesignInstance<HeroContainer>::resetForTests();
        DesignInstance<SkillContainer>::resetForTests();
        UIMain::resetForTests();
        DisplayFixture::TearDown();
    }
    // A design table of the install folder, read as the program reads it.
    template <class T>
    static bool readTable(const std::string& name) {
        std::ifstream in(fs::path(VT_ASSETS_DIR) / "data_bin" / name, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.empty()) return false;
        const amf::Value v = amf::decode(bytes);
        return v.isTyped() && T().setInstance(v.asTyped());
    }
    std::shared_ptr<AnimatedFigure> loadedFigure(const std::string& id) {
        bool ready = false;
        AnimatedFigure::preloadUnit(id, [&] { ready = true; });
        for (int i = 0; i < 60 && !ready; ++i) step();
        EXPECT_TRUE(ready) << id << " never loaded";
        return AnimatedFigure::createFigure(id);
    }
    // The frames until the figure starts another action (at most n).
    int framesToNextAction(const AnimatedFigure& f, int n = 200) {
        const size_t at = f.position();
        for (int i = 1; i <= n; ++i) {
            step();
            if (f.position() != at) return i;
        }
        return -1;
    }
    static size_t casterEffects(const AnimatedFigure& f) {
        size_t n = 0;
        for (int i = 0; i < f.numChildren(); ++i) n += dynamic_cast<ActionEffectSkill*>(f.getChildAt(i).get()) != nullptr;
        return n;
    }

    gpu::StagePtr stage;
};

TEST_F(SampleFiguresTest, TheGeneratedFigurePlaysTheIdleSequenceWithItsActionLengthsAndTheFlourishsGlow) {
    auto figure = loadedFigure("Phero001");
    ASSERT_TRUE(figure) << "no armature from the generated art";
    auto info = AnimatedFigure::readInfo("Phero001");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->urlTextures(), "bone_art/figures/Phero001/textures");
    EXPECT_TRUE(TextureManager::instance().isLoaded(info->urlTextures())) << "the figure's texture folder";
    for (const char* code : {"101", "102", "103"}) EXPECT_TRUE(info->readAction(code)) << code;
    EXPECT_EQ(figure->playing(), "101");
    stage->addChild(figure);
    // Drawn at the home's size: several hundred pixels tall, standing on its origin.
    const auto box = figure->getBounds(nullptr);
    EXPECT_GT(box.height, 250);
    EXPECT_LT(box.height, 520);
    EXPECT_LE(box.y + box.height, 40);
    // Breathing moves the figure between frames.
    const auto before = figure->agent()->display()->getBounds(nullptr);
    step(15);
    const auto after = figure->agent()->display()->getBounds(nullptr);
    EXPECT_TRUE(before.y != after.y || before.height != after.height || before.width != after.width);

    // 101 lasts 2 s (about 60 frames), 102 1.2 s, 103 1.4 s: each starts the next as it ends.
    struct Row {
        const char* next;
        int frames;
    };
    const Row rows[] = {{"101", 45}, {"102", 60}, {"101", 36}, {"101", 60}, {"103", 60}, {"101", 42}};
    for (const Row& r : rows) {
        const int took = framesToNextAction(*figure);
        EXPECT_NEAR(took, r.frames, 3) << "before " << r.next;
        EXPECT_EQ(figure->playing(), r.next);
        if (std::string(r.next) == "102") {
            EXPECT_EQ(casterEffects(*figure), 1u) << "the flourish's glow";
        }
    }
    EXPECT_EQ(casterEffects(*figure), 0u) << "the glow removed itself when it ended";

    figure->removeFromParent(false);
    figure->dispose();
    EXPECT_FALSE(AnimatedFigure::store().hasSkeletonData("Phero001"));
    EXPECT_FALSE(AnimatedFigure::cached("Phero001"));
    EXPECT_FALSE(TextureManager::instance().isLoaded("bone_art/figures/Phero001/textures"));
    // Loaded again from its files.
    auto again = loadedFigure("Phero001");
    ASSERT_TRUE(again);
    again->dispose();
}

TEST_F(SampleFiguresTest, EveryAvatarOfTheUserTableHasItsFigure) {
    for (int i = 1; i <= 16; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "Phero%03d", i);
        auto f = loadedFigure(id);
        EXPECT_TRUE(f) << id;
        if (f) f->dispose();
    }
}

TEST_F(SampleFiguresTest, AHerosPreviewPlaysItsSkillsOnTheGeneratedUnitArt) {
    HeroContainer::registerTypes();
    SkillModule().initDesignData();
    ASSERT_TRUE(readTable<HeroContainer>("HeroContainer"));
    ASSERT_TRUE(readTable<SkillContainer>("SkillContainer"));
    auto hero = HeroContainer::instance()->readHeroData("h001");
    ASSERT_TRUE(hero && hero->readQualityData(1));
    // The codes the preview plays, in its order: run, run, default, run, special, run, manual, run, leader.
    auto codeOf = [](const HeroSkillDataPtr& entry) {
        auto skill = entry ? SkillContainer::instance()->readSkillOrBuffData(entry->skillId) : nullptr;
        return skill && skill->resActionId ? *skill->resActionId : std::string(BattleAvatar::RUN_CODE);
    };
    std::vector<std::string> expected = {"02", "02", codeOf(hero->readQualityData(1)->defaultHeroSkill), "02"};
    if (hero->spHeroSkillList && !hero->spHeroSkillList->empty()) {
        expected.push_back(codeOf(hero->spHeroSkillList->front()));
        expected.push_back("02");
    }

    auto preview = BattleAvatar::createAvatar("h001", 1, true);
    stage->addChild(preview);
    for (int i = 0; i < 30 * 20 && preview->played().size() < expected.size(); ++i) step();
    std::string seen;
    for (const auto& c : preview->played()) seen += c + " ";
    ASSERT_GE(preview->played().size(), expected.size()) << "the preview stood still on " << preview->artId() << ": " << seen;
    EXPECT_EQ(preview->artId(), hero->readQualityData(1)->resId);
    EXPECT_EQ(std::vector<std::string>(preview->played().begin(), preview->played().begin() + long(expected.size())),
              expected);
    const auto box = preview->getBounds(nullptr);
    EXPECT_GT(box.width, 10);
    EXPECT_GT(box.height, 40) << "the unit's figure is drawn";
    preview->removeFromParent(false);
    preview->dispose();
    EXPECT_TRUE(BattleAvatar::queue().empty());
}

}  // namespace
}  // namespace vt::test
