/*
 * Turns a screen size into a scene size and a scale: the device size is capped first, then one
 * scene side keeps its design length while the other follows the device's aspect ratio. The
 * results stay in the object until the next calculation.
 */
#include "launcher/display/ShellResolutionTranslator.h"

#include <string>

#include "core/base/Utility.h"

namespace vt {

namespace {
constexpr const char* kClass = "vt.updater.shell.core.ShellResolutionTranslator";
}

ShellResolutionTranslator::ShellResolutionTranslator(int32_t type, int32_t originalWidth, int32_t originalHeight)
    : type_(type), originalWidth_(originalWidth), originalHeight_(originalHeight) {
    // An unknown type is logged and becomes expand, so the calculation has just two cases to tell
    // apart.
    if (type_ != TRANSLATE_TYPE_EXPAND && type_ != TRANSLATE_TYPE_SHRINK) {
        Utility::debug(kClass, "不支持的缩放算法：" + std::to_string(type_) + "，默认设置成补边模式");
        type_ = TRANSLATE_TYPE_EXPAND;
    }
}

void ShellResolutionTranslator::calculateResolution(double W, double H) {
    if (W > MAX_SIZE || H > MAX_SIZE) {
        // The longer side (the height when both are equal) becomes 1920.
        if (W > H) {
            // Both sides are divided by the same factor, which keeps the aspect ratio: 2560 x 1440
            // gives 1.333 and 1920 x 1080.
            deviceScale_ = W / MAX_SIZE;
            deviceWidth_ = MAX_SIZE;
            deviceHeight_ = H / deviceScale_;
        } else {
            deviceScale_ = H / MAX_SIZE;
            deviceHeight_ = MAX_SIZE;
            deviceWidth_ = W / deviceScale_;
        }
        Utility::debug(kClass, "触发了设备分辨率保护，防止资源过大内存爆炸！ deviceWidth:" + std::to_string(deviceWidth_) +
                                   " deviceHeight:" + std::to_string(deviceHeight_));
    } else {
        deviceWidth_ = W;
        deviceHeight_ = H;
        deviceScale_ = 1;
    }
    const double Ow = originalWidth_, Oh = originalHeight_;
    const double sx = deviceWidth_ / Ow, sy = deviceHeight_ / Oh;
    // Shrink takes the larger scale, expand the smaller. On 1280 x 960 the scales are 1 and 1.333:
    // expand keeps the width 1280 and gets the height 960, shrink keeps the height 720 and gets
    // the width 960.
    const bool takeX = type_ == TRANSLATE_TYPE_SHRINK ? sx > sy : sx < sy;
    if (sx == sy) {
        sceneScale_ = sx;
        sceneWidth_ = Ow;
        sceneHeight_ = Oh;
    } else if (takeX) {
        sceneScale_ = sx;
        sceneWidth_ = Ow;
        sceneHeight_ = Ow * deviceHeight_ / deviceWidth_;
    } else {
        sceneScale_ = sy;
        sceneHeight_ = Oh;
        sceneWidth_ = Oh * deviceWidth_ / deviceHeight_;
    }
    Utility::debug(kClass, "deviceWidth:" + std::to_string(deviceWidth_) + " deviceHeight:" + std::to_string(deviceHeight_) +
                               " sceneWidth:" + std::to_string(sceneWidth_) + " sceneHeight:" +
                               std::to_string(sceneHeight_) + " sceneScale:" + std::to_string(sceneScale_));
}

}  // namespace vt
