#pragma once
// The event object of a frame-stepped animation: listeners and the per-frame function receive it. One per
// animation, reused for every raise and step (its id is overwritten before each raise).
#include <string>

#include "display/base/DisplayEvent.h"
#include "platform/amf/Value.h"
#include "platform/gpu/DisplayObject.h"

namespace vt {

// The display object an animation moves.
using AnimContent = gpu::DisplayObjectPtr;

class ManualAnimationEvent : public DisplayEvent {
public:
    ManualAnimationEvent(const std::string& type, AnimContent content, const amf::Value& context = amf::Value(),
                         const std::string& name = "")
        : DisplayEvent(type), aniContent(std::move(content)), cxt_(context), aniName_(name) {}

    AnimContent aniContent;
    const amf::Value& cxt() const { return cxt_; }
    const std::string& aniName() const { return aniName_; }

private:
    amf::Value cxt_;
    std::string aniName_;
};

}  // namespace vt
