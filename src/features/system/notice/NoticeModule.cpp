/*
 * Opens the announcement screen and remembers where to go afterwards. showPanel stores the return
 * id, fills the panel with the sorted tabs and hands it a callback leading to onConfirm, which
 * picks the next screen from the stored id.
 */
#include "features/system/notice/NoticeModule.h"

#include <algorithm>

#include "app/base/LocaleText.h"
#include "app/ui/UIMain.h"
#include "features/system/SystemFeatureLink.h"
#include "features/system/notice/PanelNotice.h"

namespace vt {

void NoticeModule::initDesignData() { NoticeContainer::registerClassAliases(); }

std::vector<NoticeUiDataPtr> NoticeModule::sortedTabs() {
    auto tabs = NoticeContainer::instance()->readGameNoticeUiData();
    // Records that compare equal keep their table order. The front is marked only after sorting,
    // since the sort decides which record that is.
    std::stable_sort(tabs.begin(), tabs.end(),
                     [](const NoticeUiDataPtr& a, const NoticeUiDataPtr& b) { return LocaleText::compare(a->id, b->id) < 0; });
    if (!tabs.empty()) tabs.front()->isSelected = true;
    return tabs;
}

void NoticeModule::showPanel(int32_t returnId) {
    _returnPanelId = returnId;
    _gameNoticeIsOpen = true;
    auto panel = std::dynamic_pointer_cast<PanelNotice>(UIMain::instance()->showPanel(PANEL_ID, true, true));
    if (!panel) return;
    panel->setNoticeTab(sortedTabs());
    // The panel outlives a logout's module set only until the UI root deletes every panel; a weak hold keeps
    // a forgotten module from being called.
    std::weak_ptr<NoticeModule> weak = instance();
    panel->setCbConfirm(Fn<void()>([weak] {
        if (auto self = weak.lock()) self->onConfirm();
    }));
}

void NoticeModule::onConfirm() {
    switch (_returnPanelId) {
        case RETURN_FIGHT_RESULT: UIMain::instance()->showPanel("PanelFightResult", true, false); break;
        case RETURN_SWEEP: UIMain::instance()->showPanel("PanelSweep", true, true); break;
        // RETURN_HOME and unknown ids alike end at the home screen, so the OK button still leads
        // somewhere.
        default: SystemFeatureLink::get().showHome(); break;
    }
}

}  // namespace vt
