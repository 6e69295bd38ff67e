#pragma once
// The friends screen ("PanelFriend"): the my-friends tab (friend list or add-friend view) and the applications
// tab. It never talks to the server: its rows and buttons raise the friends module's UI events, and the module
// passes the records back through IPanelFriend. The content builds the screen once its common texture folder
// has loaded; friend rows and the friend maximum that come before are kept and shown then, other data that
// comes before is dropped. The classic overlay layer (the search field) is emptied at every tab change and by
// the back button.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/anim/FadeSlot.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/friend/IPanelFriend.h"

namespace vt {

class FriendApplyListContent;
class MyFriendContent;
class UITabGroup;

class FriendContent : public GpuContentDisplayBase {
public:
    static constexpr int32_t TAB_MY_FRIEND = 0, TAB_APPLY = 1;
    static constexpr int32_t HELP_PAGE = 108;
    FriendContent();
    void setSize(double w, double h) override;
    void show() override;
    void dispose() override;

    void initFriendData(const std::vector<FriendUiDataPtr>& rows);
    void setFriendMaxNum(int32_t max);
    void initFriendApplyData(const std::vector<FriendUiDataPtr>& rows);
    void setApplyListMaxNum(int32_t max);
    void showSearchFriends();
    void initSearchFriendData(const std::vector<AddFriendUiDataPtr>* rows);
    void refreshFriendData(const FriendUiDataPtr& row);
    void refreshAddData(const AddFriendUiDataPtr& row);
    void setApplyTipsVisible(bool visible);
    // Remove mode turns both tabs off; turning them on again makes the first current.
    void setTabsEnabled(bool on);
    void setBackEnabled(bool on);
    void onClickTopBack();

    bool built() const { return built_; }
    const std::shared_ptr<MyFriendContent>& myFriend() const { return myFriend_; }
    const std::shared_ptr<FriendApplyListContent>& applyList() const { return apply_; }
    const std::shared_ptr<UITabGroup>& tabs() const { return tabs_; }
    bool applyShown() const;

private:
    void build();
    void buildTabs();
    void onTab(int32_t index);
    void showMyFriend();
    void showApply();
    void onAddFriend();
    void raise(const char* type);
    static void clearOverlay();
    void fadeInView(const std::shared_ptr<GpuLayerDisplayBase>& view);

    double w_ = 1280, h_ = 720;
    bool built_ = false, showAddFriend_ = false, applyShown_ = false;
    std::optional<std::vector<FriendUiDataPtr>> pendingRows_;
    std::optional<int32_t> pendingMax_;
    std::shared_ptr<UITabGroup> tabs_;
    std::shared_ptr<MyFriendContent> myFriend_;
    std::shared_ptr<FriendApplyListContent> apply_;
    FadeSlot fade_;
};

class PanelFriend : public GpuDisplayBase, public IPanelFriend {
public:
    PanelFriend();
    std::vector<std::string> eventList() const override {
        return {EVENT_PANEL_FRIEND_TAB_APPLY_CLICK,       EVENT_PANEL_FRIEND_TAB_MYFRIEND_CLICK,
                EVENT_PANEL_FRIEND_ADDFRIEND_BTN_CLICK,   EVENT_PANEL_FRIEND_SEARCH_BTN_CLICK,
                EVENT_PANEL_FRIEND_AUTO_SEARCH_BTN_CLICK, EVENT_PANEL_FRIEND_SEND_ENERGY_BTN_CLICK,
                EVENT_PANEL_FRIEND_DEL_BTN_CLICK,         EVENT_PANEL_FRIEND_FIGHT_BTN_CLICK,
                EVENT_PANEL_FRIEND_ADD_BTN_CLICK,         EVENT_PANEL_FRIEND_PASS_APPLY_CLICK,
                EVENT_PANEL_FRIEND_REFUSE_APPLY_CLICK,    EVENT_PANEL_FRIEND_REFUSE_ALL_APPLY_CLICK};
    }
    void setSize(double w, double h) override;
    void show() override { content_->show(); }
    void initFriendData(const std::vector<FriendUiDataPtr>& rows) override { content_->initFriendData(rows); }
    void friendMaxNum(int32_t max) override { content_->setFriendMaxNum(max); }
    void initFriendApplyData(const std::vector<FriendUiDataPtr>& rows) override { content_->initFriendApplyData(rows); }
    void applyListMaxNum(int32_t max) override { content_->setApplyListMaxNum(max); }
    void showSearchFriends() override { content_->showSearchFriends(); }
    void initSearchFriendData(const std::vector<AddFriendUiDataPtr>* rows) override {
        content_->initSearchFriendData(rows);
    }
    void refreshFriendData(const FriendUiDataPtr& row) override { content_->refreshFriendData(row); }
    void refreshAddData(const AddFriendUiDataPtr& row) override { content_->refreshAddData(row); }
    void setApplyTipsVisible(bool visible) override { content_->setApplyTipsVisible(visible); }
    const std::shared_ptr<FriendContent>& friendContent() const { return content_; }

private:
    std::shared_ptr<FriendContent> content_;
};

}  // namespace vt
