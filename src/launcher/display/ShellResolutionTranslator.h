#pragma once
// The launcher's resolution rules for the 1280 x 720 design, measured on the launcher's own stage:
//   shrink (2): the design cut to the device's shape, filling the screen;
//   expand (1): the design widened in one direction to the device's shape, all of it visible (the progress
//               screen and the development overlay).
// A stage side above 1920 is first brought down to 1920 (deviceScale), keeping the shape; any other type is
// logged and taken as expand. sceneWidth x virtualScale is the stage width, sceneHeight x virtualScale its height.
#include <cstdint>

namespace vt {

class ShellResolutionTranslator {
public:
    static constexpr int32_t TRANSLATE_TYPE_EXPAND = 1;
    static constexpr int32_t TRANSLATE_TYPE_SHRINK = 2;
    static constexpr double MAX_SIZE = 1920;

    explicit ShellResolutionTranslator(int32_t type = TRANSLATE_TYPE_EXPAND, int32_t originalWidth = 1280,
                                       int32_t originalHeight = 720);
    void calculateResolution(double stageWidth, double stageHeight);

    int32_t type() const { return type_; }
    int32_t originalWidth() const { return originalWidth_; }
    int32_t originalHeight() const { return originalHeight_; }
    double deviceWidth() const { return deviceWidth_; }
    double deviceHeight() const { return deviceHeight_; }
    double deviceScale() const { return deviceScale_; }
    double sceneWidth() const { return sceneWidth_; }
    double sceneHeight() const { return sceneHeight_; }
    double sceneScale() const { return sceneScale_; }
    double virtualScale() const { return sceneScale_ * deviceScale_; }

private:
    int32_t type_;
    int32_t originalWidth_, originalHeight_;
    double deviceWidth_ = 0, deviceHeight_ = 0, deviceScale_ = 1;
    double sceneWidth_ = 0, sceneHeight_ = 0, sceneScale_ = 1;
};

}  // namespace vt
