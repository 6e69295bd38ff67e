#pragma once
// The chapter and stage list screen ("PanelBattleList"): the chapter tiles, then a chapter's stage list with
// the chosen stage's detail and the chapter's star line, and the star-reward list. Drawn by its content
// (BattleListContent); the story module fills it through IPanelBattleList and answers its eleven events.
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuDisplayBase.h"
#include "features/campaign/storyline/IPanelBattleList.h"

namespace vt {

class BattleListContent;

class PanelBattleList : public GpuDisplayBase, public IPanelBattleList {
public:
    PanelBattleList();
    std::vector<std::string> eventList() const override;
    void setSize(double w, double h) override;
    void show() override;
    void hide() override;
    void clearPanel() override;

    void showChapterList(const std::vector<ChapterUiDataPtr>& chapters, bool show) override;
    void showInstanceList(const std::vector<InstanceUiDataPtr>& stages, const std::string& chapterId, bool elite) override;
    void setStarBonus(const std::optional<std::vector<InstanceStarBonusUiDataPtr>>& bonus, int32_t chapterStar) override;
    void refreshStarBonus(const InstanceStarBonusUiDataPtr& bonus) override;
    void refreshChapterData(const ChapterUiDataPtr& chapter) override;
    void showInstanceInfo(const InstanceUiDataPtr& stage) override;
    void setFightingInfo(int32_t recommended, int32_t formation) override;
    void quickBattleItemNum(int32_t count) override;
    void showTabVisible(bool visible) override;
    void curTab(int32_t tab) override;
    void refreshEnergy() override;

    // What the tutorial drives, and the stage list's own setters.
    void setGuideShowInstanceInfo(int32_t position);
    void guideShowInstanceBonus();
    void guideStarFight();
    void guideTabOpen(bool open);
    void guideClickTab(int32_t tab);
    void setShowChapter(bool show);
    void refreshInstanceData(const InstanceUiDataPtr& stage);
    void instListCurTab(int32_t tab);
    void heroIsEnabled(bool enabled);

    const std::shared_ptr<BattleListContent>& listContent() const { return content_; }

private:
    std::shared_ptr<BattleListContent> content_;
};

}  // namespace vt
