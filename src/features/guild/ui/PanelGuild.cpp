#include "features/guild/ui/PanelGuild.h"

#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "display/base/DisplayHost.h"
#include "display/classic/UI2DTextField.h"
#include "display/texture/TextureManager.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/GuildBounty.h"
#include "features/guild/ui/GuildIndex.h"
#include "features/guild/ui/GuildInfo.h"
#include "features/guild/ui/GuildPatrol.h"
#include "features/guild/ui/GuildSearch.h"
#include "screens/input/PanelInput.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UITabGroup.h"

namespace vt {

namespace {

void emptyOverlay() {
    if (auto* layer = DisplayHost::get().layer2d()) layer->removeChildren();
}

}  // namespace

GuildContent::GuildContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &GuildContent::build));
    // Home's shared background fades out once the textures are in.
    isChangeBackground = true;
    // The screen's way back is the top bar's back button; the frame draws none of its own.
    registerTopBackBtnCallback(Fn<void()>(this, &GuildContent::pressBack));
}

GuildContent::~GuildContent() = default;

void GuildContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

std::shared_ptr<GpuLayerDisplayBase> GuildContent::getPanel(int32_t key) {
    if (key < IPanelGuild::GUILD_PANEL_SEARCH || key > IPanelGuild::GUILD_PANEL_BOUNTY) return nullptr;
    if (auto it = panels_.find(key); it != panels_.end()) return it->second;
    if (!built_) Utility::debug(this, "请在贴图加载完的消息后，在获得相应面板");
    std::shared_ptr<GuildSubScreen> made;
    switch (key) {
        case IPanelGuild::GUILD_PANEL_SEARCH: made = std::make_shared<GuildSearch>(this); break;
        case IPanelGuild::GUILD_PANEL_CREAT: made = std::make_shared<GuildCreat>(this); break;
        case IPanelGuild::GUILD_PANEL_INDEX: made = std::make_shared<GuildIndex>(this); break;
        case IPanelGuild::GUILD_PANEL_INFO: made = std::make_shared<GuildInfo>(this); break;
        case IPanelGuild::GUILD_PANEL_PATROL: made = std::make_shared<GuildPatrol>(this); break;
        default: made = std::make_shared<GuildBounty>(this); break;
    }
    made->setSize(w_, h_);
    panels_[key] = made;
    return made;
}

GuildSubScreen* GuildContent::sub(int32_t key) const {
    auto it = panels_.find(key);
    return it == panels_.end() ? nullptr : it->second.get();
}

GuildSearch& GuildContent::search() { return static_cast<GuildSearch&>(*getPanel(IPanelGuild::GUILD_PANEL_SEARCH)); }
GuildCreat& GuildContent::creat() { return static_cast<GuildCreat&>(*getPanel(IPanelGuild::GUILD_PANEL_CREAT)); }
GuildIndex& GuildContent::index() { return static_cast<GuildIndex&>(*getPanel(IPanelGuild::GUILD_PANEL_INDEX)); }
GuildInfo& GuildContent::info() { return static_cast<GuildInfo&>(*getPanel(IPanelGuild::GUILD_PANEL_INFO)); }
GuildPatrol& GuildContent::patrol() { return static_cast<GuildPatrol&>(*getPanel(IPanelGuild::GUILD_PANEL_PATROL)); }
GuildBounty& GuildContent::bounty() { return static_cast<GuildBounty&>(*getPanel(IPanelGuild::GUILD_PANEL_BOUNTY)); }

void GuildContent::show() {
    // The bar keeps only its back button over the guild's title strip.
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(PanelTop::TYPE_NONE);
    if (panel()) panel()->panelFadeIn();
    // Staged again: the sub-screen shows as it was left, its field back on the overlay.
    if (auto* s = sub(shown_)) s->entered();
}

void GuildContent::build() {
    if (built_) return;
    built_ = true;
    // Upright pictures over plain tabs, the current one tinted, with the rule under the row.
    tabs_ = UITabGroup::create(this, false, true);
    tabs_->tabWidth = 155;
    // The tab pictures carry their words; a label would be drawn over them.
    tabs_->addTab("guild_jion_txt", IPanelGuild::GUILD_PANEL_SEARCH);
    tabs_->addTab("guild_creat_txt", IPanelGuild::GUILD_PANEL_CREAT);
    tabs_->refresh();
    tabs_->setX(int32_t((w_ - 300) / 2));
    tabs_->setY(24);
    tabs_->setCurTab(IPanelGuild::GUILD_PANEL_SEARCH);
    tabs_->cbClickTab = [this](int32_t param) {
        raise(std::make_shared<DisplayEvent>(param == IPanelGuild::GUILD_PANEL_CREAT ? SocietyModule::EVENT_CREAT_TAB
                                                                                     : SocietyModule::EVENT_SEARCH_TAB));
    };
    addChild(tabs_);
    raise(std::make_shared<DisplayEvent>(SocietyModule::EVENT_TEXTURE_LOAD_COMPLETE));
    UIMain::instance()->addUIBackground(bgHolder_);
    if (wanted_ >= 0) showPanel(wanted_);
}

void GuildContent::pressBack() {
    // The information view may first step back inside itself; patrol and bounty lead home, without a request.
    if (shown_ == IPanelGuild::GUILD_PANEL_INFO && hasPanel(shown_) && !info().isBackPanel()) return;
    if (shown_ >= IPanelGuild::GUILD_PANEL_INFO) {
        showPanel(IPanelGuild::GUILD_PANEL_INDEX);
        return;
    }
    emptyOverlay();
    UIMain::instance()->returnPanel(UiConstant::PANEL_HOME);
    UIMain::instance()->removeUIBackground();
}

void GuildContent::bgImg(const ImageView& bitmap) {
    if (bg_) bg_->dispose();
    bgHolder_->removeChildren();
    bg_ = ImageWrapper::create(bitmap);
    bg_->setX(int32_t((w_ - 1280) / 2));
    bg_->setY(int32_t((h_ - 960) / 2));
    bgHolder_->addChild(bg_);
}

void GuildContent::clearPanel() {
    bgHolder_->removeChildren();
    if (bg_) bg_->dispose();
    bg_.reset();
    // The home screen loaded the guild's own pictures before opening it.
    TextureManager::instance().clearPath("ui_assets/panel/guild");
}

void GuildContent::raise(const std::shared_ptr<DisplayEvent>& e) {
    if (panel()) panel()->invokeCallback(e);
}

void GuildContent::showTitle() {
    if (title_) title_->removeFromParent(true);
    // At the screen's top-left corner whatever the screen's size, as the tab row keeps to the top.
    title_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(title_);
    // The title picture stands inset on its background strip.
    title_->addTopChild(this, {.texture = "bonus_activity_txt_bg"});
    const char* title = shown_ == IPanelGuild::GUILD_PANEL_PATROL   ? "guild_patrol_title"
                        : shown_ == IPanelGuild::GUILD_PANEL_BOUNTY ? "guild_bounty_title"
                                                                    : "guild_title_txt";
    title_->addTopChild(this, {.texture = title, .x = 20, .y = 15});
}

void GuildContent::showPanel(int32_t index) {
    wanted_ = index;
    if (!built_) return;
    auto next = std::static_pointer_cast<GuildSubScreen>(getPanel(index));
    // The sub-screen shown already (or fading in) stays as it is: no redraw, no fade.
    if (next && index == shown_) return;
    if (hasPanel(IPanelGuild::GUILD_PANEL_INFO)) info().closeApplyLevel();
    fade_.cancel();
    if (auto* before = sub(shown_)) {
        before->leaving();
        before->removeFromParent();
    }
    // The previous sub-screen's input field goes with the overlay.
    emptyOverlay();
    shown_ = index;
    const bool tabbed = index == IPanelGuild::GUILD_PANEL_SEARCH || index == IPanelGuild::GUILD_PANEL_CREAT;
    // The tabs keep the tab touched last: the highlight follows touches, not switches.
    if (tabs_) tabs_->setVisible(tabbed);
    showTitle();
    // No such sub-screen: the title strip stands alone.
    if (!next) return;
    next->drawIfStale();
    next->entered();
    fadeShown();
}

void GuildContent::aniLayerTouchable(bool on) {
    aniLayer()->setTouchable(on);
    if (hasPanel(IPanelGuild::GUILD_PANEL_INFO)) info().aniLayer()->setTouchable(on);
}

void GuildContent::fadeShown() {
    auto view = panels_.find(shown_);
    if (!built_ || view == panels_.end()) return;
    std::shared_ptr<GpuLayerDisplayBase> layered = view->second;
    layered->removeFromParent();
    fade_.fadeIn(this, layered, FadeSlot::Landed([this](const gpu::DisplayObjectPtr& landed) {
        // Only the current sub-screen joins the frame.
        auto* s = sub(shown_);
        if (!s || landed.get() != s) return;
        addChild(panels_[shown_]);
        // The create form enters a second time as its fade ends: the name rule holds from then on.
        if (shown_ == IPanelGuild::GUILD_PANEL_CREAT) creat().applyNameRule();
    }));
}

bool GuildContent::viewShown() const {
    auto* s = sub(shown_);
    return s && !fade_.running() && s->layerParent().get() == this;
}

std::shared_ptr<GpuLayerDisplayBase> GuildContent::shownView() const {
    auto it = panels_.find(shown_);
    return it == panels_.end() ? nullptr : it->second;
}

std::shared_ptr<UI2DTextField> GuildContent::field() const {
    if (shown_ == IPanelGuild::GUILD_PANEL_SEARCH && hasPanel(shown_))
        return static_cast<GuildSearch*>(sub(shown_))->field();
    if (shown_ == IPanelGuild::GUILD_PANEL_CREAT && hasPanel(shown_))
        return static_cast<GuildCreat*>(sub(shown_))->field();
    return nullptr;
}

void GuildContent::openInput(std::optional<int32_t> maxChar, std::function<void(const std::string&)> send) {
    const auto ui = UIMain::instance();
    ui->showTop(UiConstant::PANEL_INPUT);
    auto input = std::dynamic_pointer_cast<PanelInput>(ui->cachedPanel(UiConstant::PANEL_INPUT));
    if (!input) return;
    if (maxChar) input->setMaxChar(*maxChar);
    // Sent: the input screen goes, then the text is handed on. A tap beside it closes it, sending nothing.
    input->setCbConfirmSend(Fn<void(const std::string&)>([send](const std::string& typed) {
        // Hiding the input screen lets go of this callback: what is sent must outlive it.
        const auto handOn = send;
        const std::string text = typed;
        UIMain::instance()->hideTop();
        handOn(text);
    }));
    input->setCbHideChat(Fn<void()>([] {}));
}

void GuildContent::dispose() {
    fade_.cancel();
    emptyOverlay();
    for (auto& [key, panel] : panels_) panel->dispose();
    panels_.clear();
    tabs_.reset();
    title_.reset();
    GpuContentDisplayBase::dispose();
}

// --- the facade

PanelGuild::PanelGuild() : content_(std::make_shared<GuildContent>()) { setContent(content_); }

std::vector<std::string> PanelGuild::eventList() const {
    return {SocietyModule::EVENT_TEXTURE_LOAD_COMPLETE, SocietyModule::EVENT_SEARCH_TAB, SocietyModule::EVENT_CREAT_TAB,
            SocietyModule::EVENT_SEARCH, SocietyModule::EVENT_APPLY, SocietyModule::EVENT_CANCEL_APPLY,
            SocietyModule::EVENT_CREAT, SocietyModule::EVENT_SHOP, SocietyModule::EVENT_INFO, SocietyModule::EVENT_LEAVE,
            SocietyModule::EVENT_VIEW_OTHER, SocietyModule::EVENT_INFO_DETAIL_TAB, SocietyModule::EVENT_INFO_MEMBERS_TAB,
            SocietyModule::EVENT_INFO_APPLY_LIST_TAB, SocietyModule::EVENT_PROMOTE, SocietyModule::EVENT_DEMOTE,
            SocietyModule::EVENT_KICK_OUT, SocietyModule::EVENT_ALL_REFUSE_APPLY, SocietyModule::EVENT_PASS_APPLY,
            SocietyModule::EVENT_REFUSE_APPLY, SocietyModule::EVENT_MODIFY_APPLY_LEVEL, SocietyModule::EVENT_BOUNTY,
            SocietyModule::EVENT_BOUNTY_REQUEST, SocietyModule::EVENT_PATROL, SocietyModule::EVENT_PATROL_READY_TASK,
            SocietyModule::EVENT_PATROL_CASH_TASK, SocietyModule::EVENT_PATROL_RECEIVE_BONUS, SocietyModule::EVENT_BOUNTY_HELP,
            SocietyModule::EVENT_FOREST_BOSS_HELP, SocietyModule::EVENT_SEND_CHAT, SocietyModule::EVENT_SUBMIT_NOTICE};
}

void PanelGuild::show() { content_->show(); }

void PanelGuild::hide() {
    emptyOverlay();
    GpuDisplayBase::hide();
}

void PanelGuild::clearPanel() {
    emptyOverlay();
    content_->clearPanel();
}

void GuildScreens::install() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass(IPanelGuild::ID, [] { return std::make_shared<PanelGuild>(); });
    });
}

}  // namespace vt
