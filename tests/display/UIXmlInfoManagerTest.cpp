/*
 * Checks how the description cache is filled, from the asset folders or from one encoded snapshot,
 * and what its lookups return. Tests write files under temporary install and storage roots, call
 * init and read the instance back. init(false) reads the folders; init(true) takes a storage
 * snapshot first, then an installed one, and reads the folders when neither exists. A snapshot
 * that exists but cannot be used does not lead back to the folders. Snapshots are made by encoding
 * a separate manager object, and resetForTests clears the shared cache before one is loaded.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "MovieFolders.h"
#include "core/res/ResManager.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "platform/amf/Codec.h"
#include "platform/gpu/Stage.h"
#include "support/LogCapture.h"

using namespace vt;
using vt::test::motionXml;
using vt::test::writeMovie;

namespace {

class UIXmlInfoManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both managers are single instances that outlive a test, so they are cleared before it
        // and after it.
        UIXmlInfoManager::resetForTests();
        ResManager::instance().resetForTests();
    }
    void TearDown() override {
        UIXmlInfoManager::resetForTests();
        ResManager::instance().resetForTests();
    }
    static std::string fade(double alpha) {
        // std::to_string writes six decimals, so an alpha of 0.75 is read back as 0.750000.
        return motionXml("x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"",
                         {{"index=\"0\"", "alphaMultiplier=\"" + std::to_string(alpha) + "\""}});
    }
    // A small asset tree: two motions, one movie with a sub-movie that has its own sub-movie, one hero movie.
    void writeAssets() {
        roots.putInstall("ui_assets/actions/panel_fade_in.xml", fade(0));
        roots.putInstall("ui_assets/actions/panel_fade_out.xml", fade(1));
        writeMovie(roots, "ui_assets/multilayer/panel_home_new",
                   {{"top", 2}, {"spin", 3, "ani_content=\"wheel\""}, {"bg", 5}});
        writeMovie(roots, "ui_assets/multilayer/panel_home_new/wheel", {{"spoke", 1}, {"hub", 2, "ani_content=\"core\""}});
        writeMovie(roots, "ui_assets/multilayer/panel_home_new/wheel/core", {{"dot", 1}});
        writeMovie(roots, "ui_assets/hero/hero_01", {{"body", 4}});
    }
    // Gives a cache as bytes, so two caches can be compared by content although their descriptions
    // are different objects.
    static std::vector<uint8_t> bytesOf(UIXmlInfoManager& m) {
        // Encoding a shared copy of the instance: the maps share the same descriptions.
        auto copy = std::make_shared<UIXmlInfoManager>();
        copy->mapCommonInfo = m.mapCommonInfo;
        copy->mapCommonInfoMulti = m.mapCommonInfoMulti;
        return amf::encode(amf::Value(copy));
    }
    test::TempRoots roots;
};

}  // namespace

TEST_F(UIXmlInfoManagerTest, ActionsFolderTakesFilesWithXmlAfterTheirFirstCharacter) {
    test::LogCapture log;
    roots.putInstall("ui_assets/actions/left_fade_in.xml", fade(0.5));
    roots.putInstall("ui_assets/actions/old.xml.bak", fade(0.25));
    roots.putInstall("ui_assets/actions/.xml", fade(0));
    roots.putInstall("ui_assets/actions/readme.txt", "not a motion");
    roots.putInstall("ui_assets/actions/folder.xml/inner.xml", fade(0));
    roots.putInstall("ui_assets/actions/broken.xml", "<Motion><Keyframe></Motion>");
    roots.putStorage("ui_assets/actions/left_fade_in.xml", fade(0.75));  // the storage entry replaces it
    UIXmlInfoManager::init(true);
    auto& m = UIXmlInfoManager::instance();
    // Left are left_fade_in.xml, once for both roots, and old.xml.bak: the name .xml has nothing
    // before the ending, readme.txt lacks it, folder.xml is a folder and broken.xml does not
    // parse.
    EXPECT_EQ(m.mapCommonInfo.size(), 2u);
    ASSERT_TRUE(m.readCommonXmlInfo("left_fade_in.xml"));
    EXPECT_EQ(m.readCommonXmlInfo("left_fade_in.xml")->childAttribute("alphaMultiplier", {1, 0, 0}), "0.750000");
    EXPECT_FALSE(m.readCommonXmlInfo("left_fade_in.xml")->xml);  // kept XML released
    EXPECT_TRUE(m.readCommonXmlInfo("old.xml.bak"));
    // Keys are whole file names, ending included.
    EXPECT_FALSE(m.readCommonXmlInfo("left_fade_in"));
    EXPECT_FALSE(m.readCommonXmlInfo(".xml"));
    EXPECT_FALSE(m.readCommonXmlInfo("folder.xml"));
    EXPECT_TRUE(log.has("broken.xml"));
}

TEST_F(UIXmlInfoManagerTest, HeroFolderReplacesAMultilayerFolderOfTheSameName) {
    writeMovie(roots, "ui_assets/multilayer/shared", {{"one", 1}});
    writeMovie(roots, "ui_assets/hero/shared", {{"one", 1}, {"two", 1}});
    UIXmlInfoManager::init(false);
    auto info = UIXmlInfoManager::instance().readCommonInfoMulti("shared");
    ASSERT_TRUE(info);
    // A count of 2 tells the hero movie from the multilayer one, which has 1 layer.
    EXPECT_EQ(info->mapLayers.size(), 2u);
    EXPECT_FALSE(UIXmlInfoManager::instance().readCommonInfoMulti("missing"));
}

TEST_F(UIXmlInfoManagerTest, SnapshotAndFoldersGiveTheSameCache) {
    writeAssets();
    UIXmlInfoManager::init(true);  // no snapshot yet: the folders
    auto& fromFolders = UIXmlInfoManager::instance();
    // These are panel_home_new and hero_01; wheel and core are not entries of their own but hang
    // inside their parent.
    ASSERT_EQ(fromFolders.mapCommonInfoMulti.size(), 2u);
    auto home = fromFolders.readCommonInfoMulti("panel_home_new");
    ASSERT_TRUE(home);
    ASSERT_EQ(home->mapInfoSubMc.count("wheel"), 1u);
    EXPECT_EQ(home->mapInfoSubMc["wheel"]->mapInfoSubMc.count("core"), 1u);  // nested two levels
    const std::vector<uint8_t> folderBytes = bytesOf(fromFolders);

    roots.putInstall(UIXmlInfoManager::SNAPSHOT, std::string(folderBytes.begin(), folderBytes.end()));
    UIXmlInfoManager::resetForTests();
    UIXmlInfoManager::init(true);
    auto& fromSnapshot = UIXmlInfoManager::instance();
    EXPECT_EQ(bytesOf(fromSnapshot), folderBytes);
    auto snapHome = fromSnapshot.readCommonInfoMulti("panel_home_new");
    ASSERT_TRUE(snapHome);
    // home still owns the old description, so the new one cannot have got the same address;
    // different pointers prove that it was decoded anew.
    EXPECT_NE(snapHome, home);

    // A movie built from the snapshot's description has the folder's layers and plays.
    test::FrameStage frames;
    auto screen = gpu::Stage::create(1280, 720);
    auto mc = MultiLayerMc::createFromXmlInfo(snapHome, nullptr);
    ASSERT_EQ(mc->layers().size(), 3u);
    // Layers come in the reverse of the written order, so bg, written last, is at 0 and spin at 1;
    // in wheel, hub is at 0 and holds core.
    EXPECT_EQ(mc->layers()[0]->name, "bg");
    auto wheel = std::dynamic_pointer_cast<MultiLayerMc>(mc->layers()[1]->aniContent());
    ASSERT_TRUE(wheel);
    ASSERT_EQ(wheel->layers().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<MultiLayerMc>(wheel->layers()[0]->aniContent()));
    int finished = 0;
    mc->cbFinished([&](MultiLayerMc*, const amf::Value&) { ++finished; });
    screen->addChild(mc);
    frames.step(7);
    EXPECT_EQ(finished, 1);
    mc->dispose();
}

TEST_F(UIXmlInfoManagerTest, TheStorageSnapshotWinsAndLooseFilesAreIgnored) {
    auto one = std::make_shared<UIXmlInfoManager>();
    auto info = std::make_shared<XMLInfo>(test::parseXml(fade(0.5)));
    // init leaves its entries without their XML, so the hand-made one is stripped too and the
    // lookup has to work from the parsed data.
    info->xml = XmlNode{};
    one->mapCommonInfo["from_storage.xml"] = info;
    auto other = std::make_shared<UIXmlInfoManager>();
    other->mapCommonInfo["from_install.xml"] = info;
    UIXmlInfoManager::init(false);  // registers the aliases for writing
    auto a = amf::encode(amf::Value(one)), b = amf::encode(amf::Value(other));
    roots.putStorage(UIXmlInfoManager::SNAPSHOT, std::string(a.begin(), a.end()));
    roots.putInstall(UIXmlInfoManager::SNAPSHOT, std::string(b.begin(), b.end()));
    roots.putStorage("ui_assets/actions/loose.xml", fade(0));
    UIXmlInfoManager::resetForTests();
    UIXmlInfoManager::init(true);
    auto& m = UIXmlInfoManager::instance();
    ASSERT_TRUE(m.readCommonXmlInfo("from_storage.xml"));
    EXPECT_EQ(m.readCommonXmlInfo("from_storage.xml")->childAttribute("alphaMultiplier", {1, 0, 0}), "0.500000");
    // One snapshot is taken whole; entries of the installed one are not merged in.
    EXPECT_FALSE(m.readCommonXmlInfo("from_install.xml"));
    EXPECT_FALSE(m.readCommonXmlInfo("loose.xml"));

    // Without the snapshot mode the folders are read into the instance.
    UIXmlInfoManager::init(false);
    EXPECT_TRUE(UIXmlInfoManager::instance().readCommonXmlInfo("loose.xml"));
}

TEST_F(UIXmlInfoManagerTest, ASnapshotOfAnotherKindOrDamagedBytesLeavesAnEmptyCache) {
    test::LogCapture log;
    // A good motion lies in the folder to show that it is not used: once a snapshot is present,
    // even a bad one, init(true) leaves the folders unread.
    roots.putInstall("ui_assets/actions/panel_fade_in.xml", fade(0));
    auto wrong = amf::encode(amf::Value(std::string("not a cache")));
    // One case decodes to a string instead of a manager, the other is damaged bytes; both must end
    // in the same empty cache.
    for (const std::string& bytes : {std::string(wrong.begin(), wrong.end()), std::string("\x0a\x0b\x01\xff", 4)}) {
        roots.putStorage(UIXmlInfoManager::SNAPSHOT, bytes);
        UIXmlInfoManager::resetForTests();
        UIXmlInfoManager::init(true);
        EXPECT_FALSE(UIXmlInfoManager::instance().readCommonXmlInfo("panel_fade_in.xml"));
        EXPECT_TRUE(UIXmlInfoManager::instance().mapCommonInfo.empty());
    }
}

TEST_F(UIXmlInfoManagerTest, WithNothingEveryLookupIsNull) {
    UIXmlInfoManager::init(true);
    // With no files at all init still returns and lookups give null, so callers have to test the
    // result.
    EXPECT_FALSE(UIXmlInfoManager::instance().readCommonXmlInfo("panel_fade_in.xml"));
    EXPECT_FALSE(UIXmlInfoManager::instance().readCommonInfoMulti("panel_home_new"));
}

// A damaged snapshot in the storage folder (a download that went wrong) falls back to the installed one.
TEST_F(UIXmlInfoManagerTest, ADamagedStorageSnapshotFallsBackToTheInstalledOne) {
    test::LogCapture log;
    auto good = std::make_shared<UIXmlInfoManager>();
    auto info = std::make_shared<XMLInfo>(test::parseXml(fade(0.5)));
    info->xml = XmlNode{};
    good->mapCommonInfo["installed.xml"] = info;
    UIXmlInfoManager::init(false);  // registers the aliases for writing
    auto b = amf::encode(amf::Value(good));
    roots.putInstall(UIXmlInfoManager::SNAPSHOT, std::string(b.begin(), b.end()));
    auto wrong = amf::encode(amf::Value(std::string("not a cache")));
    // Half the bytes break off during decoding, while the encoded string decodes to the wrong kind
    // of object: two ways to fail, each with its own message, checked after the loop.
    for (const std::string& bytes : {std::string(b.begin(), b.begin() + b.size() / 2), std::string(wrong.begin(), wrong.end())}) {
        roots.putStorage(UIXmlInfoManager::SNAPSHOT, bytes);
        UIXmlInfoManager::resetForTests();
        UIXmlInfoManager::init(true);
        EXPECT_TRUE(UIXmlInfoManager::instance().readCommonXmlInfo("installed.xml"));
    }
    EXPECT_TRUE(log.has("快照解码失败："));
    EXPECT_TRUE(log.has("快照中的对象不是UIXmlInfoManager："));
}

// A damaged snapshot's descriptions may share sub-movies many times over: disposing one ends at once.
TEST_F(UIXmlInfoManagerTest, DisposingSharedSubMovieDescriptionsVisitsEachOnce) {
    auto bottom = std::make_shared<InfoMultiLayerMc>();
    // The configuration is there to be released: its absence at the end shows that dispose got
    // down to the bottom.
    bottom->xmlInfoConfig = std::make_shared<XMLInfo>(test::parseXml("<Document><Layer name=\"a\"/></Document>"));
    auto top = bottom;
    // Each level points twice at the one below, so 61 objects have 2^60 paths; dispose can end in
    // time only by visiting objects once instead of following every path.
    for (int i = 0; i < 60; ++i) {
        auto up = std::make_shared<InfoMultiLayerMc>();
        up->mapInfoSubMc = {{"l", top}, {"r", top}};  // 2^60 paths down
        top = up;
    }
    // This also closes a ring of shared pointers, which would keep the objects alive for good
    // unless dispose empties the maps.
    bottom->mapInfoSubMc["loop"] = top;  // and back up
    top->dispose();
    EXPECT_TRUE(top->mapInfoSubMc.empty());
    EXPECT_FALSE(bottom->xmlInfoConfig);
    EXPECT_TRUE(bottom->mapInfoSubMc.empty()) << "the cycle is cut";
}
