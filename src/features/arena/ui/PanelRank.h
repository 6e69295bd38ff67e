#pragma once
// The ranking screen ("PanelRank"): a column of list tabs on the left, the player's own entry at the top and
// the scrolled list of ranked players below it; a tap on a row (except in the fighting-power list) asks for
// that player's detail, which lies over the screen until tapped. It only draws what RankModule hands it and
// raises UI events through its panel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/arena/RankModule.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class LayerSprite;
class ListPanel;
class RankMySelfItem;
class RankUserDetail;
class ScrollPanel;
class UILeftTab;
class UITextField;

class RankTabUiData : public ListItemData {
public:
    std::string id;  // the list kind as text
    std::string name;
    bool isEnabled = true;
    bool isSelected = false;
};
using RankTabUiDataPtr = std::shared_ptr<RankTabUiData>;

class RankTabItem : public ListItem {
public:
    void initData(const ListItemDataPtr& data) override;
    void select(bool v);
    const RankTabUiDataPtr& tab() const { return tab_; }
    const std::shared_ptr<UILeftTab>& look() const { return look_; }
    const std::shared_ptr<UITextField>& label() const { return label_; }

private:
    RankTabUiDataPtr tab_;
    std::shared_ptr<UILeftTab> look_;
    std::shared_ptr<UITextField> label_;
};

class RankContent;

// The scrolled column of tabs.
class RankTab : public GpuLayerDisplayBase {
public:
    explicit RankTab(RankContent* c) : content_(c) {}
    void setRankTab(const std::vector<RankTabUiDataPtr>& tabs);
    void setCurTab(int32_t kind);
    int32_t curTab() const { return cur_; }
    const std::vector<RankTabUiDataPtr>& tabs() const { return tabs_; }
    RankTabItem* row(size_t i) const;
    bool arrowsShown() const { return arrowsShown_; }
    void onTap(ListItem* item);
    void dispose() override;

private:
    RankContent* content_;
    std::vector<RankTabUiDataPtr> tabs_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    int32_t cur_ = 0;
    bool arrowsShown_ = false;
};

// The framed window of one scrolled list.
class RankList : public GpuLayerDisplayBase {
public:
    static constexpr int32_t WIDTH = 960, HEIGHT = 570;
    explicit RankList(RankContent* c) : content_(c) {}
    // The frame; once, right after construction.
    void build();
    void showRankList(const std::vector<RankUiDataPtr>& rows, int32_t kind);
    void hide() override;
    void dispose() override;
    int32_t kind() const { return kind_; }
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }
    void onTap(ListItem* item);

private:
    void drop();
    RankContent* content_;
    int32_t kind_ = 0;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
};

class RankContent : public GpuContentDisplayBase {
public:
    static constexpr const char* FOLDER = "ui_assets/panel/rank";
    static constexpr int32_t HELP_RANK = 103;

    RankContent();
    void setSize(double w, double h) override;
    void show() override;
    void clearPanel();
    void dispose() override;

    // The rank folder's map as the rankings module loaded it, with the common textures: the list that comes
    // before the content's own load draws its digits, level marks and heads from both.
    void mapAtlas(const TextureMapPtr& map);
    void showRankList(const std::vector<RankUiDataPtr>& rows, const RankUiDataPtr& own, int32_t kind);
    void showUserDetail(const RankUserUiDataPtr& d);
    void hideUserDetail();
    // The top bar's back button.
    void onClickTopBack();
    void raise(const std::shared_ptr<DisplayEvent>& e);

    // The share type of a list kind ("" for the resource war, which the share service does not handle).
    static std::string shareTypeOf(int32_t kind);

    // --- state (tests)
    bool built() const { return tab_ != nullptr; }
    int32_t kind() const { return kind_; }
    const std::shared_ptr<RankTab>& tabs() const { return tab_; }
    RankList& listArea();
    RankMySelfItem& ownEntry();
    const std::shared_ptr<RankUserDetail>& detail() const { return detail_; }
    bool detailShown() const;
    bool shareShown() const { return shareShown_; }
    const std::string& shareType() const { return shareType_; }

private:
    void onLoaded();
    void ensureAtlas();
    void setupTop();
    void applyShare();

    double w_ = 1280, h_ = 720;
    int32_t kind_ = 0;
    RankUiDataPtr own_;
    bool shareShown_ = false;
    std::string shareType_;
    std::shared_ptr<GpuLayerDisplayBase> frame_;
    std::shared_ptr<RankTab> tab_;
    std::shared_ptr<RankList> list_;
    std::shared_ptr<RankMySelfItem> self_;
    std::shared_ptr<RankUserDetail> detail_;
    std::shared_ptr<LayerSprite> detailHolder_;
};

class PanelRank : public GpuDisplayBase, public IPanelRank {
public:
    static constexpr int32_t RANK_FIGHTING_LIST = 0;
    static constexpr int32_t RANK_ARENA_LIST = 1;
    static constexpr int32_t RANK_ARTIFACTINST_LIST = 2;
    static constexpr int32_t RANK_RESROB_LIST = 3;

    PanelRank();
    std::vector<std::string> eventList() const override {
        return {"event_panel_rank_fighting_tab", "event_panel_rank_arena_tab", "event_panel_rank_artifactinst_tab",
                "event_panel_rank_resrob_tab", RankModule::EVENT_USER_DETAIL};
    }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void show() override {
        content_->show();
        panelFadeIn();
    }
    void clearPanel() override { content_->clearPanel(); }
    void showRankList(const std::vector<RankUiDataPtr>& rows, const RankUiDataPtr& own, int32_t kind) override {
        content_->showRankList(rows, own, kind);
    }
    void showUserDetail(const RankUserUiDataPtr& d) override { content_->showUserDetail(d); }
    void setAtlas(const TextureMapPtr& map) override { content_->mapAtlas(map); }
    const std::shared_ptr<RankContent>& rankContent() const { return content_; }

private:
    std::shared_ptr<RankContent> content_;
};

// The ranking panel class, registered with the UI root once.
void installRankScreen();

}  // namespace vt
