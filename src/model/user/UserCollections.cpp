// The player record's collections: heroes, the trinket bag, line-ups, story-line, tower, activity and shop
// progress, runes and the player's view records.
#include <algorithm>

#include "core/base/Utility.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/UserContainer.h"
#include "model/user/User.h"

namespace vt {

// --- heroes

HeroPtr User::readHero(const std::string& hid) const {
    // Gives null for an unknown id, so callers test the result instead of catching an error.
    auto it = allHeroes.find(hid);
    return it == allHeroes.end() ? nullptr : it->second;
}

// The heroes are keyed by their own id, so a search by design id walks them all. A hero without a
// dataId is skipped, and of several with the same design the first in the map's order is returned.
HeroPtr User::readHeroByDataId(const std::string& did) const {
    for (const auto& [k, h] : allHeroes)
        if (h->dataId && *h->dataId == did) return h;
    return nullptr;
}

// The card is shown before the hero is stored, so during that call a new hero's id is not yet
// found by readHero. Storing under an id already held replaces the older object.
void User::addHero(const HeroPtr& hero) {
    auto design = HeroContainer::instance()->readHeroData(hero->dataId.value_or(""));
    NewCardShow show;
    show.hero = hero;
    show.text = design ? design->heroInstruction.value_or("") : "";
    show.setShareSettings = true;
    UserScreensLink::get().showNewCard(show);
    allHeroes[hero->id] = hero;
}

// Takes out one hero at most: if several share the design, the others stay.
void User::removeHeroByDataId(const std::string& did) {
    if (auto h = readHeroByDataId(did)) allHeroes.erase(h->id);
}

// Null covers two cases, no hero of this design and a hero that has no artifact.
ArtifactPtr User::readArtifactByHeroId(const std::string& did) const {
    auto h = readHeroByDataId(did);
    return h ? h->artifact : nullptr;
}

// Counts the heroes at or above the step: with strengthen values 2, 3 and 5, step 3 gives 2.
int32_t User::getHeroAmountOnQuality(int32_t step) const {
    return static_cast<int32_t>(
        std::count_if(allHeroes.begin(), allHeroes.end(), [&](const auto& e) { return e.second->strengthen >= step; }));
}

void User::refreshHeroAttributes() {
    // While the batch lives, a request for the addition refresh is only noted. It is carried out
    // once, when the batch ends after the loop, instead of once per rebuilt hero.
    HeroRefreshBatch batch(*this);
    for (auto& [k, h] : allHeroes) h->rebuildAttributes(this);
}

void User::refreshHeroAdditionAttributes(Hero* also) const {
    // Within a batch the heroes made are stored before it ends, so the one refresh at its end covers them.
    if (heroBatch_ > 0) {
        additionPending_ = true;
        return;
    }
    // One map for every hero: worked out once, not once per hero.
    const AttributeMap shared = astrolabe->readAllAstrolabeAttributesAddition(*this);
    for (const auto& [k, h] : allHeroes) h->applyAdditionAttributes(shared);
    // Compares the objects, not just the ids: a new object under a stored hero's id was not
    // reached by the loop and still needs the map, while the stored object itself has already had
    // it.
    if (also && readHero(also->id).get() != also) also->applyAdditionAttributes(shared);
}

User::HeroRefreshBatch::~HeroRefreshBatch() {
    // With nested batches only the outermost one refreshes: the inner end takes the count from 2
    // to 1 and returns, the outer one takes it to 0. The count must be 0 before the refresh below,
    // or that call would merely mark itself pending again.
    if (--user_.heroBatch_ > 0 || !user_.additionPending_) return;
    user_.additionPending_ = false;
    user_.refreshHeroAdditionAttributes();
}

// --- trinket bag

bool User::bagBefore(const Trinket& a, const Trinket& b) {
    // Wear level decides and quality only breaks ties, both ascending: level 10 with quality 3
    // comes before level 20 with quality 1. Two trinkets equal in both are not before each other,
    // which the sorted insert in addTrinket depends on.
    if (a.limitWearLevel() != b.limitWearLevel()) return a.limitWearLevel() < b.limitWearLevel();
    return a.quality() < b.quality();
}

// The sort is stable, so entries with equal keys keep the order they came in.
void User::sortBag(std::vector<BagEntry>& list) {
    // The rule of bagBefore on the read keys.
    std::stable_sort(list.begin(), list.end(), [](const BagEntry& a, const BagEntry& b) {
        return a.limitWearLevel != b.limitWearLevel ? a.limitWearLevel < b.limitWearLevel : a.quality < b.quality;
    });
}

void User::addTrinket(const TrinketPtr& t) {
    // A trinket already in the bag under this id (an older record of it, or itself) is taken out first: the
    // old record would stay listed while no longer in the bag, the same one would be listed twice.
    if (readTrinket(t->id)) removeTrinket(t->id);
    allTrinkets[t->id] = t;
    auto list = tipsAllTrinkets.find(t->type());
    if (list == tipsAllTrinkets.end()) {
        // Types 0 to 3 get their list on first use. A trinket of another type without a list stays
        // in allTrinkets alone, where readTrinket and readTrinkets still find it.
        if (t->type() < 0 || t->type() > 3) return;
        list = tipsAllTrinkets.emplace(t->type(), std::vector<TrinketPtr>{}).first;
    }
    // After its equals, as appending and sorting again would place it.
    auto at = std::upper_bound(list->second.begin(), list->second.end(), t,
                               [](const TrinketPtr& a, const TrinketPtr& b) { return bagBefore(*a, *b); });
    list->second.insert(at, t);
}

void User::removeTrinket(const std::string& tid) {
    auto it = allTrinkets.find(tid);
    if (it == allTrinkets.end()) return;
    // The list is chosen by the type the trinket has now, so its type must not change while it is
    // in the bag, or the old list would keep it. The map entry is erased last because the pointer
    // to look for is read from it.
    auto list = tipsAllTrinkets.find(it->second->type());
    if (list != tipsAllTrinkets.end()) {
        auto& l = list->second;
        l.erase(std::remove(l.begin(), l.end(), it->second), l.end());
    }
    allTrinkets.erase(it);
}

TrinketPtr User::readTrinket(const std::string& tid) const {
    auto it = allTrinkets.find(tid);
    return it == allTrinkets.end() ? nullptr : it->second;
}

// Collected from allTrinkets, so the result follows the map's order and not the wear level order
// of the tipsAllTrinkets lists.
std::vector<TrinketPtr> User::readTrinkets(int32_t type) const {
    std::vector<TrinketPtr> out;
    for (const auto& [k, t] : allTrinkets)
        if (t->type() == type) out.push_back(t);
    return out;
}

int32_t User::binSearchTrinkets(const std::vector<TrinketPtr>& list, int32_t start, int32_t end, const Trinket& key) {
    // The end is exclusive and both bounds are cut to the list, so an empty or reversed range
    // gives -1.
    start = std::max(start, 0);
    end = std::min(end, static_cast<int32_t>(list.size()));
    while (start < end) {
        const int32_t mid = start + (end - start) / 2;
        if (list[static_cast<size_t>(mid)] && bagBefore(key, *list[static_cast<size_t>(mid)])) return mid;
        start = mid + 1;
    }
    return -1;
}

// --- line-ups

UserTacticalDataPtr User::storedTactical(const std::string& tid) const {
    // Only looks up. makeTacticalData relies on this to consult other line-ups without creating
    // them as a side effect.
    auto it = mapTacticalSlots_.find(tid);
    return it == mapTacticalSlots_.end() ? nullptr : it->second;
}

// Builds the starting line-up for an id that has none stored: empty, copied from another line-up,
// or filled with the strongest heroes. It neither sets the id nor stores the result;
// readTacticalData does both.
UserTacticalDataPtr User::makeTacticalData(const std::string& tid) {
    // A missing source gives an empty line-up rather than null, so the callers below need no check
    // of their own.
    auto copyOf = [&](const UserTacticalDataPtr& src) {
        auto d = std::make_shared<UserTacticalData>();
        if (src) src->clone(d);
        return d;
    };
    // Substitutes sit at the odd indexes: of six slots, 1, 3 and 5 are emptied and 0, 2 and 4
    // stay. It is applied to the new object from copyOf, not to the stored source.
    auto withoutSubstitutes = [](UserTacticalDataPtr d) {
        for (size_t s = 1; s < d->heroSlots.size(); s += 2) d->heroSlots[s] = nullptr;
        return d;
    };
    if (tid == "slots_default" || tid == "slots_team_fight_temp" || tid == "slots_arena_attack" ||
        tid == "slots_resourcewar_one" || tid == "slots_resourcewar_two" || tid == "slots_resourcewar_three" ||
        tid == "slots_resourcewar_attack")
        return std::make_shared<UserTacticalData>();
    if (tid == "slots_tower" || tid == "slots_forest_boss" || tid == "slots_artifact_battle" || tid == "slots_guide")
        return copyOf(storedTactical("slots_default"));
    if (tid == "slots_arena_defend") {
        // Only a stored attack line-up counts. If the player has not had one made yet, the default
        // one is the source, and if that is missing too the result is empty.
        auto src = storedTactical("slots_arena_attack");
        if (!src) src = storedTactical("slots_default");
        return withoutSubstitutes(copyOf(src));
    }
    if (tid == "slots_freind_competition_attack") {
        // An attack line-up is taken over with its substitutes; only the fallback to the default
        // one drops them.
        if (auto attack = storedTactical("slots_arena_attack")) return copyOf(attack);
        return withoutSubstitutes(copyOf(storedTactical("slots_default")));
    }
    if (tid == "slots_team_fight") {
        auto d = std::make_shared<UserTacticalData>();
        if (rozivi && !rozivi->pets.empty()) d->roziviPetSlots.push_back(rozivi->pets[0]);
        // One pass keeps the two highest fighting numbers. For 50, 80, 60 the first becomes best,
        // 80 pushes it to second, and 60 then replaces 50 as second. A hero whose number is 0 is
        // not picked, since both marks start at 0 and the comparison is strict.
        HeroPtr best, second;
        int32_t bestN = 0, secondN = 0;
        for (const auto& [k, h] : allHeroes) {
            if (h->fightingNumber() > bestN) {
                // The old best has to move to second before it is overwritten.
                second = best, secondN = bestN;
                best = h, bestN = h->fightingNumber();
            } else if (h->fightingNumber() > secondN) {
                second = h, secondN = h->fightingNumber();
            }
        }
        UserRoziviPetPtr pet = d->roziviPetSlots.empty() ? nullptr : d->roziviPetSlots[0];
        // The comma keeps both actions under the condition. Without a pet the chosen hero's
        // roziviPet is set to null, which also clears an earlier one.
        if (best) d->setSlot(0, best), best->roziviPet = pet;
        if (second) d->setSlot(1, second), second->roziviPet = pet;
        return d;
    }
    Utility::debug(this, "未能创建新的布阵数据，无法识别的布阵类型：" + tid);
    return nullptr;
}

// The first read creates and stores the line-up, and later reads return that same shared object,
// so edits to it last. An unknown id is not stored, so each read of it tries and logs again.
UserTacticalDataPtr User::readTacticalData(const std::string& tid) {
    if (auto d = storedTactical(tid)) return d;
    auto d = makeTacticalData(tid);
    if (!d) return nullptr;
    d->id = tid;
    mapTacticalSlots_[tid] = d;
    return d;
}

int32_t User::heroIdxInSlots(const Hero& hero, const std::string& tid) {
    // Goes through readTacticalData, so merely asking for a position can create the line-up.
    auto d = readTacticalData(tid);
    if (!d) return -1;
    for (size_t i = 0; i < d->heroSlots.size(); ++i)
        if (d->heroSlots[i] && d->heroSlots[i]->id == hero.id) return static_cast<int32_t>(i);
    return -1;
}

int32_t User::petSkillIdxInSlots(int32_t petIndex, const std::string& tid) const {
    // Looks only at stored line-ups, so unlike heroIdxInSlots it creates nothing and gives -1 when
    // there is none.
    auto d = storedTactical(tid);
    if (!d) return -1;
    for (size_t i = 0; i < d->roziviPetSlots.size(); ++i)
        if (d->roziviPetSlots[i] && d->roziviPetSlots[i]->index == petIndex) return static_cast<int32_t>(i);
    return -1;
}

// --- story line, tower, activities, shops

void User::addStorylineData(const UserStorylineDataPtr& d) { mapStoryline_[d->chapterId][d->instId] = d; }

UserStorylineDataPtr User::readStorylineData(const std::string& cid, const std::string& sid) const {
    auto c = mapStoryline_.find(cid);
    if (c == mapStoryline_.end()) return nullptr;
    auto s = c->second.find(sid);
    return s == c->second.end() ? nullptr : s->second;
}

// A chapter entry with no stage records in it counts as no data.
bool User::hasStorylineChapterData(const std::string& cid) const {
    auto c = mapStoryline_.find(cid);
    return c != mapStoryline_.end() && !c->second.empty();
}

bool User::passStorylineInstance(const std::string& cid, const std::string& sid) const {
    auto d = readStorylineData(cid, sid);
    return d && d->bPass;
}

bool User::passChapter(const std::string& cid) const {
    auto chapter = CampaignLink::get().readChapterData(cid);
    // A chapter whose design lists no stages counts as passed once the player holds any record of it.
    if (!chapter || !chapter->instanceIds || !hasStorylineChapterData(cid)) return false;
    const auto& stages = *chapter->instanceIds;
    return std::all_of(stages.begin(), stages.end(),
                       [&](const std::string& sid) { return passStorylineInstance(cid, sid); });
}

int32_t User::readChapterStar(const std::string& cid) const {
    auto c = mapStoryline_.find(cid);
    if (c == mapStoryline_.end()) return 0;
    // Summed in 64 bits and cut to the int32_t maximum, so large star values cannot wrap to a
    // negative total.
    int64_t sum = 0;
    for (const auto& [k, d] : c->second) sum += d->star;
    return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

int32_t User::readInstanceStar(const std::string& cid, const std::string& sid) const {
    auto d = readStorylineData(cid, sid);
    return d ? d->star : 0;
}

// True means the stage is open. The stage must be passed already, have no predecessor or have its
// predecessor passed; on top of that, every chapter after the first needs the previous one passed.
bool User::checkStorylineLock(const std::string& cid, const std::string& sid) const {
    auto& campaign = CampaignLink::get();
    auto chapter = campaign.readChapterData(cid);
    auto stage = campaign.readInstanceData(cid, sid);
    if (!chapter || !stage) return false;
    const bool stageOpen = passStorylineInstance(cid, sid) || !stage->preInstId || stage->preInstId->empty() ||
                           passStorylineInstance(cid, *stage->preInstId);
    if (!stageOpen || chapter->idx < 1) return false;
    if (chapter->idx == 1) return true;
    // The previous chapter is sought within the same kind: an elite chapter with idx 3 needs the
    // elite chapter with idx 2, not the normal one.
    auto previous = campaign.readChapterDataByIdx(chapter->idx - 1, chapter->bElite);
    return previous && passChapter(previous->id);
}

bool User::checkStorylinePlayable(const std::string& cid, const std::string& sid) const {
    if (!checkStorylineLock(cid, sid)) return false;
    auto stage = CampaignLink::get().readInstanceData(cid, sid);
    if (!stage || level < stage->userLv) return false;
    auto record = readStorylineData(cid, sid);
    // No record means no attempt yet, and -1 means no daily limit. With a limit of 3, dailyTimes 2
    // still allows a try and 3 does not.
    return !record || stage->challengeTimes == -1 || record->dailyTimes < stage->challengeTimes;
}

void User::addStorylineClaimedStar(const std::string& cid, int32_t star) { mapStorylineClaimedStar_[cid].push_back(star); }

// Replaces the chapter's whole list, whereas addStorylineClaimedStar appends to it.
void User::addStorylineClaimedStars(const std::string& cid, const std::vector<int32_t>& stars) {
    mapStorylineClaimedStar_[cid] = stars;
}

bool User::isStorylineStarClaimed(const std::string& cid, int32_t star) const {
    auto c = mapStorylineClaimedStar_.find(cid);
    return c != mapStorylineClaimedStar_.end() && std::find(c->second.begin(), c->second.end(), star) != c->second.end();
}

UserActivityGroupDataPtr User::readActivityData(const std::string& gid) const {
    auto it = mapActivity_.find(gid);
    return it == mapActivity_.end() ? nullptr : it->second;
}

UserShopDataPtr User::readUserShopData(const std::string& shopId) const {
    auto it = mapShopData_.find(shopId);
    return it == mapShopData_.end() ? nullptr : it->second;
}

// Looks through the finished stages of all groups for the highest instanceIdx. Empty ids and
// stages without a design are passed over, and on a tie the one met first stays.
std::optional<TowerStageDesign> User::readMaxLevelData() const {
    std::optional<TowerStageDesign> best;
    for (const auto& [group, stages] : finishedTowerInstList)
        for (const auto& sid : stages) {
            if (sid.empty()) continue;
            auto d = CampaignLink::get().readTowerInstanceById(group, sid);
            if (d && (!best || d->instanceIdx > best->instanceIdx)) best = d;
        }
    return best;
}

// --- runes and view records

std::shared_ptr<Materials> User::getRuneByType(int32_t type) {
    // Type 0 hands back the store held by materials_, unfiltered. Other types get a newly built
    // Materials, so changing that result leaves the player's own runes as they are.
    if (type == 0) return materials_.readStore(604);
    Materials& own = allRunes();
    auto out = std::make_shared<Materials>();
    out->type = own.type;
    auto items = ItemContainer::instance();
    Materials::Counts fit;
    for (const auto& [rid, count] : own.materials()) {
        auto rune = items->readItemRuneData(rid);
        if (rune && rune->runeHoleType == type) fit[rid] = count;
    }
    out->setMaterials(std::move(fit));
    return out;
}

std::shared_ptr<UserInfoUiData> User::readUserInfoUiData() const {
    auto ui = std::make_shared<UserInfoUiData>();
    ui->nickName = name.value_or("");
    ui->account = gamerTag.value_or("");
    ui->vipLevel = topUpData->vipLevel;
    ui->userLevel = ui->heroLevelLimit = level;
    if (auto guild = SocietyLink::get().mySocietyName()) ui->societyName = *guild;
    if (auto icon = HeroContainer::instance()->readHeroData(userIcon.value_or(""))) {
        ui->smallResID = icon->readDefaultSmallResID();
        ui->commonResID = icon->readDefaultCommonResID();
    }
    ui->curExp = exp;
    auto table = UserContainer::current();
    // Without a table the maximum is 0, so whoever works out a progress ratio has to expect a zero
    // divisor.
    ui->maxExp = table ? table->readMaxExp(level) : 0;
    return ui;
}

std::vector<std::shared_ptr<UserAvatarUiData>> User::readHeroAvatarUiData() const {
    std::vector<std::shared_ptr<UserAvatarUiData>> out;
    auto table = UserContainer::current();
    if (!table || !table->heroAvatarList) return out;
    auto heroes = HeroContainer::instance();
    for (const auto& hid : *table->heroAvatarList) {
        auto ui = std::make_shared<UserAvatarUiData>();
        ui->id = hid;
        // An avatar whose design is not found stays in the list, just without picture ids.
        if (auto design = heroes->readHeroData(hid)) {
            ui->commonResID = design->readDefaultCommonResID();
            ui->smallResID = design->readDefaultSmallResID();
        }
        ui->isCurAvatar = userIcon && *userIcon == hid;
        ui->isGet = containsHero(hid);
        out.push_back(std::move(ui));
    }
    // The ids are compared as text, so "10" comes before "9".
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    return out;
}

}  // namespace vt
