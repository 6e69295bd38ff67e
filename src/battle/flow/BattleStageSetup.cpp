/*
 * Builds a battle stage, loads it step by step and brings its units into the fight. The steps form
 * a chain in which the completion of one request starts the next; the units' art and the script
 * actors' art instead lead on through counters that wait for the last report. The same unit
 * builder serves allies, rivals, first-screen monsters and later waves, with options for what
 * differs. After the last step the switcher takes over, and a block's fight begins with a banner
 * and two short delays before the heart beat. The helpers at the end turn heights into lanes and
 * keep the camera inside the scene.
 */
#include <algorithm>

#include "battle/flow/BattleArena.h"
#include "battle/flow/BattleStage.h"
#include "battle/flow/BattleStageSwitcher.h"
#include "battle/flow/IStageView.h"
#include "battle/flow/IUnitControl.h"
#include "battle/flow/msg/ResultInfoNewMonster.h"
#include "battle/flow/stage/ArenaBlock.h"
#include "battle/rules/BattleUnit.h"
#include "core/base/Utility.h"
#include "model/hero/HeroManager.h"
#include "model/tables/RoziviContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/runtime/Clock.h"

namespace vt {

namespace {
constexpr int32_t STEP_SCENES = 1;
// onActorTexture enters this step by its bare number, so the two must change together.
constexpr int32_t STEP_LAST = 12;

bool isSubstituteSlot(int32_t slot) { return slot % 2 == 1; }  // keeps the sign: negative slots never count
}  // namespace

// Sets up the stage, its switcher and the first arena before the phantoms, which are added to that
// arena, and starts loading last. The loading callbacks hold the stage weakly, so the caller must
// keep the returned pointer or the chain stops. Phantoms copy the first attacker and the first
// defender.
std::shared_ptr<BattleStage> BattleStage::create(std::vector<HeroPtr> attackers, BaseInstanceDataPtr instData,
                                                 std::function<void()> cbStageCreated,
                                                 std::optional<std::vector<HeroPtr>> defenders, bool withPhantoms) {
    auto stage = std::make_shared<BattleStage>();
    stage->attackers_ = std::move(attackers);
    stage->defenders_ = std::move(defenders);
    stage->instData_ = std::move(instData);
    stage->cbStageCreated_ = std::move(cbStageCreated);
    stage->withPhantoms_ = withPhantoms;
    stage->switcher_ = std::make_unique<BattleStageSwitcher>(stage.get());
    stage->loadArenaBlock();
    if (withPhantoms) {
        auto makePhantom = [&](const HeroPtr& from, int32_t slot, int32_t group) {
            if (!from || !from->dataId) return;
            HeroPtr h = HeroManager::instance().createHero(*from->dataId, from->id + "_phantom", from->level, from->star,
                                                           from->strengthen, nullptr);
            h->battleIdx = slot;
            auto u = BattleUnit::create(h->id);
            u->battleStg = stage.get();
            u->group = group;
            u->recordUnitProps(h, false);
            u->unitHero->isGhost = true;
            u->unitHero->onStage = false;
            stage->arena_->addUnit(u);
            stage->phantoms_.push_back(u);
            // A phantom on the right is also entered in the fight record as a new unit, marked as
            // a phantom; one on the left is not.
            if (group == BattleUnit::UNIT_GROUP_RIGHT) {
                auto r = std::make_shared<ResultInfoNewMonster>(stage->round_, u->uuid);
                r->isPhantom = true;
                stage->interpretFightResultInfo(r);
            }
        };
        if (!stage->attackers_.empty()) makePhantom(stage->attackers_.front(), PHANTOM_UNIT_BATTLE_INDEX, 1);
        if (stage->defenders_ && !stage->defenders_->empty())
            makePhantom(stage->defenders_->front(), PHANTOM_ENEMY_UNIT_BATTLE_INDEX, 2);
    }
    stage->loadStep(STEP_SCENES);
    return stage;
}

// Gives a player whose allies are dead a ghost where the last of them fell, or at 0, 0 if none is
// found. The key built from the owner's id allows one ghost per owner until clearGhostUnits
// empties the map.
void BattleStage::createGhostUnit(const std::string& ownerId) {
    if (!arena_ || !arena_->checkAllyDeadByOwner(ownerId)) return;
    const std::string key = "ghost_" + ownerId;
    if (mapTeamGhosts_.count(key)) {
        Utility::debug(this, key + "已经变过一次鬼魂了，为什么还要变一次？！！！");
        return;
    }
    HeroPtr h = HeroManager::instance().createHero(GHOST_HERO_DATA_ID, key, 1, 1, 0, nullptr);
    if (!h) return;
    h->battleIdx = GHOST_BATTLE_INDEX;
    const auto& user = UserManager::instance().user;
    const bool mine = user && user->id == ownerId;
    h->isTeamMember = !mine;
    const BattleUnit* last = arena_->readLastDeadAlly(ownerId);
    // The ghost is owned where its player's heroes were: the relay reads the owner's seat and robot mark.
    if (last && last->unitHero && last->unitHero->hero()) {
        h->battleTeamSeat = last->unitHero->hero()->battleTeamSeat;
        h->isRobot = last->unitHero->hero()->isRobot;
    }
    auto u = BattleUnit::create(h->id, true);
    u->battleStg = this;
    u->group = BattleUnit::UNIT_GROUP_LEFT;
    u->recordUnitProps(h, true);
    u->unitHero->isGhost = true;
    u->loadTextures(nullptr);
    u->unitHero->onStage = false;
    u->enterStage(last ? last->x() : 0, last ? last->y() : 0);
    arena_->addUnit(u);
    // The ghost of the local user becomes the manually led unit; a teammate's ghost leaves the
    // leader as it is.
    if (mine) {
        arena_->manualLeaderId(u->uuid);
        IStageView::get().markManualAlly(u->uuid);
    }
    // Recorded last, so a hero that could not be created leaves the key free for another try.
    mapTeamGhosts_[key] = u;
}

// The map is moved out before the units are removed, so code reached during removal finds no
// ghosts on the stage. The clear is needed because a moved-from map has no guaranteed content.
void BattleStage::clearGhostUnits() {
    auto ghosts = std::move(mapTeamGhosts_);
    mapTeamGhosts_.clear();
    for (auto& [key, u] : ghosts) {
        if (arena_) {
            arena_->removeUnit(u);
            arena_->manualLeaderId("");
        }
        u->removeFromParent(true);
    }
}

// Adds to a running total and reports it as a fraction from 0 to 1. A full load adds 15, 2, 6, 2,
// 20, 25, 10, 2.5, 2.5 and 10, which makes 95; the last step reports 1 by itself. A total out of
// range is kept but not reported.
void BattleStage::addProgress(double points) {
    percentCreate_ += points;
    if (percentCreate_ < 0 || percentCreate_ > 100) {
        Utility::debug(this, "创建加载进度超出范围0~100，实际值：" + std::to_string(percentCreate_));
        return;
    }
    if (cbStageProgress_) cbStageProgress_(percentCreate_ / 100);
}

// A step must lead on exactly once: without it loading stands still, and twice would run the later
// steps twice. Because next comes back through here, a disposed stage stops the chain at the
// following step.
void BattleStage::loadStep(int32_t step) {
    if (disposed_) return;
    IStageView& view = IStageView::get();
    std::weak_ptr<BattleStage> weak = weak_from_this();
    auto next = [weak, step] {
        if (auto s = weak.lock()) s->loadStep(step + 1);
    };
    switch (step) {
        case 1: {
            const int32_t blocks = instData_ ? instData_->readArenaBlockAmount() : 0;
            if (blocks <= 0) {
                addProgress(15);
                next();
                return;
            }
            auto left = std::make_shared<int32_t>(blocks);
            for (int32_t b = 0; b < blocks; ++b) {
                BaseArenaBlockPtr block = instData_->readArenaBlock(b);
                auto reported = std::make_shared<double>(0);
                // The view reports a running count, so what was already added is subtracted. With
                // 3 blocks each has 5 points; a report of 2 out of 4 adds 2.5, and 4 out of 4 adds
                // the other 2.5.
                const double share = 15.0 / blocks;
                view.loadScene(b, block ? block->sceneId().value_or("") : std::string(),
                               [weak, reported, share](int32_t done, int32_t all) {
                                   auto s = weak.lock();
                                   if (!s || all <= 0) return;
                                   const double now = share * done / all;
                                   s->addProgress(now - *reported);
                                   *reported = now;
                               },
                               [left, next] {
                                   if (--*left == 0) next();
                               });
            }
            return;
        }
        case 2:
            view.loadAnimationDescriptions([weak, next] {
                if (auto s = weak.lock()) s->addProgress(2);
                next();
            });
            return;
        case 3:
            view.loadCommonTextures([weak, next] {
                if (auto s = weak.lock()) s->addProgress(6);
                next();
            });
            return;
        case 4:
            view.loadDialogTextures([weak, next] {
                if (auto s = weak.lock()) s->addProgress(2);
                next();
            });
            return;
        case 5:
            // Loaded ahead for the ghosts of a co-op fight. The step adds no progress itself; step
            // 6 begins by adding 5 points whether or not there was art to load.
            if (isTeamFight_) view.loadUnitArt("ghost", next);
            else next();
            return;
        case 6: {
            addProgress(5);
            // Nothing to wait for without attackers.
            if (attackers_.empty()) {
                next();
                return;
            }
            auto left = std::make_shared<size_t>(attackers_.size());
            const double share = 15.0 / attackers_.size();
            for (const HeroPtr& h : attackers_) {
                HeroQualityDataPtr q = h ? h->qualityData() : nullptr;
                // A hero without quality data still makes a request, because the counter was set
                // from the length of the list and must reach zero.
                view.loadUnitArt(q ? q->resId : std::string(), [weak, left, share, next] {
                    if (auto s = weak.lock()) s->addProgress(share);
                    if (--*left == 0) next();
                });
            }
            return;
        }
        case 7: {
            std::vector<std::string> res;
            if (defenders_) {
                for (const HeroPtr& h : *defenders_) {
                    HeroQualityDataPtr q = h ? h->qualityData() : nullptr;
                    res.push_back(q ? q->resId : std::string());
                }
            } else if (instData_) {
                // Goes through the monsters of every block and not just the first, so later waves
                // have their art before the fight. The same monster named twice is asked for twice
                // and counted twice.
                for (int32_t b = 0; b < instData_->readArenaBlockAmount(); ++b) {
                    BaseArenaBlockPtr block = instData_->readArenaBlock(b);
                    if (!block) continue;
                    for (const PortalPtr& p : block->portalList)
                        for (const PortalSubjectPtr& s : p ? p->refreshList : std::vector<PortalSubjectPtr>{})
                            for (const MonsterDataPtr& d : instData_->readMonsterDatas(s ? s->objId : "")) {
                                if (!d) {
                                    Utility::debug(this, "发现了不存在的monster data id：" + (s ? s->objId : "") +
                                                             "，instData： " + instData_->id + "，第" +
                                                             std::to_string(b + 1) + "块地图");
                                    continue;
                                }
                                HeroQualityDataPtr q = d->createMonster()->qualityData();
                                res.push_back(q ? q->resId : std::string());
                            }
                }
            }
            // A stage that names no monster gives nothing to wait for.
            if (res.empty()) {
                next();
                return;
            }
            auto left = std::make_shared<size_t>(res.size());
            const double share = 25.0 / res.size();
            for (const std::string& r : res)
                view.loadUnitArt(r, [weak, left, share, next] {
                    if (auto s = weak.lock()) s->addProgress(share);
                    if (--*left == 0) next();
                });
            return;
        }
        case 8: {
            // The counters are set before the units are made, because each art report lowers them.
            // This step does not call next: onAllyTexture and onEnemyTexture start step 9 once
            // both sides are done. Allies join the arena state now but are not yet put in the
            // scene or started.
            amountAllies_ = static_cast<int32_t>(attackers_.size());
            counterLeft_ = amountAllies_;
            UnitOptions o;
            o.textureLoaded = [weak] {
                if (auto s = weak.lock()) s->onAllyTexture();
            };
            o.makeRecord = false;
            o.addToScene = false;
            o.startFight = false;
            herosToBattleUnits(attackers_, BattleUnit::UNIT_GROUP_LEFT, o);
            initFirstScreenEnemies();
            return;
        }
        case 9:
            view.prepareLeaderSkillCutIn();
            next();
            return;
        case 10: {
            std::vector<std::string> allies;
            for (const HeroPtr& h : attackers_)
                if (HeroQualityDataPtr q = h ? h->qualityData() : nullptr) allies.push_back(q->resId);
            view.loadHudTextures(allies, [weak, next] {
                if (auto s = weak.lock()) s->addProgress(2.5);
                next();
            });
            return;
        }
        case 11: {
            addProgress(2.5);
            // Reset before preLoadScript, which raises the amount for each actor it makes. The
            // entry script goes before the exit script, so an actor named in both is built from
            // the entry.
            actorAmount_ = 0;
            actorCounter_ = 0;
            const int32_t blocks = instData_ ? instData_->readArenaBlockAmount() : 0;
            for (int32_t b = 0; b < blocks; ++b) {
                auto block = std::dynamic_pointer_cast<ArenaBlock>(instData_->readArenaBlock(b));
                if (!block) continue;
                preLoadScript(block->aniEnter(), b);
                preLoadScript(block->aniExit(), b);
            }
            // With actors, the last one's textures lead on (each loads one frame later at the earliest).
            if (actorAmount_ == 0) next();
            else actorsLoading_ = true;
            return;
        }
        case STEP_LAST:
            if (cbStageProgress_) cbStageProgress_(1);
            // The owner hears of the finished stage before the switcher starts, so what it sets up
            // in this callback is in place for the first script or fight.
            if (cbStageCreated_) cbStageCreated_();
            if (!switcher_) return;
            switcher_->reset();
            switcher_->bUIProgressShowed = true;
            switcher_->startFight();
            return;
        default: return;
    }
}

// One half of the join that ends step 8. With 3 allies and 2 enemies, an ally's report adds 5/3
// points, and whichever report comes fifth, from either side, starts step 9.
void BattleStage::onAllyTexture() {
    addProgress(amountAllies_ > 0 ? 5.0 / amountAllies_ : 0);
    --counterLeft_;
    if (counterLeft_ <= 0 && counterRight <= 0) loadStep(9);
}

// The other half of the join. With no enemies it is still called once, which adds the whole 5
// points and takes counterRight from 0 to -1; that is why both tests use <= and not ==.
void BattleStage::onEnemyTexture() {
    addProgress(amountFirstScreenEnemy_ > 0 ? 5.0 / amountFirstScreenEnemy_ : 5);
    --counterRight;
    if (counterLeft_ <= 0 && counterRight <= 0) loadStep(9);
}

// Makes the arena for the block that blockIdx names now, so the index must be moved first. The old
// arena is disposed only after its data has been copied into the new one.
void BattleStage::loadArenaBlock() {
    auto next = std::make_unique<BattleArena>(this, currBlock(),
                                              instData_ ? instData_->readTriggerList(blockIdx) : std::nullopt);
    if (arena_) {
        next->copyDataFrom(*arena_);
        arena_->dispose(true);
    }
    arena_ = std::move(next);
}

// Sets each ally on the block's point for its battle index. The x is taken as given, while the y
// is moved to the middle of its lane. Ally NPCs and ghosts without a point stay where they are
// without a message; other units are logged and stay too.
void BattleStage::initAllyLocations() {
    BaseArenaBlockPtr block = currBlock();
    if (!arena_ || !block) return;
    for (const BattleUnitPtr& u : std::vector<BattleUnitPtr>(arena_->allies())) {
        if (!u->unitHero) continue;
        const int32_t idx = u->unitHero->battleIdx();
        const bool hasPoint = idx >= 0 && static_cast<size_t>(idx) < block->initLocations.size() &&
                              block->initLocations[static_cast<size_t>(idx)];
        if (!hasPoint) {
            if (u->unitHero->isAllyNpc() || u->unitHero->isGhost) continue;
            Utility::debug(this, "无法确定进攻方：" + u->tagStr() + " 的初始站位，找不到对应的站位点，" + "instData: " +
                                     (instData_ ? instData_->id : std::string()) + ", block: " + std::to_string(blockIdx) +
                                     ", 站位序号：" + std::to_string(idx));
            continue;
        }
        const MPoint& p = *block->initLocations[static_cast<size_t>(idx)];
        u->setX(p.x);
        u->setY(calculateLineCenterY(calculateLine(p.y)));
        if (static_cast<size_t>(idx) < block->initDirections.size()) {
            const int32_t d = block->initDirections[static_cast<size_t>(idx)];
            if (d == 1 || d == -1) u->changeDirection(d);
            else Utility::debug(this, "初始朝向不合法：" + std::to_string(d));
        }
    }
}

// Sets up the enemies a block begins with, either the rival's heroes or the arena's new monsters.
// The given join, or onEnemyTexture by default, is called as their art arrives, so the counters
// are set from the list before units are made.
void BattleStage::initFirstScreenEnemies(std::function<void()> join) {
    std::weak_ptr<BattleStage> weak = weak_from_this();
    std::function<void()> enemyJoin = join ? join : [weak] {
        if (auto s = weak.lock()) s->onEnemyTexture();
    };
    UnitOptions o;
    o.textureLoaded = enemyJoin;
    o.addToScene = false;
    o.startFight = false;
    if (defenders_) {
        counterRight = amountFirstScreenEnemy_ = static_cast<int32_t>(defenders_->size());
        o.makeRecord = false;
        auto units = herosToBattleUnits(*defenders_, BattleUnit::UNIT_GROUP_RIGHT, o);
        const MRect area = boundry();
        BaseArenaBlockPtr block = currBlock();
        for (const BattleUnitPtr& u : units) {
            const int32_t idx = u->unitHero ? u->unitHero->battleIdx() : -1;
            if (!block || idx < 0 || static_cast<size_t>(idx) >= block->initLocations.size() ||
                !block->initLocations[static_cast<size_t>(idx)]) {
                Utility::debug(this, "PVP模式，无法确定防守方：" + u->tagStr() + " 的初始站位，找不到对应的站位点，" +
                                         "instData: " + (instData_ ? instData_->id : std::string()) + ", block: " +
                                         std::to_string(blockIdx) + ", 站位序号：" + std::to_string(idx));
                continue;
            }
            const MPoint& p = *block->initLocations[static_cast<size_t>(idx)];
            // Rivals use the attackers' points mirrored across the area: with edges at 100 and
            // 1100, a point at 300 becomes 900. The facing is turned round below for the same
            // reason.
            u->setX(area.left() + area.right() - p.x);
            u->setY(p.y);
            if (static_cast<size_t>(idx) < block->initDirections.size()) {
                const int32_t d = block->initDirections[static_cast<size_t>(idx)];
                if (d == 1 || d == -1) u->changeDirection(-d);
                else Utility::debug(this, "初始朝向不合法：" + std::to_string(d));
            }
        }
        // A rival with no units still completes the join once.
        if (units.empty()) {
            counterRight = 0;
            enemyJoin();
        }
        return;
    }
    auto monsters = arena_ ? arena_->getNewMonsters() : std::nullopt;
    if (!monsters) {
        // With no monsters there is no art to report, so the join is completed here by hand.
        counterRight = amountFirstScreenEnemy_ = 0;
        enemyJoin();
        return;
    }
    counterRight = amountFirstScreenEnemy_ = static_cast<int32_t>(monsters->size());
    std::vector<HeroPtr> heroes(monsters->begin(), monsters->end());
    herosToBattleUnits(heroes, BattleUnit::UNIT_GROUP_RIGHT, o);
    IStageView::get().sortMidLayer();
}

void BattleStage::addMonsters(const std::vector<MonsterPtr>& monsters) {
    std::vector<HeroPtr> heroes(monsters.begin(), monsters.end());
    herosToBattleUnits(heroes, BattleUnit::UNIT_GROUP_RIGHT, UnitOptions{});
    IStageView::get().sortMidLayer();
}

// Turns heroes into units and applies the options to them. Null heroes and those that start
// without hp are left out, so the result can be shorter than the input and must not be matched to
// it by index.
std::vector<BattleUnitPtr> BattleStage::herosToBattleUnits(const std::vector<HeroPtr>& heroes, int32_t group,
                                                           const UnitOptions& o) {
    std::vector<BattleUnitPtr> out;
    IStageView& view = IStageView::get();
    for (const HeroPtr& h : heroes) {
        if (!h) continue;
        auto u = BattleUnit::create(h->id, o.actor);
        u->battleStg = this;
        u->group = group;
        u->recordUnitProps(h, true);
        // Hp given for the unit's uuid replaces its starting value. changeHp takes a difference,
        // so a unit with 1000 hp and an entry of 400 gets -600.
        if (mapInitHp)
            if (auto it = mapInitHp->find(u->uuid); it != mapInitHp->end())
                u->unitHero->changeHp(it->second - u->unitHero->hp, false, false, 0, true, false);
        if (u->unitHero->hp <= 0) {
            Utility::debug(this, u->uuid + "初始hp为0！被跳过。。。。。");
            // The caller counted this hero, so its report is still owed although no art is loaded.
            // It comes through a timer, after the caller has finished its own setup, and the
            // handle is kept on the stage.
            if (o.textureLoaded) {
                auto cb = o.textureLoaded;
                std::erase_if(skippedLoads_, [](const TimerHandle& t) { return !t.pending(); });
                skippedLoads_.push_back(
                    GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([cb](const amf::Value&) { cb(); }), 1));
            }
            u->dispose();
            continue;
        }
        auto monster = std::dynamic_pointer_cast<Monster>(h);
        if (monster && (group == BattleUnit::UNIT_GROUP_RIGHT || monster->isAllyNpc)) {
            // An ally NPC arrives through the monsters' list and is moved to the left side here,
            // before the steps below that depend on the group.
            if (monster->isAllyNpc) u->group = BattleUnit::UNIT_GROUP_LEFT;
            if (monster->monsterData()) u->scaleFactor *= monster->monsterData()->scaleFactor;
            BaseArenaBlockPtr block = currBlock();
            PortalPtr portal = block && monster->portalIdx >= 0 &&
                                       static_cast<size_t>(monster->portalIdx) < block->portalList.size()
                                   ? block->portalList[static_cast<size_t>(monster->portalIdx)]
                                   : nullptr;
            if (portal) {
                const bool fighting = arena_ && arena_->startTime() != 0;
                // During the fight monsters appear relative to the camera's left edge; before it,
                // relative to the left edge of the area in scene scale.
                const double offset = fighting ? view.cameraLeft() : boundry().left() * view.sceneScale();
                const MPoint p = portal->randomRefreshPt(offset);
                u->setX(p.x);
                u->setY(calculateLineCenterY(calculateLine(p.y)));
            }
            if (u->group == BattleUnit::UNIT_GROUP_RIGHT && arena_) u->turnTo(arena_->readAllyCenterX());
            if (o.makeRecord) {
                auto r = std::make_shared<ResultInfoNewMonster>(round_, monster->id);
                r->monsterDataId = monster->monsterDataId;
                r->star = monster->star;
                r->level = monster->level;
                r->strengthen = monster->strengthen;
                r->isAllyNpc = monster->isAllyNpc;
                interpretFightResultInfo(r);
            }
        } else {
            // In a co-op fight only each player's first hero takes the dragon's pet along.
            const bool petSlot = !isTeamFight_ || h->battleIdx == 2 || h->battleIdx == -3;
            if (petSlot && h->roziviPet) {
                u->unitHero->pet(h->roziviPet);
                auto petData = RoziviContainer::instance()->readPetData(h->roziviPet->index);
                auto level = petData ? petData->readLevelData(h->roziviPet->level) : nullptr;
                if (level && !level->skillResId.empty()) u->createPet(level->skillResId);
            }
            // Substitutes wait off stage: slot 3 does, while 2 and -3 enter at once.
            if (isSubstituteSlot(h->battleIdx)) u->unitHero->onStage = false;
        }
        // Comes after the group has been settled, since it decides which conditions apply.
        initUnitHpThreshold(*u);
        if (o.addToArena && arena_) arena_->addUnit(u);
        if (o.addToScene) view.addUnit(*u);
        if (o.startFight) u->startFight();
        if (o.textureLoaded) {
            HeroQualityDataPtr q = h->qualityData();
            view.loadUnitArt(q ? q->resId : std::string(), o.textureLoaded);
        }
        out.push_back(u);
    }
    return out;
}

// Collects the hp limits that the block's conditions watch for this unit. An enemy monster is
// matched by the id of the refresh entry it came from, in portals and triggers alike. Other units,
// ally NPCs included, are matched by their duty slot against the triggers' ally conditions.
void BattleStage::initUnitHpThreshold(BattleUnit& unit) {
    BaseArenaBlockPtr block = currBlock();
    if (!block || !unit.unitHero) return;
    auto triggers = instData_ ? instData_->readTriggerList(blockIdx) : std::nullopt;
    auto monster = std::dynamic_pointer_cast<const Monster>(unit.unitHero->hero());
    if (monster && unit.group == BattleUnit::UNIT_GROUP_RIGHT) {
        if (monster->portalIdx < 0 || static_cast<size_t>(monster->portalIdx) >= block->portalList.size()) return;
        const PortalPtr& p = block->portalList[static_cast<size_t>(monster->portalIdx)];
        if (!p || monster->subjectIdx < 0 || static_cast<size_t>(monster->subjectIdx) >= p->refreshList.size()) return;
        const std::string subject = p->refreshList[static_cast<size_t>(monster->subjectIdx)]->id;
        for (const PortalPtr& q : block->portalList)
            if (q && q->condition && q->condition->type == PortalCondition::TYPE_MONSTER_HP_BELOW &&
                q->condition->refObjId == subject)
                unit.unitHero->addHpThreshold(q->condition->refValue);
        if (triggers)
            for (const TriggerPtr& t : *triggers)
                if (t && t->condition && t->condition->type == TriggerCondition::TYPE_MONSTER_HP_BELOW &&
                    t->condition->refObjId == subject)
                    unit.unitHero->addHpThreshold(t->condition->refValue);
        return;
    }
    if (triggers)
        for (const TriggerPtr& t : *triggers)
            if (t && t->condition && t->condition->type == TriggerCondition::TYPE_ALLY_HP_BELOW &&
                t->condition->refObjDuty == unit.unitHero->tcSlotsIdx())
                unit.unitHero->addHpThreshold(t->condition->refValue);
}

// Wakes the arena and the phantoms, then waits 300 ms before the wave banner and another 500 ms
// after it. The heart beat starts only in delayStartFight, at the end of that chain.
void BattleStage::startFight() {
    bFinished_ = false;
    chooseNewManualLeader();
    if (arena_) {
        arena_->suspend(false);
        arena_->startFight();
    }
    for (const BattleUnitPtr& p : phantoms_) p->changeAIState(5);
    const int32_t blocks = instData_ ? instData_->readArenaBlockAmount() : 1;
    // The last block is given 0 and the others count from 1, so three blocks show 1, 2 and 0.
    // Without instance data the stage counts as one block and gives 0.
    const int32_t number = blockIdx >= blocks - 1 ? 0 : blockIdx + 1;
    std::weak_ptr<BattleStage> weak = weak_from_this();
    bannerDelay_ = GlobalTimer::instance().addOwnedDelayedCallback(
        TimerFn([weak, number](const amf::Value&) {
            auto s = weak.lock();
            if (!s) return;
            s->bannerDelay_.release();
            IStageView::get().addFightWave(number, [weak] {
                auto st = weak.lock();
                if (!st) return;
                st->startDelay_ = GlobalTimer::instance().addOwnedDelayedCallback(
                    TimerFn(st.get(), &BattleStage::delayStartFight), 500, true);
            });
        }),
        300, true);
}

// The fight's start time is taken and reported in the first block only, so later blocks neither
// restart the clock nor call the owner again.
void BattleStage::delayStartFight() {
    startDelay_.release();
    startHeartBeat(blockIdx > 0);
    if (blockIdx == 0) {
        startTime = runtime::Clock::processMs();
        if (cbFightStarted_) cbFightStarted_();
    }
}

// Turns a unit's y into background coordinates and finds its third of the area. With a top of 100
// and a height of 300, 199 gives lane 1, 200 lane 2 and 300 lane 3. Heights outside the area fall
// into the nearest lane.
int32_t BattleStage::calculateLine(double y) const {
    const MRect a = boundry();
    const double bg = IStageView::get().unitToBgY(y);
    if (bg < a.top() + a.height / 3) return 1;
    if (bg < a.top() + 2 * a.height / 3) return 2;
    return 3;
}

// The way back from a lane number, counted from 1. With the same area, lane 2 gives 100 + 100 + 50
// = 250 before the change to unit coordinates.
double BattleStage::calculateLineCenterY(int32_t lane) const {
    const MRect a = boundry();
    return IStageView::get().bgToUnitY(a.top() + (lane - 1) * a.height / 3 + a.height / 6);
}

double BattleStage::calculateLineTopY(int32_t lane) const {
    const MRect a = boundry();
    return IStageView::get().bgToUnitY(a.top() + (lane - 1) * a.height / 3);
}

// Limits x, the left edge of a window as wide as the scene view. With an area from 0 to 2000,
// scale 1 and a width of 960, -30 becomes 0 and 1500 becomes 1040. Without keepInArea just the
// scene's own bound applies.
double BattleStage::getSafeX(double x, bool keepInArea) const {
    IStageView& view = IStageView::get();
    const MRect a = boundry();
    const double w = view.sceneWidth();
    const double s = view.sceneScale();
    if (keepInArea) {
        if (x < a.left() * s) x = a.left() * s;
        else if (x + w > a.right() * s) x = a.right() * s - w;
    }
    // The scene's own bound comes last and wins where the two disagree.
    if (auto b = view.sceneBound()) {
        // The margin is the same on both sides: with a left of 50, a refWidth of 2000 and a width
        // of 960, x is held between 50 and 990.
        if (x < b->left) x = b->left;
        else if (x + w > b->refWidth - b->left) x = b->refWidth - b->left - w;
    }
    return x;
}

}  // namespace vt
