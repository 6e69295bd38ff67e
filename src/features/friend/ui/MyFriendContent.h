#pragma once
// The my-friends tab: shows either the friend list or the add-friend view, keeps the last friend rows, and
// hands search results and added marks to the add-friend view and row refreshes and the maximum to the list.
#include <cstdint>
#include <memory>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "model/view/FriendUiData.h"
#include "platform/runtime/Fn.h"

namespace vt {

class AddFriendContent;
class FriendContent;
class FriendListContent;

class MyFriendContent : public GpuLayerDisplayBase {
public:
    static std::shared_ptr<MyFriendContent> create(FriendContent* host);
    explicit MyFriendContent(FriendContent* host);
    ~MyFriendContent() override;
    void setSize(double w, double h);
    void initFriendData(const std::vector<FriendUiDataPtr>& rows);
    void setFriendMaxNum(int32_t max);
    void showFriendList();
    void showAddFriend();
    bool showsList() const { return showsList_; }
    bool hasRows() const { return !rows_.empty(); }
    void initSearchFriendsData(const std::vector<AddFriendUiDataPtr>* rows);
    void refreshAddData(const AddFriendUiDataPtr& row);
    void refreshFriendData(const FriendUiDataPtr& row);
    Fn<void()> cbAddFriend;
    void dispose() override;

    const std::shared_ptr<FriendListContent>& friendList() const { return list_; }
    const std::shared_ptr<AddFriendContent>& addFriend() const { return add_; }

private:
    void onListAddFriend();

    std::vector<FriendUiDataPtr> rows_;
    std::shared_ptr<FriendListContent> list_;
    std::shared_ptr<AddFriendContent> add_;
    bool showsList_ = true;
};

}  // namespace vt
