/*
 * Works out what an armor piece is worth and what its wearer's screens show. Strengthen level,
 * attributes and cost start from the design looked up by dataId plus the steps taken, and the
 * views combine these with caps from the wearer's or the player's level. The strengthen and evolve
 * previews build a temporary piece through EquipManager and read that, so the piece itself stays
 * as it is. Without a design the numbers fall back to defaults and the views come back mostly
 * empty.
 */
#include "model/items/Equip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/Utility.h"
#include "model/hero/Hero.h"
#include "model/items/EquipManager.h"
#include "model/tables/HeroContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"

namespace vt {

namespace {
int32_t playerLevel() {
    const auto& user = UserManager::instance().user;
    return user ? user->level : 0;
}
double playerMoney() {
    const auto& user = UserManager::instance().user;
    return user ? user->money() : 0;
}
}  // namespace

// Rounds up, so level 7 with a multiple of 1.5 gives 10.5 and a cap of 11. NaN gives 0, and
// results beyond the int32_t range are pinned to its ends first, because casting such a double is
// undefined behaviour.
int32_t equipStrengthenCap(int32_t level, double strengthenMultiple) {
    const double cap = std::ceil(static_cast<double>(level) * strengthenMultiple);
    if (std::isnan(cap)) return 0;
    if (cap >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (cap <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(cap);
}

void Equip::initByMsg(const DEquipInfo& info) {
    DynamicData::initByMsg(info);
    strengthenCount = info.strengthenCount;
}

std::shared_ptr<EquipData> Equip::readDesignData() const { return EquipContainer::instance()->readEquipData(dataId); }

int32_t Equip::type() const {
    auto d = readDesignData();
    return d ? d->type : -1;
}

int32_t Equip::strengthenLevel() const {
    auto d = readDesignData();
    // Summed in 64 bits, so a large count cannot overflow before the clamp. Without a design the
    // start level counts as 0.
    const int64_t lv = int64_t{d ? d->strengthenLevelInit : 0} + strengthenCount;
    return static_cast<int32_t>(std::clamp<int64_t>(lv, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

AttributeMap Equip::attributes() const {
    AttributeSum sum;
    addAttributesTo(sum);
    return sum.toMap();
}

void Equip::addAttributesTo(AttributeSum& sum) const {
    auto d = readDesignData();
    if (!d) return;
    sum.add(d->attributes);
    AttributeSum gains;
    d->readStrengthenAttributes(gains);
    // The gain is linear in the steps: 3 per step at count 4 adds 12 to the design's own value,
    // and count 0 adds nothing.
    gains.each([&](int32_t k, double gain) { sum.add(k, gain * strengthenCount); });
}

int64_t Equip::strengthenCostMoney() const { return EquipContainer::instance()->readStrengthenCost(strengthenLevel()); }

EquipUiDataPtr Equip::readUiData(const Hero& wearer) const {
    auto ui = std::make_shared<EquipUiData>();
    ui->id = id;
    ui->dataId = dataId.value_or("");
    ui->strengthenLv = strengthenLevel();
    auto d = readDesignData();
    // The view still carries the ids and the strengthen level, so a caller gets an object and
    // never null.
    if (!d) {
        Utility::error(this, "Equip Data is null! dataId:" + ui->dataId);
        return ui;
    }
    ui->canStrengthenLv = equipStrengthenCap(wearer.level, d->strengthenMultiple);
    // A negative experience value marks a level with no next one. The piece counts as fully
    // strengthened only when the wearer is there and the strengthen level has reached the cap of
    // the player's level, not the wearer's.
    const bool heroAtTop = HeroContainer::instance()->readLevelExp(wearer.level) < 0;
    ui->isStrengthenMax = heroAtTop && ui->strengthenLv >= equipStrengthenCap(playerLevel(), d->strengthenMultiple);
    ui->isEvolveMax = d->evolveDataId.empty();
    ui->name = d->name;
    ui->type = d->type;
    ui->quality = d->quality;
    ui->smallResID = readDesignIcon(d->icons, "1", ui->dataId);
    ui->commonResID = readDesignIcon(d->icons, "2", ui->dataId);
    ui->attributes = attributes();
    return ui;
}

EquipStrengthenUiDataPtr Equip::getStrengthenUiData(const Hero& wearer) const {
    auto ui = std::make_shared<EquipStrengthenUiData>();
    auto d = readDesignData();
    if (!d) return ui;
    const int32_t cap = equipStrengthenCap(wearer.level, d->strengthenMultiple);
    if (strengthenCount >= cap) return ui;
    const int32_t next = strengthenCount == std::numeric_limits<int32_t>::max() ? strengthenCount : strengthenCount + 1;
    ui->attributes = EquipManager::instance().createEquip(*dataId, "", next)->attributes();
    const int64_t cost = strengthenCostMoney();
    ui->strengthenCostMoney = static_cast<double>(cost);
    ui->strengthenEnabled = playerMoney() >= static_cast<double>(cost) && strengthenLevel() < cap;
    return ui;
}

EquipEvolveUiDataPtr Equip::getEvolevUiData(const Hero& wearer) const {
    auto ui = std::make_shared<EquipEvolveUiData>();
    auto d = readDesignData();
    if (!d || d->evolveDataId.empty()) return ui;
    // The evolved piece keeps the strengthen count, so its level is the new design's start level
    // plus the same steps: 4 steps on a start level of 10 show 14.
    ui->newEquip = EquipManager::instance().createEquip(d->evolveDataId, "", strengthenCount)->readUiData(wearer);
    if (!d->evolveMaterial) return ui;
    // A material without a cost view is left out of the list.
    for (const auto& m : *d->evolveMaterial)
        if (auto v = readCostView(m, d->evolveDataId)) ui->evolveMaterials.push_back(std::move(v));
    return ui;
}

}  // namespace vt
