#pragma once
// The chapter and stage list screen's content (texture folder "ui_assets/panel/battlelist/common", with the
// common atlas joined). Three views, of which the attached ones are the screen's whole state: the chapter
// view (tiles and the normal/elite tabs), the stage view (stage list, detail and the star line) and the
// star-reward view. Records given before the folder has loaded are kept and drawn by the build.
//
// Opening a chapter from the chapter view flies the tiles out and brings the stage view five frames later;
// back goes from the star rewards to the stage view, from there to the chapters and from the chapters home.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/anim/FadeSlot.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "features/campaign/storyline/StorylineUiData.h"

namespace vt {

class ChapterListContent;
class InstanceListContent;
class InstanceInfoContent;
class InstanceStarLine;
class InstanceStarBonus;
class UITabGroup;

class BattleListContent : public GpuContentDisplayBase {
public:
    static constexpr const char* FOLDER = "ui_assets/panel/battlelist/common";
    static constexpr const char* PICTURES = "art_assets/battlelist";
    static constexpr int32_t HELP_TYPE = 200;

    BattleListContent();
    ~BattleListContent() override;

    void setSize(double w, double h) override;
    void show() override;
    void clearPanel();
    void dispose() override;

    void showChapterList(const std::vector<ChapterUiDataPtr>& chapters, bool redraw);
    void showInstanceList(const std::vector<InstanceUiDataPtr>& stages, const std::string& chapterId, bool elite);
    void setStarBonus(const std::optional<std::vector<InstanceStarBonusUiDataPtr>>& bonus, int32_t chapterStar);
    void refreshStarBonus(const InstanceStarBonusUiDataPtr& bonus);
    void refreshChapterData(const ChapterUiDataPtr& chapter);
    void showInstanceInfo(const InstanceUiDataPtr& stage);
    void setFightingInfo(int32_t recommended, int32_t formation);
    void quickBattleItemNum(int32_t count);
    void showTabVisible(bool v);
    void guideTabOpen(bool v);
    void curTab(int32_t tab);
    void refreshEnergy();
    void setGuideShowInstanceInfo(int32_t position);
    // Raises the start event as the detail's start button does (once built).
    void guideStarFight();
    // Raises the chapter-tab event of that tab as a tap does, without moving the highlight (once built).
    void guideClickTab(int32_t tab);
    // While false, the chapter list is neither drawn nor attached, so a stage list shows at once.
    void setShowChapter(bool show);
    void refreshInstanceData(const InstanceUiDataPtr& stage);
    void instListCurTab(int32_t tab);
    void heroIsEnabled(bool enabled);
    // The back step of the top bar.
    void onBack();
    // A tap on the star line.
    void onClickStarLine();

    // The stage the stage view opens on: the first open stage whose next one is missing or not open.
    static size_t defaultStageIndex(const std::vector<InstanceUiDataPtr>& stages);

    // --- state (tests)
    bool built() const { return chapterList_ != nullptr; }
    bool chapterViewShown() const { return chapterShown_; }
    bool stageViewShown() const { return stageShown_; }
    bool bonusViewShown() const { return bonusShown_; }
    bool detailAttached() const;
    // A view fading in is drawn by its fade and joins the screen when the fade ends.
    bool fading() const { return bonusFade_.running() || listFade_.running() || infoFade_.running(); }
    bool tabsVisible() const;
    const std::shared_ptr<ChapterListContent>& chapterList() const { return chapterList_; }
    const std::shared_ptr<InstanceListContent>& instanceList() const { return instList_; }
    const std::shared_ptr<InstanceInfoContent>& instanceInfo() const { return info_; }
    const std::shared_ptr<InstanceStarLine>& starLine() const { return starLine_; }
    const std::shared_ptr<InstanceStarBonus>& starBonusView() const { return bonusView_; }
    // The normal and elite chapter tabs (null before the build).
    const std::shared_ptr<UITabGroup>& tabs() const { return tabs_; }
    // The chapter pictures' folder map, once loaded (null before).
    const TextureMapPtr& pictures() const { return pictures_; }
    void raise(const MessagePtr& e);

private:
    void build();
    void applyTabRule();
    void titles(bool chapter, bool stage, bool bonus);
    void topType(int32_t type, bool hideHome = false);
    void attachChapterList();
    void detachStageView();
    void onChapterFadedOut();
    void onStageChosen(const InstanceUiDataPtr& stage);
    void onClickTab(int32_t tab);
    // The common panel fade-in of one view, which is attached for good when it ends.
    void fadeInView(FadeSlot& slot, const std::shared_ptr<GpuLayerDisplayBase>& view, Fn<void()> landed);

    double w_ = 1280, h_ = 720;
    std::vector<ChapterUiDataPtr> chapters_;
    bool hasChapters_ = false;
    std::vector<InstanceUiDataPtr> stages_;
    std::string chapterId_;
    bool elite_ = false;
    std::optional<std::vector<InstanceStarBonusUiDataPtr>> bonus_;
    int32_t quickItems_ = 0;
    bool tabsAllowed_ = false;
    bool tabsUnlocked_ = false;
    int32_t curTab_ = 0;
    int32_t guideIndex_ = -1;
    bool showChapter_ = true;
    bool chapterShown_ = false, stageShown_ = false, bonusShown_ = false;
    std::shared_ptr<ChapterListContent> chapterList_;
    std::shared_ptr<InstanceListContent> instList_;
    std::shared_ptr<InstanceInfoContent> info_;
    std::shared_ptr<InstanceStarLine> starLine_;
    std::shared_ptr<InstanceStarBonus> bonusView_;
    std::shared_ptr<UITabGroup> tabs_;
    gpu::ImagePtr chapterTitle_, stageTitle_, bonusTitle_;
    TextureMapPtr pictures_;
    FadeSlot bonusFade_, listFade_, infoFade_;
};

}  // namespace vt
