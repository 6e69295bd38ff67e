/*
 * Works out device and scene sizes in two steps: the stage is first limited to maxSize, then the
 * design is fitted to the resulting shape by the rule chosen in the constructor. The getters hold
 * their starting values until calculateResolution runs, and it must run again whenever the stage
 * size changes.
 */
#include "display/core/DesignResolution.h"

#include "core/base/Utility.h"

namespace vt {

namespace {
// Cuts off the fraction, for the log text only; the stored sizes keep theirs.
std::string whole(double v) { return std::to_string(static_cast<int64_t>(v)); }
}  // namespace

DesignResolution::DesignResolution(int32_t type, int32_t originalWidth, int32_t originalHeight, std::string logClass)
    : logClass_(std::move(logClass)), type_(type), originalWidth_(originalWidth), originalHeight_(originalHeight) {
    if (type_ != TRANSLATE_TYPE_EXPAND && type_ != TRANSLATE_TYPE_SHRINK) {
        Utility::debug(logClass_, "不支持的缩放算法：" + std::to_string(type_) + "，默认设置成补边模式");
        type_ = TRANSLATE_TYPE_EXPAND;
    }
}

void DesignResolution::calculateResolution(double W, double H) {
    // A 2560 x 1440 stage gives deviceScale 1.333 and a device size of 1920 x 1080.
    if (W > maxSize || H > maxSize) {
        // The longer side (the height when both are equal) becomes 1920.
        if (W > H) {
            deviceScale_ = W / maxSize;
            deviceWidth_ = maxSize;
            deviceHeight_ = H / deviceScale_;
        } else {
            deviceScale_ = H / maxSize;
            deviceHeight_ = maxSize;
            deviceWidth_ = W / deviceScale_;
        }
        Utility::debug(logClass_, "触发了设备分辨率保护，防止资源过大内存爆炸！ deviceWidth:" + whole(deviceWidth_) +
                                      " deviceHeight:" + whole(deviceHeight_));
    } else {
        deviceWidth_ = W;
        deviceHeight_ = H;
        deviceScale_ = 1;
    }
    const double Ow = originalWidth_, Oh = originalHeight_;
    // The design sides are divisors here, so neither may be zero.
    const double sx = deviceWidth_ / Ow, sy = deviceHeight_ / Oh;
    // Shrink takes the larger factor (the design covers the screen), expand the smaller (all of it shows).
    const bool takeX = type_ == TRANSLATE_TYPE_SHRINK ? sx > sy : sx < sy;
    // With equal factors both rules agree: 1920 x 1080 over 1280 x 720 gives 1.5 and the scene is
    // the design itself.
    if (sx == sy) {
        sceneScale_ = sx;
        sceneWidth_ = Ow;
        sceneHeight_ = Oh;
    } else if (takeX) {
        // For a 1024 x 768 device sx is 0.8 and sy 1.067. Expand comes here and gets a 1280 x 960
        // scene at 0.8; shrink takes the other branch and gets 960 x 720 at 1.067.
        sceneScale_ = sx;
        sceneWidth_ = Ow;
        sceneHeight_ = Ow * deviceHeight_ / deviceWidth_;
    } else {
        sceneScale_ = sy;
        sceneHeight_ = Oh;
        sceneWidth_ = Oh * deviceWidth_ / deviceHeight_;
    }
    Utility::debug(logClass_, "deviceWidth:" + std::to_string(deviceWidth_) + " deviceHeight:" +
                                  std::to_string(deviceHeight_) + " deviceScale:" + std::to_string(deviceScale_) +
                                  " sceneWidth:" + std::to_string(sceneWidth_) + " sceneHeight:" +
                                  std::to_string(sceneHeight_) + " sceneScale:" + std::to_string(sceneScale_));
}

}  // namespace vt
