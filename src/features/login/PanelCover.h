#pragma once
// The cover, the title screen between start-up and the game: the game logo (first as a movie, then as a still
// picture), the version, the rights notice and the login block with either the login buttons or, after a
// platform login, the tap-to-enter state. It decides nothing: it raises its UI events for the login module
// and is driven by the start-up flow and the login module. Every setter may be called before the screen is
// built: the content remembers the state and applies it when its folder has loaded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/anim/MultiLayerMc.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/GpuEventDispatcher.h"
#include "platform/gpu/Sprite.h"
#include "screens/cover/IPanelCover.h"

namespace vt {

class UITextField;
class UIAutoNumber;
class UIGpuAnimationNew;

// One strip of the account block: an icon button and a text on a stretchable background; the whole strip
// takes the release once it has a text.
class LoginCurAccountInfo : public gpu::Sprite {
public:
    static std::shared_ptr<LoginCurAccountInfo> create(GpuContentDisplayBase* content, const std::string& icon);
    void setText(const std::string& text);
    double stripWidth() const { return width_; }
    void onClick(std::function<void()> fn) { click_ = std::move(fn); }
    void dispose() override;

protected:
    LoginCurAccountInfo() = default;

private:
    GpuContentDisplayBase* content_ = nullptr;
    gpu::SpritePtr bg_;
    std::shared_ptr<UITextField> text_;
    gpu::DisplayObjectPtr touchQuad_;
    GpuEventDispatcherPtr touch_;
    std::function<void()> click_;
    double width_ = 130;
};

class CoverContent : public GpuContentDisplayBase {
public:
    static std::shared_ptr<CoverContent> create();

    // "panel/cover" when it holds the atlas "PanelCover", else "ui_assets/panel/cover" (tested each time).
    static std::string folder();

    void setSize(double w, double h) override;
    void hide() override;
    void showPanel(bool isLogin);
    void showLogo(bool isShowLogo = true);
    void curAccount(const std::string& s);
    void curServer(const std::string& s);
    void version(const std::string& s);
    void quickLoginVisible(bool v);
    void accountLoginVisible(bool v);
    void facebookVisible(bool v) { facebook_ = v; }
    void dispose() override;

    bool built() const { return built_; }
    // What the screen shows now.
    enum class State { NotBuilt, LogoMovie, StillLogo, Buttons, Account };
    State state() const { return state_; }
    const std::string& versionText() const { return version_; }
    int32_t versionGlyphs() const;
    const std::shared_ptr<UIAutoNumber>& versionLabel() const { return versionNum_; }
    const gpu::SpritePtr& buttonsBlock() const { return buttons_; }
    const std::shared_ptr<LoginCurAccountInfo>& accountStrip() const { return accountStrip_; }
    const std::shared_ptr<LoginCurAccountInfo>& zoneStrip() const { return zoneStrip_; }
    const gpu::DisplayObjectPtr& tapHint() const { return tapHint_; }
    // The shown block's "alpha_fade_in" while it runs, and the tap hint's "fade_in_loop" once started.
    const std::shared_ptr<UIGpuAnimationNew>& blockFadeIn() const { return blockFade_; }
    const std::shared_ptr<UIGpuAnimationNew>& tapHintLoop() const { return hintLoop_; }

protected:
    CoverContent();

private:
    void build();
    void buildLogin();
    void showStillLogo();
    void onLogoEnd(MultiLayerMc*, const amf::Value&);
    void drawVersion();
    void raise(const std::string& type);
    void placeAccountStrip();
    void showTapHint();
    void playBlockFadeIn(const gpu::SpritePtr& block, bool isAccount);
    void onBlockFadeInEnd(const gpu::DisplayObjectPtr&);
    gpu::DisplayObjectPtr picture(const std::string& name, double x, double y);
    gpu::SpritePtr touchArea(double w, double h, const std::string& event);

    // Each version glyph overlaps the row drawn before it by this much.
    static constexpr double VERSION_DIS = 14;
    double w_ = 1280, h_ = 720;
    std::string account_, server_, version_;
    bool showLogo_ = false, isLogin_ = false, showPanelAsked_ = false;
    bool quick_ = true, accountBtn_ = true, facebook_ = false;
    State state_ = State::NotBuilt;
    bool built_ = false;
    gpu::SpritePtr stillLogo_, logoBlock_, login_, holder_, buttons_;
    std::shared_ptr<UIAutoNumber> versionNum_;
    gpu::SpritePtr accountBlock_;
    std::shared_ptr<LoginCurAccountInfo> accountStrip_, zoneStrip_;
    gpu::DisplayObjectPtr tapHint_;
    gpu::DisplayObjectPtr quickBtn_, accountBtnObj_;
    MultiLayerMcPtr logoMovie_;
    std::string tapEvent_;
    std::vector<GpuEventDispatcherPtr> touches_;
    std::shared_ptr<UIGpuAnimationNew> blockFade_, hintLoop_;
    bool fadeIsAccount_ = false;
};

class PanelCover : public GpuDisplayBase, public IPanelCover {
public:
    static constexpr const char* EVENT_VISITORS_LOGIN = "event_panel_cover_visitors_login_click";
    static constexpr const char* EVENT_LOGIN = "event_panel_cover_login_click";
    static constexpr const char* EVENT_FACEBOOK_LOGIN = "event_panel_cover_facebook_login_click";
    static constexpr const char* EVENT_CLICK = "event_panel_cover_click";
    static constexpr const char* EVENT_LOGOUT = "event_panel_cover_logout_click";
    static constexpr const char* EVENT_SELECT_SERVER = "event_panel_cover_select_server_click";

    static std::shared_ptr<PanelCover> create();

    void setSize(double w, double h) override;
    std::vector<std::string> eventList() const override {
        return {EVENT_VISITORS_LOGIN, EVENT_LOGIN, EVENT_FACEBOOK_LOGIN, EVENT_CLICK, EVENT_LOGOUT, EVENT_SELECT_SERVER};
    }
    void clearPanel() override;
    void show() override;
    void hide() override;
    void showPanel(bool isLogin) override { content_->showPanel(isLogin); }
    void showLogo(bool isShowLogo = true) { content_->showLogo(isShowLogo); }
    void curAccount(const std::string& s) { content_->curAccount(s); }
    void curServer(const std::string& s) { content_->curServer(s); }
    void version(const std::string& s) { content_->version(s); }
    void quickLoginVisible(bool v) { content_->quickLoginVisible(v); }
    void accountLoginVisible(bool v) { content_->accountLoginVisible(v); }
    void facebookVisible(bool v) { content_->facebookVisible(v); }
    const std::shared_ptr<CoverContent>& coverContent() const { return content_; }

protected:
    PanelCover() = default;

private:
    std::shared_ptr<CoverContent> content_;
};

}  // namespace vt
