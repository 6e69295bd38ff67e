/*
 * Holds both views for its whole life and swaps which one is its child, so data for the hidden
 * view still reaches it.
 */
#include "features/friend/ui/MyFriendContent.h"

#include "features/friend/ui/AddFriendContent.h"
#include "features/friend/ui/FriendListContent.h"

namespace vt {

MyFriendContent::MyFriendContent(FriendContent* host)
    : list_(FriendListContent::create(host)), add_(AddFriendContent::create(host)) {
    list_->cbAddFriend = Fn<void()>(this, &MyFriendContent::onListAddFriend);
}

std::shared_ptr<MyFriendContent> MyFriendContent::create(FriendContent* host) {
    // The list joins here and not in the constructor, because a parent must already be owned by a
    // shared pointer when children join.
    auto v = std::make_shared<MyFriendContent>(host);
    v->addChild(v->list_);
    return v;
}

MyFriendContent::~MyFriendContent() = default;

void MyFriendContent::setSize(double w, double h) {
    list_->setSize(w, h);
    add_->setSize(w, h);
}

void MyFriendContent::initFriendData(const std::vector<FriendUiDataPtr>& rows) {
    rows_ = rows;
    list_->initFriendData(rows);
}

void MyFriendContent::setFriendMaxNum(int32_t max) { list_->setFriendMaxNum(max); }

void MyFriendContent::showFriendList() {
    showsList_ = true;
    add_->removeFromParent();
    addChild(list_);
}

void MyFriendContent::showAddFriend() {
    showsList_ = false;
    list_->removeFromParent();
    addChild(add_);
    add_->showPanel();
}

void MyFriendContent::onListAddFriend() {
    // The swap comes before the callback, so the host's handler fades in a tab that already shows
    // the add-friend view.
    showAddFriend();
    if (cbAddFriend) cbAddFriend();
}

void MyFriendContent::initSearchFriendsData(const std::vector<AddFriendUiDataPtr>* rows) { add_->initSearchFriendsData(rows); }
void MyFriendContent::refreshAddData(const AddFriendUiDataPtr& row) { add_->refreshAddData(row); }
void MyFriendContent::refreshFriendData(const FriendUiDataPtr& row) { list_->refreshFriendData(row); }

void MyFriendContent::dispose() {
    // One of the two views is normally off the display tree, so each is disposed by hand before
    // the base.
    list_->dispose();
    add_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
