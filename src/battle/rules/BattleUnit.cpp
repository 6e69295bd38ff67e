#include "battle/rules/BattleUnit.h"

#include "battle/rules/IBattleStage.h"
#include "battle/rules/UnitHero.h"

namespace vt {

std::shared_ptr<BattleUnit> BattleUnit::create(const std::string& uuid, bool actor) {
    auto u = std::shared_ptr<BattleUnit>(new BattleUnit(uuid, actor));
    u->setTouchable(false);
    return u;
}

BattleUnit::~BattleUnit() = default;

void BattleUnit::recordUnitProps(const HeroPtr& hero, bool initUI) {
    unitHero = std::make_unique<UnitHero>();
    unitHero->hero(hero);
    unitHero->battleUnit(this);
    unitHero->initAttributes(initUI);
}

std::string BattleUnit::tagStr() const {
    return unitHero ? uuid + "|" + unitHero->dataId() : uuid;
}

UnitBuffEffectPtr BattleUnit::removeBuff(int32_t buffId, bool disposeBuff) {
    if (!unitHero) return nullptr;
    auto b = unitHero->removeBuff(buffId);
    if (b && disposeBuff) b->dispose();
    return b;
}

MRect BattleUnit::refRect() const {
    if (!refSize_) {
        const double w = refWidth() > 0 ? refWidth() : 100;
        const double h = (battleStg ? battleStg->boundry().height : 0) / 3 - 8;
        refSize_ = std::make_pair(w, h);
    }
    return MRect(x() - refSize_->first / 2, y() - refSize_->second / 2, refSize_->first, refSize_->second);
}

void BattleUnit::dispose() {
    if (unitHero) unitHero->dispose();
    view.reset();
}

}  // namespace vt
