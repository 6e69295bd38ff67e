#pragma once
// An invisible touch area: its only picture is the texture "Dummy" of its content's atlas, stretched to its
// size. Its click is the release of a touch that never left the area after its press; leaving the area calls
// the out callback or, without one and with isOutCallback, counts as the click.
#include <cstdint>
#include <memory>

#include "display/panel/GpuEventDispatcher.h"
#include "platform/gpu/Sprite.h"
#include "platform/runtime/Fn.h"

namespace vt {

class GpuContentDisplayBase;
class UIDummy;

// (area, x, y): x and y are 0 unless isCallBackX, then the touch point cut to integers.
using DummyFn = Fn<void(UIDummy*, int32_t, int32_t)>;

class UIDummy : public gpu::Sprite {
public:
    static std::shared_ptr<UIDummy> create(GpuContentDisplayBase* content, bool touch = true, double divisor = 1);

    void registerClickCallback(const DummyFn& cb);
    void registerDownClickCallback(const DummyFn& cb);
    void registerMoveClickCallback(const DummyFn& cb);
    void registerOutClickCallback(const DummyFn& cb) { out_ = cb; }

    bool isCallBackX = false;
    bool isOutCallback = true;

    GpuContentDisplayBase* content() const { return content_; }
    const GpuEventDispatcherPtr& dispatcher() const { return dispatcher_; }
    void dispose() override;

protected:
    UIDummy() = default;

private:
    void call(const DummyFn& f, double x, double y);
    void onDown(gpu::DisplayObject*, double x, double y);
    void onMove(gpu::DisplayObject*, double x, double y);
    void onOut(gpu::DisplayObject*, double x, double y);
    void onUp(gpu::DisplayObject*, double x, double y);

    GpuContentDisplayBase* content_ = nullptr;
    GpuEventDispatcherPtr dispatcher_;
    DummyFn click_, down_, move_, out_;
    bool outMark_ = false;
};

using UIDummyPtr = std::shared_ptr<UIDummy>;

}  // namespace vt
