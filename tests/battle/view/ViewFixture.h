#pragma once
// The application frame of AppTest with the battle art caches emptied before and after each test.
#include "app/AppFixture.h"
#include "battle/view/BattlePanelAlpha.h"
#include "battle/view/FightXmlInfoManager.h"
#include "battle/view/animation/ScreenEffectFlags.h"
#include "battle/view/unit/BattleUnitResHolder.h"
#include "platform/gpu/Stage.h"
#include "support/BattleArtFiles.h"

namespace vt::test {

class ViewTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        FightXmlInfoManager::resetForTests();
        BattleUnitResHolder::resetForTests();
        BattlePanelAlpha::reset();
        BattlePanelAlpha::setSink(BattlePanelAlpha::Sink([this](double a) { alphas.push_back(a); }));
        ScreenEffectFlags::reset();
    }
    void TearDown() override {
        BattlePanelAlpha::reset();
        ScreenEffectFlags::reset();
        FightXmlInfoManager::resetForTests();
        BattleUnitResHolder::resetForTests();
        AppTest::TearDown();
    }

    // A stage for clips that play only while on one (no GPU needed).
    gpu::StagePtr screen = gpu::Stage::create(1280, 720);
    // Every opacity the battle panel was given.
    std::vector<double> alphas;
};

}  // namespace vt::test
