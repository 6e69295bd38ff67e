#pragma once
// The clips that greet a training result: the normal gain, the critical gain and the level-up. Each is built
// from its description with the screen's atlas and replaces one layer, found by its place in the built layer
// list and the symbol it draws, with what it has to show; the replacement rides on that layer's motion. A
// description without that layer there still plays, showing no number (or no level-up picture).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "display/anim/MultiLayerMc.h"

namespace vt {

class GpuContentDisplayBase;
class UITextField;

class RoziviResultMultiLayer : public MultiLayerMc {
protected:
    RoziviResultMultiLayer() = default;
    // Fills the clip from the description; false when there is none. The clip leaves its holder at its end
    // without being disposed, so that the next result can add it again.
    bool fill(GpuContentDisplayBase* host, const char* description);
};

// The gain of a normal result: "+" and the gain, green, 45 px right of the layer's origin.
class RoziviCommonMultiLayer : public RoziviResultMultiLayer {
public:
    static constexpr const char* DESCRIPTION = "panel_rozivi_common";
    static constexpr const char* SYMBOL = "exptxt1";
    static constexpr size_t LAYER = 2;

    // Null when the description is missing.
    static std::shared_ptr<RoziviCommonMultiLayer> create(GpuContentDisplayBase* host);
    void expTxt(int32_t exp);
    // The number riding on the replaced layer; null when the description lacks that layer.
    const std::shared_ptr<UITextField>& number() const { return number_; }

protected:
    RoziviCommonMultiLayer() = default;

private:
    std::shared_ptr<UITextField> number_;
};

// The gain of a critical result: the critical label 45 px left of the layer's origin and "+" and the gain,
// yellow, 45 px right of it.
class RoziviCritMultiLayer : public RoziviResultMultiLayer {
public:
    static constexpr const char* DESCRIPTION = "panel_rozivi_crit";
    static constexpr const char* SYMBOL = "exptxt2";
    static constexpr size_t LAYER = 8;

    static std::shared_ptr<RoziviCritMultiLayer> create(GpuContentDisplayBase* host);
    void expTxt(int32_t exp);
    const std::shared_ptr<UITextField>& number() const { return number_; }
    const std::shared_ptr<UITextField>& label() const { return label_; }

protected:
    RoziviCritMultiLayer() = default;

private:
    std::shared_ptr<UITextField> number_, label_;
};

// The level-up: the layer shows only the picture "lv up_" and the language code.
class RoziviLvupMultiLayer : public RoziviResultMultiLayer {
public:
    static constexpr const char* DESCRIPTION = "panel_rozivi_lvup";
    static constexpr const char* SYMBOL = "lv up";
    static constexpr size_t LAYER = 2;

    static std::shared_ptr<RoziviLvupMultiLayer> create(GpuContentDisplayBase* host);
    // The language's picture on the replaced layer; null when the layer or the picture is missing.
    const gpu::DisplayObjectPtr& picture() const { return picture_; }

protected:
    RoziviLvupMultiLayer() = default;

private:
    gpu::DisplayObjectPtr picture_;
};

}  // namespace vt
