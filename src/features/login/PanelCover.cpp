/*
 * Builds the title screen's display objects once its textures have loaded, then swaps what the
 * panel's top layer holds: the logo movie, the still logo or the login block. Setters store their
 * value first and touch display objects only if these exist; the build step applies the stored
 * values. Releases on touch areas and strips become UI events that go out through the owning
 * panel's callback. Positions are worked out from the size during the build, so the size has to be
 * set before the textures arrive.
 */
#include "features/login/PanelCover.h"

#include <cmath>

#include "app/base/Constant.h"
#include "core/res/ResManager.h"
#include "display/anim/UIGpuAnimationNew.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/base/DisplayEvent.h"
#include "display/text/UITextField.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Quad.h"
#include "widgets/counters/UIAutoNumber.h"

namespace vt {

std::shared_ptr<LoginCurAccountInfo> LoginCurAccountInfo::create(GpuContentDisplayBase* content, const std::string& icon) {
    auto s = std::shared_ptr<LoginCurAccountInfo>(new LoginCurAccountInfo());
    s->content_ = content;
    s->bg_ = gpu::Sprite::create();
    s->addChild(s->bg_);
    if (auto t = content->textureOf("txt_btn_bg")) {
        auto img = gpu::Image::create(t);
        img->setX(5);
        img->setY(std::trunc((64 - img->height()) / 2));
        s->addChild(img);
    }
    if (auto t = content->textureOf(icon)) {
        auto img = gpu::Image::create(t);
        // Centres the icon in a box 62 wide that starts at x 13: an icon 40 wide lands at 13 + 11
        // = 24.
        img->setX(13 + std::trunc((62 - img->width()) / 2));
        img->setY(5 + std::trunc((65 - img->height()) / 2));
        s->addChild(img);
    }
    s->text_ = UITextField::create();
    s->text_->setFontSize(20);
    s->text_->setX(90);
    s->addChild(s->text_);
    // The transparent quad is the hit area; it starts 45 wide and setText() stretches it over the
    // strip.
    auto q = gpu::Quad::create(45, 75);
    q->setAlpha(0);
    s->touchQuad_ = q;
    s->addChild(q);
    s->touch_ = GpuEventDispatcher::create(q.get());
    // The strip owns the dispatcher and the dispatcher holds this handler, so a strong pointer
    // here would keep the strip alive for good.
    std::weak_ptr<gpu::DisplayObject> weak = s->shared();
    s->touch_->onMouseUp(TouchFn([weak](gpu::DisplayObject*, double, double) {
        auto self = std::static_pointer_cast<LoginCurAccountInfo>(weak.lock());
        if (self && self->click_) self->click_();
    }));
    return s;
}

void LoginCurAccountInfo::setText(const std::string& text) {
    text_->setText(text);
    text_->setX(90);
    text_->setY(8 + std::trunc((65 - text_->height()) / 2));
    // The text starts at 90, which leaves 40 free on its right: a text 200 wide gives a strip of
    // 330. Callers that align by the right edge must place the strip again after this.
    width_ = text_->width() + 130;
    // The background: a horizontal three-slice stretched to the text.
    bg_->removeChildren();
    auto l = content_->textureOf("txt_bg_grid9_01"), m = content_->textureOf("txt_bg_grid9_02"),
         r = content_->textureOf("txt_bg_grid9_03");
    // All three slices are needed. If one is missing the strip has no background, but its text and
    // touch width are still updated.
    if (l && m && r) {
        auto li = gpu::Image::create(l), mi = gpu::Image::create(m), ri = gpu::Image::create(r);
        mi->setX(li->width());
        // The middle slice fills what the two ends leave; the clamp stops a negative width when
        // the ends are wider than the strip.
        mi->setWidth(std::max(0.0, width_ - li->width() - ri->width()));
        mi->setHeight(65);
        li->setHeight(65);
        ri->setHeight(65);
        ri->setX(width_ - ri->width());
        for (auto& i : {li, mi, ri}) bg_->addChild(i);
    }
    // The whole strip is the button.
    touchQuad_->setWidth(width_);
}

void LoginCurAccountInfo::dispose() {
    if (touch_) touch_->dispose();
    touch_.reset();
    gpu::Sprite::dispose();
}

std::shared_ptr<CoverContent> CoverContent::create() { return std::shared_ptr<CoverContent>(new CoverContent()); }

CoverContent::CoverContent() {
    setTexturePath(folder());
    registerTextuerLoadedComplete(Fn<void()>(this, &CoverContent::build));
}

std::string CoverContent::folder() {
    return ResManager::instance().checkRes(std::string("panel/cover/PanelCover.png")) ? "panel/cover" : "ui_assets/panel/cover";
}

void CoverContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// Gives null when the atlas has no such picture. Callers test for it and build the screen without
// that part.
gpu::DisplayObjectPtr CoverContent::picture(const std::string& name, double x, double y) {
    auto tex = textureOf(name);
    if (!tex) return nullptr;
    auto img = gpu::Image::create(tex);
    img->setX(x);
    img->setY(y);
    return img;
}

// Makes an invisible touch rectangle that raises the given event on release. "tap" is not an event
// itself: it stands for whatever tapEvent_ holds at the moment of release, so showPanel() can
// switch the full-screen area on and off without rebuilding it. The dispatcher is kept in touches_
// for dispose().
gpu::SpritePtr CoverContent::touchArea(double w, double h, const std::string& event) {
    auto area = gpu::Sprite::create();
    auto q = gpu::Quad::create(w, h);
    q->setAlpha(0);
    area->addChild(q);
    auto d = GpuEventDispatcher::create(area.get());
    d->onMouseUp(TouchFn([this, event](gpu::DisplayObject*, double, double) {
        if (event == "tap") {
            if (!tapEvent_.empty()) raise(tapEvent_);
        } else {
            raise(event);
        }
    }));
    touches_.push_back(d);
    return area;
}

void CoverContent::raise(const std::string& type) {
    // An event raised while the content has no panel is dropped.
    if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(type));
}

void CoverContent::build() {
    built_ = true;
    // Offsets that centre the 1280 x 720 design on the real size: 1560 x 720 gives dx 140 and dy
    // 0, and a narrower screen gives a negative dx.
    const double dx = std::trunc((w_ - 1280) / 2), dy = std::trunc((h_ - 720) / 2);
    stillLogo_ = gpu::Sprite::create();
    stillLogo_->setTouchable(false);
    // Centred on the top of the 1280 x 720 design.
    for (const char* n : {"logob", "LOGO"})
        if (auto p = picture(n, 0, 0)) {
            p->setX(dx + std::trunc((1280 - p->width()) / 2));
            p->setY(dy + 40);
            stillLogo_->addChild(p);
        }

    logoBlock_ = gpu::Sprite::create();
    logoBlock_->setTouchable(false);
    const std::string movieName = folder() == "panel/cover" ? "panel_login_gamelogo_dremlo" : "panel_login_gamelogo";
    // Without layer data logoMovie_ stays null, and the code that would show the movie falls back
    // to the still logo.
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(movieName); info && !info->mapLayers.empty()) {
        logoMovie_ = MultiLayerMc::createFromXmlInfo(info, mapPanelToAtlas());
        logoMovie_->setTouchable(false);
        logoMovie_->setX(dx + 8);
        logoMovie_->setY(dy - 110);
        logoMovie_->cbFinished(MultiLayerMc::FinishFn(this, &CoverContent::onLogoEnd));
        logoBlock_->addChild(logoMovie_);
    }
    // Must come before the choice below, because showPanel() needs login_, holder_ and both
    // blocks.
    buildLogin();
    // Applies what was asked for before loading. showPanel() clears showLogo_, so a panel request
    // made after a logo request wins; with neither, the still logo stays.
    if (showLogo_) {
        panelTopLayer()->addChild(logoBlock_);
        state_ = State::LogoMovie;
        if (!logoMovie_) showStillLogo();
    } else {
        panelTopLayer()->addChild(stillLogo_);
        state_ = State::StillLogo;
        if (showPanelAsked_) showPanel(isLogin_);
    }
    quickLoginVisible(quick_);
    accountLoginVisible(accountBtn_);
}

void CoverContent::buildLogin() {
    login_ = gpu::Sprite::create();
    // Added first, so the buttons and strips added later lie above this full-screen area.
    login_->addChild(touchArea(w_, h_, "tap"));
    if (auto p = picture("copyright", w_ - 330, 13)) login_->addChild(p);
    if (auto p = picture("version", 23, 18)) login_->addChild(p);
    versionNum_ = UIAutoNumber::create(this);
    versionNum_->initRes("version_num_");
    versionNum_->dis = VERSION_DIS;
    versionNum_->setX(70);
    versionNum_->setY(18);
    login_->addChild(versionNum_);
    drawVersion();

    buttons_ = gpu::Sprite::create();
    buttons_->setX(std::trunc((w_ - 420) / 2));
    buttons_->setY(h_ - 245);
    auto accountBtn = gpu::Sprite::create();
    if (auto p = picture("btn_bg", 0, 0)) accountBtn->addChild(p);
    accountBtn->addChild(touchArea(395, 79, PanelCover::EVENT_LOGIN));
    buttons_->addChild(accountBtn);
    accountBtnObj_ = accountBtn;
    auto guest = gpu::Sprite::create();
    guest->setY(90);
    auto guestArea = touchArea(287, 100, PanelCover::EVENT_VISITORS_LOGIN);
    // Centres the 287 wide touch area under the 395 wide account button: (395 - 287) / 2 = 54.
    guestArea->setX(std::trunc((395 - 287) / 2.0));
    if (auto p = picture("visitors_login_txt", 0, 0)) {
        p->setX(std::trunc((395 - p->width()) / 2));
        p->setY(std::trunc((100 - p->height()) / 2));
        guest->addChild(p);
    }
    guest->addChild(guestArea);
    buttons_->addChild(guest);
    quickBtn_ = guest;
    // The slot for the block on show; showPanel() puts either buttons_ or accountBlock_ in it.
    holder_ = gpu::Sprite::create();
    login_->addChild(holder_);

    // This block rests at y 0 and its children use screen coordinates, while buttons_ itself is
    // moved down to h_ - 245. playBlockFadeIn() relies on this difference.
    accountBlock_ = gpu::Sprite::create();
    // The hint picture depends on the client language. If there is none, tapHint_ stays null and
    // showTapHint() does nothing. Otherwise it stays hidden until the account block has faded in.
    if (auto hint = picture("click_screen_txt_" + Constant::CLIENT_CURRENT_LANGUAGE, 0, h_ - 220)) {
        hint->setX(std::trunc((w_ - hint->width()) / 2));
        hint->setTouchable(false);
        hint->setVisible(false);
        tapHint_ = hint;
        accountBlock_->addChild(hint);
    }
    accountStrip_ = LoginCurAccountInfo::create(this, "logout_icon");
    accountStrip_->onClick([this] { raise(PanelCover::EVENT_LOGOUT); });
    accountBlock_->addChild(accountStrip_);
    zoneStrip_ = LoginCurAccountInfo::create(this, "select_server_icon");
    zoneStrip_->setX(10);
    zoneStrip_->setY(h_ - 86);
    zoneStrip_->onClick([this] { raise(PanelCover::EVENT_SELECT_SERVER); });
    accountBlock_->addChild(zoneStrip_);
    if (!account_.empty()) accountStrip_->setText(account_);
    if (!server_.empty()) zoneStrip_->setText(server_);
    placeAccountStrip();
}

void CoverContent::placeAccountStrip() {
    if (!accountStrip_) return;
    // Right-aligned 10 from the right edge, however long the account name.
    accountStrip_->setX(w_ - accountStrip_->stripWidth() - 10);
    accountStrip_->setY(h_ - 86);
}

void CoverContent::curAccount(const std::string& s) {
    account_ = s;
    if (accountStrip_) {
        accountStrip_->setText(s);
        // New text changes the strip's width, so its x has to be worked out again. The zone strip
        // is fixed at the left and needs no such step.
        placeAccountStrip();
    }
}

void CoverContent::curServer(const std::string& s) {
    server_ = s;
    if (zoneStrip_) zoneStrip_->setText(s);
}

void CoverContent::showTapHint() {
    if (!tapHint_) return;
    tapHint_->setVisible(true);
    // The blinking restarts from its first frame each time the hint is shown.
    if (hintLoop_) hintLoop_->uiAni()->stop();
    hintLoop_ = std::make_shared<UIGpuAnimationNew>(this, "fade_in_loop", tapHint_, 253, 34, false, true);
    hintLoop_->autoRemove(false);
    hintLoop_->start();
}

void CoverContent::playBlockFadeIn(const gpu::SpritePtr& block, bool isAccount) {
    // Remembered for onBlockFadeInEnd(), which is not told which block has finished.
    fadeIsAccount_ = isAccount;
    // A motion cut short leaves the block where its last frame put it; the next one starts from the rest.
    block->setAlpha(1);
    block->setY(isAccount ? 0 : h_ - 245);
    blockFade_ = std::make_shared<UIGpuAnimationNew>(this, "alpha_fade_in", block, 374, 401, false);
    blockFade_->autoRemove(false);
    blockFade_->cbFinished = Fn<void(const gpu::DisplayObjectPtr&)>(this, &CoverContent::onBlockFadeInEnd);
    blockFade_->start();
}

void CoverContent::onBlockFadeInEnd(const gpu::DisplayObjectPtr&) {
    // Empties the member, so blockFadeIn() reads null once the motion is over, while the local
    // pointer keeps the animation alive until this handler returns.
    auto keep = std::move(blockFade_);
    if (fadeIsAccount_) showTapHint();
}

// The counter ends the label at the first character without a picture.
void CoverContent::drawVersion() {
    if (versionNum_) versionNum_->setStr(version_.empty() ? "0.9.900" : version_);
}

int32_t CoverContent::versionGlyphs() const { return versionNum_ ? versionNum_->row()->numChildren() : 0; }

void CoverContent::version(const std::string& s) {
    version_ = s;
    drawVersion();
}

void CoverContent::quickLoginVisible(bool v) {
    quick_ = v;
    if (quickBtn_) quickBtn_->setVisible(v);
}

void CoverContent::accountLoginVisible(bool v) {
    accountBtn_ = v;
    if (accountBtnObj_) accountBtnObj_->setVisible(v);
}

void CoverContent::showStillLogo() {
    // Taking the parts off the layer does not destroy them: the members still hold them, so they
    // can be added again later.
    panelTopLayer()->removeChildren();
    panelTopLayer()->addChild(stillLogo_);
    state_ = State::StillLogo;
}

void CoverContent::onLogoEnd(MultiLayerMc*, const amf::Value&) {
    // An end that arrives after the screen has moved on must not replace the login block with the
    // logo.
    if (state_ == State::LogoMovie) showStillLogo();
}

void CoverContent::showLogo(bool isShowLogo) {
    isLogin_ = false;
    showLogo_ = isShowLogo;
    if (!built()) return;
    panelTopLayer()->removeChildren();
    panelTopLayer()->addChild(logoBlock_);
    state_ = State::LogoMovie;
    if (!logoMovie_) showStillLogo();
}

// Shows the account block after a platform login, or the login buttons otherwise. Before the build
// it only records the request, which build() then carries out.
void CoverContent::showPanel(bool isLogin) {
    isLogin_ = isLogin;
    showPanelAsked_ = true;
    showLogo_ = false;
    if (!built()) return;
    // A fade-in still running ends first, with its end step.
    if (blockFade_) blockFade_->stop();
    // A logo movie taken off before its end reports nothing.
    if (logoMovie_) logoMovie_->cbFinished(nullptr);
    panelTopLayer()->removeChildren();
    panelTopLayer()->addChild(stillLogo_);
    holder_->removeChildren();
    // Only the account state reacts to a tap anywhere; with the buttons on show the empty name
    // makes the full-screen area silent.
    tapEvent_ = isLogin ? PanelCover::EVENT_CLICK : "";
    auto block = isLogin ? accountBlock_ : buttons_;
    holder_->addChild(block);
    panelTopLayer()->addChild(login_);
    state_ = isLogin ? State::Account : State::Buttons;
    playBlockFadeIn(block, isLogin);
}

void CoverContent::hide() {
    if (built_) showTapHint();
    if (panel() && panel()->fadeOutCb()) panel()->fadeOutCb()(panel());
}

void CoverContent::dispose() {
    // Stopped, not only dropped: a running motion holds itself until its end.
    if (blockFade_) {
        // The end step is removed before stopping, unlike in showPanel(): it would otherwise show
        // the tap hint and start a new loop during teardown.
        blockFade_->cbFinished = nullptr;
        blockFade_->stop();
    }
    blockFade_.reset();
    if (hintLoop_) hintLoop_->uiAni()->stop();
    hintLoop_.reset();
    if (accountStrip_) accountStrip_->dispose();
    if (zoneStrip_) zoneStrip_->dispose();
    for (auto& t : touches_) t->dispose();
    touches_.clear();
    // Detaches the movie's end report, which would call back into this object.
    if (logoMovie_) logoMovie_->cbFinished(nullptr);
    GpuContentDisplayBase::dispose();
}

std::shared_ptr<PanelCover> PanelCover::create() {
    auto p = std::shared_ptr<PanelCover>(new PanelCover());
    // The typed pointer is kept beside the one given to the base class, because the panel forwards
    // its setters to CoverContent's own methods.
    p->content_ = CoverContent::create();
    p->setContent(p->content_);
    return p;
}

void PanelCover::setSize(double w, double h) { content_->setSize(w, h); }

void PanelCover::clearPanel() { TextureManager::instance().clearPath(CoverContent::folder()); }

void PanelCover::show() {
    // The panel does not fade itself in: it hands itself to the callback, and without one nothing
    // happens.
    if (fadeInCb()) fadeInCb()(this);
}

void PanelCover::hide() { content_->hide(); }

}  // namespace vt
