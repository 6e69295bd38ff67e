#pragma once
// What the user module sets on the player-information screen ("PanelUserInfo").
#include <cstdint>
#include <memory>
#include <vector>

#include "model/view/UserInfoUiData.h"

namespace vt {

class IPanelUserInfo {
public:
    virtual ~IPanelUserInfo() = default;
    virtual void setUserDetailInfo(const std::shared_ptr<UserInfoUiData>& info) = 0;
    virtual void setChangeNickCost(int32_t cost) = 0;
    virtual void showUserAvatarList(const std::vector<std::shared_ptr<UserAvatarUiData>>& list) = 0;
};

}  // namespace vt
