#pragma once
// What both leader-skill cut-ins share: shown on the constant top layer, they start from their first frame,
// hide the in-battle panel and play their sound; at the clip's end the caller's callback runs with the cut-in
// and its parameter; taken off the stage they stop and the panel comes back. A cut-in taken off before its
// end still runs the caller's callback once, so the battle it paused always goes on.
#include <memory>

#include "display/anim/MultiLayerMc.h"

namespace vt {

class LeaderSkillCutIn : public MultiLayerMc {
public:
    static constexpr const char* SOUND = "fight/leader_skill";

    FinishFn cbFinished() const override;
    void cbFinished(FinishFn fn) override { callerCb_ = std::move(fn); }
    void dispose() override;

protected:
    LeaderSkillCutIn() = default;
    void onAdded() override;
    void onRemoved() override;
    // A slot container's content replaced by `content` (null empties it); its motion captures it anew.
    void fillSlot(const gpu::SpritePtr& slot, const gpu::DisplayObjectPtr& content);

private:
    void onMovieFinished(MultiLayerMc*, const amf::Value&);
    void finishOnce();
    FinishFn callerCb_;
    bool showing_ = false, finished_ = false;
};

}  // namespace vt
