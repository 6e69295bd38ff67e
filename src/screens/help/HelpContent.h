#pragma once
// The help screen's content: a GPU-drawn frame (background, top bar, title, back button, two lines) and, on the
// classic overlay above it, a page container with the help page in a vertical scroll view. Touches wait for the
// fade-in; the back button takes the page away at once, fades the frame out and only then closes.
#include <memory>
#include <string>

#include "display/panel/GpuContentDisplayBase.h"
#include "platform/amf/Value.h"
#include "platform/overlay/Sprite.h"

namespace vt {

class LoaderSwf;
class UIPanelCommonAnimation;

class HelpContent : public GpuContentDisplayBase {
public:
    static constexpr double PAGE_TOP = 115;

    HelpContent();
    ~HelpContent() override;
    void setSize(double w, double h) override;
    void show() override;
    void hide() override;
    // Asks for the named help page; false when it is in neither folder (the frame then shows without a page).
    bool showSwf(const std::string& res);
    void onClickBack();
    void onFadeInEnd();
    void dispose() override;

    Fn<void()> cbCloseHelp;

    const std::shared_ptr<overlay::Sprite>& pages() const { return pages_; }
    bool built() const { return built_; }
    // The page area's height for the screen: 465 at 720 high.
    double pageHeight() const { return 465 + (h_ - 720); }

private:
    void build();
    void onPage(const overlay::DisplayObjectPtr& page);
    void onFadeOutEnd(const amf::Value&);

    double w_ = 1280, h_ = 720;
    bool built_ = false;
    std::shared_ptr<overlay::Sprite> pages_ = std::make_shared<overlay::Sprite>();
    std::unique_ptr<LoaderSwf> loader_;
    std::shared_ptr<UIPanelCommonAnimation> fade_;
};

}  // namespace vt
