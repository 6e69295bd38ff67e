#pragma once
// What the display framework asks of the application frame above it (the UI root, the GPU root, the text
// table and the language). The application installs its implementation at start-up; tests install fakes.
// Without one, the answers are those of a frame that has not started: no texts, the default language, the
// design scene size and a UI area of 0 x 0.
#include <string>

#include "core/base/Installed.h"
#include "core/data/XMLInfo.h"
#include "platform/overlay/DisplayObjectContainer.h"

namespace vt {

class DisplayHost : public Installed<DisplayHost> {
public:
    // The text-table entry of the current language ("" when the key has none).
    virtual std::string text(const std::string& key) { (void)key; return ""; }
    // The client's language code.
    virtual std::string clientLanguage() { return "zh-CN"; }
    // The UI asset folder ("ui_assets/" followed by the language once the GPU root has started).
    virtual std::string uiUrlBase() { return "ui_assets/"; }
    // The UI area in design pixels, as last given to the UI root's setSize.
    virtual double uiWidth() { return 0; }
    virtual double uiHeight() { return 0; }
    // The UI scene size of the resolution translator (never less than the 1280 x 720 design).
    virtual double sceneWidth() { return 1280; }
    virtual double sceneHeight() { return 720; }
    // The parsed common motion "panel_fade_in.xml" of the UI motion cache; none when it is not there.
    virtual XMLInfoPtr commonFadeInXMLInfo() { return nullptr; }
    // The classic overlay container over the GPU display (scaled by the UI scale), or null.
    virtual overlay::DisplayObjectContainer* layer2d() { return nullptr; }
    // Hides the panel of the UI root's mode layer.
    virtual void hideMode() {}
};

}  // namespace vt
