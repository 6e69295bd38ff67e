#pragma once
// The runtime record of one hero: one of the player's own, a hero of another player's line-up, a preview made
// from design data, or a battle stage's monster. It holds progress (level, exp, star, strengthen step, favour),
// what it wears (armor and trinkets by slot, an artifact), its skills and its computed attribute table.
//
// The table is the attribute rule's result (rebuildAttributes2): for each base attribute of the design, base +
// growth x (1 + star grow) x (level - 1) + star add + strengthen bonus; then worn armor, trinkets, artifact and
// runes, favour and dragon/pet bonuses added by key; then the hp, attack and armor percents applied once. It is
// recomputed whole whenever anything it depends on changes. The owner's astrolabe addition is kept apart
// (additionAttributes) and summed with the table only in uiTotalAttributesMap; the fighting number reads the
// table alone.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data/DynamicData.h"
#include "model/hero/Artifact.h"
#include "model/hero/HeroManager.h"
#include "model/hero/Skill.h"
#include "model/items/EquipManager.h"
#include "model/tables/HeroData.h"
#include "model/tables/RewardDataChecker.h"
#include "model/user/UserRozivi.h"
#include "model/wire/DHeroInfo.h"

namespace vt {

class User;
class RewardData;
class HeroFavourData;
class HeroUiData;
class HeroFavourUiData;

using AttributeMap = std::map<int32_t, double>;

class Hero : public DynamicData, public RewardDataChecker {
public:
    // Attribute ids the rule itself names (the PROP_ numbers of the constant table).
    static constexpr int32_t PROP_INIT_HP = 1;
    static constexpr int32_t PROP_MAX_HP = 2;
    static constexpr int32_t PROP_ATTACK = 3;
    static constexpr int32_t PROP_ARMOR = 4;
    static constexpr int32_t PROP_HP_PERCENT = 36;
    static constexpr int32_t PROP_ATTACK_PERCENT = 37;
    static constexpr int32_t PROP_ARMOR_PERCENT = 38;
    static constexpr int32_t ARMOR_SLOTS = 3;    // 0 helmet, 1 body armour, 2 shoes
    static constexpr int32_t TRINKET_SLOTS = 4;  // trinket slot types 0 to 3

    std::string guid;
    int32_t exp = 0;
    int32_t level = 1;
    int32_t star = 1;
    int32_t strengthen = 0;
    SkillPtr defaultSkill;
    UserRoziviPetPtr roziviPet;
    SkillPtr leaderSkill;
    ArtifactPtr artifact;
    int32_t favourPoint = 0;
    int32_t favourLevel = 1;
    int32_t battleIdx = 0;
    int32_t battleTeamSeat = -1;
    bool isTeamMember = false;
    std::string teamOwerId;
    bool isRobot = false;
    // Sparse, by slot type: one longer than the highest slot ever filled; emptying a slot keeps the length.
    std::vector<EquipPtr> equips;
    std::vector<TrinketPtr> trinkets;
    AttributeMap attributes;
    std::vector<SkillPtr> spSkillList;
    std::vector<SkillPtr> manualSkillList;
    std::vector<SkillPtr> passiveSkillList;
    std::vector<SkillPtr> astrolabeSkillList;  // only as the server sends them
    AttributeMap additionAttributes;           // the owner's astrolabe addition
    AttributeMap uiTotalAttributesMap;         // table + addition, for the table's ids only

    virtual ~Hero() = default;

    virtual HeroDataPtr heroData() const;
    // The name of the current quality's record; empty without one.
    virtual std::string name() const;
    // The table against the owner's dragon, pets and favour record (none: neither), then the owner's astrolabe
    // addition of every hero it owns, which depends on these tables.
    virtual void rebuildAttributes(const User* owner);
    // The rule itself: a dragon level below 0 adds no dragon or pet bonus, a null favour record no favour bonus.
    virtual void rebuildAttributes2(int32_t roziviLevel, const std::vector<UserRoziviPetPtr>* pets,
                                    const HeroFavourData* favour);
    // Without owner nothing changes.
    virtual void rebuildAdditionAttributes(const User* owner);
    // The same with the owner's addition already worked out (it is one map for all the owner's heroes).
    void applyAdditionAttributes(const AttributeMap& addition);
    virtual HeroQualityDataPtr qualityData() const;
    // Puts the piece into the slot of its design's type (replacing what was there) and rebuilds. A piece whose
    // design is missing or names no slot is refused, with an error line.
    // Whether the hero took it (a piece whose design names no slot is refused with a log line).
    virtual bool addEquip(const EquipPtr& piece, const User* owner);
    virtual EquipPtr readEquip(int32_t slot) const;
    virtual bool addTrinket(const TrinketPtr& trinket, const User* owner);
    virtual void removeTrinket(int32_t slot, const User* owner);
    virtual TrinketPtr readTrinket(int32_t slot) const;
    // 0 for an id the map lacks.
    virtual double readAttribute(int32_t id) const;
    virtual double readAddtionAttribute(int32_t id) const;
    virtual double readTotalAttribute(int32_t id) const;
    virtual void writeAttribute(int32_t id, double value);
    virtual int32_t quality() const;
    // attack x 3/4 + armor x 3/2 + maximum hp / 10 from the table, truncated toward zero.
    virtual int32_t fightingNumber() const;
    // The entry becomes (entry + add) x factor.
    virtual void changeAttribute(int32_t id, double add, double factor);

    // --- growth and fills from the server's records (HeroGrowth.cpp)
    virtual void initByMsg(const DHeroInfo& info, const User* owner);
    virtual void initByMsgSimplyInfo(const DHeroSimplyInfo& info);
    virtual void rebuildSkillByHeroInfo(const DHeroInfo& info);
    // After the server reset the hero: progress, artifact, armor, trinket slots, skills; then the table.
    virtual void resetHeroByHeroInfo(const DHeroInfo& info, const User* owner);
    // The local mirror of an experience gain, capped at the player's level plus the options' margin.
    virtual bool changeExp(int32_t change);
    virtual bool changeFavourPoint(int32_t change);
    virtual bool isLevelMax() const;
    virtual bool checkUserLevelMax(const User& owner) const;
    virtual bool isStrengthenMax() const;
    // Also true while the level is below what the current star asks to rise (no star-up red dot then).
    virtual bool isStarMax() const;
    virtual bool isFavourLevelMax() const;
    // Matches the skills to what the step and star unlock; true when any was added or removed.
    virtual bool buildSkills();
    // Default, special, passive and leader skills by design id as text.
    virtual std::vector<SkillPtr> readAllSkills() const;
    // The same and the manual skills: their design ids as texts, sorted.
    virtual std::vector<std::string> readAllSkillDataIds() const;
    // The level, quality and star (strictly above) the requirement names, for this design id.
    bool checkRewardData(const RewardData& r) const override;
    const std::string& getId() const override { return id; }

    // --- view records (HeroViews.cpp): snapshots, built anew for every refresh
    virtual std::shared_ptr<HeroUiData> readUiData() const;
    // The view of a fragment preview: its own table, skills, fragments; no armor, artifact or red dots.
    virtual std::shared_ptr<HeroUiData> readFragmentUiData() const;
    virtual std::shared_ptr<HeroFavourUiData> readHeroFavourUiData() const;

    // Puts a trinket into its slot without rebuilding; false for a trinket without a valid slot type.
    bool putTrinket(const TrinketPtr& t);
    bool putEquip(const EquipPtr& piece);

private:
    friend class HeroManager;
    // Set while the factory fills a hero from a server record: the recomputations the steps ask for would all
    // be replaced by the one it runs at the end.
    bool rebuildHeld_ = false;

    void takeEquips(const DHeroInfo& info);
    bool takeTrinket(const DTrinketInfo& info);
    void takeSkills(const DHeroInfo& info);
    void fillBasicUiData(HeroUiData& v) const;
    void fillSkillUiData(HeroUiData& v, bool leaderException) const;
    void fillStarUiData(HeroUiData& v, User* player) const;
};
using HeroPtr = std::shared_ptr<Hero>;


}  // namespace vt
