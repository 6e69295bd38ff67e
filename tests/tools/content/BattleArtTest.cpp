// The generated battle art: every figure's skeleton and atlas parse, its actions file reads back with every
// action the battle plays and each has an animation; the common cache holds every clip the battle asks for.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "battle/view/FightXmlInfoManager.h"
#include "battle/view/unit/InfoUnit.h"
#include "platform/amf/Codec.h"
#include "platform/skeleton/AtlasData.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/zip/Zip.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// Stream buffer iterators take every byte, whitespace included. A file that cannot be opened gives
// an empty vector.
std::vector<uint8_t> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Reads a compressed AMF3 file back as a T: load the bytes, uncompress them, decode the whole
// result. Callers check the pointer for null before they use it.
template <class T>
std::shared_ptr<T> unpack(const fs::path& p) {
    // The aliases have to be known before decoding, because AMF3 names an object's class by its
    // alias.
    FightXmlInfoManager::registerAliases();
    // The size passed along is 64 MiB (64 << 20 = 67108864 bytes).
    auto raw = zip::uncompress(bytesOf(p), size_t(64) << 20);
    return amf::decodeAs<T>(std::span<const uint8_t>(raw.data(), raw.size()));
}

TEST(BattleArtTest, EveryFigureReadsBackWithEveryAction) {
    auto desc = nlohmann::json::parse(std::ifstream(fs::path(VT_CONTENT_DIR) / "battle" / "battle.json"));
    // Without this an empty or missing list would let the loop run zero times and the test pass
    // having checked nothing.
    ASSERT_FALSE(desc["figures"].empty());
    for (const auto& f : desc["figures"]) {
        const std::string id = f["resId"];
        // Adds the figure's id to every failure message below. A failed ASSERT ends the test for
        // the remaining figures too, while a failed EXPECT goes on.
        SCOPED_TRACE(id);
        const fs::path base = fs::path(VT_ASSETS_DIR) / "bone_art/heros" / id;
        auto unit = unpack<InfoUnit>(base / "actions.amf3");
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->resId, id);
        EXPECT_TRUE(unit->isBoneArtUnit);
        EXPECT_TRUE(unit->hasSafeNames());
        // Both are dereferenced by the parsers just below.
        ASSERT_TRUE(unit->boneActions && unit->boneAtlasJson);
        auto skeleton = skeleton::SkeletonData::parse(*unit->boneActions);
        auto atlas = skeleton::AtlasData::parse(*unit->boneAtlasJson);
        // Skeleton and atlas are joined only by region name, so each attachment's region must be
        // found in the atlas.
        for (const auto& slot : skeleton->slots)
            for (const auto& a : slot.attachments) EXPECT_NE(atlas->findRegion(a.region), nullptr) << a.region;
        // Each code is looked up twice, as an action of the unit and as an animation of the
        // skeleton, since the two come from separate data and must use the same codes.
        for (const char* code : {"01", "02", "04", "06", "09", "10", "11", "13", "21", "29"}) {
            EXPECT_NE(unit->readAction(code), nullptr) << code;
            EXPECT_NE(skeleton->findAnimation(code), nullptr) << code;
        }
        // The effect is picked by its type within the action, with no further selector given.
        auto hit = unit->readAction("13")->readInfoEffect(InfoEffect::EFFECT_TYPE_TARGET, std::nullopt);
        ASSERT_NE(hit, nullptr);
        ASSERT_NE(hit->xmlInfoMc, nullptr);
        EXPECT_FALSE(hit->xmlInfoMc->mapLayers.empty());
        EXPECT_TRUE(fs::exists(base / "texture.png"));
        // The clips and sounds the units play besides the figure: a ranged attack's bolt, the come-out's ring,
        // an attack's swing.
        auto bolt = unit->readAction("22")->readInfoEffect(InfoEffect::EFFECT_TYPE_PATH, std::nullopt);
        // The bolt belongs to action "22", which is not in the list of codes above, so these lines
        // are its only check here.
        ASSERT_NE(bolt, nullptr);
        EXPECT_GT(bolt->frameLen, 0);
        ASSERT_NE(bolt->xmlInfoMc, nullptr);
        EXPECT_FALSE(bolt->xmlInfoMc->mapLayers.empty());
        auto ring = unit->readAction("11")->readInfoEffect(InfoEffect::EFFECT_TYPE_CASTER_BG, std::nullopt);
        ASSERT_NE(ring, nullptr);
        EXPECT_NE(ring->xmlInfoMc, nullptr);
        // soundFx holds the bare name; the folder comes from the figure's id and ".mp3" is added.
        // An empty name is ruled out first, as the path would then end in just ".mp3".
        const std::string swing = unit->readAction("13")->soundFx;
        ASSERT_FALSE(swing.empty());
        EXPECT_TRUE(fs::exists(fs::path(VT_ASSETS_DIR) / "musics/hero" / id / (swing + ".mp3")));
    }
}

TEST(BattleArtTest, TheCommonCacheHoldsTheClipsTheBattleAsksFor) {
    // Here the manager itself is the decoded root object, and the lookups below run on that
    // instance.
    auto common = unpack<FightXmlInfoManager>(fs::path(VT_ASSETS_DIR) / FightXmlInfoManager::CACHE_FILE);
    ASSERT_NE(common, nullptr);
    // Clips are looked up without a file extension, unlike the motions after them, whose keys
    // include ".xml".
    for (const char* clip : {"ally_selected", "enemy_selected", "click_ground", "click_ground_bg", "select_target",
                             "fight_wave", "fight_finalwave", "fight_clear", "leader_skill", "leader_skill_combined",
                             "text_miss", "hitfx_01", "hitfx_02", "buff_hot", "debuff_prop_armor", "buff_350"})
        EXPECT_NE(common->readCommonInfoMulti(clip), nullptr) << clip;
    for (const char* motion : {"num_normal.xml", "num_critical.xml", "shake_attacker.xml", "shake_target.xml",
                               "screen_shake_win.xml"})
        EXPECT_NE(common->readCommonXmlInfo(motion), nullptr) << motion;
    // The screen flashes and the astrolabe skills have lookups of their own, so one known entry of
    // each is tried.
    EXPECT_NE(common->readFlashScreenFg("fs_white"), nullptr);
    EXPECT_NE(common->readAstrolabeSkillInfo("astro_001"), nullptr);
    // The pictures and the scene file are only checked for being there; their contents are not
    // read.
    EXPECT_TRUE(fs::exists(fs::path(VT_ASSETS_DIR) / "art_assets/fight/common/textures/fight_common.png"));
    // A battlefield scene with its pictures.
    EXPECT_TRUE(fs::exists(fs::path(VT_ASSETS_DIR) / "art_assets/scenes/battle_001/battle_001.xml"));
    EXPECT_TRUE(fs::exists(fs::path(VT_ASSETS_DIR) / "art_assets/scenes/battle_001/textures/battle_001.png"));
}

}  // namespace
}  // namespace vt
