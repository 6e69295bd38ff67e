#pragma once
// The friend list of the my-friends tab: one row per friend with its status and the give and duel buttons (in
// remove mode the remove button alone), and the bottom bar with the add-friend, remove and exit buttons and the
// count over the maximum. Remove mode lasts until its exit button or an empty list; while it lasts the add
// button, the tabs and the top bar's back button are disabled. Rows raise their events through the content's
// panel; the list builds every row at once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "model/view/FriendUiData.h"
#include "platform/runtime/Fn.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class FriendContent;
class ListPanel;
class ScrollPanel;
class ShareSmallUICard;
class UISimpleButton;
class UITextField;

class FriendItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 1000, HEIGHT = 110;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    // Kept across a new record.
    void setRemoveMode(bool on);
    bool removeMode() const { return removeMode_; }
    void refreshFriendData(const FriendUiDataPtr& record);
    const FriendUiDataPtr& record() const { return record_; }
    // What the row drew, for tests.
    const std::vector<std::string>& texts() const { return texts_; }
    const std::shared_ptr<UISimpleButton>& giveButton() const { return give_; }
    const std::shared_ptr<UISimpleButton>& fightButton() const { return fight_; }
    const std::shared_ptr<UISimpleButton>& removeButton() const { return remove_; }

private:
    void draw();
    void raise(const char* type);

    FriendUiDataPtr record_;
    bool removeMode_ = false;
    std::vector<std::string> texts_;
    std::shared_ptr<ShareSmallUICard> card_;
    std::shared_ptr<UISimpleButton> give_, fight_, remove_;
};

class FriendListContent : public GpuLayerDisplayBase {
public:
    // The list's frame (5 above the list) starts under the top bar's button row, which ends at 113.
    static constexpr int32_t LIST_X = 140, LIST_Y = 120, LIST_H = 430, BAR_Y = 570;
    // Built at once: its parts join it, which needs it owned first.
    static std::shared_ptr<FriendListContent> create(FriendContent* host);
    explicit FriendListContent(FriendContent* host);
    ~FriendListContent() override;
    void setSize(double w, double h);
    void initFriendData(const std::vector<FriendUiDataPtr>& records);
    void setFriendMaxNum(int32_t max);
    void refreshFriendData(const FriendUiDataPtr& row);
    void setRemoveMode(bool on);
    bool removeMode() const { return removeMode_; }
    Fn<void()> cbAddFriend;
    void dispose() override;

    const std::shared_ptr<ListPanel>& list() const { return list_; }
    std::string countText() const;
    const std::shared_ptr<UISimpleButton>& removeButton() const { return delBtn_; }
    const std::shared_ptr<UISimpleButton>& exitButton() const { return exitBtn_; }
    const std::shared_ptr<UISimpleButton>& addFriendButton() const { return addBtn_; }
    const std::shared_ptr<UITextField>& countLabel() const { return label_; }
    const std::shared_ptr<UITextField>& countField() const { return count_; }

private:
    void build();
    void writeCount();
    std::vector<FriendItem*> rows() const;

    FriendContent* host_;
    double w_ = 1280, h_ = 720;
    std::vector<FriendUiDataPtr> rows_;
    int32_t max_ = 0;
    bool removeMode_ = false;
    std::shared_ptr<GpuLayerDisplayBase> holder_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    std::shared_ptr<UISimpleButton> addBtn_, delBtn_, exitBtn_;
    std::shared_ptr<UITextField> label_, count_;
};

}  // namespace vt
