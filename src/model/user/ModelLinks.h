#pragma once
// What the data model asks of the controllers above it. The model library may not include them, so it declares
// the few calls it makes and the higher libraries install their implementations at start-up (tests install
// recording fakes). Until something is installed a link does what the application frame alone can (the current
// panel, sounds, frame delays) and otherwise nothing, answering its empty value.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Installed.h"
#include "platform/amf/Value.h"

namespace vt {

class Hero;
class RewardUiData;
class DSocietyInfo;
class Artifact;
class ArtifactUiData;

// The new-hero card show: either an owned hero or a granted fragment record, with the design's text.
struct NewCardShow {
    std::shared_ptr<Hero> hero;            // a new hero
    std::shared_ptr<RewardUiData> reward;  // fragments granted instead
    std::string text;
    bool setShareSettings = false;  // the share settings are set before the show opens
};

class AppScreensLink;

// The shared screens and the frame: top bar, confirm dialog, card and level-up shows, sound, tutorial hint.
class UserScreensLink : public Installed<UserScreensLink, AppScreensLink> {
public:
    virtual void refreshTop() {}
    // The "cash too short" question; its OK opens the top-up screen.
    virtual void offerTopUp(const std::string& text) { (void)text; }
    virtual void showNewCard(const NewCardShow& show) { (void)show; }
    virtual void showLevelUp(int32_t oldLevel, int32_t newLevel) { (void)oldLevel, (void)newLevel; }
    virtual void levelOpenGuide() {}
    // Runs fn after the given number of frames (the level hint waits while a battle is shown).
    virtual void afterFrames(int32_t frames, std::function<void()> fn) = 0;
    virtual std::optional<std::string> curPanel() { return std::nullopt; }
    virtual void playFile(const std::string& name) { (void)name; }
    virtual void changeMusicSystemSetting(bool on) { (void)on; }
    virtual void changeSoundSystemSetting(bool on) { (void)on; }
};

// What the application frame itself offers, until the full link is installed: the current panel, sounds and
// the frame clock. The shared screens and the top bar come with the modules that install the full link.
class AppScreensLink : public UserScreensLink {
public:
    void afterFrames(int32_t frames, std::function<void()> fn) override;
    std::optional<std::string> curPanel() override;
    void playFile(const std::string& name) override;
    void changeMusicSystemSetting(bool on) override;
    void changeSoundSystemSetting(bool on) override;
};

// The usage-analytics facade and the platform layer's role reports.
class ReportsLink : public Installed<ReportsLink> {
public:
    virtual void useCoin(const std::string& item, int32_t count, double price) { (void)item, (void)count, (void)price; }
    virtual void bonus(double coins, int32_t trigger) { (void)coins, (void)trigger; }
    virtual void setPlayerLevel(int32_t level) { (void)level; }
    virtual void flush() {}
    virtual void userLevelChangeResponse(int32_t oldLevel, int32_t newLevel) { (void)oldLevel, (void)newLevel; }
};

// The guild and ranking controllers.
class SocietyLink : public Installed<SocietyLink> {
public:
    virtual void setSocietyInfoData(const std::shared_ptr<DSocietyInfo>& info) { (void)info; }
    virtual void setApplyList(const amf::Value& applyList) { (void)applyList; }
    // The current guild's name; none when the player has no guild.
    virtual std::optional<std::string> mySocietyName() { return std::nullopt; }
    virtual void setArtifactBattleRank(int32_t rank) { (void)rank; }
};

// The world map's design values, installed by its feature; until then those of an empty table.
class ForestRulesLink : public Installed<ForestRulesLink> {
public:
    virtual int32_t actionPointMax() { return 0; }
    virtual int32_t actionPointResumeTime() { return 0; }
    virtual std::string resetTime() { return ""; }
    virtual int32_t actionPointBuyCount() { return 0; }
    virtual std::vector<int32_t> showAllCostCash() { return {}; }
    virtual std::optional<std::pair<int32_t, int32_t>> areaSize(const std::string& forestId) {
        (void)forestId;
        return std::nullopt;
    }
};

// The arena's design values, installed by its feature; until then those of an empty table.
class ArenaRulesLink : public Installed<ArenaRulesLink> {
public:
    // The challenges a day gives for free: the cap of a gain that may not go over it.
    virtual int32_t freeChallengeAmount() { return 0; }
};

// The artifact trial's design values, installed by its feature; until then those of an empty table.
class ArtifactRulesLink : public Installed<ArtifactRulesLink> {
public:
    virtual int32_t fightAmountMax() { return 0; }
    virtual std::string resetTime() { return ""; }
    virtual int32_t fightAmountRecoveryTime() { return 0; }  // seconds per period; 0: no regeneration
    virtual int32_t fightAmountRecoveryValue() { return 0; }
    virtual bool hasEntrance(const std::string& entranceId) { (void)entranceId; return false; }
    // The rewarded clears a day of that difficulty; 0 without a record.
    virtual int32_t rewardAmount(const std::string& entranceId, int32_t difficulty) {
        (void)entranceId;
        (void)difficulty;
        return 0;
    }
};

// Design values of the features whose tables the model does not own: the world map, the arena, the artifact
// trial and the VIP table. Until a table is installed the values are those of an empty table.
class FeatureRulesLink : public Installed<FeatureRulesLink> {
public:
    // The world map's values are those its feature installs (ForestRulesLink).
    virtual int32_t forestActionPointMax();
    virtual int32_t forestActionPointResumeTime();  // seconds per point; 0: no regeneration
    virtual std::string forestResetTime();
    virtual int32_t forestActionPointBuyCount();
    virtual std::vector<int32_t> forestShowAllCostCash();
    // An area's grid width and height; none for an area without a record.
    virtual std::optional<std::pair<int32_t, int32_t>> forestAreaSize(const std::string& forestId);
    // The arena's value is the one its feature installs (ArenaRulesLink).
    virtual int32_t arenaFreeChallengeAmount() { return ArenaRulesLink::get().freeChallengeAmount(); }
    // The artifact trial's values are those its feature installs (ArtifactRulesLink).
    virtual int32_t artifactFightAmountMax() { return ArtifactRulesLink::get().fightAmountMax(); }
    virtual std::string artifactResetTime() { return ArtifactRulesLink::get().resetTime(); }
    // The total top-up cash that VIP level needs; none when the level has no record. The data model's own VIP
    // table answers unless a feature installs other rules.
    virtual std::optional<int32_t> vipTotalCash(int32_t level);
    // The astrolabe tables: the skill design ids the charts offer a hero, in the tables' order. The data model's
    // own astrolabe table answers unless a feature installs other rules.
    virtual std::vector<std::string> readAllHeroSkill(const std::string& heroDataId);
};

// The story-line and tower tables of the campaign feature, as far as the progress queries read them.
struct ChapterDesign {
    std::string id;
    int32_t idx = 0;
    bool bElite = false;
    // Its stages, in order; none when the design gives no list (an empty list is a list).
    std::optional<std::vector<std::string>> instanceIds;
};
struct StageDesign {
    std::string id;
    std::optional<std::string> preInstId;
    int32_t userLv = 0;
    int32_t challengeTimes = -1;
};
struct TowerStageDesign {
    std::string groupId;
    std::string id;
    int32_t instanceIdx = 0;
};
class CampaignLink : public Installed<CampaignLink> {
public:
    virtual std::optional<ChapterDesign> readChapterData(const std::string& chapterId) { (void)chapterId; return {}; }
    virtual std::optional<ChapterDesign> readChapterDataByIdx(int32_t idx, bool elite) { (void)idx, (void)elite; return {}; }
    virtual std::optional<StageDesign> readInstanceData(const std::string& chapterId, const std::string& stageId) {
        (void)chapterId, (void)stageId;
        return {};
    }
    virtual std::optional<TowerStageDesign> readTowerInstanceById(const std::string& groupId, const std::string& stageId) {
        (void)groupId, (void)stageId;
        return {};
    }
};

}  // namespace vt
