#pragma once
// The reward-list form of the common confirm dialog: the rewards as small cards with their amounts, six to a
// row under the title picture, and one confirm button. One row is centred; with more than six rewards every
// row starts at the left margin, and each row past the first makes the dialog 100 px taller.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "screens/confirm/ConfirmForm.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class ShareSmallUICard;

class ConfirmReward : public ConfirmForm {
public:
    static constexpr double BOX_W = 700;
    static constexpr int32_t PER_ROW = 6;
    static constexpr double CELL = 100;

    static int32_t rows(size_t n);
    // The dialog's growth, frame height and button row for n rewards.
    struct Geometry {
        double growth = 0;
        double frameH = 0;
        double buttonY = 0;
    };
    static Geometry geometry(size_t n);
    // Top-left of card i of n in the dialog.
    static std::pair<double, double> cell(size_t i, size_t n);

    static std::shared_ptr<ConfirmReward> create(GpuContentDisplayBase* host, double screenW, double screenH);
    void fill(const std::vector<RewardUiDataPtr>& rewardAry, const ConfirmFn& ok, const amf::Value& param);

    const std::vector<RewardUiDataPtr>& rewards() const { return rewards_; }
    const std::vector<std::shared_ptr<ShareSmallUICard>>& cards() const { return cards_; }
    const std::shared_ptr<UISimpleButton>& confirmButton() const { return confirm_; }

protected:
    using ConfirmForm::ConfirmForm;
    void build() override;

private:
    std::vector<RewardUiDataPtr> rewards_;
    std::vector<std::shared_ptr<ShareSmallUICard>> cards_;
    std::shared_ptr<UISimpleButton> confirm_;
};

}  // namespace vt
