#pragma once
// The artifact trial screen ("PanelArtifactInstNew"): the chapter cards, or one chapter's difficulty list beside
// the information of one difficulty, drawn by its content. The trial module fills it and answers its five events.
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuDisplayBase.h"
#include "features/trial/IPanelArtifactInstNew.h"

namespace vt {

class ArtifactInstNewContent;

class PanelArtifactInstNew : public GpuDisplayBase, public IPanelArtifactInstNew {
public:
    PanelArtifactInstNew();
    std::vector<std::string> eventList() const override;
    void setSize(double w, double h) override;
    void show() override;
    void hide() override;
    void clearPanel() override {}

    void topProp(const RewardUiDataPtr& prop) override;
    void showChapterList(const std::vector<ArtifactChapterUiDataPtr>& chapters) override;
    void showInstanceList(const std::vector<ArtifactInstanceUiDataPtr>& instances) override;
    void refreshInstanceData(const ArtifactInstanceUiDataPtr& instance) override;
    // The tutorial's tap on the chapter card at that index.
    void guideClickChapter(int32_t index);

    const std::shared_ptr<ArtifactInstNewContent>& trialContent() const { return content_; }

private:
    std::shared_ptr<ArtifactInstNewContent> content_;
};

// Registers the trial screen's class with the UI root (once).
struct TrialScreens {
    static void install();
};

}  // namespace vt
