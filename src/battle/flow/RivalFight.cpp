/*
 * Starts a battle against a stored rival line-up and shows its result at the end. The entry goes
 * through the one shared FightModule, whose per-battle settings are written after its enter call,
 * so their order matters. The result side fills the screen first and shows it last, and works
 * without a screen or a logged-in user.
 */
#include "battle/flow/RivalFight.h"

#include "app/ui/UIMain.h"
#include "battle/view/result/PanelFightResult.h"
#include "core/base/Utility.h"
#include "display/panel/SharedBackground.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"

namespace vt {

std::vector<HeroPtr> rivalEnemies(const UserTacticalData& rival) {
    std::vector<HeroPtr> enemies;
    for (size_t i = 0; i < rival.heroSlots.size(); ++i)
        if (const auto& h = rival.heroSlots[i]) {
            // The index is written into the hero object the line-up itself points to, not into a
            // copy. With slots A, empty, B the list holds two heroes whose battleIdx are 0 and 2,
            // so a gap keeps its place in the formation.
            h->battleIdx = static_cast<int32_t>(i);
            enemies.push_back(h);
        }
    return enemies;
}

void enterRivalFight(const std::string& guid, const std::string& tcId, BaseInstanceDataPtr stage,
                     const UserTacticalData& rival, double hpFactor, FightModule::FinishedFn finished,
                     FightModule::WinLoseFn winLose) {
    auto fight = FightModule::instance();
    fight->enterInstFight(guid, tcId, std::move(stage), std::nullopt, std::move(finished));
    fight->uiShowCloseBtn(false);
    fight->enemies = rivalEnemies(rival);
    fight->hpFactor = hpFactor;
    fight->cbWinLose(std::move(winLose));
}

void showRivalResult(const RivalResult& r) {
    if (auto* bg = SharedBackground::current()) bg->show();
    auto fight = FightModule::instance();
    auto obj = UIMain::instance()->getPanel(PanelFightResult::ID);
    auto* result = dynamic_cast<PanelFightResult*>(obj.get());
    // The cast gives null both for a missing panel and for one of another type.
    if (!result) {
        Utility::error(std::string("vt::RivalFight"), "showRivalResult: no result screen");
        fight->onUIFightResultHide();
        if (r.back) r.back();
        return;
    }
    result->setIsShowStar(false);
    if (r.prepare) r.prepare(*result);
    result->registerBackCallback(r.back);
    if (!r.win) {
        if (fight->lastFightTimeout()) result->showTimesup();
        result->showWinOrLose(false);
    } else {
        // Without a user or a formation under tcId this list stays empty and the win is still
        // shown.
        std::vector<HeroPtr> heroes;
        const auto& u = UserManager::instance().user;
        if (auto own = u ? u->readTacticalData(r.tcId) : nullptr)
            for (const auto& h : own->heroSlots)
                if (h) heroes.push_back(h);
        auto data = FightResultUiData::forWin(0, heroes);
        if (r.rewards) r.rewards(*data);
        data->readTargets();
        result->initData(data);
        result->showWinOrLose(true);
    }
    UIMain::instance()->showPanel(PanelFightResult::ID, true, false);
}

}  // namespace vt
