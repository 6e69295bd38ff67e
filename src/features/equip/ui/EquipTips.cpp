/*
 * Answers the red-dot questions by setting the view data it is given against the player's live
 * record. The hero and the worn piece are looked up by id on each call and nothing is kept, so an
 * answer holds only until the record changes.
 */
#include "features/equip/ui/EquipTips.h"

#include "model/hero/Hero.h"
#include "model/tables/EquipContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"

namespace vt {

namespace {
User* player() { return UserManager::instance().user.get(); }

EquipPtr wornPiece(const std::string& heroId, int32_t slot) {
    auto* user = player();
    auto h = user ? user->readHero(heroId) : nullptr;
    return h ? h->readEquip(slot) : nullptr;
}
}  // namespace

// Levels and cap come from the view piece, the cost from the worn one. A worn piece implies a
// user, so player() needs no further check.
bool EquipTips::strengthenTip(const std::string& heroId, const EquipUiData& piece) {
    auto worn = wornPiece(heroId, piece.type);
    if (!worn || piece.strengthenLv >= piece.canStrengthenLv || piece.isStrengthenMax) return false;
    return player()->money() >= static_cast<double>(worn->strengthenCostMoney());
}

bool EquipTips::evolveTip(const std::string& heroId, const EquipUiData& piece) {
    auto worn = wornPiece(heroId, piece.type);
    auto d = worn ? worn->readDesignData() : nullptr;
    if (!d || d->evolveDataId.empty()) return false;
    // A design without a material list has nothing to collect and passes.
    if (d->evolveMaterial)
        for (const auto& m : *d->evolveMaterial)
            if (m && player()->readMaterialAmount(*m) < m->amountMax) return false;
    return true;
}

bool EquipTips::trinketTip(const std::string& heroId, int32_t slotType) {
    auto* user = player();
    // Strictly above: a limit of 10 allows tips from level 11.
    if (!user || user->level <= EquipContainer::instance()->readTinkLevelLimit(slotType)) return false;
    auto h = user->readHero(heroId);
    auto bag = user->tipsAllTrinkets.find(slotType);
    if (!h || bag == user->tipsAllTrinkets.end() || bag->second.empty()) return false;
    auto worn = h->readTrinket(slotType);
    if (!worn) return true;
    const auto& list = bag->second;
    return User::binSearchTrinkets(list, 0, static_cast<int32_t>(list.size()), *worn) >= 0;
}

}  // namespace vt
