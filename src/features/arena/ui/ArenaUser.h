#pragma once
// The arena's ladder page and its rival cards. On the left the player's own block: the place in yellow
// digits, the daily reward lines (or the text that only the top places earn one), the fighting numbers of the
// defence and attack line-ups, the challenge counter with the refresh countdown, and the line-up, report and
// refresh buttons; on the right one card per rival, 110 px apart in the order given, each with its challenge
// button (revenge for an enemy) and a head whose tap opens the player detail. The refresh button stays
// disabled until the refresh time, counted on the server clock.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/arena/IPanelArena.h"

namespace vt {

class ArenaContent;
class UISimpleButton;
class UITextField;
class UIAutoNumber;
class UICountdownServerSec;
class UIPropNum;

class ArenaUserItem : public GpuLayerDisplayBase {
public:
    static constexpr double STEP = 110;
    explicit ArenaUserItem(ArenaContent* c) : content_(c) {}
    void initData(const ArenaUserUiDataPtr& d, int32_t index);
    const ArenaUserUiDataPtr& data() const { return data_; }
    int32_t index() const { return index_; }
    const std::shared_ptr<UISimpleButton>& button() const { return button_; }
    const std::shared_ptr<UITextField>& nameText() const { return name_; }
    // The head's tap: the detail card of this card's player.
    void onHead();
    // The challenge (or revenge) button: the challenge event with this card's record.
    void onChallenge();

private:
    ArenaContent* content_;
    ArenaUserUiDataPtr data_;
    int32_t index_ = 0;
    std::shared_ptr<UISimpleButton> button_;
    std::shared_ptr<UITextField> name_;
};

class ArenaUser : public GpuLayerDisplayBase {
public:
    explicit ArenaUser(ArenaContent* c);
    ~ArenaUser() override;
    // The fixed parts; once, right after construction.
    void build();
    void arenaUserList(const std::vector<ArenaUserUiDataPtr>& list);
    void myRank(int32_t rank);
    void dailyReward(const std::vector<RewardUiDataPtr>& rewards);
    void myFighting(int32_t v);
    void attackFighting(int32_t v);
    void setChallengeTimes(int32_t times, int32_t maxTime);
    void refreshTime(double t);
    void arenaReportTipsIsVisible(bool v);

    // --- state (tests)
    const std::vector<std::shared_ptr<ArenaUserItem>>& cards() const { return cards_; }
    const std::shared_ptr<UISimpleButton>& refreshButton() const { return refresh_; }
    const std::shared_ptr<UISimpleButton>& lineUpButton() const { return tactical_; }
    const std::shared_ptr<UISimpleButton>& reportButton() const { return report_; }
    const std::shared_ptr<UITextField>& countdownText() const { return countdownTxt_; }
    const std::shared_ptr<UITextField>& counterText() const { return counter_; }
    const std::shared_ptr<UITextField>& noRewardText() const { return noReward_; }
    size_t rewardLines() const { return rewardLines_.size(); }
    const std::vector<std::shared_ptr<UIPropNum>>& rewardLineViews() const { return rewardLines_; }
    static constexpr int32_t REWARD_AMOUNT_END = 130;

private:
    void raise(const char* event);

    ArenaContent* content_;
    std::vector<std::shared_ptr<ArenaUserItem>> cards_;
    std::shared_ptr<GpuLayerDisplayBase> cardHolder_, rewardHolder_;
    std::shared_ptr<UIAutoNumber> rank_;
    std::shared_ptr<UITextField> myFighting_, attackFighting_, counter_, countdownTxt_, noReward_;
    std::shared_ptr<UISimpleButton> tactical_, report_, refresh_;
    std::unique_ptr<UICountdownServerSec> countdown_;
    std::vector<std::shared_ptr<UIPropNum>> rewardLines_;
};

}  // namespace vt
