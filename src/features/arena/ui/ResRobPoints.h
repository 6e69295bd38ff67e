#pragma once
// The two point views of the resource-war screen, drawn on the same frame: the own point (MySelfResPoint: its
// level, score and band, today's output, what it gathered with the gathering time, the three defence teams and
// the collect, upgrade, fight-information and search buttons, and the attack window while a target is held)
// and the enemy point (EnemyResPoint: the target's header, band and output, what can be robbed, the three
// defence teams with each defender's carried hit points and an attack button on every team still standing,
// the share robbed, the score won, the fights left, the attack window and the change or end button). The module
// sets every value; each setter redraws its own layer. Controls raise their events through the content's
// panel. Only one attack countdown runs: starting the enemy point's stops the own point's, and the own point's
// setHaveEnmey stops the enemy point's.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/core/TextureFolderLoad.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/panel/LayerSprite.h"
#include "features/arena/IPanelResRob.h"

namespace vt {

class ResRobContent;
class UISimpleButton;
class UITextField;
class UIPropNum;
class UITimer;
class UICountdownServerMin;

// What both point views draw alike.
class ResPointView : public GpuLayerDisplayBase {
public:
    static constexpr double WIDTH = 1100, HEIGHT = 560;
    static constexpr double ROW_GAP = 115;
    static constexpr double CARD_X[3] = {355, 458, 561};

    explicit ResPointView(ResRobContent* c) : content_(c) {}

    void drawUserInfo(const std::shared_ptr<UserInfoUiData>& info);
    void drawPointLevel(int32_t level);
    void drawPointScore(int32_t score);
    void drawPointType(int32_t type, int32_t stars);
    void drawProduce(const RewardUiDataPtr& reward);
    void drawAccumulated(const std::vector<RewardUiDataPtr>& rewards);
    // Keeps the map, draws the row labels and the band remembered.
    void resAtlas(const TextureMapPtr& map);

    // --- state (tests)
    const std::shared_ptr<UITextField>& levelText() const { return level_; }
    const std::shared_ptr<UITextField>& scoreText() const { return score_; }
    // The emblem and star images drawn: the emblem first, then the five star places.
    std::vector<std::string> bandImages() const { return bandImages_; }
    const std::string& headerGuild() const { return guild_; }
    size_t accumulatedLines() const { return accumLines_; }

protected:
    void buildFrame(bool enemy);
    std::shared_ptr<UISimpleButton> button(const std::string& text, double x, double y, int32_t width, bool red = false);
    void raise(const char* event);
    void raiseTeam(const char* event, int32_t row);
    std::shared_ptr<GpuLayerDisplayBase> freshLayer(std::shared_ptr<GpuLayerDisplayBase>& slot);

    ResRobContent* content_;
    TextureMapPtr atlas_;
    std::optional<std::pair<int32_t, int32_t>> band_;
    std::shared_ptr<UITextField> level_, score_;
    std::shared_ptr<GpuLayerDisplayBase> header_, produce_, accum_, emblem_, labels_;
    std::array<std::shared_ptr<GpuLayerDisplayBase>, 3> rows_;
    std::vector<std::string> bandImages_;
    std::string guild_;
    size_t accumLines_ = 0;
};

class MySelfResPoint : public ResPointView, public IMySelfResPoint {
public:
    explicit MySelfResPoint(ResRobContent* c);
    // Built once owned: drawing merges its layers into the content's, which needs the shared owner.
    static std::shared_ptr<MySelfResPoint> create(ResRobContent* c);
    ~MySelfResPoint() override;

    void userInfo(const std::shared_ptr<UserInfoUiData>& info) override { drawUserInfo(info); }
    void pointLevel(int32_t level) override { drawPointLevel(level); }
    void pointScore(int32_t score) override { drawPointScore(score); }
    void setPointType(int32_t type, int32_t stars) override { drawPointType(type, stars); }
    void produceData(const RewardUiDataPtr& reward) override { drawProduce(reward); }
    void accumulateDataAry(const std::vector<RewardUiDataPtr>& rewards) override { drawAccumulated(rewards); }
    void setAccumulateTime(double startMs, double endMs) override;
    void setTeamAry(int32_t row, const std::vector<std::shared_ptr<HeroUiData>>& heroes) override;
    void pointLvupData(const RewardUiDataPtr& cost) override;
    void setIsCanLvup(bool allowed, int32_t level = 0) override;
    void fightInfoNum(int32_t count) override;
    void setHaveEnmey(bool hasTarget, double endMs = 0) override;
    void attackTimerStop() override;
    void pointLvupIsMax(bool max);
    void hide() override;

    // --- state (tests)
    const std::shared_ptr<UISimpleButton>& collectButton() const { return collect_; }
    const std::shared_ptr<UISimpleButton>& searchButton() const { return search_; }
    const std::shared_ptr<UISimpleButton>& upgradeButton() const { return upgrade_; }
    const std::shared_ptr<UISimpleButton>& fightInfoButton() const { return fightInfo_; }
    // The line-up button of a team row, once the row has been given its heroes.
    std::shared_ptr<UISimpleButton> teamButton(int32_t row) const {
        return row >= 0 && row < 3 ? team_[size_t(row)] : nullptr;
    }
    const std::shared_ptr<UITextField>& accumulateText() const { return accumTime_; }
    const std::shared_ptr<UITextField>& countdownText() const { return countdown_; }
    const std::shared_ptr<UITextField>& fightInfoBadge() const { return badgeText_; }
    bool fightInfoBadgeRed() const { return badgeRed_; }
    bool upgradeCostShown() const;
    bool lvupTipShown() const;
    const std::shared_ptr<UITextField>& lvupTipText() const { return tipText_; }
    int32_t teamFighting(int32_t row) const { return row >= 0 && row < 3 ? fighting_[size_t(row)] : 0; }
    bool attackCountdownRunning() const;

private:
    void build();

    std::shared_ptr<UISimpleButton> collect_, upgrade_, fightInfo_, search_;
    std::array<std::shared_ptr<UISimpleButton>, 3> team_;
    std::shared_ptr<UITextField> accumTime_, countdown_, badgeText_, tipText_;
    std::shared_ptr<GpuLayerDisplayBase> badge_, tip_;
    std::shared_ptr<LayerSprite> costRoot_;
    std::shared_ptr<UIPropNum> cost_;
    std::unique_ptr<UITimer> timer_;
    std::unique_ptr<UICountdownServerMin> attack_;
    std::array<int32_t, 3> fighting_{};
    bool badgeRed_ = false;
    bool isMax_ = false;
    bool costAllowed_ = true;
};

class EnemyResPoint : public ResPointView, public IEnemyResPoint {
public:
    // The bread cost of row r at (COST_X, COST_Y + ROW_GAP * r): on its attack button's upper left.
    static constexpr double COST_X = 900, COST_Y = 105;
    explicit EnemyResPoint(ResRobContent* c);
    static std::shared_ptr<EnemyResPoint> create(ResRobContent* c);
    ~EnemyResPoint() override;

    void userInfo(const std::shared_ptr<UserInfoUiData>& info) override { drawUserInfo(info); }
    void pointLevel(int32_t level) override { drawPointLevel(level); }
    void pointScore(int32_t score) override { drawPointScore(score); }
    void setPointType(int32_t type, int32_t stars) override { drawPointType(type, stars); }
    void produceData(const RewardUiDataPtr& reward) override { drawProduce(reward); }
    void accumulateDataAry(const std::vector<RewardUiDataPtr>& rewards) override { drawAccumulated(rewards); }
    void setTeamAry(int32_t row, const std::vector<EnmeyHeroUiDataPtr>& defenders) override;
    void attackNeedProp(const RewardUiDataPtr& cost) override;
    void changePointData(const RewardUiDataPtr& cost) override;
    void isShowEnd(bool end) override;
    void getPct(double fraction) override;
    void getScore(double score) override;
    void setAttackTime(int32_t left, int32_t most) override;
    void attackLastTime(double endMs) override;
    void hide() override;

    // --- state (tests)
    bool rowBroken(int32_t row) const { return row >= 0 && row < 3 && broken_[size_t(row)]; }
    const std::shared_ptr<UISimpleButton>& attackButton(int32_t row) const { return attack_[size_t(row)]; }
    // The width of each defender's hit-point fill in the row, in place order (-1 for an empty place).
    const std::vector<double>& fills(int32_t row) const { return fills_[size_t(row)]; }
    size_t fallenMarks(int32_t row) const { return fallen_[size_t(row)]; }
    size_t attackCosts() const { return costCount_; }
    const std::shared_ptr<UISimpleButton>& changeButton() const { return change_; }
    const std::shared_ptr<UISimpleButton>& endButton() const { return end_; }
    const std::shared_ptr<UITextField>& pctText() const { return pct_; }
    const std::shared_ptr<UITextField>& gotScoreText() const { return gotScore_; }
    const std::shared_ptr<UITextField>& attackTimeText() const { return times_; }
    bool attackTimeRed() const { return timesRed_; }
    const std::shared_ptr<UITextField>& countdownText() const { return countdown_; }
    bool countdownRunning() const;
    void stopCountdown();

private:
    void build();

    std::array<std::shared_ptr<UISimpleButton>, 3> attack_;
    std::array<std::shared_ptr<GpuLayerDisplayBase>, 3> redRows_;
    std::array<bool, 3> broken_{};
    std::array<std::vector<double>, 3> fills_;
    std::array<size_t, 3> fallen_{};
    // The attack costs stand on the attack buttons: their own layer root, on the layer above the buttons'
    // skins, so the bread icon (an item picture, drawn on a lower layer of its widget) is not hidden by them.
    std::shared_ptr<LayerSprite> costsRoot_;
    std::shared_ptr<GpuLayerDisplayBase> costs_;
    size_t costCount_ = 0;
    std::shared_ptr<UISimpleButton> change_, end_;
    std::shared_ptr<UIPropNum> changeCost_;
    std::shared_ptr<UITextField> pct_, gotScore_, times_, countdown_;
    bool timesRed_ = false;
    std::unique_ptr<UICountdownServerMin> timer_;
};

}  // namespace vt
