#include "features/login/PanelCover.h"

#include <cmath>

#include "core/ResManager.h"
#include "display/DisplayEvent.h"
#include "display/TextureManager.h"
#include "display/UIXmlInfoManager.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Quad.h"
#include "widgets/UIAutoNumber.h"

namespace vt {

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

gpu::DisplayObjectPtr CoverContent::picture(const std::string& name, double x, double y) {
    auto tex = textureOf(name);
    if (!tex) return nullptr;
    auto img = gpu::Image::create(tex);
    img->setX(x);
    img->setY(y);
    return img;
}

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
    if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(type));
}

void CoverContent::build() {
    built_ = true;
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
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(movieName); info && !info->mapLayers.empty()) {
        logoMovie_ = MultiLayerMc::createFromXmlInfo(info, mapPanelToAtlas());
        logoMovie_->setTouchable(false);
        logoMovie_->setX(dx + 8);
        logoMovie_->setY(dy - 110);
        logoMovie_->cbFinished(MultiLayerMc::FinishFn(this, &CoverContent::onLogoEnd));
        logoBlock_->addChild(logoMovie_);
    }
    buildLogin();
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
    login_->addChild(touchArea(w_, h_, "tap"));
    if (auto p = picture("copyright", w_ - 330, 13)) login_->addChild(p);
    if (auto p = picture("version", 23, 18)) login_->addChild(p);
    versionLabel_ = UIAutoNumber::create(this);
    versionLabel_->initRes("version_num_");
    versionLabel_->dis = 14;
    versionLabel_->setX(70);
    versionLabel_->setY(18);
    login_->addChild(versionLabel_);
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
    guestArea->setX(std::trunc((395 - 287) / 2.0));
    if (auto p = picture("visitors_login_txt", 0, 0)) {
        p->setX(std::trunc((395 - p->width()) / 2));
        p->setY(std::trunc((100 - p->height()) / 2));
        guest->addChild(p);
    }
    guest->addChild(guestArea);
    buttons_->addChild(guest);
    quickBtn_ = guest;
    holder_ = gpu::Sprite::create();
    login_->addChild(holder_);
}

void CoverContent::drawVersion() {
    // The label ends at the first character without a picture.
    if (versionLabel_) versionLabel_->setStr(version_.empty() ? "0.9.900" : version_);
}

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
    panelTopLayer()->removeChildren();
    panelTopLayer()->addChild(stillLogo_);
    state_ = State::StillLogo;
}

void CoverContent::onLogoEnd(MultiLayerMc*, const amf::Value&) {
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

void CoverContent::showPanel(bool isLogin) {
    isLogin_ = isLogin;
    showPanelAsked_ = true;
    showLogo_ = false;
    if (!built()) return;
    // A logo movie taken off before its end reports nothing.
    if (logoMovie_) logoMovie_->cbFinished(nullptr);
    panelTopLayer()->removeChildren();
    panelTopLayer()->addChild(stillLogo_);
    holder_->removeChildren();
    tapEvent_ = isLogin ? PanelCover::EVENT_CLICK : "";
    if (!isLogin) holder_->addChild(buttons_);
    panelTopLayer()->addChild(login_);
    state_ = isLogin ? State::Account : State::Buttons;
}

void CoverContent::hide() {
    if (panel() && panel()->fadeOutCb()) panel()->fadeOutCb()(panel());
}

void CoverContent::dispose() {
    for (auto& t : touches_) t->dispose();
    touches_.clear();
    if (logoMovie_) logoMovie_->cbFinished(nullptr);
    GpuContentDisplayBase::dispose();
}

std::shared_ptr<PanelCover> PanelCover::create() {
    auto p = std::shared_ptr<PanelCover>(new PanelCover());
    p->content_ = CoverContent::create();
    p->setContent(p->content_);
    return p;
}

void PanelCover::setSize(double w, double h) { content_->setSize(w, h); }

void PanelCover::clearPanel() { TextureManager::instance().clearPath(CoverContent::folder()); }

void PanelCover::show() {
    if (fadeInCb()) fadeInCb()(this);
}

void PanelCover::hide() { content_->hide(); }

}  // namespace vt
