#include "features/tutorial/ui/PanelGuideFunction.h"

#include "display/panel/UIDummy.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "features/tutorial/GuideFeatureLink.h"
#include "features/tutorial/ui/GuideContent.h"

namespace vt {

GuideFunctionContent::GuideFunctionContent() {
    setTexturePath(GuideContent::TEXTURE_PATH);
    registerTextuerLoadedComplete(Fn<void()>([this] {
        if (pending_) start();
    }));
}

void GuideFunctionContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

std::vector<std::string> GuideFunctionContent::lines(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = text.find("\\n", from)) != std::string::npos; from = at + 2) out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

void GuideFunctionContent::hide() {
    pending_ = false;
    if (holder_) holder_->removeFromParent();
    holder_.reset();
}

void GuideFunctionContent::setOpenInfo(const std::string& text, int32_t type, bool background, const amf::Value& param) {
    hide();
    text_ = text;
    type_ = type;
    background_ = background;
    param_ = param;
    pending_ = true;
    if (mapPanelToAtlas()) start();
}

void GuideFunctionContent::start() {
    pending_ = false;
    auto& link = GuideFeatureLink::get();
    // A button shows under the announcement; a building only once it is announced.
    if (!background_) {
        link.setBtnVisible(type_, true);
        link.refreshBtn();
    }
    holder_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(holder_);
    holder_->addBottomChild(this, {.texture = "black_grid9", .width = w_, .height = h_, .alpha = 0.95});
    const auto all = lines(text_);
    for (size_t i = 0; i < all.size(); ++i) {
        auto t = holder_->addText({.text = all[i], .fontSize = 20, .color = ColorUtil::gray()});
        if (!t) continue;
        t->setX(static_cast<int32_t>(w_ / 2) - static_cast<int32_t>(t->width() / 2));
        t->setY(static_cast<int32_t>(h_ / 2) - 40 + static_cast<double>(i) * 26);
    }
    holder_->addTopChild(this, {.texture = "click_continue", .x = w_ / 2 - 90, .y = h_ / 2 + 120});
    holder_->addDummy(this, {.width = w_, .height = h_,
                             .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) { onContinue(); })});
}

void GuideFunctionContent::onContinue() {
    if (!holder_) return;
    auto keep = holder_;  // the tap's own area goes with it
    hide();
    auto& link = GuideFeatureLink::get();
    if (background_) {
        link.setBtnVisible(type_, true);
        link.refreshBtn();
        if (param_.isObject()) {
            // The highlight's circle is centred on the building.
            if (auto c = link.homeCentre(type_)) {
                param_.asObject()->set("x", amf::Value(static_cast<int32_t>(c->first - GuideContent::MARK_CENTRE)));
                param_.asObject()->set("y", amf::Value(static_cast<int32_t>(c->second - GuideContent::MARK_CENTRE)));
            }
        }
    }
    if (auto fn = finished_) fn();
}

PanelGuideFunction::PanelGuideFunction() : content_(std::make_shared<GuideFunctionContent>()) { setContent(content_); }

void PanelGuideFunction::setSize(double w, double h) {
    GpuDisplayBase::setSize(w, h);
    content_->setSize(w, h);
}

}  // namespace vt
