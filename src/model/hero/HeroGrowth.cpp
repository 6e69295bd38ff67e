// The hero record's growth: the local experience and favour level-ups, the maximum tests the development
// screens ask, the reconciliation of skills with what the step and star unlock, the fills from the server's
// hero records and the requirement check.
#include <algorithm>
#include <limits>

#include "core/base/Utility.h"
#include "model/hero/Hero.h"
#include "model/items/EquipManager.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/RewardData.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"

namespace vt {

namespace {

constexpr int64_t kMaxPoints = 2'000'000'000;

SkillPtr skillOf(const DSkillInfoPtr& s) {
    if (!s) return nullptr;
    auto k = std::make_shared<Skill>();
    k->initByMsg(*s);
    return k;
}

std::vector<SkillPtr> skillsOf(const std::vector<DSkillInfoPtr>& list) {
    std::vector<SkillPtr> out;
    for (const auto& s : list)
        if (auto k = skillOf(s)) out.push_back(std::move(k));
    return out;
}

SkillPtr newSkill(const std::string& dataId) {
    auto k = std::make_shared<Skill>();
    k->init(dataId);
    return k;
}

// Keeps the skills whose design id is unlocked, in their order, then appends a new skill for every unlocked id
// that no kept skill has, in the design's order. True when anything was removed or added.
bool reconcile(std::vector<SkillPtr>& skills, const std::vector<std::string>& unlocked) {
    const auto before = skills.size();
    std::erase_if(skills, [&](const SkillPtr& s) {
        return !s || !s->dataId || std::find(unlocked.begin(), unlocked.end(), *s->dataId) == unlocked.end();
    });
    bool changed = skills.size() != before;
    for (const auto& id : unlocked) {
        bool held = std::any_of(skills.begin(), skills.end(), [&](const SkillPtr& s) { return *s->dataId == id; });
        if (held) continue;
        skills.push_back(newSkill(id));
        changed = true;
    }
    return changed;
}

const std::string& idOf(const SkillPtr& s) {
    static const std::string none;
    return s->dataId ? *s->dataId : none;
}

// The rule both level-ups share (experience and favour). `bar(n)` is the points that fill level n's bar, -1
// without entry; `cap` the level that may not be passed (none: only the table's end limits). A level without
// bar is logged and refused, as is a total below 0; a total above 2,000,000,000 is cut first. Levels rise while
// the next level has an entry, the level is below the cap and the points fill the bar; where no level can be
// gained the bar stays full. A changed level recomputes the table with the player, a gain plays its sound.
template <class Bar>
bool addPoints(Hero& hero, int32_t& points, int32_t& level, int32_t change, Bar bar, std::optional<int64_t> cap,
               const char* missingBar) {
    int32_t need = bar(level);
    if (need < 0) {
        Utility::debug(&hero, missingBar);
        return false;
    }
    const int64_t total = int64_t{points} + change;
    if (total < 0) return false;
    // The top of the int range is the end of the table.
    auto blocked = [&](int32_t l) {
        return l == std::numeric_limits<int32_t>::max() || bar(l + 1) < 0 || (cap && l >= *cap);
    };
    bool canGain = !blocked(level);
    const int32_t oldLevel = level;
    points = static_cast<int32_t>(std::min(total, kMaxPoints));
    while (canGain && points >= need) {
        points -= need;
        ++level;
        need = bar(level);
        canGain = !blocked(level);
    }
    if (!canGain && points > need) points = need;
    if (level != oldLevel) hero.rebuildAttributes(UserManager::instance().user.get());
    if (change > 0) UserScreensLink::get().playFile(level > oldLevel ? "hero_levelup" : "hero_exp");
    return true;
}

}  // namespace

bool Hero::changeExp(int32_t change) {
    auto table = HeroContainer::instance();
    const auto& user = UserManager::instance().user;
    const int64_t cap = int64_t{user ? user->level : 0} + (table->options ? table->options->levelMaxAdd : 0);
    return addPoints(*this, exp, level, change, [&](int32_t n) { return table->readLevelExp(n); }, cap,
                     "addExp error! currentLevelMaxExp is null!");
}

bool Hero::changeFavourPoint(int32_t change) {
    auto table = HeroContainer::instance();
    return addPoints(*this, favourPoint, favourLevel, change, [&](int32_t n) { return table->readFavourPoint(n); },
                     std::nullopt, "changeFavourPoint error! currentLevelMaxExp is null!");
}

bool Hero::isLevelMax() const {
    auto table = HeroContainer::instance();
    auto design = heroData();
    return level == std::numeric_limits<int32_t>::max() || table->readLevelExp(level) == 0 ||
           table->readLevelExp(level + 1) == 0 ||
           level >= (design ? design->maxLevel : 0);
}

bool Hero::checkUserLevelMax(const User& owner) const {
    auto table = HeroContainer::instance();
    return int64_t{level} >= int64_t{owner.level} + (table->options ? table->options->levelMaxAdd : 0);
}

bool Hero::isStrengthenMax() const {
    auto table = HeroContainer::instance();
    const std::string design = dataId.value_or("");
    return !table->readHeroStrengthenData(design, strengthen) || !table->readHeroStrengthenData(design, strengthen + 1);
}

bool Hero::isStarMax() const {
    auto table = HeroContainer::instance();
    const std::string design = dataId.value_or("");
    auto current = table->readHeroStarData(design, star);
    return !current || !table->readHeroStarData(design, star + 1) || level < current->limitHeroLevel;
}

bool Hero::isFavourLevelMax() const {
    auto table = HeroContainer::instance();
    return table->readFavourPoint(favourLevel) == 0 || table->readFavourPoint(favourLevel + 1) == 0 ||
           favourLevel >= table->readMaxFavourLevel();
}

bool Hero::buildSkills() {
    auto design = heroData();
    if (!design) return false;
    bool changed = false;
    if (auto id = design->readDefaultSkillDataId(strengthen, star)) {
        if (!defaultSkill) {
            defaultSkill = newSkill(*id);
            changed = true;
        } else {
            defaultSkill->dataId = *id;  // a quality change swaps the skill, keeping its id and level
        }
    }
    changed |= reconcile(spSkillList, design->readSpSkillDataIds(strengthen, star));
    changed |= reconcile(manualSkillList, design->readManualSkillDataIds(strengthen, star));
    changed |= reconcile(passiveSkillList, design->readPassiveSkillDataIds(strengthen, star));
    if (!leaderSkill)
        if (auto id = design->readLeaderSkillDataId(strengthen, star)) {
            leaderSkill = newSkill(*id);
            changed = true;
        }
    return changed;
}

std::vector<SkillPtr> Hero::readAllSkills() const {
    std::vector<SkillPtr> all;
    if (defaultSkill) all.push_back(defaultSkill);
    all.insert(all.end(), spSkillList.begin(), spSkillList.end());
    all.insert(all.end(), passiveSkillList.begin(), passiveSkillList.end());
    if (leaderSkill) all.push_back(leaderSkill);
    std::stable_sort(all.begin(), all.end(), [](const SkillPtr& a, const SkillPtr& b) { return idOf(a) < idOf(b); });
    return all;
}

std::vector<std::string> Hero::readAllSkillDataIds() const {
    std::vector<std::string> ids;
    auto add = [&](const SkillPtr& s) {
        if (s) ids.push_back(idOf(s));
    };
    add(defaultSkill);
    for (const auto* list : {&spSkillList, &passiveSkillList, &manualSkillList})
        for (const auto& s : *list) add(s);
    add(leaderSkill);
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool Hero::checkRewardData(const RewardData& r) const {
    // The star must be strictly above the requirement's: a star parameter of 3 asks for a hero beyond star 3.
    return dataId && *dataId == r.rewardDataID && level >= r.readLevel() && quality() >= r.readQuality() &&
           star > r.readStar();
}

// --- fills from the server's records

// A piece or trinket whose design is missing or names no slot is logged and skipped.
void Hero::takeEquips(const DHeroInfo& info) {
    for (const auto& e : info.equips)
        if (e && !putEquip(EquipManager::instance().createEquipByInfo(*e)))
            Utility::debug(this, "armor record without a slot skipped, dataId:" + e->dataId);
}

bool Hero::takeTrinket(const DTrinketInfo& info) {
    if (putTrinket(EquipManager::instance().createTrinketByInfo(info))) return true;
    Utility::debug(this, "trinket record without a slot skipped, dataId:" + info.dataId);
    return false;
}

void Hero::takeSkills(const DHeroInfo& info) {
    defaultSkill = skillOf(info.defaultSkill);
    leaderSkill = skillOf(info.leaderSkill);
    if (info.passiveSkillList) passiveSkillList = skillsOf(*info.passiveSkillList);
    if (info.spSkillList) spSkillList = skillsOf(*info.spSkillList);
    if (info.manualSkillList) manualSkillList = skillsOf(*info.manualSkillList);
    if (info.astrolabeSkillList) astrolabeSkillList = skillsOf(*info.astrolabeSkillList);
}

void Hero::initByMsg(const DHeroInfo& info, const User* owner) {
    DynamicData::initByMsg(info);
    guid = info.guid;
    exp = info.exp;
    level = info.level;
    star = info.star;
    strengthen = info.strengthen;
    favourLevel = info.favourLevel;
    favourPoint = info.favourPoint;
    if (info.attributes) attributes = *info.attributes;
    takeEquips(info);
    for (const auto& t : info.trinkets)
        if (t) takeTrinket(*t);
    if (info.artifact) artifact = ArtifactManager::instance().createArtifact(*info.artifact);
    takeSkills(info);
    buildSkills();
    if (!info.attributes) rebuildAttributes(owner);
}

void Hero::initByMsgSimplyInfo(const DHeroSimplyInfo& info) {
    DynamicData::initByMsg(info);
    level = info.level;
    star = info.star;
    strengthen = info.strengthen;
    if (info.attributes) attributes = *info.attributes;
    buildSkills();
    if (!info.attributes) rebuildAttributes(nullptr);
}

void Hero::rebuildSkillByHeroInfo(const DHeroInfo& info) {
    takeSkills(info);
    buildSkills();
}

void Hero::resetHeroByHeroInfo(const DHeroInfo& info, const User* owner) {
    exp = info.exp;
    level = info.level;
    star = info.star;
    strengthen = info.strengthen;
    artifact = info.artifact ? ArtifactManager::instance().createArtifact(*info.artifact) : nullptr;
    takeEquips(info);
    // Entry p of the reply stands for slot p; slots past the ones this hero ever filled are not read.
    const size_t slots = trinkets.size();
    for (size_t p = 0; p < slots; ++p) {
        const auto* entry = p < info.trinkets.size() ? info.trinkets[p].get() : nullptr;
        if (entry) takeTrinket(*entry);  // a record without a slot leaves the slot as it was
        else trinkets[p] = nullptr;
    }
    rebuildSkillByHeroInfo(info);
    rebuildAttributes(owner);
}

}  // namespace vt
