#pragma once
// The common confirm dialog's content: the three forms (plain, purchase, reward list), each made on first use
// and reused, with exactly one of them standing in the content. A form is built at once from the common
// atlas when the screen's own folder has not arrived yet; when it arrives the content lays the backdrop (the
// bands at the top and bottom edges and the dark veil that takes the touches meant for the screens below) and
// puts the current form back, built again if it was filled before any atlas existed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "screens/confirm/ConfirmConsume.h"
#include "screens/confirm/ConfirmReward.h"
#include "screens/confirm/ConfirmTips.h"

namespace vt {

class CommonConfirmContent : public GpuContentDisplayBase {
public:
    static constexpr int32_t CONSUME_CONTENT = 0;
    static constexpr int32_t TIPS_CONTENT = 1;
    static constexpr int32_t REWARD_CONTENT = 2;

    CommonConfirmContent();

    void setSize(double w, double h) override;
    void showTipsConfirm(ConfirmTips::Request r, const ConfirmForm::ConfirmFn& ok, const ConfirmForm::ConfirmFn& cancel,
                         const amf::Value& param);
    void showConsumeConfirm(const std::string& title, const RewardUiDataPtr& buyData,
                            const std::vector<RewardUiDataPtr>& costAry, const ConfirmForm::ConfirmFn& ok,
                            const ConfirmForm::ConfirmFn& cancel, const amf::Value& param);
    void showRewardConfirm(const std::vector<RewardUiDataPtr>& rewardAry, const ConfirmForm::ConfirmFn& ok,
                           const amf::Value& param);

    int32_t currentForm() const { return current_; }
    // The current form (none before the first request).
    ConfirmForm* form() const;
    const std::shared_ptr<ConfirmTips>& tips() const { return tips_; }
    const std::shared_ptr<ConfirmConsume>& consume() const { return consume_; }
    const std::shared_ptr<ConfirmReward>& reward() const { return reward_; }
    // Whether the form's layers stand in this content.
    bool stands(const ConfirmForm* f) const;
    // The screen's own folder has arrived and the backdrop is laid.
    bool folderArrived() const { return folderArrived_; }
    double screenWidth() const { return w_; }
    double screenHeight() const { return h_; }

private:
    void onFolder();
    // Takes the common atlas when there is no map yet, then stands the form alone in the content.
    void select(int32_t id, const std::shared_ptr<ConfirmForm>& f);
    void useCommonAtlas();

    double w_ = 1280, h_ = 720;
    int32_t current_ = TIPS_CONTENT;
    bool folderArrived_ = false;
    std::shared_ptr<ConfirmTips> tips_;
    std::shared_ptr<ConfirmConsume> consume_;
    std::shared_ptr<ConfirmReward> reward_;
};

}  // namespace vt
