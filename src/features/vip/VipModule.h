#pragma once
// The VIP module: makes the VIP table and the VIP messages readable. It has no screen. The push 1019002 is
// received and dropped: the player's VIP level and cumulative top-up come from the top-up record. The request
// 1019001 is readable only; nothing in the client sends it.
#include <cstdint>
#include <memory>

#include "app/main/BaseModule.h"
#include "core/net/NetMessage.h"

namespace vt {

class CVipAddRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1019001;
    CVipAddRequest() { msgNum = MSG_NUM; }
    int32_t addValue = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("addValue", addValue);
    }
};

class SResetVipLevel : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1019002;
    SResetVipLevel() { msgNum = MSG_NUM; }
    int32_t vipLevel = 0;
    int32_t totalCash = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("vipLevel", vipLevel);
        f("totalCash", totalCash);
    }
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
