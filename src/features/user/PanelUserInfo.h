#pragma once
// The player-information screen ("PanelUserInfo"): the player's bust, nickname, tag, VIP and team level,
// experience bar, hero level limit and guild, and the avatar chooser; the second tab leads to the system
// settings. The user module fills it (it may do so before the screen's atlas has loaded: every entry takes the
// shared common atlas map that was loaded at start-up) and answers its three UI events.
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/user/IPanelUserInfo.h"
#include "platform/amf/Value.h"

namespace vt {

class GpuAnimation;
class UIPanelCommonAnimation;
class UITabGroup;
class UserInfoSp;

class UserInfoContent : public GpuContentDisplayBase {
public:
    // Where the home figure's picture comes from, and the one used when that file is missing.
    static constexpr const char* HOME_BUST_PREFIX = "art_assets//bust/home_";
    static constexpr const char* HOME_BUST_FALLBACK = "art_assets//bust/home_hero004";

    UserInfoContent();
    void setSize(double w, double h) override;
    void show() override;
    void setUserDetailInfo(const std::shared_ptr<UserInfoUiData>& info);
    void showUserAvatarList(const std::vector<std::shared_ptr<UserAvatarUiData>>& list);
    void dispose() override;

    const std::shared_ptr<UserInfoSp>& info() const { return info_; }
    const std::shared_ptr<UITabGroup>& tabs() const { return tabs_; }
    int32_t changeNickCost = 0;

    // The top bar's back button.
    void onClickTopBack();
    // The picture file of the home figure for a bust id (a refused id and a missing file both give the fallback).
    static std::string homeBustPath(const std::string& commonResID);

private:
    void ensure();
    void build();
    void onTab(int32_t index);
    void raise(const std::string& type);
    void confirmAvatar();
    void reloadHomeFigure();
    void leave();
    void onFadeInEnd(const amf::Value&);
    void reportShown();

    double w_ = 1280, h_ = 720;
    bool built_ = false;
    std::shared_ptr<UserInfoSp> info_;
    std::shared_ptr<UITabGroup> tabs_;
    std::shared_ptr<UIPanelCommonAnimation> fade_;
    std::shared_ptr<GpuAnimation> fadeAni_;
};

class PanelUserInfo : public GpuDisplayBase, public IPanelUserInfo {
public:
    static constexpr const char* ID = "PanelUserInfo";
    static constexpr const char* EVENT_SYSTEM_TAB = "event_panel_user_info_system_tab_click";
    static constexpr const char* EVENT_CHANGE_AVATAR = "event_panel_user_info_change_useravatar";
    static constexpr const char* EVENT_CONFIRM_AVATAR = "event_panel_user_info_confirm_change_useravatar";

    PanelUserInfo();
    std::vector<std::string> eventList() const override {
        return {EVENT_SYSTEM_TAB, EVENT_CHANGE_AVATAR, EVENT_CONFIRM_AVATAR};
    }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void show() override { content_->show(); }
    void setUserDetailInfo(const std::shared_ptr<UserInfoUiData>& info) override { content_->setUserDetailInfo(info); }
    void setChangeNickCost(int32_t cost) override { content_->changeNickCost = cost; }
    void showUserAvatarList(const std::vector<std::shared_ptr<UserAvatarUiData>>& list) override {
        content_->showUserAvatarList(list);
    }
    const std::shared_ptr<UserInfoContent>& infoContent() const { return content_; }

private:
    std::shared_ptr<UserInfoContent> content_;
};

}  // namespace vt
