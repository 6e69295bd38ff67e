/*
 * Reads the rozivi table and builds the view of a pet at a given level. readUiData combines the
 * level's row, a gemView for each gem slot, the gem attributes of passed levels, the skill, and
 * the shared table's activation condition measured against the current user. Levels and pet
 * indexes are stored under decimal text keys, so lookups go through std::to_string and scans
 * through keyNumber. A missing level row stops the view; a missing gem, condition or skill does
 * not.
 */
#include "model/tables/RoziviContainer.h"

#include <algorithm>
#include <charconv>

#include "core/base/Utility.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/SkillContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

namespace {

// A whole decimal key ("12"); none for anything else.
std::optional<int32_t> keyNumber(const std::string& key) {
    int32_t v = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), v);
    // Trailing characters reject the key, so "12a" is none; a minus sign is accepted, so "-3"
    // reads as -3.
    if (ec != std::errc() || end != key.data() + key.size() || key.empty()) return std::nullopt;
    return v;
}

}  // namespace

void RoziviContainer::registerTypes() {
    Utility::registerClassAlias<RoziviContainer>("vt.rozivi.RoziviContainer");
    Utility::registerClassAlias<RoziviData>("vt.rozivi.RoziviData");
    Utility::registerClassAlias<RoziviOptions>("vt.rozivi.RoziviOptions");
    Utility::registerClassAlias<RoziviPetActivateCondition>("vt.rozivi.RoziviPetActivateCondition");
    Utility::registerClassAlias<RoziviPetData>("vt.rozivi.RoziviPetData");
    Utility::registerClassAlias<RoziviPetLevelData>("vt.rozivi.RoziviPetLevelData");
    Utility::registerClassAlias<RoziviElementSkill>("vt.rozivi.RoziviElementSkill");
    Utility::registerClassAlias<RoziviPetAdvancedData>("vt.rozivi.RoziviPetAdvancedData");
}

RoziviAttributes RoziviPetLevelData::readAllGemAttributes() const {
    RoziviAttributes out;
    auto items = ItemContainer::instance();
    // A gem id listed twice counts twice; an id the item table lacks adds nothing.
    for (const auto& gemId : gems)
        if (auto gem = items->readItemPetGemData(gemId))
            for (const auto& [k, v] : gem->readAttributes()) out[k] += v;
    return out;
}

std::shared_ptr<RoziviPetLevelData> RoziviPetData::readLevelData(int32_t level) const {
    auto it = levelDatas.find(std::to_string(level));
    return it == levelDatas.end() ? nullptr : it->second;
}

std::shared_ptr<RoziviPetUiData> RoziviPetData::readUiData(int32_t level, int32_t gemLevel) const {
    // A negative gemLevel stands for the pet's own level.
    if (gemLevel < 0) gemLevel = level;
    auto l = readLevelData(level);
    if (!l) return nullptr;
    auto view = std::make_shared<RoziviPetUiData>();
    auto icon = [&](const char* key) {
        auto it = l->icons.find(key);
        return it == l->icons.end() ? std::string() : it->second;
    };
    view->name = l->name;
    view->description = l->description;
    view->smallResID = icon("1");
    view->commonResID = icon("2");
    // A pet id that is not a number shows as index -1.
    view->index = keyNumber(id).value_or(-1);
    view->level = level;
    view->attributes = l->attributes;
    view->gems.emplace();
    // A gem the item table lacks leaves its slot empty: the later slots keep their places, which the screens'
    // events name to the server.
    for (size_t i = 0; i < l->gems.size(); ++i) {
        auto g = l->gemView(i, false);
        if (!g)
            Utility::error(this, "readUiData fail, gemData is null! gemDataId:" + l->gems[i] + " id" + id +
                                     " petLevel:" + std::to_string(level) + " gemLevel:" + std::to_string(gemLevel));
        view->gems->push_back(std::move(g));
    }
    // Only levels below gemLevel add their gems: with gemLevel 4 those of levels 1, 2 and 3 count,
    // and level 4's own are left out. Levels without a row are skipped. The sums go on top of the
    // base attributes assigned above.
    for (int32_t lv = 1; lv < gemLevel; ++lv)
        if (auto passed = readLevelData(lv))
            for (const auto& [k, v] : passed->readAllGemAttributes()) view->attributes[k] += v;
    const auto& user = UserManager::instance().user;
    auto table = RoziviContainer::instance();
    std::shared_ptr<RoziviPetActivateCondition> cond;
    if (table->options) {
        auto it = table->options->petActivateConditions.find(id);
        if (it != table->options->petActivateConditions.end()) cond = it->second;
    }
    view->activateState = RoziviPetUiData::STATE_NONACTIVATED;
    // A pet with no condition stays not activated, whatever the player holds.
    if (cond) {
        // Without a user or a rozivi record the level counts as 0.
        const int32_t dragon = user && user->rozivi ? user->rozivi->level : 0;
        if (user && dragon >= cond->roziviLevel && user->isMaterialListEnough(&cond->itemList))
            view->activateState = RoziviPetUiData::STATE_CAN_ACTIVATE;
        // Only the list's first item drives the fragment counter, while the activation test above
        // passes the whole list.
        if (!cond->itemList.empty() && cond->itemList.front())
            if (auto frag = cond->itemList.front()->readUiData()) {
                view->curFragment = static_cast<int32_t>(frag->curAmount);
                view->maxFragment = static_cast<int32_t>(frag->designAmount);
                view->isFragment = true;
            }
    }
    view->activateRule = activateDescription;
    if (auto skill = SkillContainer::instance()->readSkillData(l->skillId)) {
        view->skill = skill->readUiData(1);
        // The level's own text replaces the one the skill view came with.
        view->skill->description = l->skillDescription;
    } else {
        Utility::debug(this, "skill not exist! skillId:" + l->skillId);
    }
    return view;
}

std::shared_ptr<ItemPetGemUiData> RoziviPetLevelData::gemView(size_t slot, bool inlaid) const {
    // A slot past the end and a gem the item table lacks both give null.
    if (slot >= gems.size()) return nullptr;
    auto gem = ItemContainer::instance()->readItemPetGemData(gems[slot]);
    if (!gem) return nullptr;
    auto view = gem->readUiData();
    // The first match wins: inlaid, then owned, then having synthDataIds. A gem that is both owned
    // and has synthDataIds therefore shows GEM_CAN_INSERT.
    if (inlaid) view->state = ItemPetGemUiData::GEM_INSERTED;
    else if (view->haveNum > 0) view->state = ItemPetGemUiData::GEM_CAN_INSERT;
    else if (gem->synthDataIds) view->state = ItemPetGemUiData::GEM_CAN_BUILDUP;
    else view->state = ItemPetGemUiData::GEM_NOT_INSERT;
    return view;
}

std::shared_ptr<RoziviData> RoziviContainer::readRoziviData(int32_t level) const {
    return readDesignDataAs<RoziviData>(std::to_string(level));
}

int32_t RoziviContainer::readMaxLevel() {
    // Only a positive maximum is reused; a table without numeric keys gives -1 and is scanned
    // again on the next call.
    if (maxLevel > 0) return maxLevel;
    int32_t best = -1;
    // Keys compare as numbers, so "10" beats "9"; keys that are not numbers are ignored.
    if (mapDesignData)
        for (const auto& [key, rec] : *mapDesignData)
            if (auto n = keyNumber(key)) best = std::max(best, *n);
    maxLevel = best;
    return best;
}

std::shared_ptr<RoziviPetData> RoziviContainer::readPetData(int32_t index) const {
    auto it = pets.find(std::to_string(index));
    return it == pets.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<RoziviPetData>> RoziviContainer::readAllPetDatas() const {
    std::vector<std::pair<int32_t, std::shared_ptr<RoziviPetData>>> byIndex;
    for (const auto& [key, pet] : pets) {
        auto n = keyNumber(key);
        if (!n) {
            Utility::debug(this, "readAllPetDatas, pet key is not an index: " + key);
            continue;
        }
        byIndex.emplace_back(*n, pet);
    }
    // Sorted by number because text order would put "10" before "2".
    std::sort(byIndex.begin(), byIndex.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<RoziviPetData>> out;
    for (auto& [n, pet] : byIndex) out.push_back(std::move(pet));
    return out;
}

}  // namespace vt
