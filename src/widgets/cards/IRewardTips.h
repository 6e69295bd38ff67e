#pragma once
// What a reward card asks of the shared tips bubble: show it beside a card (in UI root units), give it new
// texts, and take it away. The shared tips screen implements IRewardTipsPanel; the default answer fetches that
// screen from the UI root and puts it on the mode layer. Tests install their own.
#include <cstdint>

#include "core/base/Installed.h"

namespace vt {

class RewardUiData;

class IRewardTipsPanel {
public:
    virtual ~IRewardTipsPanel() = default;
    virtual void showTips(const RewardUiData& data, int32_t x, int32_t y, int32_t cardWidth) = 0;
    // New texts for the bubble already shown, where it stands.
    virtual void refreshTips(const RewardUiData&) {}
};

class IRewardTips : public Installed<IRewardTips> {
public:
    virtual void show(const RewardUiData& data, int32_t x, int32_t y, int32_t cardWidth);
    virtual void refresh(const RewardUiData& data);
    virtual void hide();
};

}  // namespace vt
