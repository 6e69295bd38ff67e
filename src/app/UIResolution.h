#pragma once
// The UI's resolution translator in expand mode over the 1280 x 720 design: the design is scaled to fit the
// screen whole, and the side with room to spare is lengthened to the screen's aspect ratio, so the scene is
// never smaller than the design.
namespace vt {

class UIResolution {
public:
    static constexpr double DESIGN_WIDTH = 1280;
    static constexpr double DESIGN_HEIGHT = 720;

    // Screen size in pixels; a screen without size keeps the design.
    void setScreenSize(double width, double height);
    double sceneWidth() const { return sceneWidth_; }
    double sceneHeight() const { return sceneHeight_; }
    // Screen pixels per UI pixel.
    double scale() const { return scale_; }

private:
    double sceneWidth_ = DESIGN_WIDTH, sceneHeight_ = DESIGN_HEIGHT, scale_ = 1;
};

}  // namespace vt
