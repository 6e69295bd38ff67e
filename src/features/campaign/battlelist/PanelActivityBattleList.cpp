/*
 * Backs the activity dungeon screen with a thin shell: apart from centring the content on the
 * screen, its methods pass their arguments straight to the one ActivityBattleListContent created
 * in the constructor.
 */
#include "features/campaign/battlelist/PanelActivityBattleList.h"

#include "features/campaign/battlelist/ActivityBattleListContent.h"

namespace vt {

PanelActivityBattleList::PanelActivityBattleList() : content_(std::make_shared<ActivityBattleListContent>()) {
    setContent(content_);
}

std::vector<std::string> PanelActivityBattleList::eventList() const {
    return {EVENT_CHAPTER_CLICK, EVENT_CHAPTER_ITEM_CLICK, EVENT_INSTANCE_ITEM_CLICK};
}

// The content is told the full size first, then offset by half of what exceeds the design area. A
// 1600 x 900 screen gives 160 and 90; a screen narrower than 1280 gives a negative x, and the cast
// drops fractions toward zero.
void PanelActivityBattleList::setSize(double w, double h) {
    content_->setSize(w, h);
    // The 1280 x 720 design area stands in the middle of the screen.
    content_->setX(int32_t((w - 1280) / 2));
    content_->setY(int32_t((h - 720) / 2));
}

void PanelActivityBattleList::show() {
    content_->show();
    GpuDisplayBase::show();
}

void PanelActivityBattleList::clearPanel() { content_->clearPanel(); }

void PanelActivityBattleList::showChapterList(const std::vector<ActivityChapterUiDataPtr>& r) { content_->showChapterList(r); }
void PanelActivityBattleList::showInstanceList(const std::vector<ActivityInstanceUiDataPtr>& r, const std::string& name) {
    content_->showInstanceList(r, name);
}
void PanelActivityBattleList::lastTimes(const std::string& t) { content_->lastTimes(t); }
void PanelActivityBattleList::cdTime(int32_t s) { content_->cdTime(s); }
void PanelActivityBattleList::setDoubleInfo(const std::string& item, int32_t needed, int32_t owned, bool isTimeOut) {
    content_->setDoubleInfo(item, needed, owned, isTimeOut);
}

}  // namespace vt
