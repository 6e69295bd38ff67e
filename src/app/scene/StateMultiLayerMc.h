#pragma once
// A state clip: multi-layer movies arranged by state (frame number, from 1) and depth (0 on top), one state
// shown at a time. forwardState shows the next state that has movies; a state whose movies are all one-shot
// moves on by itself when they have ended, a state with a looping movie stays until advanced from outside and
// reports cbStateStabilized once every looping movie has finished its first pass. Each time the clip is put on
// the display (unless blocked) it starts again from its first state.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/anim/MultiLayerMc.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class StateMultiLayerMc;
using StateMultiLayerMcPtr = std::shared_ptr<StateMultiLayerMc>;

class StateMultiLayerMc : public gpu::Sprite {
public:
    static StateMultiLayerMcPtr create();
    ~StateMultiLayerMc() override;

    std::function<void(StateMultiLayerMc*)> cbStateStabilized;
    std::string instName;

    void setBlockAddRemove(bool flag);
    bool blockAddRemove() const { return block_; }
    // Places a movie; a null movie, a frame below 1 or a depth below 0 is logged and refused; a taken place is
    // logged and the new movie replaces the old.
    void addMc(int32_t frame, int32_t depth, const MultiLayerMcPtr& mc);
    void forwardState();
    void dispose() override;

    // The next frame number to look at (1 before the first state).
    int64_t currentFrame() const { return currFrame_; }
    int32_t runningCount() const { return running_; }
    int32_t loopingCount() const { return looping_; }

protected:
    StateMultiLayerMc();

private:
    void onAdded();
    void onMcFinished(MultiLayerMc* mc, const amf::Value&);
    void onMcLoop(MultiLayerMc* mc, const amf::Value&, bool first);

    // timeline_[frame][depth], only the places that hold a movie: frame numbers and depths come from the scene
    // description and may lie far apart.
    std::map<int32_t, std::map<int32_t, MultiLayerMcPtr>> timeline_;
    std::vector<MultiLayerMcPtr> shown_;
    int64_t currFrame_ = 1;
    int32_t running_ = 0;
    int32_t looping_ = 0;
    bool block_ = false;
    bool disposed_ = false;
};

}  // namespace vt
