#pragma once
// The player-information screen's info widget: in a 1280 x 510 area, the bust block on the left and either the
// detail block or the avatar chooser on the right. Detail mode shows the change-avatar button, chooser mode the
// confirm button; every new record returns to detail mode.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "model/view/UserInfoUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class GpuContentDisplayBase;
class ListPanel;
class ScrollPanel;
class ShareLargeUICard;
class ShareSmallUICard;
class UIGpuAnimationNew;
class UIPctLine;
class UISimpleButton;
class UITextField;
class UserChangeAvatar;

// A list entry carrying one avatar choice.
class AvatarCellData : public ListItemData {
public:
    explicit AvatarCellData(std::shared_ptr<UserAvatarUiData> a) : avatar(std::move(a)) {}
    std::shared_ptr<UserAvatarUiData> avatar;
};

// One avatar cell: the small hero card, the selection marker when it is the current avatar, dimmed and covered
// when the player does not own the hero.
class UserAvatarItem : public ListItem {
public:
    static constexpr int32_t SIZE_W = 140, SIZE_H = 145;
    void initData(const ListItemDataPtr& data) override;
    void setSelected(bool v);
    bool selected() const { return marker_ && marker_->visible(); }
    const std::shared_ptr<UserAvatarUiData>& avatar() const { return avatar_; }
    void dispose() override;
    // The chooser whose list made the cell: drawing the current avatar selects it there.
    void setChooser(UserChangeAvatar* c) { chooser_ = c; }

private:
    std::shared_ptr<UserAvatarUiData> avatar_;
    std::shared_ptr<GpuLayerDisplayBase> marker_;
    std::shared_ptr<ShareSmallUICard> card_;
    UserChangeAvatar* chooser_ = nullptr;
};

class UserChangeAvatar : public GpuLayerDisplayBase {
public:
    static constexpr int32_t WIDTH = 620, HEIGHT = 520;
    static constexpr int32_t COLUMNS = 4, ROWS_PER_PAGE = 3;
    explicit UserChangeAvatar(GpuContentDisplayBase* c);
    void build();
    void showList(const std::vector<std::shared_ptr<UserAvatarUiData>>& list);
    const std::string& selectedId() const { return selected_; }
    // The avatar in use, drawn with its page: it becomes the selection unless the player has picked one in this
    // list (a later page must not take the pick back).
    void offerCurrent(const std::string& id);
    bool picked() const { return picked_; }
    // A tap on a cell: an owned avatar becomes the selection.
    void onTapCell(ListItem* row);
    void dispose() override;
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }
    UserAvatarItem* cell(size_t index) const;

private:
    void dropList();
    GpuContentDisplayBase* c_;
    std::string selected_;
    bool picked_ = false;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
};

class UserDetailInfo : public GpuLayerDisplayBase {
public:
    static constexpr int32_t WIDTH = 620, HEIGHT = 520;
    explicit UserDetailInfo(GpuContentDisplayBase* c) : c_(c) {}
    void setInfo(const std::shared_ptr<UserInfoUiData>& info);
    // The guild row's text and whether it is the gray "no guild" text; the bar's fill fraction.
    const std::shared_ptr<UITextField>& societyText() const { return society_; }
    bool societyIsNone() const { return societyNone_; }
    double barFraction() const { return fraction_; }

private:
    GpuContentDisplayBase* c_;
    std::shared_ptr<UITextField> society_;
    std::shared_ptr<UIPctLine> bar_;
    bool societyNone_ = false;
    double fraction_ = 0;
};

class UserInfoBust : public GpuLayerDisplayBase {
public:
    explicit UserInfoBust(GpuContentDisplayBase* c) : c_(c) {}
    void build(const Fn<void()>& onChange, const Fn<void()>& onConfirm);
    void setBust(const std::string& commonResID);
    void setChooserMode(bool chooser);
    bool confirmShown() const;
    bool chooserMode() const { return chooser_; }
    void releaseCard();
    const std::string& bustId() const { return bustId_; }
    void dispose() override;

private:
    GpuContentDisplayBase* c_;
    std::shared_ptr<ShareLargeUICard> card_;
    std::shared_ptr<UISimpleButton> change_, confirm_;
    std::string bustId_;
    bool chooser_ = false;
};

class UserInfoSp : public GpuLayerDisplayBase {
public:
    static constexpr double BUST_X = 90, BUST_Y = 40, RIGHT_X = 550, RIGHT_Y = 40;
    static constexpr double SLIDE = 480;

    explicit UserInfoSp(GpuContentDisplayBase* c);
    void setUserDetailInfo(const std::shared_ptr<UserInfoUiData>& info);
    void showUserAvatarList(const std::vector<std::shared_ptr<UserAvatarUiData>>& list);
    bool chooserShown() const { return chooserOnScreen_; }
    const std::shared_ptr<UserInfoUiData>& record() const { return record_; }
    const std::shared_ptr<UserInfoBust>& bust() const { return bust_; }
    const std::shared_ptr<UserDetailInfo>& detail() const { return detail_; }
    const std::shared_ptr<UserChangeAvatar>& chooser() const { return chooser_; }
    // The buttons' actions (the content raises the events).
    Fn<void()> onChangeAvatar, onConfirmAvatar;
    void dispose() override;

private:
    void slideIn(const std::shared_ptr<GpuLayerDisplayBase>& block);
    GpuContentDisplayBase* c_;
    std::shared_ptr<UserInfoUiData> record_;
    std::shared_ptr<UserInfoBust> bust_;
    std::shared_ptr<UserDetailInfo> detail_;
    std::shared_ptr<UserChangeAvatar> chooser_;
    std::shared_ptr<UIGpuAnimationNew> slide_;
    bool chooserOnScreen_ = false;
    bool built_ = false;
};

}  // namespace vt
