#pragma once
// The resource war's battle reports: two tabs (attack reports, defence reports) over a scrolling list of
// rows. Each row shows the other player, the band of the report's score with its stars, the score gained or
// lost, the share robbed and the resources; a defence row also offers the counter-raid. A tab tap makes the
// tab current and raises its event (again when it is current); the module answers with the list.
#include <cstdint>
#include <memory>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/arena/IPanelResRob.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ResRobContent;
class ListPanel;
class ScrollPanel;
class UITabGroup;
class UITextField;
class UISimpleButton;

class ResRobAttackReportsItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 1045, HEIGHT = 120;
    void initData(const ListItemDataPtr& data) override;
    // --- state (tests)
    const std::vector<std::string>& bandImages() const { return bandImages_; }
    const std::shared_ptr<UITextField>& scoreCaption() const { return caption_; }
    const std::shared_ptr<UITextField>& scoreText() const { return score_; }
    const std::shared_ptr<UITextField>& pctText() const { return pct_; }
    const std::shared_ptr<UITextField>& guildText() const { return guild_; }
    size_t resources() const { return resources_; }

protected:
    void build(bool defence);
    std::vector<std::string> bandImages_;
    std::shared_ptr<UITextField> caption_, score_, pct_, guild_;
    size_t resources_ = 0;
};

class ResRobDefenseReportsItem : public ResRobAttackReportsItem {
public:
    static constexpr int32_t WIDTH = 1165, HEIGHT = 120;
    void initData(const ListItemDataPtr& data) override;
    const std::shared_ptr<UISimpleButton>& backButton() const { return back_; }
    void onBack();

private:
    std::shared_ptr<UISimpleButton> back_;
};

class ResRobReports : public GpuLayerDisplayBase, public IResRobReports {
public:
    explicit ResRobReports(ResRobContent* c);
    // Built once owned: drawing merges its layers into the content's, which needs the shared owner.
    static std::shared_ptr<ResRobReports> create(ResRobContent* c);
    void showAttackList(const std::vector<ResRobReportsUiDataPtr>& rows) override;
    void showDefenseList(const std::vector<ResRobReportsUiDataPtr>& rows) override;
    void hide() override;

    // --- state (tests)
    int32_t currentTab() const { return tab_; }
    bool noReportShown() const;
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<UITabGroup>& tabGroup() const { return tabs_; }
    void tapTab(int32_t tab);

private:
    void build();
    void showList(const std::vector<ResRobReportsUiDataPtr>& rows, bool defence);

    ResRobContent* content_;
    int32_t tab_ = 0;
    std::shared_ptr<GpuLayerDisplayBase> bg_, holder_;
    std::shared_ptr<UITabGroup> tabs_;
    std::shared_ptr<UITextField> none_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
};

}  // namespace vt
