#pragma once
// The world-map state (2016002): action points with their daily reset and regeneration, purchases, explorations.
#include <cstdint>

#include "platform/amf/Fields.h"

namespace vt {

class DUserForestInfo : public amf::Typed {
public:
    int32_t actionPoint = 0;
    double lastResumeTime = 0;
    double lastResetTime = 0;
    int32_t actionPointBuyCount = 0;
    int32_t exploreTotalAmount = 0;
    void fields(amf::Fields& f) override {
        f("actionPoint", actionPoint);
        f("lastResumeTime", lastResumeTime);
        f("lastResetTime", lastResetTime);
        f("actionPointBuyCount", actionPointBuyCount);
        f("exploreTotalAmount", exploreTotalAmount);
    }
    bool amfDynamic() const override { return true; }
};

class UserForest {
public:
    double lastResumeTime = 0;
    double lastResetTime = 0;
    int32_t actionPointBuyCount = 0;
    int32_t exploreTotalAmount = 0;

    void initByMsg(const DUserForestInfo* info);
    // Runs the daily reset and the regeneration first.
    int32_t actionPoint();
    void setActionPoint(int32_t v) { actionPoint_ = v; }
    // False (stock 0) when the result would be below 0; a gain that may not exceed stops at the maximum.
    bool changeActionPoint(int32_t change, bool overtop);
    void check();
    void checkReset();

private:
    int32_t actionPoint_ = 0;
};

}  // namespace vt
