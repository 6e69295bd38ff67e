/*
 * Lays out a modal window with a number field and hands the typed level to the guild content as an
 * event. build makes the cover and the window, showing resets the input and starts the slide, and
 * slideEnded adds the field. The field is a child of the classic layer and not of the window, so
 * it is placed from the window's rest position and must be taken off separately in leaving. While
 * sliding_ is set, the animation owns the window's position and setSize leaves it alone.
 */
#include "features/guild/ui/GuildModifyApplyLimitLevel.h"

#include <cmath>

#include "app/text/StringTableManager.h"
#include "display/base/DisplayHost.h"
#include "display/classic/UI2DTextField.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"
#include "display/tween/UILeftMoveAnimation.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/PanelGuild.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
std::string text(std::string_view key) { return StringTableManager::instance().getValue(key); }
}  // namespace

void GuildModifyApplyLimitLevel::build() {
    cover_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(cover_);
    window_ = std::make_shared<GpuLayerDisplayBase>();
    window_->addCommonBg(content_, {.width = WINDOW_W, .height = WINDOW_H});
    window_->addText({.text = text("UI_GUILD_MODIFY_APPLY_LEVEL_LIMIT_TXT"), .fontSize = 26, .color = ColorUtil::tips(),
                      .x = WINDOW_W / 2, .y = 40, .align = 1});
    // The field's box; the field itself stands on the classic overlay once the window is at rest.
    window_->addUIGrid9(content_, {.texture = "black_grid9", .width = FIELD_W + 8, .height = FIELD_H + 8,
                                   .x = FIELD_X - 4, .y = FIELD_Y - 4});
    // The touch area is the window's 70 x 70 top right corner, larger than the inset at which the
    // icon is placed.
    window_->addDummy(content_, {.x = WINDOW_W - 70, .y = 0, .width = 70, .height = 70,
                                 .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) {
                                     pressClose();
                                 })});
    window_->addTopChild(content_, {.texture = "btn_cancel_icon", .x = WINDOW_W - 60, .y = 10});
    confirm_ = std::dynamic_pointer_cast<UISimpleButton>(window_->addButton(
        content_, {.text = text("UI_GUILD_MODIFY_APPLY_LEVEL_BTN_TXT"), .x = (WINDOW_W - 200) / 2, .y = 210,
                   .width = 200, .height = 56}));
    // The cast may give null, which is why confirm_ is tested wherever it is used.
    if (confirm_) confirm_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { pressConfirm(); }));
    addChild(window_);
    // Comes last because it fills the cover and places the window, so both must exist.
    setSize(w_, h_);
}

GuildModifyApplyLimitLevel::~GuildModifyApplyLimitLevel() = default;

// The 1280-wide design is centred on the screen and the offset cut to whole pixels: a width of
// 1367 gives 43 + 600 = 643, a width of 1000 gives -140 + 600 = 460.
double GuildModifyApplyLimitLevel::restX() const { return std::trunc((w_ - 1280) / 2) + REST_X; }
double GuildModifyApplyLimitLevel::restY() const { return std::trunc((h_ - 720) / 2) + REST_Y; }

void GuildModifyApplyLimitLevel::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    // The darkened screen over everything, taking every touch meant for what lies beneath.
    cover_->removeChildren(true);
    if (auto black = cover_->addUIGrid9(content_, {.texture = "black_grid9", .width = int32_t(w), .height = int32_t(h)}))
        black->setAlpha(0.7);
    cover_->addDummy(content_, {.width = w, .height = h, .onClick = Fn<void(UIDummy*, int32_t, int32_t)>()});
    if (!sliding_) {
        window_->setX(restX());
        window_->setY(restY());
    }
}

void GuildModifyApplyLimitLevel::showing() {
    // The field is made once and kept for later showings, so its change callback is registered a
    // single time.
    if (!field_) {
        field_ = UIUtil::getTextField2D(FIELD_W, FIELD_H, 24, "center", false);
        field_->registerChangeTxtCallback(Fn<void(overlay::Event&)>([this](overlay::Event&) { onEdit(); }));
    }
    field_->setText("");
    if (confirm_) confirm_->setEnabled(false);
    if (content_) content_->aniLayerTouchable(true);
    window_->setX(restX() + SLIDE_FROM);
    window_->setY(restY());
    sliding_ = true;
    slide_ = std::make_shared<UILeftMoveAnimation>(window_, int32_t(restX()), int32_t(restY()), SLIDE_FRAMES);
    slide_->cbMoveFinished = Fn<void()>(this, &GuildModifyApplyLimitLevel::slideEnded);
    slide_->star();
}

void GuildModifyApplyLimitLevel::slideEnded() {
    sliding_ = false;
    slide_.reset();
    field_->setX(restX() + FIELD_X);
    field_->setY(restY() + FIELD_Y);
    if (auto* layer = DisplayHost::get().layer2d()) layer->addChild(field_);
}

void GuildModifyApplyLimitLevel::leaving() {
    // A slide cut short never reaches slideEnded, so its flag is cleared and the window put at its
    // rest x here.
    slide_.reset();
    sliding_ = false;
    window_->setX(restX());
    // This empties the whole classic layer, not just the field.
    if (auto* layer = DisplayHost::get().layer2d()) layer->removeChildren();
}

void GuildModifyApplyLimitLevel::onEdit() {
    // Digits only: anything else typed is taken out again.
    std::string digits;
    for (char ch : field_->text())
        if (ch >= '0' && ch <= '9') digits += ch;
    // Text is written back only when something was filtered out: "1a2" becomes "12", while "12" is
    // left as it is.
    if (digits != field_->text()) field_->setText(digits);
    if (confirm_) confirm_->setEnabled(!digits.empty());
}

void GuildModifyApplyLimitLevel::pressConfirm() {
    if (!field_ || field_->text().empty()) return;
    int32_t level = 0;
    // Digits stop counting once the level exceeds 99,999,999, so it never passes 999,999,999 and
    // cannot overflow: "1234567890" gives 123456789. The subtraction relies on onEdit having left
    // digits only.
    for (char ch : field_->text()) level = level > 99'999'999 ? level : level * 10 + (ch - '0');
    if (cbClosePanel) cbClosePanel();
    // content_ is tested after the close callback, since a dispose during that call would have set
    // it to null.
    if (content_) content_->raise(std::make_shared<GuildModifyApplyLevelEvent>(SocietyModule::EVENT_MODIFY_APPLY_LEVEL, level));
}

void GuildModifyApplyLimitLevel::pressClose() {
    if (content_) content_->aniLayerTouchable(false);
    if (cbClosePanel) cbClosePanel();
}

void GuildModifyApplyLimitLevel::dispose() {
    // The slide goes first, as its finish callback points at this dialog and uses the field
    // released next.
    slide_.reset();
    field_.reset();
    confirm_.reset();
    cbClosePanel = nullptr;
    content_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
