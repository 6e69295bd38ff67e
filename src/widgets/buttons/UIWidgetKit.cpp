/*
 * Answers requests for buttons, tabs and switches by passing each to the create function of the
 * matching widget class. The two button calls first turn the caller's ButtonRecord into the
 * SimpleButtonUiData those classes take, while a switch hands its arguments straight through. No
 * state is kept between calls, and install() registers one shared instance with the base class.
 */
#include "widgets/buttons/UIWidgetKit.h"

#include <memory>

#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UISwitch.h"
#include "widgets/buttons/UITabButton.h"

namespace vt {

namespace {
// Copies field by field, so a field added to both records keeps its default in the button until it
// is copied here too.
SimpleButtonUiData record(const ButtonRecord& s) {
    SimpleButtonUiData d;
    d.c = s.c;
    d.btnCommonStr = s.btnCommonStr;
    d.btnHighlightStr = s.btnHighlightStr;
    d.btnDisabledStr = s.btnDisabledStr;
    d.btnIcon = s.btnIcon;
    d.iconDisX = s.iconDisX;
    d.iconDisY = s.iconDisY;
    d.btnTxt = s.btnTxt;
    d.width = s.width;
    d.height = s.height;
    d.txtTop = s.txtTop;
    d.bgIsBroadwise = s.bgIsBroadwise;
    d.isGraphical = s.isGraphical;
    return d;
}
}  // namespace

gpu::DisplayObjectPtr UIWidgetKit::createSimpleButton(const ButtonRecord& rec, GpuLayerDisplayBase* owner,
                                                      bool isTop) {
    return UISimpleButton::create(record(rec), owner, isTop);
}

gpu::DisplayObjectPtr UIWidgetKit::createTabButton(const ButtonRecord& rec, GpuLayerDisplayBase* owner) {
    return UITabButton::create(record(rec), owner);
}

gpu::DisplayObjectPtr UIWidgetKit::createSwitch(GpuContentDisplayBase* c, const std::string& onSkin,
                                                const std::string& offSkin, const std::string& icon,
                                                const std::string& caption, GpuLayerDisplayBase* owner) {
    return UISwitch::create(c, onSkin, offSkin, icon, caption, owner);
}

void UIWidgetKit::install() { WidgetKit::install(std::make_shared<UIWidgetKit>()); }

}  // namespace vt
