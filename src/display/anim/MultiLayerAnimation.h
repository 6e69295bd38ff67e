#pragma once
// Several motions played at once on objects that already exist, stepped from one scheduler entry, with one
// finish callback when every layer has ended. The animated objects belong to the caller.
#include <memory>
#include <vector>

#include "core/events/Binding.h"
#include "core/events/GlobalTimer.h"
#include "core/net/Message.h"
#include "display/anim/GpuAnimation.h"

namespace vt {

class MultiLayerAnimation : public ICallback, public std::enable_shared_from_this<MultiLayerAnimation> {
public:
    MultiLayerAnimation() = default;
    ~MultiLayerAnimation() override;
    MultiLayerAnimation(const MultiLayerAnimation&) = delete;
    MultiLayerAnimation& operator=(const MultiLayerAnimation&) = delete;

    bool loop = false;
    Fn<void(MultiLayerAnimation*)> cbFinished;

    void addLayer(const XmlNode& xml, AnimContent dispObj, double contentXScale = 1, double contentYScale = 1,
                  double txScale = 1, double tyScale = 1, bool autoRemove = false);
    void addLayerXmlInfo(const XMLInfoPtr& xmlInfo, AnimContent dispObj, double contentXScale = 1,
                         double contentYScale = 1, double txScale = 1, double tyScale = 1, bool autoRemove = false);
    void start();
    void stop();
    void dispose();
    bool isPlaying() const { return _isPlaying; }
    const std::vector<GpuAnimationPtr>& layers() const { return _aniList; }

    void callback(const MessagePtr& msg) override;

private:
    void add(const XmlNode& xml, const XMLInfoPtr& info, AnimContent dispObj, double cxs, double cys, double txs,
             double tys, bool autoRemove);
    void startAll();
    void enterFrame();
    void checkStop();
    TimerFn stepFn() { return TimerFn(this, &MultiLayerAnimation::enterFrame); }
    TimerHandle step_;  // the layers' frame step, from start to stop

    bool _isPlaying = false;
    std::vector<GpuAnimationPtr> _aniList;
    int32_t _aniCounter = 0;
    bool _breakAniSeq = false;
    bool stopping_ = false;
    bool disposed_ = false;
    std::vector<Binding> layerStops_;  // this object's listening on its layers (after them: they leave first)
};

using MultiLayerAnimationPtr = std::shared_ptr<MultiLayerAnimation>;

}  // namespace vt
