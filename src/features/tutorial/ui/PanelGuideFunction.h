#pragma once
// The function-open show ("PanelGuideFunction"): the announcement of a newly opened home button or building on
// a dark backdrop, with its picture and its text split into centred lines at each "\n", played in by the
// opening movie; once the movie holds its last frame a tap continues. A button is made visible at once; after
// the tap its picture flies to its place on the home screen and vanishes in a burst. A building shows once the
// backdrop has faded, with a sparkle; the show writes its point into the caller's value ("x", "y") before it
// reports its end. The movies are the content's: without the opening movie the pieces stand still and the tap
// counts at once; without the burst or the sparkle the end comes without them.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/ui/IGuideFunctionPanel.h"
#include "core/events/GlobalTimer.h"
#include "display/anim/MultiLayerMc.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Point.h"

namespace vt {

class GuideFunctionContent : public GpuContentDisplayBase {
public:
    GuideFunctionContent();
    void setSize(double w, double h) override;
    void show() override {}
    void hide() override;
    void setOpenInfo(const std::string& text, int32_t type, bool background, const amf::Value& param);
    void setHideFinished(const Fn<void()>& fn) { finished_ = fn; }
    // The lines the show draws of a design text.
    static std::vector<std::string> lines(const std::string& text);
    // Continues as the player's tap does.
    void onContinue();
    bool waiting() const { return static_cast<bool>(holder_) && waiting_; }

    // The opening movie and the places of the layers the show fills: the dark backdrop, the tap prompt, the
    // text's lines, and the button or building.
    static constexpr const char* OPEN_MOVIE = "panel_guide_homeBtn";
    static constexpr size_t LAYER_BACKDROP = 0, LAYER_CONTINUE = 1, LAYER_TEXT = 2, LAYER_OBJECT = 5;
    static constexpr const char* BURST_MOVIE = "panel_guide_btnHide";
    static constexpr const char* SPARKLE_MOVIE = "panel_guide_backgroundFx";
    static constexpr const char* SPARKLE_SYMBOL = "fx_light_dot";
    static constexpr size_t SPARKLE_DOTS = 4;
    // The flight's easing, one factor a frame.
    static constexpr std::array<double, 9> EASE = {0, 0.5, 0.78, 0.89, 0.95, 0.97, 0.98, 0.99, 1};
    static constexpr double FADE_STEP = 0.14, BACKDROP_ALPHA = 0.95;
    static constexpr int32_t FADE_FRAMES = 7, SPARKLE_END_FRAMES = 23;

    struct Picture {
        const char* texture;
        double x, y;  // a button's picture offset; a building's point in the 1280 x 720 design
    };
    // A button's picture by home key (up to 200), a building's by key (above 200); none for a key the show
    // does not know.
    static std::optional<Picture> button(int32_t key);
    static std::optional<Picture> building(int32_t key);

    // What the show stands at (read by tests): the picture's holder, the backdrop's opacity.
    const gpu::SpritePtr& shown() const { return obj_; }
    // The opening movie while it plays or holds its last frame.
    const MultiLayerMcPtr& opening() const { return opening_; }
    // The language's tap prompt.
    static std::string continuePicture();
    double backdropAlpha() const;
    bool flying() const { return !background_ && static_cast<bool>(loop_); }
    // The burst or the sparkle while it plays.
    const gpu::DisplayObjectPtr& movie() const { return movie_; }

private:
    void start();
    void playOpening(const InfoMultiLayerMcPtr& info, const std::vector<std::string>& all);
    void onOpened();
    gpu::ImagePtr picture(const std::string& texture, double x, double y);
    void makeObject();
    void stepFlight();
    void stepFade();
    void onBurstEnd();
    void reportEnd();
    void emptyHolder();
    gpu::Point flightTarget() const;

    double w_ = 1280, h_ = 720;
    std::string text_;
    int32_t type_ = 0;
    bool background_ = false;
    amf::Value param_;
    bool pending_ = false, waiting_ = false;
    Fn<void()> finished_;
    std::shared_ptr<GpuLayerDisplayBase> holder_;
    gpu::SpritePtr obj_;
    MultiLayerMcPtr opening_;
    gpu::ImagePtr backdrop_;
    gpu::Point from_, to_;
    int32_t flightStep_ = 0, fadeStep_ = 0;
    TimerHandle loop_, endReport_;
    gpu::DisplayObjectPtr movie_;
};

class PanelGuideFunction : public GpuDisplayBase, public IGuideFunctionPanel {
public:
    static constexpr const char* ID = "PanelGuideFunction";
    PanelGuideFunction();
    void setSize(double w, double h) override;
    void hide() override { content_->hide(); }
    void setOpenInfo(const std::string& text, int32_t type, bool background, const amf::Value& param) override {
        content_->setOpenInfo(text, type, background, param);
    }
    void registerHideFinishedCallback(const Fn<void()>& fn) override { content_->setHideFinished(fn); }
    const std::shared_ptr<GuideFunctionContent>& functionContent() const { return content_; }

private:
    std::shared_ptr<GuideFunctionContent> content_;
};

}  // namespace vt
