/*
 * Keeps the single UI root and the panels it builds from registered factories. Creating the root
 * also installs a host object, through which the display framework reads texts, sizes and the
 * shared fade-in from the application's singletons. A panel is made on first request and then
 * served from the cache until it is dropped.
 */
#include "app/UIMain.h"

#include "app/Constant.h"
#include "app/GpuMain.h"
#include "app/StringTableManager.h"
#include "app/UiConstant.h"
#include "display/DisplayHost.h"
#include "display/UIXmlInfoManager.h"

namespace vt {

namespace {
// What the display framework asks of the application, answered from the frame's own objects.
class AppDisplayHost : public DisplayHost {
public:
    std::string text(const std::string& key) override { return StringTableManager::instance().getValue(key); }
    std::string clientLanguage() override { return Constant::CLIENT_CURRENT_LANGUAGE; }
    std::string uiUrlBase() override { return UiConstant::UI_URL_BASE; }
    double uiWidth() override { return UIMain::instance()->uiWidth(); }
    double uiHeight() override { return UIMain::instance()->uiHeight(); }
    double sceneWidth() override { return GpuMain::instance().resolutionUI().sceneWidth(); }
    double sceneHeight() override { return GpuMain::instance().resolutionUI().sceneHeight(); }
    XMLInfoPtr commonFadeInXMLInfo() override { return UIMain::instance()->commonFadeInXMLInfo(); }
    overlay::DisplayObjectContainer* layer2d() override { return GpuMain::instance().layer2d().get(); }
};

std::shared_ptr<UIMain>& slot() {
    static std::shared_ptr<UIMain> root;
    return root;
}
}  // namespace

// The motion is looked up just once, so the motion cache has to be filled before the first call of
// instance().
UIMain::UIMain() { commonFadeInXMLInfo_ = UIXmlInfoManager::instance().readCommonXmlInfo("panel_fade_in.xml"); }

const std::shared_ptr<UIMain>& UIMain::instance() {
    auto& s = slot();
    if (!s) {
        // The constructor is protected and make_shared needs a public one, which this local
        // subclass provides.
        struct Made : UIMain {};
        s = std::make_shared<Made>();
        DisplayHost::install(std::make_shared<AppDisplayHost>());
    }
    return s;
}

void UIMain::resetForTests() {
    slot().reset();
    DisplayHost::install(nullptr);
}

void UIMain::setSize(double w, double h) {
    // Rounds up, so 1280.2 becomes 1281 and the area never falls short of a fractional size.
    uiWidth_ = static_cast<int32_t>(std::ceil(w));
    uiHeight_ = static_cast<int32_t>(std::ceil(h));
}

void UIMain::registerPanelClass(const std::string& id, PanelFactory factory) { classes_[id] = std::move(factory); }

GpuDisplayBasePtr UIMain::getPanel(const std::string& id) {
    if (auto it = panels_.find(id); it != panels_.end()) return it->second;
    auto cls = classes_.find(id);
    // An empty factory counts as no class, since calling it would throw.
    if (cls == classes_.end() || !cls->second) return nullptr;
    auto panel = cls->second();
    if (!panel) return nullptr;
    panel->setSize(uiWidth_, uiHeight_);
    for (const auto& name : panel->eventList())
        if (auto* receiver = getCallback(name)) panel->addCallback(name, receiver);
    // Cached only after setup; a factory that returned null is asked again next time.
    panels_[id] = panel;
    return panel;
}

void UIMain::dropPanel(const std::string& id) {
    auto it = panels_.find(id);
    if (it == panels_.end()) return;
    auto panel = it->second;
    // Erased before disposal, so a lookup made during dispose no longer finds the panel. The local
    // pointer keeps it alive until clearPanel has run.
    panels_.erase(it);
    panel->dispose();
    panel->clearPanel();
}

}  // namespace vt
