#pragma once
// What the triggers show: text bubbles over units, the battle dialogue panel, tutorial guides and intro clips,
// each reporting its end. The battle presentation implements it; the default (headless) shows nothing and
// reports each end at once, so a scripted battle runs through without a screen.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/flow/stage/GuideBattleSkillData.h"
#include "battle/flow/stage/UnitDialog.h"
#include "core/base/Installed.h"

namespace vt {

class BattleUnit;

class ITriggerPresenter : public Installed<ITriggerPresenter> {
public:
    using Done = std::function<void()>;
    // One bubble: shown, held `seconds` after its fade-in, faded out; then done.
    virtual void showTextBubble(BattleUnit& /*unit*/, const std::string& /*text*/, int32_t /*seconds*/, Done done) {
        if (done) done();
    }
    // Moves the camera so the unit stands mid-screen (fast speed), then done.
    virtual void followUnit(BattleUnit& /*unit*/, Done done) {
        if (done) done();
    }
    // The lines in the dialogue panel; done when the last is passed or the dialogue is skipped.
    virtual void showDialog(const std::vector<UnitDialogPtr>& /*lines*/, Done done) {
        if (done) done();
    }
    // A guide on a unit's card or on the ground; tapped when the player follows it. The guide stays until
    // hideGuide.
    virtual void showGuide(BattleUnit& /*unit*/, const GuideBattleSkillData& /*guide*/, Done tapped) {
        if (tapped) tapped();
    }
    virtual void hideGuide() {}
    // A full-screen intro clip from its file's bytes (display content only); done when it is removed. False when
    // the bytes hold no clip.
    virtual bool showIntroClip(const std::vector<uint8_t>& /*bytes*/, Done done) {
        if (done) done();
        return true;
    }
};

}  // namespace vt
