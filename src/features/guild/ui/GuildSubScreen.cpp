/*
 * Draws a guild sub-screen lazily: redraw asks the subclass to fill a fresh body, or only marks
 * itself stale until the frame is built, and drawIfStale catches up when the frame switches to it.
 * The input field is no child of the body but of the 2D layer, so it gets the centring offset
 * separately and is added only while the frame shows this key.
 */
#include "features/guild/ui/GuildSubScreen.h"

#include <algorithm>
#include <cmath>

#include "display/base/DisplayHost.h"
#include "display/classic/UI2DTextField.h"
#include "display/panel/UIUtil.h"
#include "features/guild/ui/PanelGuild.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

GuildSubScreen::GuildSubScreen(GuildContent* content, int32_t key) : content_(content), key_(key) {}

void GuildSubScreen::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    setX(dx());
    setY(dy());
}

// Truncation keeps whole pixels: a width of 1365 gives 42, not 42.5.
double GuildSubScreen::dx() const { return std::trunc((w_ - 1280) / 2); }
double GuildSubScreen::dy() const { return std::trunc((h_ - 720) / 2); }

bool GuildSubScreen::current() const { return content_ && content_->shownPanel() == key_; }

void GuildSubScreen::redraw() {
    if (!content_ || !content_->built()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    // Must run before the old body is removed, so that pieces kept across drawings have already
    // left it.
    clear();
    if (body_) body_->removeFromParent(true);
    body_ = std::make_shared<GpuLayerDisplayBase>();
    draw(*body_);
    addChild(body_);
}

void GuildSubScreen::drawIfStale() {
    if (stale_ || !body_) redraw();
}

void GuildSubScreen::dispose() {
    clear();
    if (body_) body_->removeFromParent(true);
    body_.reset();
    GpuLayerDisplayBase::dispose();
}

std::string GuildSubScreen::countdown(double endMs, double nowMs) {
    const auto two = [](int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    // An end already past counts as zero. With 3725900 ms left this is 3725 s, giving 01:02:05;
    // hours don't wrap into days.
    const int64_t left = std::max<int64_t>(0, int64_t((endMs - nowMs) / 1000));
    return two(left / 3600) + ":" + two(left / 60 % 60) + ":" + two(left % 60);
}

std::shared_ptr<UISimpleButton> GuildSubScreen::button(GpuLayerDisplayBase& v, const std::string& label, int32_t x,
                                                       int32_t y, int32_t width, std::function<void()> action,
                                                       bool red) {
    const ButtonArgs args{.text = label, .x = x, .y = y, .width = width};
    auto b = std::dynamic_pointer_cast<UISimpleButton>(red ? v.addRedButton(content_, args)
                                                           : v.addButton(content_, args));
    if (b) b->registerClickBtnCallback(ButtonFn([action](const amf::Value&) { action(); }));
    return b;
}

std::shared_ptr<UI2DTextField> GuildSubScreen::makeField(double x, double y, double w, bool centred) const {
    auto field = UIUtil::getTextField2D(w, 35, 24, centred ? "center" : "left", false);
    // The offset is read once, here, so setSize has to come first.
    field->setX(x + dx());
    field->setY(y + dy());
    return field;
}

void GuildSubScreen::showField(const std::shared_ptr<UI2DTextField>& field) const {
    // The frame sets its shown key before calling entered, so this check passes during a switch.
    if (!field || !current()) return;
    if (auto* layer = DisplayHost::get().layer2d(); layer && !field->parent()) layer->addChild(field);
}

void GuildSubScreen::raise(const std::shared_ptr<DisplayEvent>& e) const {
    if (content_) content_->raise(e);
}

}  // namespace vt
