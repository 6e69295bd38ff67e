#pragma once
// The application frame of AppTest with the battle art caches emptied before and after each test.
#include "app/AppFixture.h"
#include "battle/view/FightXmlInfoManager.h"
#include "battle/view/unit/BattleUnitResHolder.h"
#include "support/BattleArtFiles.h"

namespace vt::test {

class ViewTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        FightXmlInfoManager::resetForTests();
        BattleUnitResHolder::resetForTests();
    }
    void TearDown() override {
        FightXmlInfoManager::resetForTests();
        BattleUnitResHolder::resetForTests();
        AppTest::TearDown();
    }
};

}  // namespace vt::test
