// The generated tables and settings read through the client's own classes: the text table, the sound table and
// the server list of the application frame, the data model's hero, item and equipment tables, the deployment
// settings. (A separate program from the generic checks: registering these classes changes what decoding
// builds.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/base/DeploymentSettings.h"
#include "app/sound/SoundContainer.h"
#include "app/text/StringTableChs.h"
#include "app/text/StringTableContainer.h"
#include "battle/flow/BattleStage.h"
#include "battle/view/BattleUnitView.h"
#include "battle/view/animation/LeaderSkillCutIn.h"
#include "core/base/Utility.h"
#include "features/login/ServerContainer.h"
#include "model/tables/EquipContainer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/wire/ModelTypes.h"
#include "platform/amf/Codec.h"
#include "support/LogCapture.h"

namespace vt {
namespace {

namespace fs = std::filesystem;
const fs::path kAssets = VT_ASSETS_DIR;

std::vector<uint8_t> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
std::string textOf(const fs::path& p) {
    auto b = bytesOf(p);
    return std::string(b.begin(), b.end());
}

// The sample has no translation: in either language the launcher runs the game in, a word the table gives for
// a key whose built-in text is Chinese is Chinese too, so no screen shows a few English words among the
// Chinese ones.
TEST(SampleContent, TheTextTablesWordsKeepChineseInEveryLanguageTheGameRunsIn) {
    StringTableContainer::registerClassAliases();
    auto words = amf::decode(bytesOf(kAssets / "data_bin/StringTableContainer")).template as<StringTableContainer>();
    ASSERT_TRUE(words);
    ASSERT_TRUE(words->readStringTableData("zh-CN"));
    // A character of the CJK blocks: its UTF-8 lead byte is 0xE3 to 0xE9.
    const auto chinese = [](std::string_view s) {
        return std::any_of(s.begin(), s.end(), [](char c) { return uint8_t(c) >= 0xE3 && uint8_t(c) <= 0xE9; });
    };
    const StringTableChs builtIn;
    for (const std::string lang : {"zh-CN", "en"}) {
        auto record = words->readStringTableData(lang);
        if (!record) continue;
        for (const auto& [key, word] : record->words) {
            const auto* field = StringTableChs::findField(key);
            ASSERT_TRUE(field) << lang << ": " << key << " is no key of the text table";
            if (chinese(builtIn.*(field->member))) {
                EXPECT_TRUE(chinese(word.asString())) << lang << ": " << key;
            }
        }
    }
}

// The data model's own records read the tables: the generic objects carry the class names and members they
// register.
TEST(SampleContent, TheDataModelReadsTheHeroItemAndEquipmentTables) {
    ModelTypes::registerAll();
    auto heroes = amf::decode(bytesOf(kAssets / "data_bin/HeroContainer")).template as<HeroContainer>();
    ASSERT_TRUE(heroes);
    auto hero = heroes->readHeroData("h001");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->maxLevel, 90);
    auto q1 = hero->readQualityData(1);
    ASSERT_TRUE(q1);
    EXPECT_EQ(q1->name, "艾林");
    EXPECT_EQ(q1->icon("1"), "hero_h001_s");
    // The result cards cut each bust around its face: every quality record of every hero says where it is.
    ASSERT_TRUE(heroes->mapDesignData);
    for (const auto& [id, data] : *heroes->mapDesignData) {
        auto design = std::dynamic_pointer_cast<HeroData>(data);
        ASSERT_TRUE(design) << id;
        for (const auto& [quality, q] : design->qualityDatas) {
            EXPECT_TRUE(q && q->portraitX && q->portraitY) << id << " quality " << quality;
        }
    }
    EXPECT_EQ(q1->portraitX, -146);
    EXPECT_EQ(q1->portraitY, -300);
    EXPECT_EQ(heroes->readLevelExp(10), 50 * 10 + 5 * 100);
    EXPECT_TRUE(heroes->readHeroStarData("h001", 2));
    auto items = amf::decode(bytesOf(kAssets / "data_bin/ItemContainer")).template as<ItemContainer>();
    ASSERT_TRUE(items);
    auto ore = items->readItem(601, "i001");
    ASSERT_TRUE(ore);
    EXPECT_EQ(ore->name, "铁矿石");
    auto equips = amf::decode(bytesOf(kAssets / "data_bin/EquipContainer")).template as<EquipContainer>();
    ASSERT_TRUE(equips);
    auto helmet = equips->readEquipData("e010");
    ASSERT_TRUE(helmet);
    EXPECT_EQ(helmet->type, 0);
    EXPECT_TRUE(equips->readTrinketData("r001"));
}

// The frame's own classes read the server list and the sound table.
TEST(SampleContent, TheServerListAndTheSoundTableReadIntoTheFramesClasses) {
    ServerContainer::registerClassAliases();
    auto servers = amf::decode(bytesOf(kAssets / "data_bin/ServerContainer")).template as<ServerContainer>();
    ASSERT_TRUE(servers);
    auto zone = servers->readZoneData("zone_101");
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->name, "本地一区");
    ASSERT_TRUE(servers->cdnData);
    EXPECT_TRUE(servers->cdnData->cdnList.empty());
    EXPECT_FALSE(servers->cdnData->updateUrl("talvLocal"));
    SoundContainer::registerClassAliases();
    auto sounds = amf::decode(bytesOf(kAssets / "data_bin/SoundContainer")).template as<SoundContainer>();
    ASSERT_TRUE(sounds);
    auto click = sounds->readSoundData("ButtonClick");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->filename, "button_click");
    EXPECT_TRUE(click->cache);
    auto music = sounds->readSoundData("PanelBgDefault");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->loop);
    ASSERT_TRUE(sounds->options);
    EXPECT_DOUBLE_EQ(sounds->options->musicVolume, 0.8);
}

// Beside the table's, the sounds the program plays by their file names: the logo, a reward's arrival, a level
// gained by the player or a hero, a hero's experience, a hit and the leader skill's cut-in.
TEST(SampleContent, EverySoundOfTheSoundTableAndOfTheProgramIsAnMp3OfTheInstallFolder) {
    SoundContainer::registerClassAliases();
    auto sounds = amf::decode(bytesOf(kAssets / "data_bin/SoundContainer")).template as<SoundContainer>();
    ASSERT_TRUE(sounds && sounds->mapDesignData);
    for (const char* id : {"ButtonClick", "PanelBgDefault", "FightWin", "FightFail", "FightBgDefault"})
        EXPECT_TRUE(sounds->readSoundData(id)) << id;
    std::set<std::string> files{"logo",         "new_item", "user_levelup", "hero_levelup", "hero_exp",
                                BattleUnitView::HIT_SOUND, LeaderSkillCutIn::SOUND};
    for (const auto& [id, v] : *sounds->mapDesignData) {
        auto record = std::dynamic_pointer_cast<SoundData>(v);
        ASSERT_TRUE(record) << id;
        files.insert(record->filename);
    }
    for (const auto& f : files) {
        const auto mp3 = bytesOf(kAssets / "musics" / (f + ".mp3"));
        ASSERT_GT(mp3.size(), 1000u) << f;
        EXPECT_TRUE(mp3[0] == 0xFF && (mp3[1] & 0xE0) == 0xE0) << f;
    }
}

TEST(SampleContent, TheDeploymentSettingsKeepTheDefaultSaltAndTheDefaultZone) {
    test::LogCapture log;
    const auto settings = DeploymentSettings::parse(textOf(kAssets / DeploymentSettings::FILE_NAME));
    EXPECT_EQ(settings.accountMd5Salt, DeploymentSettings{}.accountMd5Salt) << "the sample sets no salt of its own";
    EXPECT_EQ(settings.defaultServerIp, "127.0.0.1");
    EXPECT_EQ(settings.defaultServerPort, 20241);
    EXPECT_EQ(settings.defaultAccountId, "account");
    EXPECT_EQ(settings.defaultZoneId, "zone_101");
    EXPECT_TRUE(log.lines.empty()) << "every line of the file is understood: " << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_EQ(Utility::splitResList(textOf(kAssets / "versions/codeVersion")).size(), 1u);
}

// The team fight's ghost is made from its hero design and drawn with the figure its quality names.
TEST(SampleContent, TheTeamFightsGhostHasItsDesignAndItsFigure) {
    ModelTypes::registerAll();
    auto heroes = amf::decode(bytesOf(kAssets / "data_bin/HeroContainer")).template as<HeroContainer>();
    ASSERT_TRUE(heroes);
    auto ghost = heroes->readHeroData(BattleStage::GHOST_HERO_DATA_ID);
    ASSERT_TRUE(ghost);
    auto q1 = ghost->readQualityData(1);
    ASSERT_TRUE(q1) << "the ghost is made at quality 1";
    EXPECT_EQ(q1->resId, "ghost");
    EXPECT_TRUE(fs::exists(kAssets / "bone_art/heros" / q1->resId / "actions.amf3"));
    EXPECT_FALSE(ghost->isCombatUnit);
}

}  // namespace
}  // namespace vt
