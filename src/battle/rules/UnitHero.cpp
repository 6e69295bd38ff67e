/*
 * Keeps the fighting state of one unit: its attributes, hp, power and combo points, its skills,
 * buffs and pending effects. Starting values are copied from the hero record, and later changes
 * pass through the change methods, which clamp hp, power and combo points to their bounds. Casting
 * books gains and costs and stamps the time and frame that the cooldown and stiffness checks read
 * later. Buffs act back on hp as shields and as floors. In a team fight, needSendSyncMsg() decides
 * whether a change computed on this client may stand.
 */
#include "battle/rules/UnitHero.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/flow/stage/Monster.h"
#include "battle/rules/BattleUnit.h"
#include "battle/rules/IBattleStage.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "model/tables/HeroData.h"
#include "model/tables/RoziviContainer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/IntCut.h"
#include "platform/runtime/Random.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

namespace {
// The pet's skill: the pet level's skill id at the pet's level, with the level's art and description.
SkillPtr petSkillOf(const UserRoziviPet& pet) {
    auto petData = RoziviContainer::instance()->readPetData(pet.index);
    // A missing pet or level record gives null, and pet() still wraps that null in a UnitSkill, so
    // readers of roziviPetSkill have to test its inner skill.
    auto lv = petData ? petData->readLevelData(pet.level) : nullptr;
    if (!lv) return nullptr;
    auto s = std::make_shared<Skill>();
    s->dataId = lv->skillId;  // no unique id: that would take a draw from the battle's random source
    s->level = pet.level;
    s->petResId = lv->skillResId;
    s->description = lv->skillDescription;
    return s;
}

// Takes the sum in 64 bits so that adding a large delta cannot overflow before the clamp. A
// negative bound counts as 0; power 90 plus 30 with bound 100 gives 100.
int32_t clampInt(int64_t v, int32_t hi) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::max(hi, 0))); }
}  // namespace

UnitHero::~UnitHero() { dispose(); }

void UnitHero::hero(const HeroPtr& h) {
    hero_ = h;
    // monster_ is a plain pointer into the object that hero_ keeps alive, so the two must change
    // together. isMonster_ staying true lets untraceable() notice a unit whose monster record has
    // gone.
    if (auto m = dynamic_cast<const Monster*>(h.get())) {
        monster_ = m;
        isMonster_ = true;  // never cleared
    } else {
        monster_ = nullptr;
    }
}

void UnitHero::pet(const UserRoziviPetPtr& p) {
    pet_ = p;
    if (!p) return;
    auto s = petSkillOf(*p);
    roziviPetSkill = makeSkill(s);
    roziviPetSkill->isPetSkill = true;
}

void UnitHero::initAttributes(bool refreshUI) {
    if (!hero_) return;
    IBattleStage* stg = unit_ ? unit_->battleStg : nullptr;
    // Walks the ids the hero itself has but stores the total value of each. An id that exists only
    // in some other source is not copied and reads as 0 later.
    for (const auto& [id, own] : hero_->attributes) {
        (void)own;
        double v = hero_->readTotalAttribute(id);
        if (id == PROP_HP_INIT || id == PROP_HP_MAX) v *= stg ? stg->hpFactor() : 1;
        if (id == PROP_THREAT && stg && (stg->isArenaBattle() || stg->isResWarBattle())) v = 3000;
        attributes[id] = v;
    }
    // Must follow the loop, since the bounds for power and combo points are read from the
    // attributes just stored. These calls add to the current values rather than assign them. The
    // last argument turns the team check off, so each client of a team fight fills the hp itself.
    changeHp(readAttribute(PROP_HP_MAX), false, false, 0, refreshUI, false);
    changePower(runtime::cutToInt32(readAttribute(PROP_POWER_INIT)), refreshUI);
    changeComboPt(runtime::cutToInt32(readAttribute(PROP_COMBO_PT_INIT)));
}

// Without hp max the quotient is NaN (or infinite): no hp-below test holds for such a unit, as the server's
// replay of the records computes it.
double UnitHero::hpRatio() const { return hp / hpMax(); }

std::string UnitHero::dataId() const { return hero_ && hero_->dataId ? *hero_->dataId : std::string(); }
HeroDataPtr UnitHero::heroData() const { return hero_ ? hero_->heroData() : nullptr; }
HeroQualityDataPtr UnitHero::heroQualityData() const { return hero_ ? hero_->qualityData() : nullptr; }

std::string UnitHero::resId() const {
    auto q = heroQualityData();
    return q ? q->resId : std::string();
}

std::shared_ptr<HeroUiData> UnitHero::readHeroUiData() const { return hero_ ? hero_->readUiData() : nullptr; }

bool UnitHero::isAllyNpc() const { return monster_ && monster_->isAllyNpc; }
bool UnitHero::isBoss() const { return monster_ && monster_->monsterData() && monster_->monsterData()->isBoss; }

bool UnitHero::untraceable() const {
    if (!isMonster_) return false;
    if (!monster_ || !monster_->monsterData()) {
        Utility::debug(this, "战斗单元不是monster，但是却判定为monster了：" + dataId());
        return false;
    }
    return monster_->monsterData()->bUntraceable;
}

bool UnitHero::isCombatUnit() const {
    auto d = heroData();
    return d ? d->isCombatUnit : true;
}

int32_t UnitHero::battleIdx() const {
    const int32_t t = tcSlotsIdx();
    IBattleStage* stg = unit_ ? unit_->battleStg : nullptr;
    if (stg && stg->isTeamFight()) {
        const int32_t seat = hero_ ? hero_->battleTeamSeat : -1;
        // This player's heroes are numbered 2, 0, -2, ..., the others' -3, -1, 1, ...: the captain takes the
        // upper place of the seat's pair, every other hero the lower one.
        const int32_t pair = t >= 0 ? std::abs(t / 2) : std::abs((t + 1) / 2);
        // With seat 1, slots 0 and -1 give 2 while slots 2 and -3 give 3, so each seat from 0 up
        // has two indices of its own.
        return pair + 2 * seat;
    }
    // Outside team fights two neighbouring slots share an index: 4 and 5 both give 2. Negative
    // slots are passed on unchanged.
    return t >= 0 ? t / 2 : t;
}

int32_t UnitHero::tcSlotsIdxTeammate() const {
    const int32_t t = tcSlotsIdx();
    // Swaps the two slots of a pair for slots from 0 up: 4 gives 5, and 5 gives 4.
    return t / 2 * 2 + ((t % 2) + 1) % 2;
}

double UnitHero::readAttribute(int32_t id) const {
    auto it = attributes.find(id);
    return it == attributes.end() ? 0 : it->second;
}

void UnitHero::changeHp(double change, bool playAni, bool critical, int32_t supress, bool refreshUI,
                        bool considerTeamSync) {
    // Once the unit has been marked dead, neither damage nor healing alters its hp or shows a
    // number.
    if (unit_ && unit_->markDeadCalled) return;
    // Has to be taken before hp changes: it tells a hit on a unit already at 0 from the hit that
    // brings it there. Only the former skips the HUD refresh.
    const bool hitOnDead = change < 0 && hp <= 0;
    double remaining = change;
    if (change < 0) {
        // Shields soak up damage in list order, and what is left stays negative. With shields of
        // 30 and 50, a hit of -60 empties the first, leaves -30, and the second ends at 20 with no
        // hp lost.
        for (const auto& b : buffList) {
            if (b->buffType() != BuffEffectData::BUFF_TYPE_SPECIAL_SHIELD) continue;
            if (b->propValue >= -remaining) {
                b->propValue += remaining;
                remaining = 0;
                // The removal is put off through the timer because erasing from buffList here
                // would invalidate the loop that is walking it.
                if (b->propValue == 0) scheduleBuffRemoval(b->uuid());
                break;
            }
            remaining += b->propValue;
            b->propValue = 0;
            scheduleBuffRemoval(b->uuid());
        }
    }
    const double max = hpMax();
    double next = hp + remaining;
    if (next < 0) next = 0;
    if (next > max) next = max;
    // Floors are sorted from high to low; those above the current hp are skipped and the first one
    // at or below it decides. With max 1000, hp 600 and floors 0.7, 0.5 and 0.2, a hit of 500
    // stops at 500 instead of 100. Further hits also stop there until that floor is removed, so
    // one blow cannot jump past the ratio at which an hp-below buff triggers.
    for (double f : hpFloors_) {
        const double floor = f * max;
        if (floor > hp) continue;
        if (next < floor) {
            Utility::debug(this, "触发了hp保护，" + std::to_string(hpRatio()) + ", " + std::to_string(f));
            next = floor;
        }
        break;
    }
    const double old = hp;
    hp = next;
    // Shows the full change, including what shields or a floor held back. It comes before the team
    // check, so a client that does not decide this unit's hp still displays the number.
    if (playAni) showDamageNumber(change, critical, supress);
    IBattleStage* stg = unit_ ? unit_->battleStg : nullptr;
    if (stg && stg->isTeamFight() && considerTeamSync && !needSendSyncMsg()) {
        // Another client decides this unit's hp, so the value goes back and no bar is refreshed.
        hp = old;
        return;
    }
    if (!refreshUI || !unit_) return;
    if (unit_->group == BattleUnit::UNIT_GROUP_LEFT && !hitOnDead && stg) stg->uiRefreshHp(unit_->uuid, hpRatio(), false);
    if (unit_->view) unit_->view->refreshHpBar(hpRatio());
    if (isBoss() && !hitOnDead && stg) stg->uiRefreshHp(unit_->uuid, hpRatio(), true);
}

void UnitHero::showDamageNumber(double change, bool critical, int32_t supress) {
    if (!unit_) return;
    // Both draws come from the battle's one source, in this order, whether or not anything is drawn.
    const double dx = Utility::randomNumber(-15, 15);
    const int32_t delay = static_cast<int32_t>(runtime::Random::next() * 6);
    auto unit = std::static_pointer_cast<BattleUnit>(unit_->weak_from_this().lock());
    const int32_t value = runtime::cutToInt32(change);
    const int32_t group = unit_->group;
    // View and position are read when the timer fires, so the number appears where the unit stands
    // by then, and a unit that has lost its view meanwhile draws nothing. The values of the hit
    // are captured now.
    GlobalTimer::instance().runLater(unit, delay, [value, critical, group, supress, dx, change](BattleUnit& self) {
        if (!self.view) return;
        const double x = self.x() - self.view->unitWidth() / 2 + dx;
        const double y = self.y() - 0.8 * self.view->currentActionHeight();
        self.view->addDamageNum(value, critical, group, supress, x, y, change > 0);
    });
}

void UnitHero::scheduleBuffRemoval(int32_t buffUuid) {
    if (!unit_) return;
    // Hands over the buff's id rather than the buff, and goes through the unit's own removeBuff
    // instead of erasing from the list directly.
    auto unit = std::static_pointer_cast<BattleUnit>(unit_->weak_from_this().lock());
    GlobalTimer::instance().runLater(unit, 1, [buffUuid](BattleUnit& self) { self.removeBuff(buffUuid); });
}

void UnitHero::changeHpMax(double delta, bool considerTeamSync) {
    if (delta == 0) return;
    IBattleStage* stg = unit_ ? unit_->battleStg : nullptr;
    if (stg && stg->isTeamFight() && considerTeamSync && !needSendSyncMsg()) return;
    // Leaves hp as it is, even above a lowered maximum; the next changeHp() that gets past the
    // dead check clamps it.
    attributes[PROP_HP_MAX] = hpMax() + delta;
}

void UnitHero::changePower(int32_t delta, bool refreshUI, bool considerSync) {
    IBattleStage* stg = unit_ ? unit_->battleStg : nullptr;
    if (stg && stg->isTeamFight() && considerSync && !needSendSyncMsg()) return;
    // The bound is read on each call, so a changed maximum applies from the next change on. A
    // bound of 0 keeps power at 0, and the ratio below is then sent as 0 to avoid dividing by it.
    const int32_t bound = runtime::cutToInt32(readAttribute(PROP_POWER_MAX));
    power = clampInt(static_cast<int64_t>(power) + delta, bound);
    if (refreshUI && stg && unit_)
        stg->uiRefreshPower(unit_->uuid, bound > 0 ? static_cast<double>(power) / bound : 0, isBoss());
}

void UnitHero::changeComboPt(int32_t delta, bool considerSync) {
    IBattleStage* stg = unit_ ? unit_->battleStg : nullptr;
    if (stg && stg->isTeamFight() && considerSync && !needSendSyncMsg()) return;
    comboPt = clampInt(static_cast<int64_t>(comboPt) + delta, runtime::cutToInt32(readAttribute(PROP_COMBO_PT_MAX)));
}

void UnitHero::changeThreat(int32_t delta) {
    // Unlike power and combo points, threat has no bounds and no team check: it may fall below 0,
    // and the change applies on whichever client calls this.
    attributes[PROP_THREAT] = readAttribute(PROP_THREAT) + delta;
    Utility::debug(this, "threat " + std::to_string(delta) + " -> " + std::to_string(threat()));
}

bool UnitHero::needSendSyncMsg() const {
    IBattleStage* stg = unit_ ? unit_->battleStg : nullptr;
    // False outside team fights too, so callers must test isTeamFight() first; relying on this
    // answer alone would drop their changes in ordinary battles.
    if (!stg || !stg->isTeamFight() || !unit_) return false;
    // On the left side a client answers for units that are not team members, and the sync centre
    // also for members that are robots. The other side belongs to the sync centre alone.
    if (unit_->group == BattleUnit::UNIT_GROUP_LEFT) {
        if (!isTeamMember()) return true;
        return isRobot() && stg->isSyncCenter();
    }
    return stg->isSyncCenter();
}

void UnitHero::castSkill(const UnitSkillPtr& skill, bool bTriggered) {
    if (!skill) return;
    const auto& sp = spSkillList();
    // The rotation moves on after an untriggered cast of a listed skill, whichever entry it was:
    // with three skills the index runs 0, 1, 2, 0. The search compares pointers, so the caller
    // must pass the object from spSkillList(), not an equal copy.
    if (!bTriggered && std::find(sp.begin(), sp.end(), skill) != sp.end()) {
        ++currAutoSkillIdx;
        if (currAutoSkillIdx >= static_cast<int32_t>(sp.size())) currAutoSkillIdx = 0;
    }
    auto d = skill->skillData();
    if (d) {
        // Gain and cost are booked as one net change, so the clamp sees only the difference: 20
        // gained and 50 consumed is a single -30. Triggered casts pay as well.
        changeComboPt(d->comboPtGenerated - d->comboPtConsumed);
        changePower(d->powerGenerated - d->powerConsumed);
    }
    // The normal attack's extra power is a second change, clamped on its own after the first.
    if (skill == defaultSkill() && hero_)
        changePower(runtime::cutToInt32(hero_->readAttribute(PROP_POWER_INC_BY_NORMAL_SKILL)));
    IBattleStage* stg = unit_ ? unit_->battleStg : nullptr;
    // Rage is a pool of the whole side. In a team fight, casts by team members on the left are
    // left out, so this client adds only for the others.
    if (d && stg && unit_ && !(stg->isTeamFight() && unit_->group == BattleUnit::UNIT_GROUP_LEFT && isTeamMember()))
        stg->changeRage(d->rageGenerated - d->rageConsumed, unit_->group == BattleUnit::UNIT_GROUP_LEFT);
    // Triggered casts leave the cooldown, the stiffness and the last skill alone, so a skill set
    // off by another does not delay the unit's next attack.
    if (!bTriggered) {
        const int64_t now = runtime::Clock::processMs();
        lastAttackTime_ = now;
        skill->lastCastTime = now;
        lastAttackFrame_ = stg ? stg->round() : 0;
        lastSkill_ = skill;
    }
}

void UnitHero::castSkillEffect(const SkillEffectData& effect) {
    // Books only what the effect generates; the costs belong to the cast and were taken in
    // castSkill().
    changeComboPt(effect.comboPtGenerated);
    changePower(effect.powerGenerated);
    IBattleStage* stg = unit_ ? unit_->battleStg : nullptr;
    if (stg && unit_ && !(stg->isTeamFight() && unit_->group == BattleUnit::UNIT_GROUP_LEFT && isTeamMember()))
        stg->changeRage(effect.rageGenerated, unit_->group == BattleUnit::UNIT_GROUP_LEFT);
}

bool UnitHero::checkAttackCD() const {
    // -1 means no attack since the last clear, hence no cooldown. True means still waiting: an
    // attack at 10000 ms with attackCD 1.5 blocks until just before 11500. A unit without hero
    // data waits one second.
    if (lastAttackTime_ == -1) return false;
    auto d = heroData();
    const double cd = d ? d->attackCD : 1;
    return static_cast<double>(lastAttackTime_) + cd * 1000 > static_cast<double>(runtime::Clock::processMs());
}

bool UnitHero::checkAttStiff() const {
    if (!lastSkill_) return false;
    // A last skill without a frame stamp is inconsistent; the unit is reported as stiff, since no
    // window can be computed.
    if (lastAttackFrame_ == -1) {
        Utility::debug(this, "不同步了，上一次攻击的帧数未赋值，上一次使用的技能不为null，而是:" + lastSkill_->dataId());
        return true;
    }
    IBattleStage* stg = unit_ ? unit_->battleStg : nullptr;
    const int64_t frame = stg ? stg->round() : 0;
    auto d = lastSkill_->skillData();
    // Stiffness begins only when the skill's last activation frame is reached, and both ends
    // count. A cast at frame 200 with last activation 12 and stiffTime 10 is stiff from 212 to
    // 222, but not before 212.
    const int64_t from = static_cast<int64_t>(lastAttackFrame_) + lastSkill_->readMaxActivateFrame();
    const int64_t to = from + (d ? d->stiffTime : 0);
    return from <= frame && frame <= to;
}

bool UnitHero::checkHitStiff() const {
    IBattleStage* stg = unit_ ? unit_->battleStg : nullptr;
    const int64_t frame = stg ? stg->round() : 0;
    // The end is exclusive: a stiffness of 5 frames from frame 100 covers 100 to 104.
    return frame - lastHitStiffFrame_ < hitStiffLength_;
}

void UnitHero::clearAttackCDAndStiff() {
    lastAttackTime_ = -1;
    lastAttackFrame_ = -1;
    lastSkill_.reset();
}

void UnitHero::recordHitStiff(int32_t startFrame, int32_t frames) {
    // A new hit replaces the running stiffness rather than adding to it, even when the new one is
    // shorter.
    lastHitStiffFrame_ = startFrame;
    hitStiffLength_ = frames;
    // The hit also holds up the skill in progress: each effect not yet cast comes later by the
    // stiffness length, while those already cast keep their times.
    if (frames > 0 && delayedAttSkill && delayedAttSkill->effList)
        for (auto& e : *delayedAttSkill->effList)
            if (!e->bCasted) e->delayFrame += frames;
}

void UnitHero::resetSkillStatus() {
    clearAttackCDAndStiff();
    // A length of 0 is what ends the stiffness here. Effects already flying towards this unit, in
    // delayedTargetEffects, are kept.
    lastHitStiffFrame_ = -1;
    hitStiffLength_ = 0;
    currAutoSkillIdx = 0;
    currSkill.reset();
    removeDelayedSkill();
}

bool UnitHero::checkStunning() const { return checkBuffByType(BuffEffectData::BUFF_TYPE_SPECIAL_STUNNING); }
bool UnitHero::checkSilence() const { return checkBuffByType(BuffEffectData::BUFF_TYPE_SPECIAL_SILIENCE); }
bool UnitHero::checkUnarmed() const { return checkBuffByType(BuffEffectData::BUFF_TYPE_SPECIAL_UNARMED); }

UnitSkillPtr UnitHero::makeSkill(const SkillPtr& s) const {
    // The scale factor is read when the wrapper is made. Skills are wrapped once and cached, so a
    // later change of the unit's scale does not come back through here.
    return std::make_shared<UnitSkill>(s, unit_ ? unit_->scaleFactor : 1);
}

std::vector<UnitSkillPtr> UnitHero::makeList(const std::vector<SkillPtr>& l) const {
    std::vector<UnitSkillPtr> r;
    r.reserve(l.size());
    for (const auto& s : l) r.push_back(makeSkill(s));
    return r;
}

const UnitSkillPtr& UnitHero::defaultSkill() const {
    // Built on first use and then kept, so the same object comes back each time and castSkill()
    // can recognise it by pointer. A hero without this skill still gets a wrapper, around null.
    if (!defaultSkill_) defaultSkill_ = makeSkill(hero_ ? hero_->defaultSkill : nullptr);
    return defaultSkill_;
}

const UnitSkillPtr& UnitHero::leaderSkill() const {
    if (!leaderSkill_) leaderSkill_ = makeSkill(hero_ ? hero_->leaderSkill : nullptr);
    return leaderSkill_;
}

const std::vector<UnitSkillPtr>& UnitHero::spSkillList() const {
    // The optional tells "not built yet" from "built and empty", so a hero without such skills
    // does not have the list rebuilt on each call.
    if (!spSkills_) spSkills_ = makeList(hero_ ? hero_->spSkillList : std::vector<SkillPtr>{});
    return *spSkills_;
}
const std::vector<UnitSkillPtr>& UnitHero::manualSkillList() const {
    if (!manualSkills_) manualSkills_ = makeList(hero_ ? hero_->manualSkillList : std::vector<SkillPtr>{});
    return *manualSkills_;
}
const std::vector<UnitSkillPtr>& UnitHero::passiveSkillList() const {
    if (!passiveSkills_) passiveSkills_ = makeList(hero_ ? hero_->passiveSkillList : std::vector<SkillPtr>{});
    return *passiveSkills_;
}
const std::vector<UnitSkillPtr>& UnitHero::astrolabeSkillList() const {
    if (!astrolabeSkills_) astrolabeSkills_ = makeList(hero_ ? hero_->astrolabeSkillList : std::vector<SkillPtr>{});
    return *astrolabeSkills_;
}

UnitSkillPtr UnitHero::readUnitSkill(const std::string& skillDataId) const {
    // The inner skill is tested before dataId() because a wrapper may hold none. The search
    // returns the shared wrapper itself, so a cast time stamped on it is seen by all who hold that
    // skill.
    auto match = [&](const UnitSkillPtr& s) { return s && s->skill && s->dataId() == skillDataId; };
    if (match(defaultSkill())) return defaultSkill();
    if (match(leaderSkill())) return leaderSkill();
    if (match(roziviPetSkill)) return roziviPetSkill;
    for (const auto* l : {&spSkillList(), &passiveSkillList(), &manualSkillList(), &astrolabeSkillList()})
        for (const auto& s : *l)
            if (match(s)) return s;
    return nullptr;
}

UnitSkillPtr UnitHero::getAstrolabeSkill(bool random) {
    const auto& l = astrolabeSkillList();
    if (l.empty()) return nullptr;
    // With random set, a new pick is drawn and remembered; without it the previous pick comes
    // back, or null before the first draw. An empty list returns earlier and takes no draw.
    if (random) astrolabePick_ = l[static_cast<size_t>(Utility::randomInt(0, static_cast<int32_t>(l.size()) - 1))];
    return astrolabePick_;
}

bool UnitHero::isAstrolabeSkill(const UnitSkillPtr& s) const {
    const auto& l = astrolabeSkillList();
    return s && std::find(l.begin(), l.end(), s) != l.end();
}

bool UnitHero::bCurrSkillNeedRangeCheck() const {
    if (!currSkill) {
        Utility::debug(this, "战斗单元没有当前技能，无法检查技能的攻击性，unit：" + (unit_ ? unit_->tagStr() : std::string()));
        return false;
    }
    auto d = currSkill->skillData();
    if (!d || !d->effectList) return false;
    // One effect with a strategy below 100 is enough; null entries are passed over.
    return std::any_of(d->effectList->begin(), d->effectList->end(),
                       [](const auto& e) { return e && e->strategy < 100; });
}

BattleUnit* UnitHero::currThreatTarget() {
    IBattleStage* stg = unit_ ? unit_->battleStg : nullptr;
    if (!stg) return nullptr;
    if (unit_->hasTargetingState()) {
        const std::string& locked = unit_->lockedTargetId();
        // The locked target takes over only while it is alive and on stage, and the choice is
        // written back, so this read can change currThreatTargetId. Otherwise the stored target
        // stays and is returned without those two tests.
        if (!locked.empty() && locked != currThreatTargetId) {
            BattleUnit* t = stg->readUnit(locked);
            if (t && t->unitHero && !t->unitHero->isDead() && t->unitHero->onStage) currThreatTargetId = locked;
        }
    }
    return currThreatTargetId.empty() ? nullptr : stg->readUnit(currThreatTargetId);
}

bool UnitHero::checkLinked(const BattleUnit* target) const {
    if (!target || !unit_ || !target->unitHero) return false;
    // The link must hold from both sides: each unit has the other as its stored target, and both
    // are in AI state 3.
    return currThreatTargetId == target->uuid && target->unitHero->currThreatTargetId == unit_->uuid &&
           unit_->currAIState() == 3 && target->currAIState() == 3;
}

void UnitHero::addBuff(const UnitBuffEffectPtr& b) {
    if (!b) return;
    buffList.push_back(b);
    // An hp-below buff brings a floor at its own ratio, which changeHp() respects. removeBuff()
    // takes it away again, so such buffs must enter and leave the list through these two methods.
    if (b->activateType() == BuffEffectData::ACTIVATE_TYPE_HP_BELOW) addHpThreshold(b->buffEffectData->activateHpRatio);
}

UnitBuffEffectPtr UnitHero::readBuff(int32_t uuid) const {
    for (const auto& b : buffList)
        if (b->uuid() == uuid) return b;
    return nullptr;
}

UnitBuffEffectPtr UnitHero::removeBuff(int32_t uuid) {
    auto it = std::find_if(buffList.begin(), buffList.end(), [&](const auto& b) { return b->uuid() == uuid; });
    if (it == buffList.end()) return nullptr;
    auto b = *it;
    buffList.erase(it);
    // Needs the design record, so a buff has to leave the list before it is disposed, the order
    // removeBuffByType() keeps.
    if (b->activateType() == BuffEffectData::ACTIVATE_TYPE_HP_BELOW) removeThreshold(b->buffEffectData->activateHpRatio);
    return b;
}

void UnitHero::removeBuffByType(int32_t buffType) {
    std::vector<UnitBuffEffectPtr> gone;
    // Matches are collected first because removeBuff() erases from the list being walked. The
    // collected pointers also keep each buff alive until its dispose().
    for (const auto& b : buffList)
        if (b->buffType() == buffType) gone.push_back(b);
    for (const auto& b : gone) {
        removeBuff(b->uuid());
        b->dispose();
    }
}

bool UnitHero::checkBuffByType(int32_t buffType) const {
    return std::any_of(buffList.begin(), buffList.end(), [&](const auto& b) { return b->buffType() == buffType; });
}

UnitBuffEffectPtr UnitHero::readBuffByDataId(const std::string& skillDataId, int32_t buffType) const {
    for (const auto& b : buffList)
        if (b->skillDataId == skillDataId && b->buffType() == buffType) return b;
    return nullptr;
}

std::optional<std::vector<UnitBuffEffectPtr>> UnitHero::readAllBuffsByType(int32_t buffType) const {
    // No match gives an empty optional, never an empty vector, so a caller that finds a value can
    // rely on at least one buff.
    if (!checkBuffByType(buffType)) return std::nullopt;
    std::vector<UnitBuffEffectPtr> r;
    for (const auto& b : buffList)
        if (b->buffType() == buffType) r.push_back(b);
    return r;
}

std::optional<std::vector<UnitBuffEffectPtr>> UnitHero::readPeriodicallyBuffs() const {
    auto periodic = [](const UnitBuffEffectPtr& b) {
        const int32_t t = b->activateType();
        // Covers the three activation types that canTrigger() can answer with true, not just the
        // strictly periodic one.
        return t == BuffEffectData::ACTIVATE_TYPE_PERIODICALLY || t == BuffEffectData::ACTIVATE_TYPE_HP_BELOW ||
               t == BuffEffectData::ACTIVATE_TYPE_INJURED;
    };
    if (std::none_of(buffList.begin(), buffList.end(), periodic)) return std::nullopt;
    std::vector<UnitBuffEffectPtr> r;
    for (const auto& b : buffList)
        if (periodic(b)) r.push_back(b);
    return r;
}

void UnitHero::addHpThreshold(double fraction) {
    // Inserting before the first floor that is not higher keeps the descending order changeHp()
    // depends on: 0.5 goes between 0.7 and 0.3. Equal ratios are all kept, one entry per buff.
    auto it = std::find_if(hpFloors_.begin(), hpFloors_.end(), [&](double f) { return f <= fraction; });
    hpFloors_.insert(it, fraction);
    Utility::debug(this, "添加了hp保护: " + std::to_string(fraction));
}

void UnitHero::removeThreshold(double fraction) {
    // Exact comparison works because the ratio comes from the same record that added it. Only one
    // entry goes, so another buff with the same ratio keeps its floor.
    auto it = std::find(hpFloors_.begin(), hpFloors_.end(), fraction);
    if (it == hpFloors_.end()) return;
    hpFloors_.erase(it);
    Utility::debug(this, "移除了hp保护: " + std::to_string(fraction));
}

void UnitHero::removeDelayedSkill(bool debug) {
    if (!delayedAttSkill) return;
    if (debug && !delayedAttSkill->allCasted()) Utility::debug(this, delayedAttSkill->skillDataId + ", uncastEffects被强制清空");
    delayedAttSkill->dispose();
    delayedAttSkill.reset();
}

std::shared_ptr<DelayedTargetEffect> UnitHero::removeDelayedTargetEff(int32_t uuid) {
    auto it = std::find_if(delayedTargetEffects.begin(), delayedTargetEffects.end(),
                           [&](const auto& e) { return e->uuid() == uuid; });
    if (it == delayedTargetEffects.end()) return nullptr;
    // The effect is handed to the caller undisposed, with its attacker snapshot still readable;
    // null means the id is not waiting here.
    auto e = *it;
    delayedTargetEffects.erase(it);
    return e;
}

double UnitHero::readBackAttParam() const {
    // Bonuses multiply on top of the base of 1.25: two buffs of 0.2 give 1.25 * 1.2 * 1.2 = 1.8.
    double v = 1.25;
    for (const auto& b : buffList)
        if (b->buffType() == BuffEffectData::BUFF_TYPE_SPECIAL_BACK_ATTACK) v *= 1 + b->propValue;
    return v;
}

double UnitHero::readBackDefParam() const {
    // Starts at a neutral 1, so a unit without such buffs leaves the value unchanged; two buffs of
    // -0.1 give 0.81.
    double v = 1;
    for (const auto& b : buffList)
        if (b->buffType() == BuffEffectData::BUFF_TYPE_SPECIAL_BACK_DEFENSE) v *= 1 + b->propValue;
    return v;
}

void UnitHero::dispose() {
    // The destructor calls this as well, so it may run twice; pointers are reset and lists emptied
    // to leave the second run nothing to release.
    unit_ = nullptr;
    hero_.reset();
    monster_ = nullptr;
    currSkill.reset();
    lastSkill_.reset();
    pet_.reset();
    // The astrolabe pick is also an entry of astrolabeSkills_, so its dispose() is called here and
    // again in the loop below.
    for (auto* s : {&defaultSkill_, &leaderSkill_, &roziviPetSkill, &astrolabePick_})
        if (*s) (*s)->dispose(), s->reset();
    for (auto* l : {&spSkills_, &manualSkills_, &passiveSkills_, &astrolabeSkills_}) {
        if (!*l) continue;
        for (auto& s : **l) s->dispose();
        l->reset();
    }
    for (auto& b : buffList) b->dispose();
    buffList.clear();
    removeDelayedSkill();
    for (auto& e : delayedTargetEffects) e->dispose();
    delayedTargetEffects.clear();
    hpFloors_.clear();
}

}  // namespace vt
