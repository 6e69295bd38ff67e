// The hero record's view records: the full view, the fragment preview's view and the favour view. A view is a
// snapshot of the hero, its design, the logged-in player's record and the skill, astrolabe and artifact
// tables; building one only reads.
#include <algorithm>

#include "core/base/Utility.h"
#include "core/res/PictureName.h"
#include "model/hero/Hero.h"
#include "model/hero/HeroManager.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/RewardData.h"
#include "model/tables/SkillContainer.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/view/HeroFavourUiData.h"

namespace vt {

namespace {

constexpr int32_t kHeroFragments = 401;
constexpr int32_t kHeroExpItems = 603;

// The skill folder's default picture.
const std::string kDefaultSkillIcon = "item_default";

// A skill's icon comes from the skill table: a file name, never a path.
void checkSkillIcons(SkillUiData& v) {
    v.smallResID = PictureName::orDefault(v.smallResID, kDefaultSkillIcon, "vt::Hero");
    v.commonResID = PictureName::orDefault(v.commonResID, kDefaultSkillIcon, "vt::Hero");
}

// An owned skill's view: unique id and level, the design's texts and icon, open from quality 1 and star 0.
// None, with a development log, when the skill's design is missing.
std::shared_ptr<SkillUiData> ownedView(const Skill& s, const std::string& heroDataId) {
    auto design = SkillContainer::instance()->readSkillOrBuffData(s.dataId);
    if (!design) {
        Utility::debug(std::string("vt::Hero"), "英雄：" + heroDataId + "的技能数据为null，skillDataId: " +
                                                    s.dataId.value_or("null"));
        return nullptr;
    }
    auto v = s.readUiData();
    v->dataId = design->id;
    v->limitOpenQuality = 1;
    v->limitOpenStar = 0;
    checkSkillIcons(*v);
    return v;
}

// A view of a skill the hero does not own: no unique id, level 1, from the skill design.
std::shared_ptr<SkillUiData> designView(const std::string& skillId, const std::string& heroDataId) {
    auto design = SkillContainer::instance()->readSkillOrBuffData(skillId);
    if (!design) {
        Utility::debug(std::string("vt::Hero"), "heroDataId:" + heroDataId + "身上找不到技能：" + skillId);
        return nullptr;
    }
    auto v = design->readUiData(1);
    v->id.clear();
    v->dataId = design->id;
    checkSkillIcons(*v);
    return v;
}

}  // namespace

void Hero::fillBasicUiData(HeroUiData& v) const {
    auto table = HeroContainer::instance();
    const std::string design = dataId.value_or("");
    auto data = heroData();
    v.id = id;
    v.dataId = design;
    v.level = level;
    v.quality = quality();
    v.star = star;
    v.curExp = exp;
    v.maxExp = table->readLevelExp(level);
    v.fighting = fightingNumber();
    if (auto q = data ? data->readQualityData(v.quality) : nullptr) {
        v.name = q->name;
        v.description = q->description;
        v.smallResID = q->icon("1");  // the quality record refuses ids that are no file names
        v.commonResID = q->icon("2");
    }
    if (!data) return;
    v.grade = data->grade;
    v.maxStar = data->maxStart;
    v.heroType = data->profession;
    v.attRes = table->readAttDefIcon(data->attType.value_or(""));
    // Growth per level at the current star: the design's growth raised by the star's fraction.
    auto starData = table->readHeroStarData(design, star);
    if (data->growupAttributes)
        for (const auto& [k, growth] : *data->growupAttributes) {
            (void)growth;  // read through readGrowupAttribute, which refuses non-numbers
            auto entry = starData ? starData->readAttribute(k) : nullptr;
            v.growupAttributes[std::to_string(k)] = data->readGrowupAttribute(k) * (1 + (entry ? entry->grow : 0));
        }
}

// The skill list in display order: the default skill's view, the leader skill's, then owned and locked skills
// by unlock star, unlock quality and design id (each as text). `leaderException`: a design leader skill is not
// listed as locked while the hero has a leader skill.
void Hero::fillSkillUiData(HeroUiData& v, bool leaderException) const {
    auto table = HeroContainer::instance();
    const std::string design = dataId.value_or("");
    std::shared_ptr<SkillUiData> defaultView, leaderView;
    std::vector<std::shared_ptr<SkillUiData>> main;
    for (const auto& s : readAllSkills()) {
        auto view = ownedView(*s, design);
        if (!view) continue;
        if (s == defaultSkill) defaultView = view;
        else if (s == leaderSkill) leaderView = view;
        else main.push_back(view);
    }
    auto ownedOf = [&](const std::string& skillId) -> std::shared_ptr<SkillUiData> {
        for (const auto& w : {defaultView, leaderView})
            if (w && w->dataId == skillId) return w;
        for (const auto& w : main)
            if (w->dataId == skillId) return w;
        return nullptr;
    };
    if (auto data = heroData()) {
        for (const auto& entry : data->readAllSkills(quality())) {
            if (!entry) continue;
            const int32_t openQuality = table->readQuality(entry->openLimitStrengthen);
            if (auto owned = ownedOf(entry->skillId)) {
                owned->limitOpenQuality = openQuality;
                owned->limitOpenStar = entry->openLimitStar;
                continue;
            }
            if (leaderException && leaderSkill && entry == data->leaderHeroSkill) continue;
            auto locked = designView(entry->skillId, design);
            if (!locked) continue;
            locked->limitOpenQuality = openQuality;
            locked->limitOpenStar = entry->openLimitStar;
            main.push_back(locked);
        }
    }
    // Texts, as the screens have always ordered them: unlock star 10 comes between 1 and 2.
    auto key = [](const std::shared_ptr<SkillUiData>& s) {
        return std::make_tuple(std::to_string(s->limitOpenStar), std::to_string(s->limitOpenQuality), s->dataId);
    };
    std::stable_sort(main.begin(), main.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    std::vector<std::shared_ptr<SkillUiData>> list;
    if (defaultView) list.push_back(defaultView);
    if (leaderView) list.push_back(leaderView);
    list.insert(list.end(), main.begin(), main.end());
    v.skills = std::move(list);
    v.leaderSkill = leaderView;
}

void Hero::fillStarUiData(HeroUiData& v, User* player) const {
    v.curFragment = player ? player->readMaterials(kHeroFragments).getAmount(v.dataId) : 0;
    auto starData = HeroContainer::instance()->readHeroStarData(v.dataId, star);
    if (!starData) return;
    v.maxFragment = starData->fragmentAmount;
    v.starUpNeedMoney = starData->money;
}

std::shared_ptr<HeroUiData> Hero::readUiData() const {
    auto v = std::make_shared<HeroUiData>();
    auto table = HeroContainer::instance();
    const auto& user = UserManager::instance().user;
    fillBasicUiData(*v);
    v->attributes = uiTotalAttributesMap;
    v->strengthenLv = strengthen - table->readStrengthen(v->quality);

    std::vector<std::shared_ptr<EquipUiData>> equipViews;
    for (const auto& piece : equips)
        if (piece) equipViews.push_back(piece->readUiData(*this));
    v->equips = std::move(equipViews);

    std::vector<std::shared_ptr<TrinketUiData>> trinketViews;
    for (const auto& worn : trinkets) {
        if (!worn) continue;
        auto view = worn->readUiData();
        if (view->type < 0 || view->type > 3) continue;
        if (trinketViews.size() <= static_cast<size_t>(view->type)) trinketViews.resize(static_cast<size_t>(view->type) + 1);
        if (user) {
            // A better bag trinket of the same type: a higher wear level, or the same and a higher quality.
            auto bag = user->tipsAllTrinkets.find(view->type);
            if (bag != user->tipsAllTrinkets.end() && !bag->second.empty())
                view->isTips = User::binSearchTrinkets(bag->second, 0, static_cast<int32_t>(bag->second.size()), *worn) >= 0;
        }
        trinketViews[static_cast<size_t>(view->type)] = view;
    }
    v->trinkets = std::move(trinketViews);

    fillSkillUiData(*v, true);
    for (const auto& s : astrolabeSkillList) {
        if (!s) continue;
        auto view = ownedView(*s, v->dataId);
        if (!view) continue;
        view->isAstrolabeSkill = view->limitAstrolabeOpen = true;
        v->skills->push_back(view);
    }
    for (const auto& skillId : FeatureRulesLink::get().readAllHeroSkill(v->dataId)) {
        bool owned = std::any_of(astrolabeSkillList.begin(), astrolabeSkillList.end(),
                                 [&](const SkillPtr& s) { return s && s->dataId == skillId; });
        if (owned) continue;
        auto view = designView(skillId, v->dataId);
        if (!view) continue;
        view->isAstrolabeSkill = true;
        view->limitAstrolabeOpen = false;
        v->skills->push_back(view);
    }

    fillStarUiData(*v, user.get());
    if (table->readHeroStarData(v->dataId, star)) {
        v->isHeroStarUp = v->curFragment >= v->maxFragment && user && user->money() >= v->starUpNeedMoney;
        v->isStarUpMax = isStarMax();
    }

    auto data = heroData();
    if (artifact) {
        v->artifact = Artifact::tables ? Artifact::tables->readArtifactUiData(*artifact) : nullptr;
    } else if (data && !data->artifactId.empty()) {
        v->artifact = Artifact::tables ? Artifact::tables->readArtifactDataUiData(data->artifactId) : nullptr;
        if (!v->artifact) Utility::debug(this, "没有神器ID为:" + data->artifactId + "的静态数据");
    }

    v->isHeroLv = user && !user->readMaterials(kHeroExpItems).readAllRewardUiData().empty() && level < user->level;
    if (auto step = table->readHeroStrengthenData(v->dataId, strengthen)) {
        bool enough = std::all_of(step->consumeMaterials.begin(), step->consumeMaterials.end(),
                                  [](const RewardDataPtr& m) { return !m || m->isMaterialEnough(); });
        v->isHeroStrengthen = enough && level >= step->limitHeroLevel;
    }
    v->isStrengthenMax = isStrengthenMax();
    return v;
}

std::shared_ptr<HeroUiData> Hero::readFragmentUiData() const {
    auto v = std::make_shared<HeroUiData>();
    fillBasicUiData(*v);
    v->attributes = attributes;
    fillSkillUiData(*v, false);
    fillStarUiData(*v, UserManager::instance().user.get());
    return v;
}

std::shared_ptr<HeroFavourUiData> Hero::readHeroFavourUiData() const {
    auto table = HeroContainer::instance();
    const auto& user = UserManager::instance().user;
    auto v = std::make_shared<HeroFavourUiData>();
    v->hero = readUiData();
    v->isOpen = user && dataId && user->containsHero(*dataId);
    v->favourLevel = favourLevel;
    v->favourCurNum = favourPoint;
    v->favourMaxNum = table->readFavourPoint(favourLevel);
    if (auto favour = table->readFavourAttribute(dataId.value_or(""))) v->favourDes = favour->favourDes;
    return v;
}

std::shared_ptr<HeroUiData> HeroData::readUiData() const {
    return HeroManager::instance().createHero(id, id, 1, 1, 0, nullptr)->readUiData();
}

}  // namespace vt
