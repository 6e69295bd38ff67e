#pragma once
// One background or foreground layer of a scene, built from a "Layer" node of the stage description: images,
// tween movies, state clips and nested groups, each container's items stacked by their depth (0 on top), and
// the layer's parallax factor (re-expressed for the real screen by its stage).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/scene/StateMultiLayerMc.h"
#include "core/data/XMLInfo.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class SceneStage;

class SceneLayer : public gpu::Sprite {
public:
    static constexpr int32_t LAYER_TYPE_BACKGROUND = 1;
    static constexpr int32_t LAYER_TYPE_FOREGROUND = 2;
    using StateFn = std::function<void(StateMultiLayerMc*)>;

    static std::shared_ptr<SceneLayer> create(SceneStage* stage);

    int32_t layerType = LAYER_TYPE_BACKGROUND;
    double transParam = 1;
    double scaleParam = 0;

    void setBlockAddRemove(bool flag);
    virtual void initFromXml(const XMLInfoPtr& node);
    // Fills a container from a layer or group node.
    virtual void processContainer(gpu::Sprite& container, const XMLInfoPtr& node);
    // The display object of one "Element" node; null (logged) when it cannot be made.
    virtual gpu::DisplayObjectPtr processElement(const XMLInfoPtr& element);
    virtual StateMultiLayerMcPtr createStateMc(const XMLInfoPtr& element);
    // Advances the named state clips (all when names is empty); see the stage's forwardStateAni.
    virtual void forwardStateAni(const std::vector<std::string>& names, const StateFn& cb, bool filterByX,
                                 double lowestX, double highestX);
    const std::map<std::string, StateMultiLayerMcPtr>& stateMcs() const { return stateMcs_; }
    void dispose() override;

protected:
    explicit SceneLayer(SceneStage* stage) : stage_(stage) {}

private:
    static void place(gpu::DisplayObject& obj, const XMLInfoPtr& node);
    SceneStage* stage_;
    std::map<std::string, StateMultiLayerMcPtr> stateMcs_;
};

using SceneLayerPtr = std::shared_ptr<SceneLayer>;

}  // namespace vt
