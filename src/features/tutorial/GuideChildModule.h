#pragma once
// The tutorial switched off: every gate answers open (the fighting-rank button stays hidden, the carnival and
// first top-up buttons keep their own rules), no first battle, no hint,
// no step shown or saved. The red dots follow their features alone.
#include "features/tutorial/GuideModule.h"

namespace vt {

class GuideChildModule : public GuideModule {
public:
    bool startGuideFight() override { return false; }
    void checkOpenFuntion() override {}
    void checkFightWinLose(const std::string&, bool) override {}
    void checkTacticalGuide() override {}
    void openHomeBtn() override;
    bool openMoneyShop() const override { return true; }
    bool heroTabOpen(int32_t) const override { return true; }
    std::pair<bool, std::string> tacticalSlot(int32_t) const override { return {true, ""}; }
    std::optional<bool> openBattleCloseBtn() const override { return std::nullopt; }
    bool getRoziviOpen() const override { return true; }
    bool getArtifaceOpen() const override { return true; }
    bool getHeroStarUpOpen() const override { return true; }
    bool openForest() const override { return true; }
    bool openTacticalPetTab() const override { return true; }
    bool openHeroBattleTab() const override { return true; }
    void levelOpenGuide() override {}
    void showQuickGuide() override {}
    void sendMsg(const std::string&) override {}
    void guideMode(bool) override {}

protected:
    void refreshTips() override;
};

}  // namespace vt
