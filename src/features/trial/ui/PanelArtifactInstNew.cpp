/*
 * Forwards the panel's calls to one content object, which is created in the constructor and shared
 * with the base through setContent. The panel holds no trial data of its own; eventList names the
 * events it declares, and install makes the class known to the UI root.
 */
#include "features/trial/ui/PanelArtifactInstNew.h"

#include "app/ui/UIMain.h"
#include "features/trial/ui/ArtifactInstNewContent.h"

namespace vt {

PanelArtifactInstNew::PanelArtifactInstNew() : content_(std::make_shared<ArtifactInstNewContent>()) { setContent(content_); }

std::vector<std::string> PanelArtifactInstNew::eventList() const {
    return {EVENT_PANEL_ARTIFACT_INST_CHAPTER_ITEM_CLICK, EVENT_PANEL_ARTIFACT_INST_SHOW_INSTANCE_INFO_CLICK,
            EVENT_PANEL_ARTIFACT_INST_START_FIGHT_CLICK, EVENT_PANEL_ARTIFACT_INST_START_QUICK_BATTLE_CLICK,
            EVENT_PANEL_ARTIFACT_INST_RESET_FIGHT_CLICK, EVENT_PANEL_ARTIFACT_INST_RANK_CLICK};
}

void PanelArtifactInstNew::setSize(double w, double h) { content_->setUiSize(w, h); }

// The content is shown before the panel itself, and hide() keeps the same order.
void PanelArtifactInstNew::show() {
    content_->show();
    GpuDisplayBase::show();
}

void PanelArtifactInstNew::hide() {
    content_->hide();
    GpuDisplayBase::hide();
}

void PanelArtifactInstNew::topProp(const RewardUiDataPtr& prop) { content_->topProp(prop); }
void PanelArtifactInstNew::showChapterList(const std::vector<ArtifactChapterUiDataPtr>& c) { content_->showChapterList(c); }
void PanelArtifactInstNew::showInstanceList(const std::vector<ArtifactInstanceUiDataPtr>& i) {
    content_->showInstanceList(i);
}
void PanelArtifactInstNew::refreshInstanceData(const ArtifactInstanceUiDataPtr& i) { content_->refreshInstanceData(i); }
void PanelArtifactInstNew::guideClickChapter(int32_t index) { content_->guideClickChapter(index); }

void TrialScreens::install() {
    static bool done = false;
    if (done) return;
    done = true;
    // The static flag above keeps a repeated call from adding this callback twice. The factory
    // makes a new panel on each call.
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.artifact.PanelArtifactInstNew", [] { return std::make_shared<PanelArtifactInstNew>(); });
    });
}

}  // namespace vt
