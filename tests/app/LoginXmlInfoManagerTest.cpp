/*
 * Checks where the login movie infos come from: four movie folders, one compressed snapshot, or
 * the folders again when the snapshot cannot be read. The folder load from init(false) supplies
 * the data for the snapshot that init(true) then reads.
 */
#include "app/loading/LoginXmlInfoManager.h"

#include <gtest/gtest.h>

#include "core/base/Utility.h"
#include "display/MovieFolders.h"
#include "support/LogCapture.h"
#include "support/TempRoots.h"

using namespace vt;

namespace {

class LoginXmlInfoManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoginXmlInfoManager::resetForTests();
        for (const char* f : {LoginXmlInfoManager::FOLDER_LOADING, LoginXmlInfoManager::FOLDER_LOADING_LOOP,
                              LoginXmlInfoManager::FOLDER_LOGO, LoginXmlInfoManager::FOLDER_LOGO_LOOP})
            test::writeMovie(roots, f, {{"a", 3}, {"b", 3}});
    }
    void TearDown() override { LoginXmlInfoManager::resetForTests(); }
    test::TempRoots roots;
};

}  // namespace

TEST_F(LoginXmlInfoManagerTest, TheSnapshotReplacesTheInstanceAndADamagedOneFallsBackToTheFolders) {
    // The folders first, then a snapshot written from what they gave, with one movie left out.
    LoginXmlInfoManager::init(false);
    auto fromFolders = LoginXmlInfoManager::instance();
    ASSERT_TRUE(fromFolders->infoLoading);
    EXPECT_EQ(fromFolders->infoLogoLoop->mapLayers.size(), 2u);
    // infoLogoLoop is left unset, so finding it absent after init(true) shows that the folders did
    // not fill the gap.
    auto snap = std::make_shared<LoginXmlInfoManager>();
    snap->infoLoading = fromFolders->infoLoading;
    snap->infoLogo = fromFolders->infoLogo;
    auto bytes = Utility::compressObjToByteArray(amf::Value(snap));
    roots.putInstall(LoginXmlInfoManager::SNAPSHOT, std::string(bytes.begin(), bytes.end()));

    LoginXmlInfoManager::init(true);
    auto fromSnapshot = LoginXmlInfoManager::instance();
    EXPECT_NE(fromSnapshot, fromFolders);
    ASSERT_TRUE(fromSnapshot->infoLoading);
    EXPECT_EQ(fromSnapshot->infoLoading->mapLayers.size(), 2u);
    EXPECT_FALSE(fromSnapshot->infoLogoLoop);  // the snapshot's content, not the folders'

    // Here infoLogoLoop works the other way round: the good snapshot lacked it, so its presence
    // means the folders were read. The reset before init keeps an instance from an earlier round
    // from meeting the check.
    for (const std::string& damaged : {std::string("not zlib"), std::string()}) {
        roots.putInstall(LoginXmlInfoManager::SNAPSHOT, damaged);
        LoginXmlInfoManager::resetForTests();
        test::LogCapture log;
        LoginXmlInfoManager::init(true);
        ASSERT_TRUE(LoginXmlInfoManager::instance()->infoLogoLoop);
        EXPECT_TRUE(log.has("改为读取目录"));
    }
}
