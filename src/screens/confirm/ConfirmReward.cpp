/*
 * Lays out a list of rewards as a grid of cards in a frame that grows with the number of rows.
 * fill keeps the rewards and the request, and build derives every position from the reward count
 * through geometry and cell.
 */
#include "screens/confirm/ConfirmReward.h"

#include "app/text/StringTableManager.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

// Division rounded up: 6 rewards give (6 + 5) / 6 = 1 row, 7 give 2.
int32_t ConfirmReward::rows(size_t n) { return int32_t((n + PER_ROW - 1) / PER_ROW); }

ConfirmReward::Geometry ConfirmReward::geometry(size_t n) {
    const double extra = double(rows(n) - 1) * CELL;
    return {.growth = extra, .frameH = 320 + extra, .buttonY = 235 + extra};
}

// Two cards take 200 of the 600 px, so they start at 55 + 200 = 255 and 355. With seven, card 6
// opens the second row at x 55, y 205.
std::pair<double, double> ConfirmReward::cell(size_t i, size_t n) {
    const double left = n > size_t(PER_ROW) ? 55 : 55 + (600 - double(n) * CELL) / 2;
    return {left + double(i % PER_ROW) * CELL, 105 + double(i / PER_ROW) * CELL};
}

std::shared_ptr<ConfirmReward> ConfirmReward::create(GpuContentDisplayBase* host, double screenW, double screenH) {
    struct Made : ConfirmReward {
        Made(GpuContentDisplayBase* h, double w, double s) : ConfirmReward(h, BOX_W, w, s) {}
    };
    return std::make_shared<Made>(host, screenW, screenH);
}

void ConfirmReward::fill(const std::vector<RewardUiDataPtr>& rewardAry, const ConfirmFn& ok, const amf::Value& param) {
    rewards_.clear();
    // Null entries are left out here, so build can use each reward unchecked and the count matches
    // the cards drawn.
    for (const auto& r : rewardAry)
        if (r) rewards_.push_back(r);
    setRequest(ok, nullptr, param);
    rebuild();
}

void ConfirmReward::build() {
    cards_.clear();
    const auto g = geometry(rewards_.size());
    setGrowth(g.growth);
    addCommonBg(host_, {.width = BOX_W, .height = g.frameH});
    if (auto title = addTopChild(host_, {.texture = "reward_title"})) {
        // The title picture is centred 8 px right of the middle and straddles the frame's top
        // edge, half of it above.
        title->setX(int32_t(BOX_W / 2 + 8 - title->width() / 2));
        title->setY(int32_t(-title->height() / 2));
    }
    for (size_t i = 0; i < rewards_.size(); ++i) {
        auto card = ShareSmallUICard::create();
        card->initNumRewardUiData(rewards_[i], host_);
        const auto [x, y] = cell(i, rewards_.size());
        card->setX(x);
        card->setY(y);
        addChild(card);
        cards_.push_back(card);
    }
    confirm_ = addAnswerButton(BTN_COLOR_COMMON, StringTableManager::instance().UI_CONFIRM_BTN_TXT,
                               int32_t((BOX_W - 230) / 2), int32_t(g.buttonY), 230, true);
}

}  // namespace vt
