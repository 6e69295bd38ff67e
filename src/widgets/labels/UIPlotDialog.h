#pragma once
// The speech bubble of story lines and locked-building hints: one text above the bubble's origin on a black
// or blue nine-slice (fixed width, or sized to the text), fading in over 5 frames while it rises 25 px into
// place and fading out over 5 frames while it keeps rising. The owner hears of each fade's end and decides
// how long the text stays. A show during a running fade starts the new fade afresh.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "core/events/GlobalTimer.h"
#include "display/texture/TextureLoaderContext.h"
#include "platform/gpu/Sprite.h"
#include "platform/runtime/Fn.h"

namespace vt {

class UIGrid9Manager;
class UITextField;
class UIPlotDialog;

// (bubble, parameter); the parameter is empty when none was set.
using PlotFadeFn = Fn<void(UIPlotDialog*, const std::any&)>;

class UIPlotDialog : public gpu::Sprite {
public:
    static std::shared_ptr<UIPlotDialog> create(TextureMapPtr map);
    ~UIPlotDialog() override;

    void setFontSize(int32_t size) { fontSize_ = size; }
    void showBlackDialog(const std::string& text);
    void showBlueDialog(const std::string& text);
    void showAutoBlueDialog(const std::string& text);
    void hideDialog();
    void dispose() override;

    PlotFadeFn cbFadeInFinished, cbFadeOutFinished;
    std::any cbFadeInParam, cbFadeOutParam;

    int32_t bubbleWidth() const { return width_; }
    const gpu::SpritePtr& inner() const { return inner_; }
    const std::shared_ptr<UIGrid9Manager>& blackBg() const { return black_; }
    const std::shared_ptr<UIGrid9Manager>& blueBg() const { return blue_; }
    const std::shared_ptr<UITextField>& text() const { return txt_; }

protected:
    UIPlotDialog() = default;

private:
    void showFixed(const std::shared_ptr<UIGrid9Manager>& bg, const std::string& text);
    void place(const std::shared_ptr<UIGrid9Manager>& bg, int32_t w, double h);
    void startFade(bool in);
    void cancelFades();
    void onFadeIn();
    void onFadeOut();

    TextureMapPtr map_;
    int32_t width_ = 325;
    int32_t fontSize_ = 24;
    std::shared_ptr<UIGrid9Manager> black_, blue_;
    std::shared_ptr<UITextField> txt_;
    gpu::SpritePtr inner_;
    int32_t count_ = 0;
    bool disposed_ = false;
    TimerHandle fade_;  // the fade in or out under way
};

}  // namespace vt
