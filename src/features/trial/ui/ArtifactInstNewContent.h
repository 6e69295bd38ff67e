#pragma once
// The artifact trial screen's content (texture folder "ui_assets/panel/battlelist/common", with the trial's own
// pictures of "ui_assets/panel/artifactinst"): the chapter view, or the difficulty view made of the difficulty
// list and the information of one difficulty. Records given before the folders have loaded are kept and drawn
// by the build. Back goes from the difficulty view to the chapters and from the chapters home. It sends
// nothing: every tap is a UI event for the trial module.
#include <cstdint>
#include <memory>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "features/trial/ArtifactTrialViews.h"

namespace vt {

class ArtifactChapterListContent;
class ArtifactInstanceInfoContent;
class ArtifactInstanceListContent;
class UIPropNum;
class UISimpleButton;

class ArtifactInstNewContent : public GpuContentDisplayBase {
public:
    static constexpr const char* FOLDER = "ui_assets/panel/battlelist/common";
    static constexpr const char* TRIAL_FOLDER = "ui_assets/panel/artifactinst";
    static constexpr const char* PICTURES = "art_assets/battlelist";
    static constexpr int32_t HELP_TYPE = 208;
    static constexpr double DESIGN_W = 1280, DESIGN_H = 720;
    static constexpr double CASH_X = 480, TITLE_X = 736;

    ArtifactInstNewContent();
    ~ArtifactInstNewContent() override;

    void setUiSize(double w, double h);
    void show() override;
    void hide() override {}
    void dispose() override;

    void topProp(const RewardUiDataPtr& prop);
    void showChapterList(const std::vector<ArtifactChapterUiDataPtr>& records);
    void showInstanceList(const std::vector<ArtifactInstanceUiDataPtr>& records);
    void refreshInstanceData(const ArtifactInstanceUiDataPtr& record);
    void guideClickChapter(int32_t index);
    // The top bar's back button.
    void onBack();
    // A tap on an open row that was not selected: the information shows it, then the event goes out.
    void onRowTap(const ArtifactInstanceUiDataPtr& record);
    void raise(const MessagePtr& e);

    // --- state (tests)
    bool built() const { return chapterList_ != nullptr; }
    bool chapterViewShown() const;
    bool difficultyViewShown() const;
    const std::shared_ptr<ArtifactChapterListContent>& chapterList() const { return chapterList_; }
    const std::shared_ptr<ArtifactInstanceListContent>& instanceList() const { return instList_; }
    const std::shared_ptr<ArtifactInstanceInfoContent>& info() const { return info_; }
    const std::shared_ptr<UIPropNum>& counter() const { return counter_; }
    const std::shared_ptr<UISimpleButton>& rankButton() const { return rankBtn_; }
    const TextureMapPtr& pictures() const { return pictures_; }
    // The difficulty the view opens on: the last open one before a locked one or the end; 0 when none.
    static size_t defaultIndex(const std::vector<ArtifactInstanceUiDataPtr>& records);

private:
    void loadTrialFolder();
    void build();
    void topBar();
    void showDifficultyView();
    void showRankButton(bool v);

    double uiW_ = DESIGN_W, uiH_ = DESIGN_H;
    std::vector<ArtifactChapterUiDataPtr> chapters_;
    bool hasChapters_ = false;
    std::vector<ArtifactInstanceUiDataPtr> instances_;
    bool hasInstances_ = false;
    std::shared_ptr<ArtifactChapterListContent> chapterList_;
    std::shared_ptr<ArtifactInstanceListContent> instList_;
    std::shared_ptr<ArtifactInstanceInfoContent> info_;
    std::shared_ptr<UIPropNum> counter_;
    std::shared_ptr<UISimpleButton> rankBtn_;
    RewardUiDataPtr counterRecord_;
    TextureMapPtr pictures_;
};

}  // namespace vt
