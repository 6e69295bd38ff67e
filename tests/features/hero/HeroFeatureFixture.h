#pragma once
// The hero feature modules' fixture: a display with a manual clock, fresh modules, UI root, confirm dialog and
// request sender, a logged-in player "p1" and hero designs made in code.
#include <memory>
#include <string>

#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/data/DesignInstance.h"
#include "core/net/NetMessageHelper.h"
#include "display/DisplayFixture.h"
#include "frame/ConfirmModule.h"
#include "model/tables/HeroContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/ModelTypes.h"
#include "screens/base/SharedScreens.h"
#include "support/ModelLinksReset.h"

namespace vt::test {

class HeroFeatureFixture : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        ModelTypes::registerAll();
        BaseModule::resetForTests();
        UIMain::resetForTests();
        ConfirmModule::resetForTests();
        UserManager::instance().resetForTests();
        NetMessageHelper::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        SharedScreens::install();
        UIMain::instance()->setSize(1280, 720);
        ConfirmModule::instance()->initialize();
        HeroContainer::instance()->mapDesignData = DesignDataMap{};
        user = std::make_shared<User>();
        user->id = "p1";
        UserManager::instance().user = user;
    }
    void TearDown() override {
        NetMessageHelper::resetForTests();
        test::resetModelLinks();
        UserManager::instance().resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        ConfirmModule::resetForTests();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        DisplayFixture::TearDown();
    }
    // A hero design whose own table holds one attribute, named "name <id>" at quality 1.
    static std::shared_ptr<HeroData> heroDesign(const std::string& id, int32_t type, double value) {
        auto d = std::make_shared<HeroData>();
        d->id = id;
        d->baseAttributes = {{type, value}};
        auto q = std::make_shared<HeroQualityData>();
        q->name = "name " + id;
        d->qualityDatas[1] = q;
        (*HeroContainer::instance()->mapDesignData)[id] = d;
        return d;
    }

    std::shared_ptr<User> user;
};

}  // namespace vt::test
