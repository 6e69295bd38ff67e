#pragma once
// Turns a stage size into a scene size and scale for a fixed design size (1280 x 720). Two rules:
//   shrink (2): the design cut to the device's shape, filling the screen (scenes, battle, start-up art);
//   expand (1): the design widened in one direction to the device's shape, all of it visible (the UI).
// A stage side above 1920 is first brought down to 1920 (deviceScale), keeping the shape. In both rules
// sceneWidth x virtualScale is the stage width and sceneHeight x virtualScale the stage height. Every value is
// a real, never rounded. The client's and the launcher's translators are this, each measuring its own stage.
#include <cstdint>
#include <string>

namespace vt {

class DesignResolution {
public:
    static constexpr int32_t TRANSLATE_TYPE_EXPAND = 1;
    static constexpr int32_t TRANSLATE_TYPE_SHRINK = 2;
    static constexpr double maxSize = 1920;

    // A type other than 1 or 2 is logged and becomes expand. logClass: the class the log lines name.
    DesignResolution(int32_t type, int32_t originalWidth, int32_t originalHeight, std::string logClass);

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

protected:
    const std::string& logClass() const { return logClass_; }

private:
    std::string logClass_;
    int32_t type_;
    int32_t originalWidth_, originalHeight_;
    double deviceWidth_ = 0, deviceHeight_ = 0, deviceScale_ = 1;
    double sceneWidth_ = 0, sceneHeight_ = 0, sceneScale_ = 1;
};

}  // namespace vt
