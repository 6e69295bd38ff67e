#pragma once
// BattleStage: one running battle. Its heart beat advances the battle one step per display frame while it is not
// paused; the frame counter `round` stamps every fight record and never resets, also not between blocks. Every
// record goes through interpretFightResultInfo, which appends it to the fight sequence and then has the
// interpreter apply it, so records made while another is applied follow it. The battle clock is the runtime clock
// less the stretches between stop and start records; the finish check ends a block by its win mode and the
// stage's time limit.
//
// Life cycle: built by the controller (loading; finished flag true); the switcher starts block 0 (fighting);
// freeze / defreeze (paused); the finish check ends each block (heart beat stopped); finalExit or forceQuitFight
// (ended); dispose.
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/BattleStatistics.h"
#include "battle/flow/HeartBeatContext.h"
#include "battle/flow/IFightController.h"
#include "battle/flow/msg/DBattleUnitInfo.h"
#include "battle/flow/msg/FightSequence.h"
#include "battle/flow/msg/ResultInfo.h"
#include "battle/flow/stage/BaseInstanceData.h"
#include "battle/flow/stage/Monster.h"
#include "battle/flow/stage/StoryScript.h"
#include "battle/rules/IBattleStage.h"
#include "battle/rules/UnitSkill.h"
#include "core/events/GlobalTimer.h"

namespace vt {

class BattleArena;
class BattleInterpreter;
class BattleStageSwitcher;
class BattleUnit;

// The team fight's record relay, as the stage sees it (the team fight implements it).
class ITeamFightRelay {
public:
    virtual ~ITeamFightRelay() = default;
    // An unforced record of a team fight: sync records are buffered or dropped; the others come back forced.
    virtual void interpretResultInfo(const ResultInfoPtr& record) = 0;
    // Once per running frame after the finish check; the snapshot's throttle lives in the heart beat's context, so
    // it fires at once after each heart-beat start.
    virtual void flushTeamSync(HeartBeatContext& /*ctx*/, bool /*force*/) {}
    virtual bool isSyncCenter() const { return false; }
    // What owned units announce to the room (the relay drops records of units it does not own).
    virtual void sendSyncMsgLockTarget(int32_t /*frame*/, const std::string& /*unitId*/, const std::string& /*targetId*/,
                                       int32_t /*srcStateId*/) {}
    virtual void sendSyncMsgManualMove(int32_t /*frame*/, const std::string& /*unitId*/, int32_t /*nextType*/,
                                       int32_t /*newLine*/, double /*destX*/, double /*destY*/, bool /*relocate*/) {}
    virtual void sendSyncChooseSkill(int32_t /*frame*/, const std::string& /*unitId*/) {}
    virtual void sendChatMsgText(const std::string& /*text*/, const std::string& /*unitId*/) {}
    virtual void sendChatMsgEmoji(const std::string& /*texture*/, const std::string& /*atlas*/,
                                  const std::string& /*unitId*/) {}
    // The first block is loaded and placed: the room is told, and the fight waits for the others.
    virtual void sendStageReadyMsg() {}
    // The hp of an owned unit (the relay drops others), as the sync snapshots carry it.
    virtual void sendSyncChangeHp(int32_t /*frame*/, const std::string& /*unitId*/, double /*hp*/, double /*hpMax*/) {}
};

class BattleStage : public IBattleStage, public std::enable_shared_from_this<BattleStage> {
public:
    // Throttles of the frame loop (ms of the runtime clock).
    static constexpr int64_t CHECK_MONSTER_INTERVAL = 200;
    static constexpr int64_t TRIGGER_INTERVAL = 100;
    static constexpr int64_t SORT_INTERVAL = 160;
    static constexpr int64_t CAMERA_INTERVAL = 500;
    static constexpr int64_t TEAM_SYNC_INTERVAL = 495;
    // Rage: points per bean and beans, when the player design table's fight settings give none (or nonsense).
    static constexpr int32_t MAX_FURY = 100;
    static constexpr int32_t FURY_COUNT = 3;

    BattleStage();
    ~BattleStage() override;
    BattleStage(const BattleStage&) = delete;
    BattleStage& operator=(const BattleStage&) = delete;

    // --- what other parts read
    int32_t round() const override { return round_; }
    bool bPaused() const { return bPaused_; }
    bool bFinished() const override { return bFinished_; }
    bool bWin() const { return bWin_; }
    bool bTimeout = false;
    int64_t startTime = -1;
    bool freezeBeforeQuit = false;
    bool freezeCamera() const override { return freezeCamera_; }
    void setFreezeCamera(bool v) { freezeCamera_ = v; }
    bool isTeamFight() const override { return isTeamFight_; }
    // The stage kind decides: every arena stage is an arena battle.
    bool isArenaBattle() const override { return instData_ && instData_->isArenaStage(); }
    void setTeamFight(bool v) { isTeamFight_ = v; }
    bool isSyncCenter() const override { return isTeamFight_ && teamRelay_ && teamRelay_->isSyncCenter(); }
    void sendSyncMsgLockTarget(int32_t frame, const std::string& unitId, const std::string& targetId,
                               int32_t sourceState) override {
        if (isTeamFight_ && teamRelay_) teamRelay_->sendSyncMsgLockTarget(frame, unitId, targetId, sourceState);
    }
    void sendSyncMsgManualMove(int32_t frame, const std::string& unitId, int32_t type, int32_t line, double x,
                               double y, bool relocate) override {
        if (isTeamFight_ && teamRelay_) teamRelay_->sendSyncMsgManualMove(frame, unitId, type, line, x, y, relocate);
    }
    ITeamFightRelay* teamRelay() const { return teamRelay_; }
    bool doStatistics = false;
    int32_t blockIdx = 0;
    // The block whose preloaded scene is shown: the current block's, or after a walk to the next block the
    // one walked from, whose scene stays.
    int32_t sceneIdx = 0;
    bool isFighting() const;
    bool heartBeatRunning() const { return static_cast<bool>(heartBeat_); }
    const FightSequence& fightSequence() const { return fightSequence_; }
    const std::optional<std::map<std::string, BattleStatistics>>& statistics() const { return statistics_; }
    bool clockStopped() const { return stopTimer_; }
    // Runtime clock less startTime and the stopped stretches.
    int64_t battleClock() const;

    // --- set-up
    void instData(BaseInstanceDataPtr d) { instData_ = std::move(d); }
    const BaseInstanceDataPtr& instData() const { return instData_; }
    void controller(IFightController* c) { controller_ = c; }
    IFightController* controller() const { return controller_; }
    void teamRelay(ITeamFightRelay* r) { teamRelay_ = r; }
    void cbFightFinished(std::function<void()> fn) { cbFightFinished_ = std::move(fn); }
    void cbUnitsAniFinished(std::function<void()> fn) { cbUnitsAniFinished_ = std::move(fn); }
    // The block's end as the frame loop finds it (the block switcher's stop).
    void cbBlockFinished(std::function<void()> fn) { cbBlockFinished_ = std::move(fn); }
    void setFinished(bool finished) { bFinished_ = finished; }
    // An artifact-trial stage: its block stops are not checked by the server.
    bool isArtifactTrial = false;

    // --- set-up and loading
    static constexpr const char* SOUND_GROUP_ID = "sg_battle";
    static constexpr const char* GHOST_HERO_DATA_ID = "Mghost";
    static constexpr int32_t GHOST_BATTLE_INDEX = -10000;
    static constexpr int32_t PHANTOM_UNIT_BATTLE_INDEX = -20000;
    static constexpr int32_t PHANTOM_ENEMY_UNIT_BATTLE_INDEX = -20001;

    // A stage for the allies against the stage's spawn points or a rival formation; loading starts at once and
    // runs on later frames, so the caller sets the callbacks and settings right after.
    static std::shared_ptr<BattleStage> create(std::vector<HeroPtr> attackers, BaseInstanceDataPtr instData,
                                               std::function<void()> cbStageCreated,
                                               std::optional<std::vector<HeroPtr>> defenders = std::nullopt,
                                               bool withPhantoms = true);
    void cbStageProgress(std::function<void(double)> fn) { cbStageProgress_ = std::move(fn); }
    void cbFightStarted(std::function<void()> fn) { cbFightStarted_ = std::move(fn); }
    std::optional<std::map<std::string, double>> mapInitHp;
    int32_t counterRight = INT32_MAX;
    double percentCreate() const { return percentCreate_; }
    BattleStageSwitcher* switcher() const { return switcher_.get(); }
    void loadArenaBlock();
    void initAllyLocations();
    void initFirstScreenEnemies(std::function<void()> join = nullptr);
    // Starts the current block's fight: spawn points resumed, units started, wave banner 300 ms later, frame loop
    // 500 ms after the banner.
    void startFight();
    struct UnitOptions {
        std::function<void()> textureLoaded;
        bool makeRecord = true;
        bool addToScene = true;
        bool startFight = true;
        bool addToArena = true;
        bool actor = false;
    };
    std::vector<std::shared_ptr<BattleUnit>> herosToBattleUnits(const std::vector<HeroPtr>& heroes, int32_t group,
                                                                const UnitOptions& options);
    void initUnitHpThreshold(BattleUnit& unit);
    BaseArenaBlockPtr currBlock() const { return instData_ ? instData_->readArenaBlock(blockIdx) : nullptr; }
    bool isArtifactBattle() const { return isArtifactTrial || (instData_ && instData_->isArtifactStage()); }
    const std::optional<std::vector<HeroPtr>>& defenders() const { return defenders_; }

    // --- the arena and the units
    BattleArena* arena() const { return arena_.get(); }
    void arena(std::unique_ptr<BattleArena> a);
    BattleUnit* readUnit(const std::string& id) const override;
    double hpFactor() const override { return hpFactor_; }
    void hpFactor(double f) { hpFactor_ = f; }
    // A monster of the stage kind's design, under the given id; none (logged) without a design.
    MonsterPtr createMonster(const std::string& designId, const std::string& monsterId) const;
    // Removes the unit's hp floor at that ratio two frames later (a condition on it has fired).
    void removeHpFloorLater(const std::string& unitId, double ratio);
    // The scene x of the visible screen's left edge: where the camera stands.
    virtual double screenLeftX() const;
    // Rage pools of the two sides, 0 to maxFury x furyCount.
    // A side holds a bar of up to maxFury rage and up to furyCount full beans.
    void changeRage(int32_t delta, bool allySide) override;
    int32_t totalRage() const override { return allyPool_.rage + allyPool_.beans * maxFury_; }
    int32_t enemyTotalRage() const override { return enemyPool_.rage + enemyPool_.beans * maxFury_; }
    // The rage settings of this battle, read once from the player design table when the stage is made.
    int32_t maxFury() const { return maxFury_; }
    int32_t furyCount() const { return furyCount_; }
    // The team of a side whose turn it is to spend rage: the unit's team holds it, or no other living unit
    // stands on stage in the holding team or the one after it.
    bool isTopPriorityForRage(const BattleUnit& unit) const override;
    void increaseRageIdx(bool allySide, const BattleUnit& unit) override;
    const std::vector<std::shared_ptr<BattleUnit>>& allies() const override;
    const std::vector<std::shared_ptr<BattleUnit>>& enemies() const override;
    bool canChangeLine() const override;
    MRect boundry() const override;
    double unitXOffset() const override;
    double unitToBgY(double y) const override;
    double bgToUnitY(double y) const override;
    // Queues any skill for a unit outside its own choice (triggers), without its conditions; done runs after the
    // skill's longest activation.
    virtual void castUnrelatedSkill(const std::string& unitId, const std::string& skillId,
                                    std::function<void()> done = nullptr);
    // Queues the unit's leader skill when it may be cast now (cool-down, stun, silence, rage).
    void castLeaderSkill(const std::string& unitId);
    // Swaps the unit with its teammate slot's unit (leave, then come in at its place).
    void changeLeader(const std::string& unitId);
    // The flag of a leader change under way and the HUD's state, now or after delayMs (real time).
    void setChangingLeader(bool flag, int32_t delayMs = 0);
    // The unit the player steers: the given one, or without an id the one the rules choose.
    void changeManualLeader(const std::optional<std::string>& unitId = std::nullopt);
    size_t queuedManualSkills() const { return manualSkills_.size(); }
    // --- scripted scenes
    // A step waiting for a completion that does not come within this time (real ms) lets the script go on.
    static constexpr int32_t SCRIPT_STEP_TIMEOUT_MS = 20000;
    // Makes the script's actors (loading); true when it made any.
    bool preLoadScript(const StoryScriptPtr& script, int32_t blockIdx);
    // Plays a script (spawn points suspended); its end goes to the switcher as the end of the current block's
    // entry script or of another one (entry: which of the two, else found from the current block).
    void playSceneAni(const StoryScriptPtr& script, bool transition, std::optional<bool> entry = std::nullopt);
    // Whether the current block or a later one shows that scene.
    bool sceneResInUse(const std::string& sceneId) const;
    std::shared_ptr<BattleUnit> readActor(const std::string& actorId) const;
    const std::map<std::string, std::shared_ptr<BattleUnit>>& actors() const { return mapActors_; }
    int32_t scriptIdx() const { return scriptIdx_; }
    bool scriptPlaying() const { return script_ != nullptr; }
    bool scriptDialogShown() const { return scriptDialog_ != nullptr; }
    // A chat bubble or emoji over the unit (logged and nothing shown without that unit).
    void showChatDialog(const std::string& text, const std::string& unitId);
    void showChatEmoji(const std::string& texture, const std::string& atlas, const std::string& unitId);
    // The leader-skill cut-in; headless it ends at once.
    virtual void showLeaderSkillCutIn(BattleUnit& caster, std::function<void()> finished);
    // A sound of the battle: once, kept in the battle's sound group (released with the battle).
    virtual void playSound(const std::string& file);
    virtual void reviveAlliesAndFight();

    // --- heart beat and clock
    void startHeartBeat(bool sendRecord);
    void stopHeartBeat();
    void stopTimer(bool stop);
    int32_t freeze(bool remember = true);
    void defreeze(int32_t pairId = -1);
    int32_t sendArenaTimestampMsg(int32_t type, bool authOnStop, int32_t pairId = -1);
    int32_t lastBlockStopPairId() const { return timestampId_; }

    // --- records
    void interpretFightResultInfo(const ResultInfoPtr& record, bool forceLocal);
    void interpretFightResultInfo(const ResultInfoPtr& record) override { interpretFightResultInfo(record, false); }
    void interpretFightResultInfos(const std::vector<ResultInfoPtr>& records);

    // --- statistics
    void recordUnitDamage(const std::string& unitId, double amount);
    void recordUnitHealing(const std::string& unitId, double amount);

    // The allied units as the fight begins, in the arena's order (the start report).
    virtual std::vector<std::shared_ptr<DBattleUnitInfo>> attackerInfos() const;

    // --- finish
    // Runs the finish check for the current block; true when it ended the block.
    bool checkFightFinish();
    void finalExit(int32_t delayMs = 1500);
    void forceQuitFight();
    void dispose();

    // The stage's own leader-change flag, which the HUD gets back after a freeze.
    bool changingLeader() const { return changingLeader_; }
    void changingLeader(bool v) { changingLeader_ = v; }
    bool fightRunning() const override { return isFighting(); }
    void releaseChangingLeader(int32_t delayMs) override;

    void sortUnits(bool ask) { sortUnits_ = ask; }
    void sortUnits() override { sortUnits_ = true; }
    // A walk that must not wait for the throttled sort (scripted actors, forced moves).
    void sortUnitsNow() override;
    // The target marker leaves only when it sits on that unit (it died).
    void clearTargetMarkerOn(const std::string& unitId) override;

    // --- lanes and bounds (lanes are cut in the background's heights; the view converts unit-layer y)
    int32_t calculateLine(double y) const override;
    double calculateLineCenterY(int32_t lane) const override;
    double calculateLineTopY(int32_t lane) const;
    // The camera's safe left edge for a wanted one.
    double getSafeX(double x, bool keepInArea = true) const;
    // Aims the camera at the manual leader (nothing while the camera is frozen, without one, or for a shift
    // below CAMERA_MIN_SHIFT); a context throttles it, without one it aims at once.
    void moveCamera(bool tween = true, HeartBeatContext* ctx = nullptr);
    static constexpr double CAMERA_MIN_SHIFT = 50;
    static constexpr double CAMERA_HIGH_SPEED_SHIFT = 400;

    // --- what the units ask of the stage (HUD through the controller, scene through the view)
    void uiRefreshHp(const std::string& unitId, double ratio, bool boss) override;
    void uiRefreshPower(const std::string& unitId, double ratio, bool boss) override;
    void uiChangeHero(const std::string& unitId) override;
    void uiAddBuff(const std::string& unitId, const BattleBuffUiData& buff, bool boss) override;
    void uiRemoveBuff(const std::string& unitId, const std::string& buffId, bool boss) override;
    void addUnitToScene(BattleUnit& unit) override;
    BattleUnit* readUnitBySlot(bool ally, int32_t slot, bool shouldBeOnStage) const override;
    std::vector<std::string> readAllyInstSkillIds() const override;
    std::vector<std::string> readEnemyInstSkillIds() const override;
    bool globalSkillCasted(int32_t group) const override { return group == 1 ? allyGlobalCasted_ : enemyGlobalCasted_; }
    void setGlobalSkillCasted(int32_t group) override { (group == 1 ? allyGlobalCasted_ : enemyGlobalCasted_) = true; }

    // --- leaders
    std::string manualLeaderId() const override;
    // The player's moves of the manual leader (the scene's touches, triggers); refused while paused or while
    // the camera is frozen.
    void changeUnitLine(int32_t dir);
    void moveUnitTo(double destX, double destY, bool clearLockedTarget);
    void lockTarget(BattleUnit* target, bool changeTargeting);
    // Keeps a living on-stage manual leader, else takes the first by slot order (2, 3, 0, 1, 4, 5).
    void chooseNewManualLeader() override;
    // Team fight: a player whose allies are all dead goes on as a ghost under "ghost_" + owner id, at the spot
    // where the last of them died; this player's ghost becomes the manual leader. One ghost per owner.
    void createGhostUnit(const std::string& ownerId) override;
    // Every ghost leaves the arena and the display; a later block of a team fight starts without them.
    void clearGhostUnits();
    const std::map<std::string, std::shared_ptr<BattleUnit>>& teamGhosts() const { return mapTeamGhosts_; }
    void clearTargetMarker() override;
    void showLaneAni(int32_t lane) override;
    bool hasCombatUnits(int32_t group) const override;
    // Stops every unit and suspends the spawn points (the switcher's stop of a decided block).
    void stopArenaFightNow() { stopArenaFight(); }
    bool sortRequested() const { return sortUnits_; }

    // One frame of the heart beat (the scheduler calls it; tests step it through frames).
    void run();

protected:
    // The parts of a frame that need the arena and the scene; the full stage fills them in.
    virtual void spawnStep();
    virtual void triggerStep();
    // Sorts the scene's unit layer by depth (asked by units that moved).
    virtual void sortStep();
    // Starts every queued manual skill.
    virtual void manualSkillStep();
    virtual void aiStep();
    virtual void removeDeadUnits();
    // The camera's aim at the manual leader, at most every CAMERA_INTERVAL.
    virtual void cameraStep(HeartBeatContext& ctx) { moveCamera(true, &ctx); }
    virtual void freezeUnitsForPause();
    virtual void defreezeUnits();
    virtual void onBlockFinished();
    virtual bool allyAllDead() const;
    virtual bool enemyAllDead() const;
    virtual void stopArenaFight();
    // New monsters from the spawn points become units (the set-up builds them).
    virtual void addMonsters(const std::vector<MonsterPtr>& monsters);
    virtual void showUnitWinLoseAction();
    // The current block's win mode; -1 without a block.
    int32_t currentBlockMode() const;

    std::unique_ptr<BattleInterpreter> interpreter_;
    std::unique_ptr<BattleArena> arena_;
    bool isTeamFight_ = false;
    bool freezeCamera_ = false;
    double hpFactor_ = 1;
    struct RagePool {
        int32_t rage = 0;
        int32_t beans = 0;
        int32_t turn = 1;  // the team that may spend it; the captain's team begins
    };
    RagePool allyPool_;
    RagePool enemyPool_;
    int32_t maxFury_ = MAX_FURY;
    int32_t furyCount_ = FURY_COUNT;
    struct ManualSkill {
        std::shared_ptr<BattleUnit> attacker;
        UnitSkillPtr unitSkill;
        std::function<void()> cbCastFinished;
    };
    std::vector<ManualSkill> manualSkills_;
    std::vector<TimerHandle> castDelays_;
    TimerHandle leaderEnter_;
    bool allyGlobalCasted_ = false;
    bool enemyGlobalCasted_ = false;
    std::vector<TimerHandle> floorRemovals_;
    // The revived fight's monsters waiting for their first targeting.
    std::vector<TimerHandle> reviveTargeting_;
    // The invisible units that cast the sides' battle-wide skills: ticked first every frame.
    std::vector<std::shared_ptr<BattleUnit>> phantoms_;
    std::map<std::string, std::shared_ptr<BattleUnit>> mapTeamGhosts_;
    std::function<void()> cbBlockFinished_;

    // --- set-up state
    void addProgress(double points);
    void loadStep(int32_t step);
    void onAllyTexture();
    void onEnemyTexture();
    void delayStartFight();
    std::vector<HeroPtr> attackers_;
    std::optional<std::vector<HeroPtr>> defenders_;
    std::function<void()> cbStageCreated_;
    std::function<void(double)> cbStageProgress_;
    std::function<void()> cbFightStarted_;
    std::unique_ptr<BattleStageSwitcher> switcher_;
    double percentCreate_ = 0;
    int32_t counterLeft_ = INT32_MAX;
    int32_t amountAllies_ = 0;
    int32_t amountFirstScreenEnemy_ = 0;
    int32_t pendingLoads_ = 0;
    bool withPhantoms_ = true;
    TimerHandle bannerDelay_;
    // Load reports of units left out (no starting hp): they still count, one frame later.
    std::vector<TimerHandle> skippedLoads_;
    TimerHandle startDelay_;
    HeartBeatContext heartBeatContext_;
    bool scenePaused_ = false;

    int32_t round_ = 0;
    bool bPaused_ = false;
    bool bFinished_ = true;
    bool bWin_ = false;
    bool changingLeader_ = false;
    TimerHandle leaderRelease_;
    BaseInstanceDataPtr instData_;
    IFightController* controller_ = nullptr;

private:
    void readRageSettings();
    // --- scripted scenes
    struct ActorPlan {
        std::string id, heroId;
        int32_t group = 1;
        int32_t direction = 1;
        double x = 0, y = 0;
        bool isBoss = false;
    };
    static ActorPlan planOf(const StoryActor& a);
    std::shared_ptr<BattleUnit> makeActor(const ActorPlan& plan, int32_t blockIdx, const char* kind);
    void placeActor(BattleUnit& u, const ActorPlan& plan);
    void onActorTexture();
    void putActorsOnStage();
    void processSceneScript();
    // Carries out one action; false when no completion can come for it.
    bool runScriptAction(const StoryActionRawPtr& action, int32_t idx);
    std::function<void()> scriptCompletion(int32_t idx);
    void checkAndProcessScript(uint64_t serial, int32_t idx);
    void onStateAniStable(uint64_t serial, int32_t idx);
    void scriptLater(int32_t amount, bool realTime, std::function<void()> fn);
    void endScript();
    void showScriptDialogLine();
    void onScriptDialogNext();
    void onScriptDialogSkip();
    void disposeScripts();
    std::map<std::string, std::shared_ptr<BattleUnit>> mapActors_;
    int32_t actorAmount_ = 0;
    int32_t actorCounter_ = 0;
    bool actorsLoading_ = false;
    StoryScriptPtr script_;
    bool scriptIsEntry_ = false;
    int32_t scriptIdx_ = -1;
    int32_t storyStateAniCounter_ = 0;
    StoryActionRawPtr scriptDialog_;
    int32_t scriptDialogIdx_ = 0;
    int32_t scriptDialogStep_ = -1;
    // Which play of a script the pending completions belong to.
    uint64_t scriptSerial_ = 0;
    std::vector<TimerHandle> scriptTimers_;
    TimerHandle scriptGuard_;
    void showCameraMarkers(const BattleUnit& leader);
    void flushTeamSync(bool force);
    void syncDeathHp(BattleUnit& u);
    BattleStatistics& readBattleStatistics(const std::string& unitId);

    bool stopTimer_ = false;
    int64_t stopTimestamp_ = 0;
    int64_t stopInterval_ = 0;
    int32_t timestampSerial_ = 1;
    int32_t timestampId_ = -1;
    int32_t timestampIdFreeze_ = -1;
    bool sortUnits_ = false;
    FightSequence fightSequence_;
    std::optional<std::map<std::string, BattleStatistics>> statistics_;
    ITeamFightRelay* teamRelay_ = nullptr;
    std::function<void()> cbFightFinished_;
    std::function<void()> cbUnitsAniFinished_;
    void advanceWorldClock();
    TimerHandle worldClockTick_;
    int64_t worldClockMs_ = 0;
    TimerHandle heartBeat_;
    TimerHandle winLoseDelay_;
    TimerHandle aniFinishedDelay_;
    bool disposed_ = false;
};

using BattleStagePtr = std::shared_ptr<BattleStage>;

}  // namespace vt
