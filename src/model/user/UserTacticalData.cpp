/*
 * Builds formations in two ways: from ids, resolved to the current player's own heroes and pets,
 * or from full records, which create separate objects for another player's formation. Heroes and
 * pets are held by shared pointer, so a pet set on a hero here is seen by everyone who holds that
 * hero. In both ways hero slots 2t and 2t + 1 belong to pet slot t.
 */
#include "model/user/UserTacticalData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/tables/HeroContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"

namespace vt {

void UserTacticalData::setSlot(size_t i, HeroPtr h) {
    // The list only grows: setting slot 4 of an empty formation makes 5 entries, the first four
    // null. Placing null clears a slot but does not shorten the list.
    if (heroSlots.size() <= i) heroSlots.resize(i + 1);
    heroSlots[i] = std::move(h);
}

void UserTacticalData::initByMsgInfo(const DUserTacticalInfo& info) {
    id = info.id;
    const auto& user = UserManager::instance().user;
    if (info.heroIdSlots) {
        const auto& ids = *info.heroIdSlots;
        // An empty entry, or the lack of a current player, writes null and so clears the slot.
        for (size_t s = 0; s < ids.size(); ++s) setSlot(s, ids[s] && user ? user->readHero(*ids[s]) : nullptr);
    }
    // Must follow the hero slots, because it sets each pet on the heroes it finds there.
    recordRoziviPets(info.roziviPetIdxSlots);
}

namespace {
std::vector<UserRoziviPetPtr> petsOf(const std::vector<std::shared_ptr<DRoziviPetInfo>>& records) {
    // Sized in advance so that a null record leaves a null pet in its own place and later pets do
    // not move up.
    std::vector<UserRoziviPetPtr> out(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        if (!records[i]) continue;
        out[i] = std::make_shared<UserRoziviPet>();
        out[i]->initByMsg(*records[i]);
        out[i]->index = records[i]->index;
    }
    return out;
}
}  // namespace

void UserTacticalData::initByMsgDetailInfo(const DUserTacticalDetailInfo& info) {
    id = info.id;
    // The dragon level and both pet lists must be in place before the heroes are made, since the
    // loop below reads them for attributes and team pets.
    roziviLevel = info.roziviLevel;
    if (info.roziviPets) roziviPets = petsOf(*info.roziviPets);
    if (info.roziviPetSlots) roziviPetSlots = petsOf(*info.roziviPetSlots);
    if (!info.heroSlots) return;
    heroSlots.assign(info.heroSlots->size(), nullptr);
    for (size_t s = 0; s < info.heroSlots->size(); ++s) {
        const auto& record = (*info.heroSlots)[s];
        if (!record) continue;
        auto hero = std::make_shared<Hero>();
        hero->initByMsg(*record, nullptr);
        // The other player's dragon and pets count; the record's own table, if any, is replaced.
        auto favour = HeroContainer::instance()->readFavourAttribute(hero->dataId.value_or(""));
        hero->rebuildAttributes2(roziviLevel, &roziviPets, favour.get());
        // Slots 0 and 1 give team 0, 2 and 3 give team 1, 4 and 5 give team 2.
        const size_t team = s / 2;
        hero->roziviPet = team < roziviPetSlots.size() ? roziviPetSlots[team] : nullptr;
        heroSlots[s] = std::move(hero);
    }
}

void UserTacticalData::recordRoziviPets(const std::optional<std::vector<amf::Value>>& idx) {
    roziviPetSlots.clear();
    if (!idx) return;
    const auto& user = UserManager::instance().user;
    for (size_t t = 0; t < idx->size(); ++t) {
        const amf::Value& v = (*idx)[t];
        // The index may arrive as an integer or a double; any other kind becomes -1, which means
        // no pet.
        double p = v.isInt() ? v.asInt() : v.isDouble() ? v.asDouble() : -1;
        if (std::isnan(p)) p = -1;
        UserRoziviPetPtr pet;
        if (p >= 0 && user && user->rozivi) {
            const auto& pets = user->rozivi->pets;
            // The range is checked on the number itself: a slot far past any size_t has no conversion.
            if (p < static_cast<double>(pets.size())) pet = pets[static_cast<size_t>(p)];
        }
        // For t = 1 this covers slots 2 and 3. A null pet is assigned as well, so a hero loses the
        // pet it had before.
        for (size_t s = 2 * t; s <= 2 * t + 1; ++s)
            if (auto h = slot(s)) h->roziviPet = pet;
        roziviPetSlots.push_back(pet);
    }
}

std::shared_ptr<UserTacticalData> UserTacticalData::clone(std::shared_ptr<UserTacticalData> target) const {
    if (!target) target = std::make_shared<UserTacticalData>();
    // The id is not copied: a given target keeps its own, and a new one has an empty id.
    target->heroSlots = heroSlots;
    target->roziviPets = roziviPets;
    target->roziviPetSlots = roziviPetSlots;
    target->roziviLevel = roziviLevel;
    return target;
}

std::vector<std::string> UserTacticalData::readHeroIds() const {
    std::vector<std::string> ids;
    for (const auto& h : heroSlots)
        if (h) ids.push_back(h->id);
    return ids;
}

int32_t UserTacticalData::fightingNumber() const {
    // Summed in 64 bits: two heroes of 2000000000 give 4000000000, which is then cut to 2147483647
    // instead of wrapping to a negative number.
    int64_t sum = 0;
    for (const auto& h : heroSlots)
        if (h) sum += h->fightingNumber();
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

bool UserTacticalData::isEmpty() const {
    // True for a list without entries as well as for one that holds only nulls; pets do not count.
    return std::none_of(heroSlots.begin(), heroSlots.end(), [](const HeroPtr& h) { return h != nullptr; });
}

}  // namespace vt
