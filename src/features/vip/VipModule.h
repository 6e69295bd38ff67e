#pragma once
// The VIP module: makes the VIP table and the VIP messages readable. It has no screen. The push 1019002 is
// received and dropped: the player's VIP level and cumulative top-up come from the top-up record. The request
// 1019001 is readable only; nothing in the client sends it.
#include <cstdint>
#include <memory>

#include "app/main/BaseModule.h"
#include "core/net/Msg.h"

namespace vt {

class CVipAddRequest : public Msg<1019001> {
public:
    int32_t addValue = 0;
    VT_FIELDS(addValue)
};

class SResetVipLevel : public Msg<1019002> {
public:
    int32_t vipLevel = 0;
    int32_t totalCash = 0;
    VT_FIELDS(vipLevel, totalCash)
};

class VipModule : public BaseModule {
public:
    static constexpr int32_t C_VIP_ADD_REQUEST = CVipAddRequest::MSG_NUM;
    static constexpr int32_t S_RESET_VIP_LEVEL = SResetVipLevel::MSG_NUM;
    static constexpr int32_t D_VIP_INFO = 2019001;

    static std::shared_ptr<VipModule> instance() { return readModule<VipModule>(); }

    void initDesignData() override;
    void initNetwork() override;

private:
    void onResetVipLevel(const MessagePtr& msg);
};

}  // namespace vt
