#pragma once
// The UI root: itself a panel, whose UI-event table is the registry into which every module's UI-event
// registration goes. It creates panels on first use of their id, sizes them to the UI area and fills their
// event tables from its own (a snapshot: later registrations do not reach a panel already made).
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/XMLInfo.h"
#include "display/GpuDisplayBase.h"

namespace vt {

class UIMain : public GpuDisplayBase {
public:
    using PanelFactory = std::function<GpuDisplayBasePtr()>;

    // The one root; made on first use, which also installs the application's answers for the display
    // framework (texts, language, UI size, the common fade-in).
    static const std::shared_ptr<UIMain>& instance();

    // The UI area in design pixels, each side raised to the next whole number.
    void setSize(double w, double h) override;
    int32_t uiWidth() const { return uiWidth_; }
    int32_t uiHeight() const { return uiHeight_; }
    // The parsed common motion "panel_fade_in.xml", read from the UI motion cache when the root was built.
    const XMLInfoPtr& commonFadeInXMLInfo() const { return commonFadeInXMLInfo_; }

    // The class of the panel of an id.
    void registerPanelClass(const std::string& id, PanelFactory factory);
    // The cached panel of the id, created on first use; null for an id without class.
    GpuDisplayBasePtr getPanel(const std::string& id);
    bool hasPanel(const std::string& id) const { return panels_.count(id) > 0; }
    // Drops a panel: dispose, then clearPanel, then forgets it (the next getPanel makes a new one).
    void dropPanel(const std::string& id);

    // Tests: a fresh root.
    static void resetForTests();

protected:
    UIMain();

private:
    int32_t uiWidth_ = 0, uiHeight_ = 0;
    XMLInfoPtr commonFadeInXMLInfo_;
    std::map<std::string, PanelFactory> classes_;
    std::map<std::string, GpuDisplayBasePtr> panels_;
};

}  // namespace vt
