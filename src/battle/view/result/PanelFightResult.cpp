/*
 * Plays the sound that fits the outcome and hands the showing to the content. It also turns the
 * panel's own removal from the stage into its hide event.
 */
#include "battle/view/result/PanelFightResult.h"

#include "app/sound/SoundManager.h"
#include "display/base/DisplayEvent.h"

namespace vt {

void FightResultSounds::play(const std::string& id) { SoundManager::instance().playId(id); }

PanelFightResult::PanelFightResult() : content_(std::make_shared<FightResultContent>()) {
    setContent(content_);
    addEventListener(gpu::Event::REMOVED_FROM_STAGE, gpu::Listener(this, &PanelFightResult::onRemoved));
}

void PanelFightResult::onRemoved(gpu::Event& e) {
    // Ignores an event whose target is another object, so only the removal of the panel itself
    // counts as hiding.
    if (e.target() != this) return;
    invokeCallback(std::make_shared<DisplayEvent>(EVENT_PANEL_FIGHT_RESULT_HIDE));
}

void PanelFightResult::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    content_->setSize(w, h);
}

// The names of the events this panel raises, including those the content sends through it.
std::vector<std::string> PanelFightResult::eventList() const {
    return {EVENT_PANEL_FIGHT_RESULT_CHALLENGE_AGAIN_CLICK, EVENT_PANEL_FIGHT_RESULT_FIGHT_INFO_CLICK,
            EVENT_PANEL_FIGHT_RESULT_NEXT_CLICK, EVENT_PANEL_FIGHT_RESULT_HIDE};
}

void PanelFightResult::showWinOrLose(bool win) {
    FightResultSounds::get().play(win ? SOUND_WIN : SOUND_FAIL);
    content_->showWinOrLose(win);
}

void PanelFightResult::showTimesup() {
    FightResultSounds::get().play(SOUND_FAIL);
    content_->showTimesup();
}

}  // namespace vt
