/*
 * Keeps one of four tabs selected and reports taps on them. Icons, tabs and events share one index
 * order, so they have to change together. disabled reads the hero for the last tab, so initHero
 * belongs before it.
 */
#include "features/artifact/ui/ArtifactLeft.h"

#include "features/artifact/ArtifactModule.h"
#include "widgets/buttons/UILeftTab.h"

namespace vt {

std::shared_ptr<ArtifactLeft> ArtifactLeft::create(GpuContentDisplayBase* host) {
    auto d = std::make_shared<ArtifactLeft>(host);
    d->build();
    return d;
}

void ArtifactLeft::build() {
    static const char* const ICONS[4] = {"hero_info_txt", "hero_strengthen_txt", "artifact_advanced_txt", "artifact_rune_txt"};
    for (int32_t i = 0; i < 4; ++i) {
        auto t = UILeftTab::create(host_, std::to_string(i), 109);
        t->setInfo(ICONS[i], "");
        t->setY(106.0 * i);
        t->cbClickTab = Fn<void(const std::string&)>([this, i](const std::string&) { onClickTab(i); });
        addChild(t);
        tabs_[size_t(i)] = t;
    }
    // select walks all four tabs, so it has to wait until the loop has made them.
    select(0);
}

void ArtifactLeft::select(int32_t i) {
    selected_ = i;
    for (int32_t k = 0; k < 4; ++k) tabs_[size_t(k)]->setSelect(k == i);
}

void ArtifactLeft::onClickTab(int32_t i) {
    auto& t = tabs_[size_t(i)];
    if (!t->enabled() || t->select()) return;
    // The selection moves before the event goes out, so a handler already finds the new tab
    // selected.
    select(i);
    static const char* const EVENTS[4] = {ArtifactModule::EVENT_PANEL_ARTIFACT_SHOW_DETAIL,
                                          ArtifactModule::EVENT_PANEL_ARTIFACT_STRENGTHEN_TAB_CLICK,
                                          ArtifactModule::EVENT_PANEL_ARTIFACT_ADVANCED_TAB_CLICK,
                                          ArtifactModule::EVENT_PANEL_ARTIFACT_RUNE_TAB_CLICK};
    raise(std::make_shared<ArtifactDevelopEvent>(EVENTS[i], hero_));
}

void ArtifactLeft::disabled(bool v) {
    if (v) {
        for (int32_t k = 1; k < 4; ++k) tabs_[size_t(k)]->setEnabled(false);
        return;
    }
    // Opening the tabs also returns to the first one, without raising its event.
    select(0);
    tabs_[1]->setEnabled(true);
    tabs_[2]->setEnabled(true);
    tabs_[3]->setEnabled(hero_ && hero_->artifact && hero_->artifact->isOpenRune);
}

void ArtifactLeft::dispose() {
    for (auto& t : tabs_)
        if (t) t->dispose();
    ArtifactLayer::dispose();
}

}  // namespace vt
