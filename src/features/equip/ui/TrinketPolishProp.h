#pragma once
// One random-attribute slot of the polish target: the attribute (or an empty slot) on a background that shows
// the slot's state. Only a common row takes touches; a touch reports the slot index.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/AttributeValue.h"

namespace vt {

class UIDummy;

class TrinketPolishProp : public GpuLayerDisplayBase {
public:
    static constexpr int32_t TYPE_COMMON = 0, TYPE_HIGHLIGHT = 1, TYPE_DISABLED = 2, TYPE_NEW = 3;
    static constexpr int32_t WIDTH = 440, WIDE = 452, HEIGHT = 47;

    static std::shared_ptr<TrinketPolishProp> create(GpuContentDisplayBase* root);
    explicit TrinketPolishProp(GpuContentDisplayBase* root) : root_(root) {}

    void initData(const std::optional<AttributeValue>& a, int32_t slot);
    void state(int32_t s);
    int32_t state() const { return state_; }
    // Highlighted (no touches) or common again.
    void select(bool on) { state(on ? TYPE_HIGHLIGHT : TYPE_COMMON); }
    const std::optional<AttributeValue>& data() const { return data_; }
    int32_t slot() const { return slot_; }
    void registerClickCallback(std::function<void(int32_t)> f) { click_ = std::move(f); }
    bool clickable() const { return state_ == TYPE_COMMON; }
    // What a touch on the area does.
    void onClick();
    void dispose() override;

private:
    void build();

    GpuContentDisplayBase* root_;
    std::optional<AttributeValue> data_;
    int32_t slot_ = -1, state_ = TYPE_COMMON;
    std::shared_ptr<GpuLayerDisplayBase> bg_, content_;
    std::shared_ptr<UIDummy> area_;
    std::function<void(int32_t)> click_;
};

}  // namespace vt
