// The common battle descriptors: loading from the folders (storage first), the cache file, the descriptor
// attribute rules, buff clips and the release at battle end; hostile cache files are refused.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "battle/view/FightXmlInfoManager.h"
#include "battle/view/unit/ArtCacheWriter.h"
#include "platform/zip/Zip.h"

using namespace vt;

namespace {
// The folder is relative to a root: the same constant is used under the install folder and under
// the storage folder.
const std::string kCommon = FightXmlInfoManager::COMMON_FOLDER;

// The fixture writes one small set of common battle files, including some that must be skipped,
// and the tests read it back through the manager's tables.
class FightXmlInfoManagerTest : public test::ViewTest {
protected:
    void putCommonFolders() {
        roots->putInstall(kCommon + "shake_target.xml", test::layerMotion("shake", 2));
        roots->putInstall(kCommon + "screen_shake_win.xml", test::layerMotion("shake", 2));
        roots->putInstall(kCommon + "bk_dark.xml", test::layerMotion("fx_blackscreen", 4));
        roots->putInstall(kCommon + "notes.txt", "not a motion");
        // This file has an ending but no name before it, so it must not become an entry.
        roots->putInstall(kCommon + ".xml", test::layerMotion("hidden", 1));
        // The storage copy replaces the installed one.
        roots->putInstall(kCommon + "num_normal.xml", test::layerMotion("install", 1));
        // Both copies share one file name and differ in the symbol inside, which is how a test can
        // tell which one was read.
        roots->putStorage(kCommon + "num_normal.xml", test::layerMotion("storage", 1));
        test::putClip(*roots, kCommon + "multilayer/select_target");
        roots->putInstall(kCommon + "flashscreen/fs1/fg.xml", test::layerMotion("fg", 2));
        roots->putInstall(kCommon + "flashscreen/fs1/bg.xml", test::layerMotion("bg", 2));
        // The odd attribute values are deliberate: a fractional delay, a loop that is neither
        // "true" nor "false", a "false" that still counts as set, two effects of one type in a
        // group, and a group without effects.
        roots->putInstall(kCommon + "astrolabe/astrolabe_skill.xml",
                          "<Skills><Action name=\"astro1\" sound_fx=\"boom\">"
                          "<Effect type=\"top\" name=\"astro_fx\" delay=\"2.7\" loop=\"yes\" keep_on_stage=\"false\"/>"
                          "<Effect type=\"blackscreen\" name=\"bk_dark\"/>"
                          "<EffectGroup id=\"g1\"><Effect type=\"caster\" name=\"a\"/><Effect type=\"caster\" name=\"astro_fx\" loop=\"true\"/></EffectGroup>"
                          "<EffectGroup id=\"g2\"/>"
                          "</Action></Skills>");
        test::putClip(*roots, kCommon + "astrolabe/astro_fx");
    }
    // The name given to layerMotion comes back as the symbol, so it identifies the source file. A
    // descriptor without a symbol gives an empty string.
    static std::string symbol(const XMLInfoPtr& m) { return Utility::readSymbolNameFromXmlInfo(m).value_or(""); }
};
}  // namespace

TEST_F(FightXmlInfoManagerTest, FoldersFillTheTablesStorageFirst) {
    putCommonFolders();
    FightXmlInfoManager::init(true);  // no cache file: the folders
    const auto& m = *FightXmlInfoManager::instance();
    EXPECT_NE(m.readCommonXmlInfo("shake_target.xml"), nullptr);
    EXPECT_EQ(symbol(m.readCommonXmlInfo("num_normal.xml")), "storage");
    EXPECT_EQ(m.readCommonXmlInfo("notes.txt"), nullptr);
    // A text file and a file without a name are passed over without disturbing the entries beside
    // them.
    EXPECT_EQ(m.readCommonXmlInfo(".xml"), nullptr);
    ASSERT_NE(m.readCommonInfoMulti("select_target"), nullptr);
    EXPECT_EQ(m.readCommonInfoMulti("select_target")->mapLayers.size(), 1u);
    EXPECT_EQ(symbol(m.readFlashScreenFg("fs1")), "fg");
    EXPECT_EQ(symbol(m.readFlashScreenBg("fs1")), "bg");
    EXPECT_EQ(m.readFlashScreenFg("fs2"), nullptr);
    // No pet art was written, so the lookup gives null and not an empty descriptor.
    EXPECT_EQ(m.readPetInfoMulti("petskill_fx"), nullptr);
}

TEST_F(FightXmlInfoManagerTest, EffectAttributesAndGroups) {
    putCommonFolders();
    FightXmlInfoManager::init(false);
    auto action = FightXmlInfoManager::instance()->readAstrolabeSkillInfo("astro1");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->soundFx, "boom");
    // Effects written directly under the action belong to the group "default", which is also what
    // a lookup without a group id reads; the black screen below is asked for by that name.
    auto top = action->readInfoEffect(InfoEffect::EFFECT_TYPE_TOP, std::nullopt);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->delay, 2);                // fraction cut
    EXPECT_FALSE(top->loop);                 // neither "true" nor "false": no loop
    EXPECT_TRUE(top->keepAfterAction);       // any non-empty value keeps it
    EXPECT_EQ(top->infoAction, action.get());
    ASSERT_NE(top->xmlInfoMc, nullptr);      // the clip folder lies directly in the astrolabe folder
    EXPECT_EQ(top->xmlInfoMc->mapLayers.size(), 1u);
    auto bk = action->readInfoEffect(InfoEffect::EFFECT_TYPE_BLACK_SCREEN, "default");
    ASSERT_NE(bk, nullptr);
    // The effect's name plus ".xml" is looked up in the common table, and the pointer shows that
    // the descriptor is shared and not parsed a second time.
    EXPECT_EQ(bk->xmlInfoBkScreen, FightXmlInfoManager::instance()->readCommonXmlInfo("bk_dark.xml"));
    // The later of two effects of one type wins; an empty group does not exist; no fallback to "default".
    auto caster = action->readInfoEffect(InfoEffect::EFFECT_TYPE_CASTER, "g1");
    ASSERT_NE(caster, nullptr);
    EXPECT_EQ(caster->name, "astro_fx");
    EXPECT_TRUE(caster->loop);
    EXPECT_EQ(action->mapEffectGroup.count("g2"), 0u);
    // g1 exists but holds only a caster effect, and g9 does not exist. Both give null although
    // "default" has a top effect, so callers must fall back themselves if they want to.
    EXPECT_EQ(action->readInfoEffect(InfoEffect::EFFECT_TYPE_TOP, "g1"), nullptr);
    EXPECT_EQ(action->readInfoEffect(InfoEffect::EFFECT_TYPE_TOP, "g9"), nullptr);
}

TEST_F(FightXmlInfoManagerTest, BuffClipsByType) {
    struct Row {
        int32_t type;
        bool debuff;
        const char* clip;
    } rows[] = {{4, true, "debuff_prop_armor"}, {4, false, "buff_prop_armor"}, {101, true, "buff_hot"},
                {305, false, "buff_special_bati"}, {350, false, "buff_350"}, {108, false, "debuff_prop_anger"},
                {999, false, ""}};
    // The debuff flag matters only for some types: 4 changes its name with it, while 101 stays a
    // buff and 108 a debuff against the flag. 305 has a name of its own, 350 gets one made from
    // its number, and 999 gets none.
    for (const Row& r : rows) EXPECT_EQ(FightXmlInfoManager::buffClipName(r.type, r.debuff), r.clip) << r.type;
    test::putClip(*roots, kCommon + "multilayer/debuff_prop_armor");
    FightXmlInfoManager::init(false);
    // The only buff clip on disk is the debuff form of type 4, so this also checks that the name
    // leads to the right folder.
    EXPECT_NE(FightXmlInfoManager::instance()->readBuffInfo(4, true), nullptr);
    EXPECT_EQ(FightXmlInfoManager::instance()->readBuffInfo(999), nullptr);
}

TEST_F(FightXmlInfoManagerTest, ReleaseKeepsOnlyTheResultShake) {
    putCommonFolders();
    FightXmlInfoManager::init(false);
    auto& m = *FightXmlInfoManager::instance();
    // The instance stays in place and only its tables are emptied, so the reference taken before
    // the release can still be used after it.
    m.releaseAll();
    EXPECT_NE(m.readCommonXmlInfo("screen_shake_win.xml"), nullptr);
    EXPECT_EQ(m.readCommonXmlInfo("shake_target.xml"), nullptr);
    EXPECT_EQ(m.readCommonInfoMulti("select_target"), nullptr);
    EXPECT_EQ(m.readAstrolabeSkillInfo("astro1"), nullptr);
}

TEST_F(FightXmlInfoManagerTest, CacheFileReplacesTheFolders) {
    putCommonFolders();
    FightXmlInfoManager::init(false);
    // The shared pointer keeps the first instance alive across the reset, so the new one cannot
    // take its address and the comparison below means something.
    auto written = FightXmlInfoManager::instance();
    // The folders hold no pet art, so an entry is put in by hand to show that this table too
    // passes through the cache file.
    written->mapPets["petskill_fx"] = written->readCommonInfoMulti("select_target");
    test::putBytes(roots->install, FightXmlInfoManager::CACHE_FILE, ArtCacheWriter::commonFile(written));
    std::filesystem::remove_all(roots->install + "/" + kCommon);
    // With the folders gone from both roots, whatever is found from here on can only come from the
    // cache file.
    std::filesystem::remove_all(roots->storage + "/" + kCommon);
    FightXmlInfoManager::resetForTests();

    FightXmlInfoManager::init(true);
    const auto& m = *FightXmlInfoManager::instance();
    EXPECT_NE(&m, written.get());
    EXPECT_NE(m.readPetInfoMulti("petskill_fx"), nullptr);
    // Storage won over install when the folders were read, and the cache file keeps that result
    // without needing either copy.
    EXPECT_EQ(symbol(m.readCommonXmlInfo("num_normal.xml")), "storage");
    auto action = m.readAstrolabeSkillInfo("astro1");
    ASSERT_NE(action, nullptr);
    auto top = action->readInfoEffect(InfoEffect::EFFECT_TYPE_TOP, std::nullopt);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->infoAction, action.get());  // back references linked again
    EXPECT_EQ(top->delay, 2);
}

TEST_F(FightXmlInfoManagerTest, HostileCacheFilesLeaveAnEmptyInstance) {
    auto common = std::make_shared<FightXmlInfoManager>();
    auto a = std::make_shared<InfoAction>();
    a->name = "x";
    a->baseXmlUrlPrefix = "../../secret/";
    common->mapAstrolabeSkillInfos["x"] = a;
    // This entry has nothing wrong with it. If it is missing afterwards, the whole file was
    // refused and not just the action with the bad prefix.
    common->mapCommonInfo["ok.xml"] = std::make_shared<XMLInfo>();
    // The content is one byte over the bound once inflated, but equal bytes compress to very
    // little, so checking the size of the file alone would not catch it.
    std::vector<uint8_t> big(FightXmlInfoManager::MAX_CACHE_BYTES + 1, 0);
    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
    } rows[] = {
        {"names leaving their folder", ArtCacheWriter::commonFile(common)},
        {"not zlib", {1, 2, 3, 4}},
        {"inflates past the bound", zip::compress(big)},
        {"an object of another class", ArtCacheWriter::unitFile(std::make_shared<InfoUnit>())},
        {"not AMF", zip::compress(std::vector<uint8_t>{0x0A, 0xFF, 0xFF, 0xFF})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The file goes to the storage root, and each row overwrites the one before.
        test::putBytes(roots->storage, FightXmlInfoManager::CACHE_FILE, r.bytes);
        // An entry is planted in the current instance before each load, so a failed load that
        // simply kept the old tables would be noticed.
        FightXmlInfoManager::instance()->mapCommonInfo["old.xml"] = std::make_shared<XMLInfo>();
        FightXmlInfoManager::init(true);
        // The instance is fetched again after init, since a reference taken earlier might belong
        // to the one that was replaced.
        const auto& m = *FightXmlInfoManager::instance();
        EXPECT_EQ(m.readCommonXmlInfo("ok.xml"), nullptr);
        EXPECT_EQ(m.readCommonXmlInfo("old.xml"), nullptr);
        EXPECT_EQ(m.readAstrolabeSkillInfo("x"), nullptr);
    }
}
