#pragma once
// The UI event records the friends screens raise with a row or a typed text.
#include <string>

#include "display/base/DisplayEvent.h"
#include "model/view/FriendUiData.h"

namespace vt {

// A friend-list row's give, duel or remove button.
class OperateFriendEvent : public DisplayEvent {
public:
    explicit OperateFriendEvent(const std::string& type, FriendUiDataPtr row = nullptr)
        : DisplayEvent(type), friendsData(std::move(row)) {}
    FriendUiDataPtr friendsData;
};

// An application row's accept or refuse button.
class FriendApplyEvent : public DisplayEvent {
public:
    explicit FriendApplyEvent(const std::string& type, FriendUiDataPtr row = nullptr)
        : DisplayEvent(type), friendsData(std::move(row)) {}
    FriendUiDataPtr friendsData;
};

class SearchFriendEvent : public DisplayEvent {
public:
    explicit SearchFriendEvent(const std::string& type, std::string text = "")
        : DisplayEvent(type), searchStr(std::move(text)) {}
    std::string searchStr;
};

// A search result's add button.
class AddFriendEvent : public DisplayEvent {
public:
    explicit AddFriendEvent(const std::string& type, AddFriendUiDataPtr row = nullptr)
        : DisplayEvent(type), friendsData(std::move(row)) {}
    AddFriendUiDataPtr friendsData;
};

}  // namespace vt
