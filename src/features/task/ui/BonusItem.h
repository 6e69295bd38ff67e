#pragma once
// One card of the task screen's list (290 x 520): a task, free-energy or mail row with its picture from
// "art_assets/bonus", its rewards (money and cash on bars, up to four item cards), its state line and the claim
// button, which raises the claim event of the row's kind with the row's record.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/view/BonusUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ShareSmallUICard;
class UISimpleButton;

class BonusItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 290, HEIGHT = 520;
    static constexpr const char* PICTURE_FOLDER = "art_assets/bonus";
    static constexpr const char* MAIL_PICTURE = "bonus_007";
    static constexpr size_t MAX_ITEM_CARDS = 4;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    // The claim, as the button raises it (the tutorial's claim, with or without a button).
    void guideReceiveBonus();

    const BonusUiDataPtr& record() const { return record_; }
    // What the card drew, for tests.
    const std::vector<std::string>& texts() const { return texts_; }
    const std::shared_ptr<UISimpleButton>& button() const { return button_; }
    size_t itemCards() const { return cards_.size(); }
    const std::vector<std::shared_ptr<ShareSmallUICard>>& itemCardViews() const { return cards_; }
    // Money and cash amounts shown on their bars (empty when absent).
    const std::string& moneyText() const { return money_; }
    const std::string& cashText() const { return cash_; }

private:
    void draw();
    void drawRewards();
    void loadPicture();

    BonusUiDataPtr record_;
    std::vector<std::string> texts_;
    std::vector<std::shared_ptr<ShareSmallUICard>> cards_;
    std::shared_ptr<UISimpleButton> button_;
    std::string money_, cash_;
    uint64_t generation_ = 0;
};

}  // namespace vt
