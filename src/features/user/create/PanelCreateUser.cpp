/*
 * Builds the create-player form inside the layers of an opening movie and reports its two buttons
 * as panel events. The content waits for its textures, builds background, smoke and movie once,
 * and holds the movie back until showAni() puts it on the top layer. The end of the movie opens
 * the form to input and creates the text field on the separate overlay layer. A name set earlier
 * waits in nick_ until then. Hiding releases the movies first, then the textures, then the
 * overlay.
 */
#include "features/user/create/PanelCreateUser.h"

#include <cmath>

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/base/DisplayHost.h"
#include "display/classic/UI2DTextField.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "display/texture/TextureManager.h"
#include "features/user/CreateUserEvent.h"
#include "features/user/create/CreateUserMultiLayerMc.h"
#include "features/user/create/NickNameRule.h"
#include "platform/gpu/Image.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
constexpr double BG_W = 284, BG_H = 160;
constexpr double MOVIE_W = 520, MOVIE_H = 395;
constexpr double FIELD_X = 90, FIELD_Y = 108, FIELD_W = 392, FIELD_H = 35;
constexpr double FORM_Y = 80;
const ColorSet kPromptColor = {0xFFF2B0, 0xFFF2B0, 0xFFE080, 0xFFE080};

// Takes every child off the overlay layer, not just this screen's field.
void emptyOverlay() {
    if (auto* layer = DisplayHost::get().layer2d()) layer->removeChildren();
}
}  // namespace

CreateUserContent::CreateUserContent() {
    setTexturePath(FOLDER);
    // build() looks up textures by name, so it has to wait until the folder is loaded.
    registerTextuerLoadedComplete(Fn<void()>(this, &CreateUserContent::build));
}

// Only stores the size. build() reads it once, so a size set after that moves nothing.
void CreateUserContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void CreateUserContent::build() {
    // built_ stays true after release(), so one content object is built a single time.
    if (built_) return;
    built_ = true;
    // The background covers the screen whatever its shape, a little taller so no edge shows while it moves.
    if (auto tex = textureOf("bg")) {
        bg_ = gpu::Image::create(tex);
        // The side that would fall short decides the scale. At 1280 x 960 the factor is 6 and the
        // width 1704, so the picture is fitted by height and x becomes -212. At 1280 x 720 the
        // factor 4.5 gives only 1278, so it is fitted by width instead.
        const double byHeight = h_ / BG_H;
        if (BG_W * byHeight > w_) {
            bg_->setWidth(BG_W * byHeight);
            bg_->setHeight(h_ + 10);
            bg_->setX(std::trunc((1280 - bg_->width()) / 2 + (w_ - 1280) / 2));
            bg_->setY(-3);
        } else {
            bg_->setWidth(w_);
            bg_->setHeight(BG_H * w_ / BG_W + 10);
            bg_->setX(0);
            bg_->setY(std::trunc((720 - bg_->height()) / 2 + (h_ - 720) / 2) - 3);
        }
        panelBottomLayer()->addChild(bg_);
    }
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(SMOKE_MOVIE)) {
        smoke_ = MultiLayerMc::createFromXmlInfo(info, mapPanelToAtlas());
        smoke_->loop = true;
        smoke_->setTouchable(false);
        smoke_->setX(std::trunc((w_ - 1280) / 2));
        smoke_->setY(std::trunc((h_ - 720) / 2));
        panelBottomLayer()->addChild(smoke_);
    }
    // The movie object must exist before buildForm(), which fills its holders and sets its confirm
    // button.
    opening_ = CreateUserMultiLayerMc::create();
    buildForm();
    opening_->build(UIXmlInfoManager::instance().readCommonInfoMulti(OPENING_MOVIE), mapPanelToAtlas());
    // The form lives in the movie's layers, so the movie has to stay after its last frame.
    opening_->keepOnEnd = true;
    // Keeps taps off the form while it is still moving; onOpeningEnd() turns them on.
    opening_->setTouchable(false);
    opening_->setX(std::trunc((w_ - MOVIE_W) / 2));
    opening_->setY(15 + std::trunc((h_ - MOVIE_H) / 2));
    opening_->cbFinished(MultiLayerMc::FinishFn(this, &CreateUserContent::onOpeningEnd));
}

void CreateUserContent::buildForm() {
    const auto& text = StringTableManager::instance();
    // Layer 0: the confirm button.
    auto btnPart = std::make_shared<GpuLayerDisplayBase>();
    // Centred in the movie: (520 - 300) / 2 = 110.
    auto confirm = std::dynamic_pointer_cast<UISimpleButton>(btnPart->addButton(
        this, {.text = text.UI_CONFIRM_BTN_TXT, .x = int32_t(MOVIE_W - 300) / 2, .y = 290, .width = 300}));
    if (confirm) confirm->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { pressConfirm(); }));
    opening_->confirmButton = confirm;
    opening_->holder(0)->addChild(btnPart);

    // Layer 1: the name form, 80 down; moved right when the label is wider than its room.
    auto form = std::make_shared<GpuLayerDisplayBase>();
    form->addDummy(this, {.width = 680, .height = 74, .name = "Dummy"});
    auto label = form->addText({.text = text.UI_USER_INFO_NICK_NAME, .fontSize = 24, .x = 0, .y = 30});
    // Field positions are measured in the movie, and the form itself sits FORM_Y down, so FORM_Y
    // is taken off here. The frame lands at y 108 - 80 - 20 = 8 and leaves 16 on either side of
    // the 392 wide field.
    if (auto frame = form->addUIGrid9(this, {.texture = "white_boredr_grid9_0", .width = 424, .height = 74,
                                             .x = FIELD_X - 16, .y = FIELD_Y - FORM_Y - 20})) {
        frame->setColor(ColorUtil::pureBlack());
        frame->setAlpha(0.58);
    }
    form->addText({.text = text.UI_CREAT_USER_TIPS_TXT, .fontSize = 20, .color = ColorUtil::tips(),
                   .x = int32_t(FIELD_X - 16), .y = int32_t(FIELD_Y - FORM_Y) + 64});
    form->addText({.text = text.UI_CREAT_USER_TIPS_TXT02, .fontSize = 20, .color = ColorUtil::tips(),
                   .x = int32_t(FIELD_X - 16), .y = int32_t(FIELD_Y - FORM_Y) + 94});
    form->addBottomChild(this, {.texture = "random_icon", .x = FIELD_X + 424, .y = FIELD_Y - FORM_Y - 23,
                                .width = 88, .height = 80});
    // The icon above is just a picture; this dummy with the same rectangle takes its taps.
    form->addDummy(this, {.x = int32_t(FIELD_X + 424), .y = int32_t(FIELD_Y - FORM_Y - 23), .width = 88, .height = 80,
                          .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) { pressRandom(); })});
    form->setY(FORM_Y);
    if (label && label->width() > 90) form->setX(label->width() - 90);
    opening_->holder(1)->addChild(form);

    // Layer 2: the prompt.
    auto prompt = std::make_shared<GpuLayerDisplayBase>();
    prompt->addText({.text = text.UI_CREAT_USER_TXT, .fontSize = 24, .color = kPromptColor, .x = int32_t(MOVIE_W / 2),
                     .y = 20, .align = 1});
    opening_->holder(2)->addChild(prompt);
    // Kept so that release() can dispose the three parts.
    parts_ = {btnPart, form, prompt};
}

void CreateUserContent::showAni() {
    // opening_ is null before build() and after release(). A call made too early is not
    // remembered, so the caller has to wait for built().
    if (!opening_) return;
    panelTopLayer()->addChild(opening_);
}

void CreateUserContent::onOpeningEnd(MultiLayerMc*, const amf::Value&) {
    // From here on the buttons work and the field takes input.
    opening_->setTouchable(true);
    formReady_ = true;
    field_ = UIUtil::getTextField2D(FIELD_W, FIELD_H, 24, "center");
    // The field is no child of the movie, so the movie's own position has to be added.
    field_->setX(opening_->x() + FIELD_X);
    field_->setY(opening_->y() + FIELD_Y);
    field_->registerChangeTxtCallback(Fn<void(overlay::Event&)>(this, &CreateUserContent::onEdit));
    field_->setText(nick_);
    // A name set beforehand may already reach the limit, so the lock cannot wait for the first
    // edit.
    applyLengthRule();
    if (auto* layer = DisplayHost::get().layer2d()) layer->addChild(field_);
}

void CreateUserContent::onEdit(overlay::Event&) { applyLengthRule(); }

void CreateUserContent::applyLengthRule() {
    if (!field_) return;
    // Locking sets the maximum to the present length: twelve Latin letters give 1 + 12 = 13, so
    // the maximum becomes 12. Deleting one is an edit, which runs the rule again and lifts the
    // limit with 0. An empty text weighs 1 and never locks, so a locked length is never 0.
    field_->setMaxChars(NickNameRule::locks(field_->text()) ? int(field_->length()) : 0);
}

void CreateUserContent::setNickName(const std::string& name) {
    nick_ = Utility::trim(name);
    // Before the field exists the name just stays in nick_, and onOpeningEnd() fills it in.
    if (!built_ || !field_) return;
    field_->setText(nick_);
    applyLengthRule();
}

void CreateUserContent::pressConfirm() {
    if (!formReady_) return;
    // Takes the text from the field, since typing does not change nick_.
    auto e = std::make_shared<CreateUserEvent>(PanelCreateUser::EVENT_CONFIRM, field_ ? field_->text() : "");
    if (panel()) panel()->invokeCallback(e);
}

void CreateUserContent::pressRandom() {
    if (!formReady_) return;
    if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(PanelCreateUser::EVENT_RANDOM));
}

void CreateUserContent::release() {
    if (smoke_) {
        smoke_->removeFromParent();
        smoke_->dispose();
        smoke_.reset();
    }
    if (opening_) {
        // Cleared first, so that a late end of the movie cannot call back into a released screen.
        opening_->cbFinished(nullptr);
        opening_->removeFromParent();
        opening_->dispose();
        opening_.reset();
    }
    for (auto& p : parts_) p->dispose();
    parts_.clear();
    // Drops the reference only; hide() takes the field off the screen by emptying the overlay
    // layer.
    field_.reset();
    formReady_ = false;
}

void CreateUserContent::hide() {
    // The movies draw from this folder's textures, so they go before the textures are cleared.
    release();
    TextureManager::instance().clearPath(FOLDER);
    emptyOverlay();
}

void CreateUserContent::dispose() {
    release();
    GpuContentDisplayBase::dispose();
}

PanelCreateUser::PanelCreateUser() : content_(std::make_shared<CreateUserContent>()) { setContent(content_); }

// Runs just the fade-in; the movie starts with showAni().
void PanelCreateUser::show() {
    if (fadeInCb()) fadeInCb()(this);
}

void PanelCreateUser::hide() {
    // The content is already released when the fade-out callback runs, so that callback cannot
    // count on the movie or the field.
    content_->hide();
    if (fadeOutCb()) fadeOutCb()(this);
}

}  // namespace vt
