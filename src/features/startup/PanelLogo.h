#pragma once
// The logo screen, the first screen of the game: on black, the logo movie fades in (and stays on its last
// frame) with the tips picture below; hideLogo plays the fade-out movie. Both ends are reported as UI events
// to the start-up flow, which decides what follows. The texture folder is freed after the fade-out's event.
#include <memory>
#include <string>
#include <vector>

#include "display/anim/MultiLayerMc.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"

namespace vt {

class LogoContent : public GpuContentDisplayBase {
public:
    static constexpr const char* FOLDER = "ui_assets/panel/logo";
    static std::shared_ptr<LogoContent> create();

    void setSize(double w, double h) override;
    void hideLogo();
    void dispose() override;

    const MultiLayerMcPtr& movie() const { return movie_; }

protected:
    LogoContent();

private:
    void build();
    MultiLayerMcPtr makeMovie(const std::string& name);
    void onFadeInEnd(MultiLayerMc*, const amf::Value&);
    void onFadeOutEnd(MultiLayerMc*, const amf::Value&);
    void raise(const std::string& type);
    void raiseLater(const std::string& type);

    double w_ = 1280, h_ = 720;
    MultiLayerMcPtr movie_;
    bool hidePending_ = false;
    bool built_ = false;
};

class PanelLogo : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelLogo";
    static constexpr const char* EVENT_PANEL_LOGO_FADE_IN_ANI_FINISHED = "event_panel_logo_fade_in_ani_finished";
    static constexpr const char* EVENT_PANEL_LOGO_FADE_OUT_ANI_FINISHED = "event_panel_logo_fade_out_ani_finished";

    static std::shared_ptr<PanelLogo> create();

    void setSize(double w, double h) override;
    void show() override;
    std::vector<std::string> eventList() const override {
        return {EVENT_PANEL_LOGO_FADE_IN_ANI_FINISHED, EVENT_PANEL_LOGO_FADE_OUT_ANI_FINISHED};
    }
    void hideLogo();
    const std::shared_ptr<LogoContent>& logoContent() const { return content_; }

protected:
    PanelLogo() = default;

private:
    std::shared_ptr<LogoContent> content_;
};

}  // namespace vt
