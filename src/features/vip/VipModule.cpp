#include "features/vip/VipModule.h"

#include "core/base/Utility.h"
#include "model/tables/VipContainer.h"
#include "model/user/UserTopUpData.h"

namespace vt {

void VipModule::initDesignData() {
    Utility::registerClassAlias<VipContainer>("vt.vip.VipContainer");
    Utility::registerClassAlias<VipPrivilegeData>("vt.vip.VipPrivilegeData");
    Utility::registerClassAlias<VipRankData>("vt.vip.VipRankData");
}

void VipModule::initNetwork() {
    registerMessageClass<CVipAddRequest>(C_VIP_ADD_REQUEST);
    registerMessageClass<SResetVipLevel>(S_RESET_VIP_LEVEL);
    registerMessageClass<DVipInfo>(D_VIP_INFO);
    addGameNetCallback(S_RESET_VIP_LEVEL, MessageFn(this, &VipModule::onResetVipLevel));
}

// The top-up record is the one source of the VIP level; this push would only disagree with it.
void VipModule::onResetVipLevel(const MessagePtr&) {}

}  // namespace vt
