/*
 * Checks what the startup update step gets from its host: the content servers and store page out
 * of the shared server list, and a confirm box that falls back to the frame's notice. Both depend
 * on globally installed links and instances, so the tests install them for a limited scope and
 * reset the rest at the end.
 */
#include <gtest/gtest.h>

#include "app/base/Constant.h"
#include "app/ui/ClassicNotice.h"
#include "app/ui/GpuMain.h"
#include "features/login/LoginRoad.h"
#include "features/login/ServerContainer.h"
#include "features/startup/StartupUpdateHost.h"
#include "platform/amf/Codec.h"
#include "support/ScopedInstall.h"

using namespace vt;

namespace {

// A server list as its file holds it, decoded through the registered names.
std::shared_ptr<ServerContainer> decoded(const std::vector<std::string>& cdn, std::map<std::string, std::string> pages) {
    // The aliases must be registered before the encode and decode below, which find the classes by
    // name.
    ServerContainer::registerClassAliases();
    auto list = std::make_shared<ServerContainer>();
    list->cdnData = std::make_shared<CDNData>();
    list->cdnData->cdnList = cdn;
    // With no pages the member stays unset, which is a different input from an empty map.
    if (!pages.empty()) list->cdnData->platformUpdates = pages;
    auto zone = std::make_shared<ZoneData>();
    zone->id = "zone_101";
    zone->name = "本地服";
    list->mapDesignData = DesignDataMap{{"zone_101", zone}};
    return amf::decode(amf::encode(amf::Value(list))).as<ServerContainer>();
}

}  // namespace

TEST(StartupUpdateHostTest, ContentServersAndTheStorePageComeFromTheServerList) {
    test::ScopedInstall<LoginRoadLink> road(std::make_shared<LoginRoad>());
    struct Case {
        std::map<std::string, std::string> pages;
        std::optional<std::string> url;
    };
    const std::string key = Constant::CLIENT_CURRENT_PLATFORM;
    // The page for the current platform wins over "all", and "all" serves a platform without its
    // own entry. A page for another platform is never used, so the third case has no address, just
    // like the one without pages.
    for (const Case& c : {Case{{{key, "https://a/own"}, {"all", "https://a/all"}}, "https://a/own"},
                          Case{{{"other", "https://a/other"}, {"all", "https://a/all"}}, "https://a/all"},
                          Case{{{"other", "https://a/other"}}, std::nullopt}, Case{{}, std::nullopt}}) {
        auto list = decoded({"http://cdn1", "http://cdn2"}, c.pages);
        ASSERT_TRUE(list);
        ASSERT_TRUE(list->setInstance(list));
        ASSERT_EQ(ServerContainer::instance(), list);
        EXPECT_EQ(list->readZoneData("zone_101")->name, "本地服");
        // Zone ids are matched exactly; the leading space is not trimmed.
        EXPECT_FALSE(list->readZoneData(" zone_101"));
        auto cdn = StartupUpdateHost().cdnData();
        ASSERT_TRUE(cdn);
        EXPECT_EQ(cdn->cdnList, (std::vector<std::string>{"http://cdn1", "http://cdn2"}));
        EXPECT_EQ(cdn->updateUrl, c.url);
    }
    ServerContainer::resetForTests();
    EXPECT_FALSE(StartupUpdateHost().cdnData());
    // Without the login's answers the update check finds no content servers.
    auto list = decoded({"http://cdn1"}, {});
    // The list is put back first, so the null result below can only come from the removed login
    // road.
    ASSERT_TRUE(list->setInstance(list));
    LoginRoadLink::install(nullptr);
    EXPECT_FALSE(StartupUpdateHost().cdnData());
    ServerContainer::resetForTests();
}

TEST(StartupUpdateHostTest, TheUpdateChecksConfirmIsTheInstalledOneElseTheFramesNotice) {
    // Records what it is asked to show and keeps the confirm action, so the test can press the
    // button itself. Returning true reports that the box was shown.
    struct Confirm : StartupConfirmLink {
        std::vector<std::string> shown;
        std::function<void()> ok;
        int hides = 0;
        bool show2dConfirm(const std::string& text, const std::string& label,
                           std::function<void()> onConfirm) override {
            shown.push_back(text + "|" + label);
            ok = std::move(onConfirm);
            return true;
        }
        void hide2dConfirm() override { ++hides; }
    };
    {
        // The inner scope takes the confirm away again at its end, which the fallback check after
        // it needs.
        auto confirm = std::make_shared<Confirm>();
        test::ScopedInstall<StartupConfirmLink> installed(confirm);
        int oks = 0;
        StartupUpdateHost().show2dConfirm("新数据", "确定", [&] { ++oks; });
        EXPECT_EQ(confirm->shown, std::vector<std::string>{"新数据|确定"});
        EXPECT_EQ(ClassicNotice::current(), nullptr) << "the frame's notice only stands in for a missing confirm";
        ASSERT_TRUE(confirm->ok);
        // Pressing the button must reach the caller's own function exactly once.
        confirm->ok();
        EXPECT_EQ(oks, 1);
        StartupUpdateHost::hideConfirm();
        EXPECT_EQ(confirm->hides, 1);
    }
    // Without one the frame's notice shows the text with the label, and the close takes it away too.
    StartupUpdateHost().show2dConfirm("新数据", "确定", nullptr);
    // The notice has one text, so the label follows the message after a blank line.
    EXPECT_EQ(ClassicNotice::currentText(), "新数据\n\n确定");
    StartupUpdateHost::hideConfirm();
    EXPECT_EQ(ClassicNotice::current(), nullptr);
    GpuMain::resetForTests();
}
