/*
 * Backs the chapter and stage list screen by handing its calls to one BattleListContent, which the
 * panel creates and shares ownership of. Only show and hide decide anything here, namely which
 * motion the panel plays.
 */
#include "features/campaign/battlelist/PanelBattleList.h"

#include "features/campaign/battlelist/BattleListContent.h"

namespace vt {

PanelBattleList::PanelBattleList() : content_(std::make_shared<BattleListContent>()) { setContent(content_); }

// The tab events come in two pairs, EVENT_TAB_* and EVENT_INSTANCE_TAB_*, and each of the four
// needs its own entry.
std::vector<std::string> PanelBattleList::eventList() const {
    return {EVENT_CHAPTER_ITEM_CLICK,       EVENT_START_FIGHT_CLICK,       EVENT_RESET_FIGHT_CLICK,
            EVENT_START_QUICK_BATTLE_CLICK, EVENT_TEN_START_FIGHT_CLICK,   EVENT_SHOW_INSTANCE_INFO_CLICK,
            EVENT_TAB_COMMON_CLICK,         EVENT_TAB_HERO_CLICK,          EVENT_RECEIVE_STAR_BONUS_CLICK,
            EVENT_INSTANCE_TAB_COMMON_CLICK, EVENT_INSTANCE_TAB_HERO_CLICK};
}

// Unlike the activity panel, this one leaves its content's position alone and passes on only the
// size.
void PanelBattleList::setSize(double w, double h) { content_->setSize(w, h); }

// Only a screen that comes back on a stage's detail fades in; the chapter tiles bring their own motion.
void PanelBattleList::show() {
    // Holds a reference to the panel until show returns, so a callback that lets go of the panel
    // cannot destroy it halfway through.
    auto keep = shared();
    // Read before content_->show(), so the choice of motion rests on the state the screen comes
    // back with and not on what that call changes.
    const bool detail = content_->detailAttached();
    content_->show();
    // Without the fade, the fade-in callback is called by hand with this panel; an unset callback
    // is skipped.
    if (detail) panelFadeIn();
    else if (fadeInCb()) fadeInCb()(this);
}

void PanelBattleList::hide() {
    // The screen plays no motion on its way out: the UI root takes it off at once.
    GpuDisplayBase::hide();
}

void PanelBattleList::clearPanel() { content_->clearPanel(); }

void PanelBattleList::showChapterList(const std::vector<ChapterUiDataPtr>& c, bool show) { content_->showChapterList(c, show); }
void PanelBattleList::showInstanceList(const std::vector<InstanceUiDataPtr>& s, const std::string& id, bool elite) {
    content_->showInstanceList(s, id, elite);
}
// An absent bonus list differs from an empty one, so the optional goes on to the content as it is.
void PanelBattleList::setStarBonus(const std::optional<std::vector<InstanceStarBonusUiDataPtr>>& b, int32_t star) {
    content_->setStarBonus(b, star);
}
void PanelBattleList::refreshStarBonus(const InstanceStarBonusUiDataPtr& b) { content_->refreshStarBonus(b); }
void PanelBattleList::refreshChapterData(const ChapterUiDataPtr& c) { content_->refreshChapterData(c); }
void PanelBattleList::showInstanceInfo(const InstanceUiDataPtr& s) { content_->showInstanceInfo(s); }
void PanelBattleList::setFightingInfo(int32_t r, int32_t f) { content_->setFightingInfo(r, f); }
void PanelBattleList::quickBattleItemNum(int32_t n) { content_->quickBattleItemNum(n); }
void PanelBattleList::showTabVisible(bool v) { content_->showTabVisible(v); }
void PanelBattleList::curTab(int32_t t) { content_->curTab(t); }
void PanelBattleList::refreshEnergy() { content_->refreshEnergy(); }
void PanelBattleList::setGuideShowInstanceInfo(int32_t p) { content_->setGuideShowInstanceInfo(p); }
// The tutorial enters through the star line's own click handler here, so a change to
// onClickStarLine changes the guided step too.
void PanelBattleList::guideShowInstanceBonus() { content_->onClickStarLine(); }
void PanelBattleList::guideStarFight() { content_->guideStarFight(); }
void PanelBattleList::guideTabOpen(bool open) { content_->guideTabOpen(open); }
void PanelBattleList::guideClickTab(int32_t tab) { content_->guideClickTab(tab); }
void PanelBattleList::setShowChapter(bool show) { content_->setShowChapter(show); }
void PanelBattleList::refreshInstanceData(const InstanceUiDataPtr& s) { content_->refreshInstanceData(s); }
void PanelBattleList::instListCurTab(int32_t tab) { content_->instListCurTab(tab); }
void PanelBattleList::heroIsEnabled(bool enabled) { content_->heroIsEnabled(enabled); }

}  // namespace vt
