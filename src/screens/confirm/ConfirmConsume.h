#pragma once
// The purchase form of the common confirm dialog: the question, the small card of what is bought (when there
// is one) and the list of costs, one line each after its icon, with confirm and cancel always shown. A money or
// cash cost shows its amount alone; any other cost shows its name (in yellow by the default text) and amount.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screens/confirm/ConfirmForm.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class ShareSmallUICard;
class UITextField;

class ConfirmConsume : public ConfirmForm {
public:
    static constexpr double BOX_W = 510;
    static constexpr double LINE_STEP = 30;  // one cost line: size 24 plus the spacing of 6

    struct Geometry {
        double growth = 0;
        double frameH = 0;
        double buttonsY = 0;
    };
    // For cost lines of linesH px in all (LINE_STEP per line).
    static Geometry geometry(double linesH);
    // The text of one cost line (the record's name escaped, so it cannot change the markup or the fill).
    static std::string costLine(const RewardUiData& cost);

    static std::shared_ptr<ConfirmConsume> create(GpuContentDisplayBase* host, double screenW, double screenH);
    void fill(const std::string& title, const RewardUiDataPtr& buyData, const std::vector<RewardUiDataPtr>& costAry,
              const ConfirmFn& ok, const ConfirmFn& cancel, const amf::Value& param);

    const std::string& title() const { return title_; }
    const RewardUiDataPtr& buyData() const { return buy_; }
    const std::vector<RewardUiDataPtr>& costs() const { return costs_; }
    const std::shared_ptr<UITextField>& question() const { return question_; }
    const std::shared_ptr<UITextField>& lines() const { return lines_; }
    const std::shared_ptr<ShareSmallUICard>& buyCard() const { return buyCard_; }
    // One per cost line: the money or cash icon, or the item's small card.
    const std::vector<gpu::DisplayObjectPtr>& icons() const { return icons_; }
    const std::shared_ptr<UISimpleButton>& confirmButton() const { return confirm_; }
    const std::shared_ptr<UISimpleButton>& cancelButton() const { return cancel_; }

protected:
    using ConfirmForm::ConfirmForm;
    void build() override;

private:
    std::string title_;
    RewardUiDataPtr buy_;
    std::vector<RewardUiDataPtr> costs_;
    std::shared_ptr<UITextField> question_, lines_, caption_;
    std::shared_ptr<ShareSmallUICard> buyCard_;
    std::vector<gpu::DisplayObjectPtr> icons_;
    std::shared_ptr<UISimpleButton> confirm_, cancel_;
};

}  // namespace vt
