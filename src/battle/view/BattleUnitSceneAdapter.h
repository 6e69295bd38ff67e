#pragma once
// A battle unit of the combat rules as the scene sees it: its display node, its state from its combat state,
// and the hp bar, name label and buff clips of its view. Holds the unit weakly (the battle owns it).
#include <memory>

#include "battle/rules/BattleUnit.h"
#include "battle/view/IBattleSceneUnit.h"

namespace vt {

class BattleUnitSceneAdapter : public IBattleSceneUnit {
public:
    explicit BattleUnitSceneAdapter(const std::shared_ptr<BattleUnit>& unit) : unit_(unit) {}

    gpu::DisplayObjectPtr sceneDisplay() const override;
    bool onStage() const override;
    bool isDead() const override;
    bool isGhost() const override;
    bool isMonster() const override;
    bool isBoss() const override;
    int32_t line() const override;
    int32_t group() const override;
    gpu::DisplayObjectPtr uiHp() const override;
    gpu::DisplayObjectPtr uiNameSp() const override;
    gpu::DisplayObjectPtr pet() const override;
    void refreshBuffEffect() override;
    void replaceAttachments() override;
    std::string tagStr() const override;
    std::string uuid() const override;
    std::string resId() const override;
    // Whether this is the record of that unit (a key reused by a later unit is not).
    bool holds(const BattleUnit& u) const { return unit_.lock().get() == &u; }
    std::shared_ptr<BattleUnit> unit() const { return unit_.lock(); }

private:
    std::weak_ptr<BattleUnit> unit_;
};

}  // namespace vt
