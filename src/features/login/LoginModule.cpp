#include "features/login/LoginModule.h"

#include <algorithm>

#include "app/AnalyticsMangerShell.h"
#include "app/Constant.h"
#include "app/GameMain.h"
#include "app/GpuMain.h"
#include "app/UIMain.h"
#include "core/GlobalTimer.h"
#include "core/Properties.h"
#include "features/home/Background.h"
#include "features/login/ServerContainer.h"

namespace vt {

namespace {
std::shared_ptr<LoginModule>& slot() {
    static std::shared_ptr<LoginModule> s = std::make_shared<LoginModule>();
    return s;
}
std::function<void()>& reloadData() {
    static std::function<void()> f;
    return f;
}
}  // namespace

const std::shared_ptr<LoginModule>& LoginModule::instance() { return slot(); }

void LoginModule::resetForTests() {
    slot() = std::make_shared<LoginModule>();
    reloadData() = nullptr;
}

void LoginModule::setReloadData(std::function<void()> fn) { reloadData() = std::move(fn); }

void LoginModule::initUICallback() {
    UIMain::instance()->registerPanelClass(PanelCover::ID, [] { return PanelCover::create(); });
}

std::shared_ptr<PanelCover> LoginModule::cover() {
    return std::dynamic_pointer_cast<PanelCover>(UIMain::instance()->getPanel(PanelCover::ID));
}

void LoginModule::showPanleCover() {
    // The local platform manager offers no login switches of its own: the cover keeps its defaults.
    UIMain::instance()->showPanel(PanelCover::ID);
}

std::shared_ptr<ZoneData> LoginModule::currentZone() {
    auto servers = ServerContainer::instance();
    if (!servers) return nullptr;
    auto zones = servers->zones();
    if (zones.empty()) return nullptr;
    std::stable_sort(zones.begin(), zones.end(), [](const auto& a, const auto& b) { return a->index > b->index; });
    // The newest entry of the last-login list only.
    amf::Value last = Properties::instance().getProperty("LastZoneIds");
    if (last.isArray()) {
        double newest = -1;
        std::string id;
        for (const auto& e : last.asArray()->dense) {
            double t = e.get("lastLoginTime").toNumber(-1);
            if (t > newest) {
                newest = t;
                id = e.get("id").toString();
            }
        }
        if (auto z = servers->readZoneData(id)) return z;
    }
    for (const auto& z : zones)
        if (z->type == 1) return z;
    return zones.front();
}

std::string LoginModule::versionText() {
    std::string v = Properties::instance().getProperty("codeVersion", std::string(DEFAULT_VERSION)).toString(DEFAULT_VERSION);
    if (Constant::SHELL_LOGIC_VERSION && !Constant::SHELL_LOGIC_VERSION->empty())
        v += "(" + *Constant::SHELL_LOGIC_VERSION + ")";
    return v;
}

void LoginModule::startLogin() {
    auto c = cover();
    if (!c) return;
    if (auto z = currentZone()) c->curServer(z->name);
    c->version(versionText());
    startLogined = true;
    // The local platform logs nobody in by itself: the cover offers its login buttons.
    c->showPanel(false);
}

void LoginModule::logout(bool reloadResources) {
    Properties::instance().accountId.reset();
    auto& link = GameMain::instance().link();
    link.clearMsgQueue();
    link.disconnect();
    auto ui = UIMain::instance();
    ui->hideGuide();
    ui->setGuideMode(false);
    if (auto l2d = GpuMain::layer2d()) l2d->removeChildren();
    if (ui->curPanel() != std::optional<std::string>(PanelCover::ID)) ui->setCurPanel(std::nullopt);
    if (reloadResources)
        ui->showPanel("PanelInit");
    else
        showPanleCover();
    ui->delAllPanel();
    BaseModule::clearAllModule();
    GameMain::instance().initModules();
    if (reloadResources) {
        GlobalTimer::instance().addDelayedCallback(TimerFn(this, &LoginModule::onReloadTimer), 1);
    } else {
        if (auto c = cover()) c->showPanel(false);
        if (auto pm = GameMain::instance().platformManager()) pm->init();
    }
    AnalyticsMangerShell::onEvent("sign_off");
}

void LoginModule::onReloadTimer() {
    if (reloadData()) reloadData()();
}

}  // namespace vt
