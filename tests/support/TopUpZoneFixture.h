#pragma once
// The top-up road's common part: the local zone server with a top-up table and a VIP table (the server needs
// both to credit an order and to level the player), the client holding the same tables, top-ups open to guests,
// the game's link and the confirm dialogs, and a new player "payer" with 50 cash on both sides. A test sets up
// its platform between startTopUpZone and logInPayer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/main/GameMain.h"
#include "app/text/StringTableManager.h"
#include "core/data/DesignInstance.h"
#include "features/topup/TopUpModule.h"
#include "frame/ConfirmModule.h"
#include "model/tables/ProjectSettingContainer.h"
#include "model/tables/TopUpContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/User.h"
#include "screens/base/SharedScreens.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/LinkedZoneFixture.h"

namespace vt::test {

class TopUpZoneFixture : public LinkedZoneFixture {
protected:
    void startTopUpZone(const char* tag, const std::shared_ptr<TopUpContainer>& topUp,
                        const std::shared_ptr<VipContainer>& vip) {
        TopUpContainer::registerTypes();
        startZone(tag, "TopUpContainer", topUp, [&](zone::ZoneServerOptions& o) {
            namespace fs = std::filesystem;
            auto bytes = amf::encodeAs(vip);
            std::ofstream(fs::path(o.assetsFolder) / "data_bin" / "VipContainer", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            std::ofstream(fs::path(o.assetsFolder) / "data_bin" / "list.txt", std::ios::app) << "VipContainer\n";
        });
        DesignInstance<TopUpContainer>::take(topUp);
        DesignInstance<VipContainer>::take(vip);
        auto settings = std::make_shared<ProjectSettingContainer>();
        settings->visitorsNotTopUpDisable = true;
        DesignInstance<ProjectSettingContainer>::take(settings);
        SharedScreens::install();
        UIMain::instance()->setSize(1280, 720);
        makeLink();
        ConfirmModule::instance()->initialize();
    }
    void logInPayer() {
        ASSERT_NO_FATAL_FAILURE(logInNewPlayer("payer", "买家abc"));
        stored = server->store().find("payer")->user;
        stored->cash = 50;
        user = std::make_shared<User>();
        user->initByMsg(*stored);
        UserManager::instance().user = user;
    }
    void TearDown() override {
        DesignInstance<TopUpContainer>::resetForTests();
        DesignInstance<VipContainer>::resetForTests();
        DesignInstance<ProjectSettingContainer>::resetForTests();
        GameMain::resetForTests();
        LinkedZoneFixture::TearDown();
    }
    static std::shared_ptr<PanelCommonConfirm> dialog() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel(ConfirmModule::PANEL_ID));
        return d && d->parent() ? d : nullptr;
    }
    static std::string text(const char* k) { return StringTableManager::instance().getValue(k); }
    static InpourUiDataPtr row(const std::string& id) {
        for (const auto& r : TopUpModule::instance()->buildInpourList())
            if (r->id == id) return r;
        return nullptr;
    }

    std::shared_ptr<User> user;
    DUserInfoPtr stored;
};

}  // namespace vt::test
