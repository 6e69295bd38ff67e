#pragma once
// The middle column of the trinket frame: the trinket the hero wears in the chosen slot (or "not equipped"),
// with strengthen and take-off buttons while the bag is beside it, transfer and polish while a bag trinket is.
#include <cstdint>
#include <functional>
#include <memory>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class EquipContent;
class UISimpleButton;

class TrinketDetailContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t TYPE_TACK_OFF = 0, TYPE_TACK_POLISH = 1;
    static std::shared_ptr<TrinketDetailContent> create(EquipContent* root);
    explicit TrinketDetailContent(EquipContent* root) : root_(root) {}

    void initData(const TrinketUiDataPtr& trinket, const std::shared_ptr<HeroUiData>& hero);
    void setBtnType(int32_t t);
    const TrinketUiDataPtr& getUiData() const { return trinket_; }
    void registerTransferCallback(std::function<void()> f) { transferCb_ = std::move(f); }
    void registerStrengthenCallback(std::function<void(const TrinketUiDataPtr&)> f) { strengthenCb_ = std::move(f); }
    void guideClickPolish() { raise(POLISH); }
    // The buttons as drawn, left to right ("" when none) and whether the first is enabled.
    int32_t btnType() const { return btnType_; }
    bool firstEnabled() const;
    const std::shared_ptr<UISimpleButton>& firstButton() const { return first_; }
    const std::shared_ptr<UISimpleButton>& secondButton() const { return second_; }
    void press(int32_t which);
    void dispose() override;

    static constexpr int32_t STRENGTHEN = 0, TAKE_OFF = 1, TRANSFER = 2, POLISH = 3;
    static constexpr const char* BUTTON_ICON = "btn_icon";

private:
    void build();
    void raise(int32_t which);
    void drawButtons(int32_t t, bool withIcon);

    EquipContent* root_;
    TrinketUiDataPtr trinket_;
    std::shared_ptr<HeroUiData> hero_;
    int32_t btnType_ = -1;
    std::function<void()> transferCb_;
    std::function<void(const TrinketUiDataPtr&)> strengthenCb_;
    std::shared_ptr<GpuLayerDisplayBase> card_, buttons_;
    std::shared_ptr<UISimpleButton> first_, second_;
};

}  // namespace vt
