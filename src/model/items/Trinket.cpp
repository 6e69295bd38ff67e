/*
 * Fills a trinket from its message and works out, at each call, the attributes it gives and the
 * view the cards show. The stored base attributes stay unscaled: growth is applied on the way out
 * through addPercentOf, so a changed level needs no recalculation. The rolled attributes are set
 * up once, during the fill, and growth does not touch them.
 */
#include "model/items/Trinket.h"

#include "model/tables/RewardData.h"

namespace vt {

namespace {
// The level option's growth fraction; 0 when the table has no option for the level.
double addPercentOf(int32_t level) {
    auto option = EquipContainer::instance()->readTinkLevelOption(level);
    return option ? option->addPercent : 0;
}
}  // namespace

void Trinket::initByMsg(const DTrinketInfo& info) {
    const auto design = EquipContainer::instance()->readTrinketData(info.dataId);
    initByMsg(info, design.get());
}

void Trinket::initByMsg(const DTrinketInfo& info, const TrinketData* d) {
    DynamicData::initByMsg(info);
    baseAttributes = info.baseAttributes;
    level = info.level;
    // Without a design both facts go on as -1, while the getters below answer 0 for the same two.
    const int32_t wear = d ? d->limitWearLevel : -1;
    const int32_t q = d ? d->quality : -1;
    // A trinket can be filled again in place; without the clear its old rolls would stay in front
    // of the new ones.
    randomAttributes.clear();
    randomAttributes.reserve(info.randomAttributes.size());
    for (const auto& a : info.randomAttributes) {
        if (!a) continue;
        AttributeValue v;
        initAttributeValueByMsg(v, *a, wear, q);
        randomAttributes.push_back(v);
    }
}

std::shared_ptr<TrinketData> Trinket::readDesignData() const {
    return dataId ? EquipContainer::instance()->readTrinketData(*dataId) : nullptr;
}

int32_t Trinket::type() const {
    auto d = readDesignData();
    return d ? d->type : -1;
}
int32_t Trinket::limitWearLevel() const {
    auto d = readDesignData();
    return d ? d->limitWearLevel : 0;
}
int32_t Trinket::quality() const {
    auto d = readDesignData();
    return d ? d->quality : 0;
}

AttributeMap Trinket::finalAttributes() const {
    AttributeSum sum;
    addFinalAttributesTo(sum);
    return sum.toMap();
}

void Trinket::addFinalAttributesTo(AttributeSum& sum) const {
    // With an addPercent of 0.2 a base value of 50 adds 50 * 1.2 = 60, while a rolled value of 10
    // adds 10. Level 0 needs no look-up.
    const double grow = level > 0 ? 1 + addPercentOf(level) : 1;
    for (const auto& [k, v] : baseAttributes) sum.add(k, v * grow);
    for (const auto& r : randomAttributes) sum.add(r.type, r.value);
}

TrinketUiDataPtr Trinket::readUiData() const {
    auto ui = std::make_shared<TrinketUiData>();
    ui->id = id;
    ui->dataId = dataId.value_or("");
    ui->strengthenLv = level;
    ui->attributes = baseAttributes;
    ui->randomAttributes = randomAttributes;
    // Growth is listed apart from the base: with an addPercent of 0.2 a base value of 50 stays 50
    // in attributes and gives an entry of 10 here.
    if (level > 1) {
        const double part = addPercentOf(level);
        for (const auto& [k, v] : baseAttributes) {
            AttributeValue a;
            a.type = k;
            a.value = v * part;
            ui->strengthenAttributes.push_back(a);
        }
    }
    ui->isStrengthenMax = level >= EquipContainer::instance()->opts().trinketStrengthenLevel;
    // Without a design the name, icons and other design fields keep the view's defaults.
    if (auto d = readDesignData()) {
        ui->limitWearLevel = d->limitWearLevel;
        ui->name = d->name;
        ui->type = d->type;
        ui->quality = d->quality;
        ui->smallResID = readDesignIcon(d->icons, "1", ui->dataId);
        ui->commonResID = readDesignIcon(d->icons, "2", ui->dataId);
    }
    return ui;
}

bool Trinket::checkRewardData(const RewardData& r) const { return dataId && *dataId == r.rewardDataID; }

}  // namespace vt
