#pragma once
// The create-player screen ("PanelCreatUser"): over an animated background the opening movie plays and ends on
// the name form (prompt, nickname field, random-name button, two rule lines, confirm). Buttons work only once
// the movie has ended; the nickname field, a classic input on the overlay layer, is made then and follows the
// name length rule at every edit. The user module answers the two UI events.
//
// Lifecycle: loading (nothing touchable) -> built (movie ready, not shown) -> showAni: movie playing ->
// name form -> hide: movies, textures and the field released.
#include <memory>
#include <string>
#include <vector>

#include "display/anim/MultiLayerMc.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/user/IPanelCreateUser.h"
#include "platform/overlay/Event.h"

namespace vt {

class CreateUserMultiLayerMc;
class UI2DTextField;

class CreateUserContent : public GpuContentDisplayBase {
public:
    static constexpr const char* FOLDER = "ui_assets/panel/user";
    static constexpr const char* SMOKE_MOVIE = "panel_create_user_smokefx";
    static constexpr const char* OPENING_MOVIE = "panel_create_user_creatfx";

    CreateUserContent();
    void setSize(double w, double h) override;
    void setNickName(const std::string& name);
    void showAni();
    void hide() override;
    void dispose() override;

    bool built() const { return built_; }
    const std::string& nickName() const { return nick_; }
    const std::shared_ptr<UI2DTextField>& field() const { return field_; }
    const std::shared_ptr<CreateUserMultiLayerMc>& openingMovie() const { return opening_; }
    const MultiLayerMcPtr& smokeMovie() const { return smoke_; }
    const gpu::ImagePtr& background() const { return bg_; }
    // The buttons' actions as their taps run them; both do nothing before the movie has ended.
    void pressConfirm();
    void pressRandom();
    bool formReady() const { return formReady_; }
    // The length rule on the field as it stands.
    void applyLengthRule();

private:
    void build();
    void buildForm();
    void onOpeningEnd(MultiLayerMc*, const amf::Value&);
    void onEdit(overlay::Event&);
    void release();

    double w_ = 1280, h_ = 720;
    bool built_ = false;
    bool formReady_ = false;
    std::string nick_;
    std::shared_ptr<UI2DTextField> field_;
    MultiLayerMcPtr smoke_;
    std::shared_ptr<CreateUserMultiLayerMc> opening_;
    gpu::ImagePtr bg_;
    std::vector<std::shared_ptr<GpuLayerDisplayBase>> parts_;
};

class PanelCreateUser : public GpuDisplayBase, public IPanelCreateUser {
public:
    static constexpr const char* ID = "PanelCreatUser";
    static constexpr const char* EVENT_RANDOM = "event_panel_create_user_random_btn_click";
    static constexpr const char* EVENT_CONFIRM = "event_panel_create_user_confirm_btn_click";

    PanelCreateUser();
    std::vector<std::string> eventList() const override { return {EVENT_RANDOM, EVENT_CONFIRM}; }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void setNickName(const std::string& name) override { content_->setNickName(name); }
    void showAni() override { content_->showAni(); }
    void show() override;
    void hide() override;
    const std::shared_ptr<CreateUserContent>& createContent() const { return content_; }

private:
    std::shared_ptr<CreateUserContent> content_;
};

}  // namespace vt
