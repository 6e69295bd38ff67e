/*
 * Builds the UI root's stack of layers and moves panels on and off them. classDict_ turns a panel
 * id into a class name, factories_ turns that into a panel, and the panel stays in plDict_ until
 * it is released. A full-screen switch has two halves: showPanel sets newPanelID_, hides the old
 * panel and adds the new one; the fade callbacks then take the old one off and let currPanelID_
 * catch up. panelStack_ keeps the way back for returnPanel. Overlays, spinner, progress screen and
 * tutorial have their own layers, and showGuide's bubble waits while the spinner is up.
 */
#include "app/ui/UIMain.h"

#include <algorithm>
#include <cmath>

#include "app/base/Constant.h"
#include "app/base/UiConstant.h"
#include "app/loading/ILoadingPanel.h"
#include "app/loading/IProgressLoadingPanel.h"
#include "app/loading/PanelLoading.h"
#include "app/loading/PanelProgressLoading.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/IBattleGuidePanel.h"
#include "app/ui/IGuideFunctionPanel.h"
#include "app/ui/IGuidePanel.h"
#include "app/ui/IHomePanel.h"
#include "app/ui/IQuickGuidePanel.h"
#include "app/ui/ITopBarPanel.h"
#include "core/base/AppFrame.h"
#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "display/anim/GpuAnimation.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/base/DisplayHost.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIUtil.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UICommonTextureManager.h"
#include "platform/gpu/Image.h"
#include "platform/runtime/Allocator.h"

namespace vt {

namespace {

// What the display framework asks of the application, answered from the frame's own objects.
class AppDisplayHost : public DisplayHost {
public:
    std::string text(const std::string& key) override { return StringTableManager::instance().getValue(key); }
    std::string clientLanguage() override { return Constant::CLIENT_CURRENT_LANGUAGE; }
    std::string uiUrlBase() override { return UiConstant::UI_URL_BASE; }
    double uiWidth() override { return UIMain::instance()->uiWidth(); }
    double uiHeight() override { return UIMain::instance()->uiHeight(); }
    // Until the UI resolution rule has been computed its scene size is not above 0, and 1280 by
    // 720 stands in, so a layout that divides by the scene size has a usable number.
    double sceneWidth() override { return GpuMain::resolutionUI().sceneWidth() > 0 ? GpuMain::resolutionUI().sceneWidth() : 1280; }
    double sceneHeight() override { return GpuMain::resolutionUI().sceneHeight() > 0 ? GpuMain::resolutionUI().sceneHeight() : 720; }
    XMLInfoPtr commonFadeInXMLInfo() override { return UIMain::instance()->commonFadeInXMLInfo(); }
    overlay::DisplayObjectContainer* layer2d() override { return GpuMain::layer2d().get(); }
    void hideMode() override { UIMain::instance()->hideMode(); }
};

// What the framework core asks of the application: the spinner, the touch switch, the confirm dialog, texts.
class UIAppFrame : public AppFrame {
public:
    void showLoading() override { UIMain::instance()->showLoading(); }
    void hideLoading() override { UIMain::instance()->hideLoading(); }
    void setTouchable(bool v) override { UIMain::instance()->setRootTouchable(v); }
    void showConfirm(const std::string& text, std::function<void()> onConfirm, std::function<void()> onCancel) override {
        UIConfirmLink::get().showConfirm(text, std::move(onConfirm), std::move(onCancel));
    }
    // An empty table value counts as no entry and falls back to the core's default text, so the
    // core's messages can be worded before the string table has them.
    std::string text(const std::string& key) override {
        std::string t = StringTableManager::instance().getValue(key);
        return t.empty() ? AppFrame::defaultText(key) : t;
    }
};

// Holds the owning reference to the root. It is a function-local static, so exists() can look into
// it without creating the root, while instance() fills it on first use.
std::shared_ptr<UIMain>& slot() {
    static std::shared_ptr<UIMain> root;
    return root;
}

// Panels destroyed as soon as their fade-out ends (onShowFadeOutAni) instead of staying in the
// cache; the next request builds them anew.
const char* const ONE_SHOT_PANELS[] = {UiConstant::PANEL_INIT, UiConstant::PANEL_LOGO, UiConstant::PANEL_CREATE_USER,
                                       UiConstant::PANEL_FIGHT_RESULT};

// Null both for a null panel and for one that does not implement T, so callers test just the
// result. The pointer owns nothing: it is valid while the cache or the caller holds the panel.
template <class T>
T* as(const GpuDisplayBasePtr& p) {
    return dynamic_cast<T*>(p.get());
}

std::shared_ptr<GpuDisplayBase> makeLayer(const std::string& name) {
    auto l = std::make_shared<GpuDisplayBase>();
    l->setName(name);
    return l;
}

std::shared_ptr<gpu::Sprite> makeSprite(const std::string& name) {
    auto l = gpu::Sprite::create();
    l->setName(name);
    return l;
}

// Tells whether the panel lies directly on this layer, which a cached panel need not do.
bool holds(const gpu::DisplayObjectContainer& layer, const GpuDisplayBasePtr& p) {
    return p && p->parent() == &layer;
}

}  // namespace

// The default when no dialog is installed: the text is logged and neither callback runs, so a
// caller waiting for an answer gets none.
void UIConfirmLink::showConfirm(const std::string& text, std::function<void()>, std::function<void()>) {
    Utility::debug(std::string("vt::UIAppFrame"), "确认框尚未安装：" + text);
}

// Adapts a plain completion callback to the texture manager's, dropping the texture map. done is
// called without a test, so it must not be empty.
void UIMediaLink::loadTextures(const std::string& path, std::function<void()> done) {
    TextureManager::instance().loadTextures(path, TextureLoadedFn(Fn<void(const TextureMapPtr&)>::keyed(
                                                      this, 1, [done](const TextureMapPtr&) { done(); })),
                                            true);
}

// Folder names below RES_UI_PANEL_URL_BASE whose textures returnPanel clears when it goes back to
// the home screen.
const std::vector<std::string>& UIMain::clearTextureAry() {
    static const std::vector<std::string> a = {"battlelist", "bonus", "equips", "heroicons", "item", "skill", "peticons"};
    return a;
}

namespace {
// Kept outside the root, so registrars can be added before the root exists and are applied again
// to a root made after resetForTests.
std::vector<std::function<void(UIMain&)>>& panelRegistrars() {
    static std::vector<std::function<void(UIMain&)>> r;
    return r;
}
}  // namespace

UIMain::UIMain() {
    // The dictionary comes first because the registrations below look their ids and class names up
    // in it.
    initClassDict();
    // The frame's own waiting screens.
    registerPanelClass("ui.loading.PanelLoading", [] { return std::make_shared<PanelLoading>(); });
    registerPanelClass("ui.loading.PanelProgressLoading", [] { return std::make_shared<PanelProgressLoading>(); });
    // Registrars run while the layers are still null and slot() is still empty. They may register
    // factories on the reference they get, but must not show panels or call instance(), which
    // would start building a second root.
    for (const auto& r : panelRegistrars()) r(*this);
    logoutLayer_ = makeLayer("");
    uiMainLayer_ = makeSprite("_uiMainLayer");
    bgLayer_ = makeSprite("_bgLayer");
    bottomLayer_ = makeLayer("_bottomLayer");
    topBLayer_ = makeLayer("_topBLayer");
    panelLayer_ = makeLayer("_panelLayer");
    homePanelLayer_ = makeLayer("_homePanelLayer");
    topTLayer_ = makeLayer("_topTLayer");
    guideShield_ = makeSprite("_guideShield");
    quickGuideLayer_ = makeLayer("_quickGuideLayer");
    guideLayer_ = makeLayer("_guideLayer");
    // The top, mode and animation layers name themselves after the panel they show ("" when empty).
    topLayer_ = makeLayer("");
    modeLayer_ = makeLayer("");
    aniLayer_ = makeLayer("");
    progressLayer_ = makeLayer("_progressLayer");
    loadingLayer_ = makeLayer("_loadingLayer");
    addChild(uiMainLayer_);
    // Lies beside uiMainLayer_ and above it, not inside it: showLoading switches touches off for
    // all of uiMainLayer_, and the exit question must still be answerable then.
    addChild(logoutLayer_);
    // The list is the drawing order from bottom to top. guideShield_ lies above the panels and the
    // top bar but below both guide layers, so it can catch touches meant for the screens while the
    // tutorial stays usable; the spinner covers all the others.
    for (const gpu::DisplayObjectPtr& l :
         std::initializer_list<gpu::DisplayObjectPtr>{bgLayer_, bottomLayer_, topBLayer_, panelLayer_, homePanelLayer_,
                                                      topTLayer_, guideShield_, quickGuideLayer_, guideLayer_,
                                                      topLayer_, modeLayer_, aniLayer_, progressLayer_, loadingLayer_})
        uiMainLayer_->addChild(l);
    UIXmlInfoManager::init(true);
    commonFadeInXMLInfo_ = UIXmlInfoManager::instance().readCommonXmlInfo(FADE_IN_XML);
}

bool UIMain::exists() { return static_cast<bool>(slot()); }

// Keeps the registrar for roots made later and also applies it at once to a running root, so
// modules may call this before or after the root is built. An empty function is ignored.
void UIMain::addPanelClasses(const std::function<void(UIMain&)>& registrar) {
    if (!registrar) return;
    panelRegistrars().push_back(registrar);
    if (exists()) registrar(*instance());
}

const std::shared_ptr<UIMain>& UIMain::instance() {
    auto& s = slot();
    if (!s) {
        // The local subclass gives make_shared a public constructor to call; being declared inside
        // a member function, it may use UIMain's constructor even where that is not public.
        struct Made : UIMain {};
        s = std::make_shared<Made>();
        // Installed after the slot is filled, because methods of both hosts call instance(); asked
        // any earlier, they would find the slot empty and build another root.
        DisplayHost::install(std::make_shared<AppDisplayHost>());
        AppFrame::install(std::make_shared<UIAppFrame>());
    }
    return s;
}

void UIMain::resetForTests() {
    if (auto& s = slot()) {
        // The slot is emptied first, so exists() is already false during the teardown, and keep
        // holds the object until dispose has returned.
        auto keep = s;
        s.reset();
        keep->removeFromParent();
        keep->dispose();
    }
    DisplayHost::install(nullptr);
    AppFrame::install(nullptr);
}

void UIMain::dispose() {
    // Drops a bubble still waiting for its frame, so the timer does not call into a disposed root.
    guideDelay_.reset();
    if (aniShake_) {
        // The animation's content is panelLayer_, which belongs to the root and goes with the
        // base's dispose; the animation must not dispose it as well.
        aniShake_->disposeWithoutContent();
        aniShake_.reset();
    }
    for (auto& [id, p] : plDict_) destroy(p);
    for (auto& [id, p] : delDict_) destroy(p);
    plDict_.clear();
    delDict_.clear();
    GpuDisplayBase::dispose();
}

// Maps panel ids to class names. An entry alone makes nothing: the panel can be created once a
// factory is registered for its class name, and until then hasPanelClass is false.
void UIMain::initClassDict() {
    classDict_ = {
        {UiConstant::PANEL_INIT, "ui.init.PanelInit"},
        {UiConstant::PANEL_LOADING, "ui.loading.PanelLoading"},
        {UiConstant::PANEL_PROGRESS_LOADING, "ui.loading.PanelProgressLoading"},
        {UiConstant::PANEL_TOP, "ui.top.PanelTop"},
        {UiConstant::PANEL_COVER, "ui.login.cover.PanelCover"},
        {UiConstant::PANEL_LOGO, "ui.login.logo.PanelLogo"},
        {UiConstant::PANEL_HOME, "ui.home.PanelHome"},
        {UiConstant::PANEL_LOGIN, "ui.login.PanelLogin"},
        {UiConstant::PANEL_REGISTER, "ui.login.register.PanelRegister"},
        {UiConstant::PANEL_SELECT_SERVER, "ui.login.server.PanelSelectServer"},
        {UiConstant::PANEL_COMMON_CONFIRM, "ui.common.confirm.PanelCommonConfirm"},
        {UiConstant::PANEL_HERO, "ui.hero.PanelHero"},
        {UiConstant::PANEL_EQUIP, "ui.equip.PanelEquip"},
        {UiConstant::PANEL_BATTLE_LIST, "ui.battle.PanelBattleList"},
        {UiConstant::PANEL_BATTLE, "ui.fight.battle.PanelBattle"},
        {UiConstant::PANEL_LOTTERY, "ui.mall.PanelLottery"},
        {UiConstant::PANEL_MYSTERY_SHOP, "ui.mall.PanelMysteryShop"},
        {UiConstant::PANEL_ROZIVI, "ui.rozivi.PanelRozivi"},
        {UiConstant::PANEL_BONUS, "ui.bonus.game.PanelBonus"},
        {UiConstant::PANEL_FRIEND, "ui.friend.PanelFriend"},
        {UiConstant::PANEL_TACTICAL, "ui.tactical.PanelTactical"},
        {UiConstant::PANEL_FIGHT_RESULT, "ui.fight.result.common.PanelFightResult"},
        {UiConstant::PANEL_BATTLE_DIALOG, "ui.fight.dialog.PanelBattleDialog"},
        {UiConstant::PANEL_BLACK, "ui.black.PanelBlack"},
        {UiConstant::PANEL_NOTICE, "ui.notice.PanelNotice"},
        {UiConstant::PANEL_FOREST, "ui.forest.PanelForest"},
        {UiConstant::PANEL_ACTIVITY_BATTLE_LIST, "ui.battle.PanelActivityBattleList"},
        {UiConstant::PANEL_COMMON_SHOP, "ui.shop.common.PanelCommonShop"},
        {UiConstant::PANEL_COMMON_GETBONUS, "ui.common.getbonus.PanelCommonGetBonus"},
        {UiConstant::PANEL_SWEEP, "ui.fight.sweep.PanelSweep"},
        {UiConstant::PANEL_INPOUR, "ui.mall.PanelInpour"},
        {UiConstant::PANEL_ARTIFACT, "ui.artifact.PanelArtifact"},
        {UiConstant::PANEL_TOWER, "ui.tower.PanelTower"},
        {UiConstant::PANEL_ARENA, "ui.arena.PanelArena"},
        {UiConstant::PANEL_TIPS, "ui.common.tips.PanelTips"},
        {UiConstant::PANEL_LOGIN_BONUS, "ui.bonus.activity.login.PanelLoginBonus"},
        {UiConstant::PANEL_SIGN_BONUS, "ui.bonus.activity.sign.PanelSignBonus"},
        {UiConstant::PANEL_ACTIVITY, "ui.activity.PanelActivity"},
        {UiConstant::PANEL_ACTIVITY_FIRST_TOPUP, "ui.activity.PanelActivityFirstTopUp"},
        {UiConstant::PANEL_FIGHTING_RANK, "ui.bonus.rank.PanelFightingRank"},
        {UiConstant::PANEL_ARTIFACT_INST, "ui.artifact.PanelArtifactInst"},
        {UiConstant::PANEL_ARTIFACT_INST_NEW, "ui.artifact.PanelArtifactInstNew"},
        {UiConstant::PANEL_USER_INFO, "ui.user.PanelUserInfo"},
        {UiConstant::PANEL_RANK, "ui.rank.PanelRank"},
        {UiConstant::PANEL_GUIDE_FUNCTION, "ui.guide.home.PanelGuideFunction"},
        {UiConstant::PANEL_GUIDE, "ui.guide.common.PanelGuide"},
        {UiConstant::PANEL_CREATE_USER, "ui.user.create.PanelCreateUser"},
        {UiConstant::PANEL_SYSTEM, "ui.system.PanelSystem"},
        {UiConstant::PANEL_GIFTKEY, "ui.giftkey.PanelGiftKey"},
        {UiConstant::PANEL_AUTOSELL, "ui.common.sell.PanelAutoSell"},
        {UiConstant::PANEL_HELP, "ui.help.PanelHelp"},
        {UiConstant::PANEL_USERLVUP, "ui.common.userlvup.PanelUserLvup"},
        {UiConstant::PANEL_COMMON_GETCARD, "ui.common.getcard.PanelCommonGetCard"},
        {UiConstant::PANEL_GUILD, "ui.guild.PanelGuild"},
        {UiConstant::PANEL_INPUT, "ui.common.input.PanelInput"},
        {UiConstant::PANEL_TEAM_FIGHT, "ui.teamfight.PanelTeamFight"},
        {UiConstant::PANEL_ARENA_FIGHT_RESULT, "ui.fight.result.arena.PanelArenaFightResult"},
        {UiConstant::PANEL_FOREST_FIGHT_RESULT, "ui.fight.result.forest.PanelForestFightResult"},
        {UiConstant::PANEL_MARQUEE, "ui.common.marquee.PanelMarquee"},
        {UiConstant::PANEL_CARNIVAL_BONUS, "ui.bonus.activity.carnival.PanelCarnivalBonus"},
        {UiConstant::PANEL_BIND_ACCOUNT, "ui.system.bind.PanelBindAccount"},
        {UiConstant::PANEL_ASTROLABE, "ui.astrolabe.PanelAstrolabe"},
        {UiConstant::PANEL_BAG, "ui.bag.PanelBag"},
        {UiConstant::PANEL_LANGUAGE, "ui.language.PanelLanguage"},
        {UiConstant::PANEL_RES_ROB, "ui.resrob.PanelResRob"},
        {UiConstant::PANEL_HERO_FAVOUR, "ui.herofavour.PanelHeroFavour"},
        {UiConstant::PANEL_SCHOOL, "ui.school.PanelSchool"},
        {UiConstant::PANEL_QUICK_GUIDE, "ui.guide.quick.PanelQuickGuide"},
    };
}

void UIMain::setSize(double w, double h) {
    // Fractions are rounded up, so 1280.2 by 720 becomes 1281 by 720 and no strip stays uncovered.
    // The size is handed to panels when createPanel makes them; those already cached are not
    // resized here.
    newWidth_ = std::ceil(w);
    newHeight_ = std::ceil(h);
    Utility::debug(this, "指定宽度：" + std::to_string(w) + ", 指定高度：" + std::to_string(h));
}

// --- dictionary and cache

void UIMain::registerPanelClass(const std::string& key, PanelFactory factory) {
    // The key may be a panel id, a class name or something new. PANEL_HOME resolves to
    // "ui.home.PanelHome"; "ui.home.PanelHome" itself is taken as it is; an unknown key gets an
    // entry naming itself, so it serves as both id and class.
    std::string cls = key;
    if (auto it = classDict_.find(key); it != classDict_.end()) {
        cls = it->second;
    } else {
        bool isClass = std::any_of(classDict_.begin(), classDict_.end(), [&](const auto& e) { return e.second == key; });
        if (!isClass) classDict_[key] = key;  // an id of our own (tests, tools)
    }
    // An empty factory withdraws the class. A panel already in the cache stays there and is still
    // returned.
    if (factory)
        factories_[cls] = std::move(factory);
    else
        factories_.erase(cls);
}

// Expects a panel id: a class name from the table is not a key of classDict_ and gives false. True
// means a factory is registered, not that it will return a panel.
bool UIMain::hasPanelClass(const std::string& id) const {
    auto it = classDict_.find(id);
    return it != classDict_.end() && factories_.count(it->second) > 0;
}

Binding UIMain::bindEvent(const std::string& name, ICallback* cb) {
    if (!cb || name.empty()) {
        addCallback(name, cb);  // refused with the table's log line
        return {};
    }
    // Read before addCallback changes the table: panels made earlier still hold this receiver, and
    // replaceInFilled finds them by it. If the name had no receiver, earlier panels are not filled
    // in, so a module should bind before the panel is made.
    ICallback* before = getCallback(name);
    addCallback(name, cb);
    if (before && before != cb) replaceInFilled(name, before, cb);
    // Releasing the binding undoes just its own receiver. If A and then B bind the same name, A's
    // release finds B in the table and leaves it there, and no panel still holding B is touched.
    return anchor_.bind([this, name, cb] {
        if (getCallback(name) == cb) removeCallback(name);
        replaceInFilled(name, cb, nullptr);
    });
}

void UIMain::replaceInFilled(const std::string& name, ICallback* from, ICallback* to) {
    // filled_ holds weak references and does not keep panels alive, so the entries of destroyed
    // ones are swept out here before the walk.
    std::erase_if(filled_, [](const auto& w) { return w.expired(); });
    for (const auto& w : filled_) {
        auto p = w.lock();
        // Panels whose receiver is no longer the expected one are left alone, so a receiver set on
        // a panel by other means survives.
        if (!p || p->getCallback(name) != from) continue;
        if (to) p->addCallback(name, to);
        else p->removeCallback(name);
    }
}

// Looks without creating. Callers that only hide a panel or answer a click use this, so they do
// not build a screen just to act on it.
GpuDisplayBasePtr UIMain::cachedPanel(const std::string& key) const {
    auto it = plDict_.find(key);
    return it == plDict_.end() ? nullptr : it->second;
}

GpuDisplayBasePtr UIMain::getPanel(const std::string& key, bool isPanel) {
    if (auto p = cachedPanel(key)) return p;
    return createPanel(key, isPanel);
}

// Returns the cached panel or makes it from its factory; null, with a log line, when the id or its
// class is unknown. isPanel counts only on the call that makes the panel: a cached one keeps the
// callbacks it was made with.
GpuDisplayBasePtr UIMain::createPanel(const std::string& key, bool isPanel) {
    if (auto p = cachedPanel(key)) return p;
    auto cls = classDict_.find(key);
    if (cls == classDict_.end()) {
        Utility::debug(this, "面板：" + key + " 不在面板字典中，无法创建");
        return nullptr;
    }
    auto f = factories_.find(cls->second);
    if (f == factories_.end() || !f->second) {
        Utility::debug(this, "面板：" + key + " 的类 " + cls->second + " 不存在，无法创建");
        return nullptr;
    }
    auto panel = f->second();
    if (!panel) return nullptr;
    // Cached before the setup below, so a lookup made during it finds this panel instead of
    // building a second one.
    plDict_[key] = panel;
    // The fade callbacks drive the full-screen switch. A panel outside that switch must not have
    // them, or its own hide would move currPanelID_ on and take the current screen off.
    if (isPanel && key != UiConstant::PANEL_TIPS) {
        panel->registerFadeInCallback(PanelFadeFn(this, &UIMain::onShowFadeInAni));
        panel->registerFadeOutCallback(PanelFadeFn(this, &UIMain::onShowFadeOutAni));
    }
    panel->setSize(newWidth_, newHeight_);
    // Remembered so that bindEvent can later swap receivers inside this panel.
    filled_.push_back(panel);
    // Each event name the panel lists gets the receiver bound at this moment. The check for
    // unbound names runs in development mode and reports a panel and event pair once, even if the
    // panel is destroyed and made again.
    for (const auto& name : panel->eventList()) {
        if (auto* receiver = getCallback(name)) panel->addCallback(name, receiver);
        // An event no module binds would otherwise show only when pressed: say so once, at the panel's making.
        else if (CoreConstant::DEVELOPMENT_MODE && unboundReported_.insert(key + "/" + name).second)
            Utility::debug(this, "面板：" + key + " 的事件 " + name + " 没有模块接收");
    }
    return panel;
}

// Detaches the panel before clearing it, so the display tree never holds a disposed panel. It does
// not touch plDict_ or delDict_: the caller must take the entry out, or the cache would hand out a
// dead panel.
void UIMain::destroy(const GpuDisplayBasePtr& panel) {
    if (!panel) return;
    panel->removeFromParent();
    panel->clearPanel();
    panel->dispose();
    // What a screen owned (its sheets and pictures above all) was freed between blocks still in use, where no
    // trim threshold reaches: it goes back to the kernel once, on the next frame, for every screen released
    // meanwhile, or each round of screens would leave its holes resident.
    static const char collector = 0;
    // The static's address and the 0 form the callback's key, so each call builds an equal
    // callback and hasCallback finds one already waiting: three screens destroyed in one frame
    // queue one collection.
    const auto collect = TimerFn::keyed(&collector, 0, [] { runtime::collectFreedMemory(); });
    if (!GlobalTimer::instance().hasCallback(collect)) GlobalTimer::instance().addDelayedCallback(collect, 1);
}

void UIMain::delPanel(const std::string& key) {
    auto it = plDict_.find(key);
    if (it == plDict_.end()) return;
    // The panel is held here and its entry erased before destroy, so code running during the
    // teardown can neither find the dying panel in the cache nor disturb the iterator.
    auto panel = it->second;
    plDict_.erase(it);
    destroy(panel);
}

// --- full-screen panels

GpuDisplayBasePtr UIMain::showPanel(const std::string& key, bool bShowTop, bool topIsBottom) {
    // Checked before any state changes, so a panel that cannot be made leaves the current screen,
    // the stack and the touch switches as they were. unmadePanel_ keeps the refused id.
    if (!cachedPanel(key) && !hasPanelClass(key)) {
        Utility::error(this, "showPanel: 面板 " + key + " 无法创建");
        unmadePanel_ = key;
        return nullptr;
    }
    if (key != UiConstant::PANEL_BATTLE) bgLayer_->setVisible(true);
    // A repeated request for the panel already shown or on its way in is dropped, so null from
    // here does not always mean failure. Home lies on its own layer, so a repeated request for it
    // can pass this test.
    if (newPanelID_ == key && panelLayer_->numChildren() > 0) return nullptr;
    newPanelID_ = key;
    if (currPanelID_ != key) {
        // An id occurs once in the stack: showing hero over [home, hero, equip] gives [home,
        // equip, hero]. returnPanel relies on this to find a single place to go back to.
        std::erase(panelStack_, key);
        panelStack_.push_back(key);
        // Touches stay off until a fade callback switches them on again, so a tap during the
        // motion cannot start another switch.
        panelLayer_->setTouchable(false);
        topBLayer_->setTouchable(false);
        topTLayer_->setTouchable(false);
        hidePanel();
    }
    auto panel = createPanel(key, true);
    if (!panel) return nullptr;
    // Comes after createPanel, because it looks the new panel up in the cache to hand it the bar.
    showPanelTop(bShowTop, topIsBottom);
    if (key == UiConstant::PANEL_HOME) {
        homePanelLayer_->addChild(panel);
        GpuMain::layer2d()->removeChildren();
    } else {
        panelLayer_->addChild(panel);
        quickGuideLayer_->removeChildren();
    }
    UIMediaLink::get().playPanelId(key);
    return panel;
}

void UIMain::showPanelTop(bool bShowTop, bool topIsBottom) {
    auto panel = newPanelID_ ? cachedPanel(*newPanelID_) : nullptr;
    // The shared bar may lie on either layer, below or above the panels. If it is on neither and
    // none is wanted, there is nothing to do and the bar is not even created.
    const bool barShown = topBLayer_->numChildren() > 0 || topTLayer_->numChildren() > 0;
    if (!bShowTop && !barShown) return;
    // Without the switch callbacks: the bar's own hide must not complete a panel switch.
    auto top = createPanel(UiConstant::PANEL_TOP, false);
    if (!top) return;
    auto* bar = as<ITopBarPanel>(top);
    // One bar serves all screens, so whatever the previous one switched on is switched off before
    // the next uses it.
    if (bar) {
        bar->setHelpVisible(false);
        bar->setBackHomeVisible(false);
        bar->setShareVisible(false);
        bar->setShareType("", amf::Null{});
    }
    if (bShowTop) {
        top->setVisible(true);
        // The entry motion plays only when the bar was on neither layer; going from one screen
        // with a bar to another leaves it standing.
        if (!barShown && bar) bar->showAni();
        (topIsBottom ? topBLayer_ : topTLayer_)->addChild(top);
        if (panel) panel->addTop(top.get(), topIsBottom);
    } else {
        // Registered before the hide, which is what triggers it. A new panel whose isShowTop is
        // set keeps the bar although this call asked for none.
        if (bar) bar->registerHideFinishedCallback(Fn<void()>(this, &UIMain::onHideTopFinished));
        if (!panel || !panel->isShowTop) top->hide();
    }
}

void UIMain::onHideTopFinished() { topBLayer_->removeChildren(); }

// Starts the hide and no more; taking the panel off its layer is left to onShowFadeOutAni. On the
// very first switch currPanelID_ is empty, so this logs and returns.
void UIMain::hidePanel() {
    auto panel = currPanelID_ ? cachedPanel(*currPanelID_) : nullptr;
    if (!panel) {
        Utility::debug(this, "面板：" + currPanelID_.value_or("null") + "尚未被创建，隐藏失败！");
        return;
    }
    panel->hide();
}

void UIMain::onShowFadeInAni(GpuDisplayBase*) {
    // The first panel has no predecessor whose fade-out could set currPanelID_, so its fade-in
    // does it.
    if (!currPanelID_) currPanelID_ = newPanelID_;
    // While the two ids differ the old panel is still fading out, and the layers stay locked until
    // onShowFadeOutAni has finished the switch.
    if (newPanelID_ == currPanelID_) {
        panelLayer_->setTouchable(true);
        topBLayer_->setTouchable(true);
        topTLayer_->setTouchable(true);
    }
    guideLayer_->setTouchable(true);
}

// Completes a switch: takes the outgoing panel off, releases it if it is not to be kept, makes the
// new id current and unlocks the layers. currPanelID_ must still name the outgoing panel until the
// releases are done.
void UIMain::onShowFadeOutAni(GpuDisplayBase*) {
    auto self = instance();  // a released panel's callback may be the last thing running here
    const std::string cur = currPanelID_.value_or("");
    if (cur == UiConstant::PANEL_HOME) {
        homePanelLayer_->removeChildren();
    } else if (auto p = cachedPanel(cur); holds(*panelLayer_, p)) {
        panelLayer_->removeChild(p.get());
    } else if (auto d = delDict_.find(cur); d != delDict_.end()) {
        // returnPanel parked this panel because it was still fading. It leaves the map before it
        // is destroyed, so it is not destroyed twice.
        auto gone = d->second;
        delDict_.erase(d);
        destroy(gone);
    }
    if (std::find(std::begin(ONE_SHOT_PANELS), std::end(ONE_SHOT_PANELS), cur) != std::end(ONE_SHOT_PANELS))
        delPanel(cur);
    // The cover is kept until the home screen replaces it, then released even if it is not the
    // panel that has just faded.
    if (newPanelID_ == UiConstant::PANEL_HOME && hasPanel(UiConstant::PANEL_COVER)) delPanel(UiConstant::PANEL_COVER);
    currPanelID_ = newPanelID_;
    panelLayer_->setTouchable(true);
    topBLayer_->setTouchable(true);
    topTLayer_->setTouchable(true);
}

void UIMain::returnPanel(const std::string& key, bool isTowPanel) {
    // Goes back to a panel in the stack and releases those above it. With [home, hero, equip] and
    // key hero, the reverse search stops at hero, rend - at is 2 and p is 1, so equip is released
    // and [home, hero] remains.
    auto at = std::find(panelStack_.rbegin(), panelStack_.rend(), key);
    if (at == panelStack_.rend()) {
        // Nothing to return to: releasing everything above an unknown place would empty the screen.
        Utility::error(this, "returnPanel: 面板 " + key + " 不在面板栈中，忽略");
        return;
    }
    const size_t p = static_cast<size_t>(panelStack_.rend() - at) - 1;
    newPanelID_ = key;
    if (!panelStack_.empty())
        if (auto last = cachedPanel(panelStack_.back())) last->hide();
    // Normally the cached panel; if it was released meanwhile it is made again, with the switch
    // callbacks.
    auto target = getPanel(key);
    if (!target) return;
    if (target->isShowTop) showPanelTop(true, target->isAddBottom);
    if (key == UiConstant::PANEL_HOME) {
        auto& home = UIHomeLink::get();
        home.showHomeBackground();
        if (home.homeBackgroundFadedOut()) {
            // The home screen takes no touches until its background has faded in. The callback
            // holds the layer weakly, because the fade may end after the root is gone.
            homePanelLayer_->setTouchable(false);
            std::weak_ptr<GpuDisplayBase> layer = homePanelLayer_;
            home.fadeInHomeBackground([layer] {
                if (auto l = layer.lock()) l->setTouchable(true);
            });
        }
        if (auto* home = as<IHomePanel>(target)) home->setTowPanel(isTowPanel);
        homePanelLayer_->addChild(target);
        home.refreshHome();
        removeUIBackground();
        // With the home screen back, the backgrounds, the classic overlay's content and the
        // textures of the listed folders are no longer needed and are dropped together.
        GpuMain::layer2d()->removeChildren();
        for (const auto& folder : clearTextureAry())
            TextureManager::instance().clearPath(std::string(UiConstant::RES_UI_PANEL_URL_BASE) + "/" + folder);
    } else {
        panelLayer_->addChild(target);
    }
    // Release the panels above the target.
    std::vector<std::string> above(panelStack_.begin() + static_cast<std::ptrdiff_t>(p) + 1, panelStack_.end());
    // The ids above the target were copied out first, since shortening the stack discards them.
    panelStack_.resize(p + 1);
    for (const auto& id : above) {
        auto it = plDict_.find(id);
        if (it == plDict_.end()) continue;
        auto panel = it->second;
        // Out of the cache whether it dies now or later, so a new request for this id builds a
        // fresh panel instead of reviving the one on its way out.
        plDict_.erase(it);
        // Still the current panel and still on the layer means its fade-out is running, and
        // destroying it now would cut the motion off. If the hide has already finished,
        // currPanelID_ has moved on to the target and the panel is destroyed at once.
        if (currPanelID_ == id && holds(*panelLayer_, panel))
            delDict_[id] = panel;  // destroyed when its fade-out takes it off
        else
            destroy(panel);
    }
    UIMediaLink::get().playId(key);
}

void UIMain::showUpperPanel(bool, int32_t upperIndex) {
    // Signed arithmetic, since the size is unsigned and an empty stack would wrap round. With
    // three entries, upperIndex 1 gives place 1, the panel below the top; upperIndex 3 gives -1
    // and is refused.
    const int64_t at = static_cast<int64_t>(panelStack_.size()) - 1 - upperIndex;
    if (at < 0) {
        Utility::debug(this, "当前没有可返回的上一级面板");
        return;
    }
    returnPanel(panelStack_[static_cast<size_t>(at)]);
}

// The id below the top of the stack, or an empty string when there are fewer than two entries.
std::string UIMain::upperPanel() const {
    return panelStack_.size() < 2 ? std::string() : panelStack_[panelStack_.size() - 2];
}

void UIMain::hideAllPanel() {
    // Cleared so that the next showPanel for the same id is not dropped as a repeat. The panels
    // are taken off but stay cached, and the stack keeps its entries. The background hidden here
    // comes back with the next panel other than the battle.
    newPanelID_ = "";
    panelLayer_->removeChildren();
    topBLayer_->removeChildren();
    topTLayer_->removeChildren();
    bgLayer_->setVisible(false);
}

void UIMain::delAllPanel() {
    panelStack_.clear();
    // The ids are collected first because delPanel erases from the dictionary being walked. The
    // cover and the init panel are spared.
    std::vector<std::string> ids;
    for (const auto& [id, p] : plDict_)
        if (id != UiConstant::PANEL_COVER && id != UiConstant::PANEL_INIT) ids.push_back(id);
    for (const auto& id : ids) delPanel(id);
    for (auto& [id, p] : delDict_) destroy(p);
    delDict_.clear();
    for (const auto& l : {guideLayer_, bottomLayer_, topBLayer_, homePanelLayer_, topTLayer_, topLayer_, aniLayer_})
        l->removeChildren();
    // Emptied apart from the others because it is a plain sprite, not a GpuDisplayBase as the
    // layers in the list are.
    guideShield_->removeChildren();
    // The layers' names go with their panels, so a later hideTop or showTop acts on nothing destroyed.
    topLayer_->setName("");
    modeLayer_->setName("");
    aniLayer_->setName("");
}

// --- overlay layers

void UIMain::showTop(const std::string& key, bool isShow) {
    // Replaces whatever the top layer shows. The layer's name is the record of the panel on it:
    // the old panel is hidden through it, and hideTop finds the new one by it. The old panel stays
    // cached.
    topLayer_->setTouchable(true);
    topLayer_->removeChildren();
    hideMode();
    if (!topLayer_->name().empty())
        if (auto p = cachedPanel(topLayer_->name())) p->hide();
    // Must come after hideMode, which makes the classic overlay visible again; in the other order
    // the overlay would lie over the new panel.
    GpuMain::layer2d()->setVisible(false);
    auto panel = createPanel(key, false);
    topLayer_->setName(panel ? key : "");
    if (!panel) return;
    topLayer_->addChild(panel);
    if (isShow) topLayer_->show();
}

void UIMain::hideTop() {
    // A copy, because the layer's own name is cleared below. The get-bonus panel is destroyed
    // here; other panels stay cached for the next showTop.
    const std::string name = topLayer_->name();
    if (!name.empty()) {
        if (auto p = cachedPanel(name)) p->hide();
        if (name == UiConstant::PANEL_COMMON_GETBONUS) delPanel(name);
    }
    topLayer_->removeChildren();
    topLayer_->setName("");
    GpuMain::layer2d()->setVisible(true);
}

// Works as showTop does, one layer higher, and leaves the top layer's panel where it is.
void UIMain::showMode(const std::string& key, bool isShow) {
    modeLayer_->setTouchable(true);
    modeLayer_->removeChildren();
    if (!modeLayer_->name().empty())
        if (auto p = cachedPanel(modeLayer_->name())) p->hide();
    GpuMain::layer2d()->setVisible(false);
    auto panel = createPanel(key, false);
    modeLayer_->setName(panel ? key : "");
    if (!panel) return;
    modeLayer_->addChild(panel);
    if (isShow) modeLayer_->show();
}

void UIMain::hideMode() {
    if (!modeLayer_->name().empty())
        if (auto p = cachedPanel(modeLayer_->name())) p->hide();
    modeLayer_->removeChildren();
    modeLayer_->setName("");
    GpuMain::layer2d()->setVisible(true);
}

// touch decides whether the animation takes taps or lets them through to the layers below.
void UIMain::showAniLayer(const std::string& key, bool touch) {
    aniLayer_->removeChildren();
    aniLayer_->setTouchable(touch);
    if (!aniLayer_->name().empty())
        if (auto p = cachedPanel(aniLayer_->name())) p->hide();
    auto panel = createPanel(key, false);
    aniLayer_->setName(panel ? key : "");
    if (!panel) return;
    aniLayer_->addChild(panel);
    if (key == UiConstant::PANEL_COMMON_GETCARD) UIMediaLink::get().playId(UiConstant::PANEL_COMMON_GETCARD);
}

void UIMain::hideAniLayer() {
    const std::string name = aniLayer_->name();
    if (!name.empty()) {
        if (auto p = cachedPanel(name)) p->hide();
        // Unlike hideTop and hideMode, this destroys whichever panel the layer showed, so an
        // animation is built anew each time it is shown after a hide.
        delPanel(name);
    }
    aniLayer_->removeChildren();
    aniLayer_->setName("");
}

void UIMain::showBottom(const std::string& key) {
    bottomLayer_->removeChildren();
    if (auto p = createPanel(key, false)) bottomLayer_->addChild(p);
}

void UIMain::hideBottom() { bottomLayer_->removeChildren(); }

// Lies outside uiMainLayer_, so it can be shown and answered while the spinner blocks the rest of
// the UI.
void UIMain::showLogout(const std::string& key) {
    logoutLayer_->removeChildren();
    if (auto p = createPanel(key, false)) logoutLayer_->addChild(p);
}

void UIMain::hideLogout() { logoutLayer_->removeChildren(); }

// --- spinner and progress screen

void UIMain::showLoading(const Fn<void()>& fn, int32_t timer) {
    auto spinner = createPanel(UiConstant::PANEL_LOADING, false);
    auto* loading = as<ILoadingPanel>(spinner);
    // Set before the layer is looked at, so a second call while the spinner is up replaces its
    // timer and callback without adding it again.
    if (loading) {
        loading->setTimer(timer);
        loading->registerFadeInFinishedCallback(fn);
    }
    // Already up: the guide and the touch switch were dealt with by the first call. fn runs here
    // only when no spinner panel exists to report its fade-in.
    if (loadingLayer_->numChildren() > 0) {
        if (!loading && fn) fn();
        return;
    }
    // The tutorial bubble gives way to the spinner; guideShow_ stays set, and hideLoading uses it
    // to bring the bubble back.
    guideLayer_->removeChildren();
    loadingLayer_->removeChildren();
    if (spinner) loadingLayer_->addChild(spinner);
    uiMainLayer_->setTouchable(false);
    // Without a spinner there is no fade-in to wait for.
    if (!loading && fn) fn();
}

void UIMain::hideLoading() {
    // Emptied before bringGuideBack below, since onLoadeGuideDelayed refuses to show the bubble
    // while this layer has a child.
    loadingLayer_->removeChildren();
    uiMainLayer_->setTouchable(true);
    auto spinner = createPanel(UiConstant::PANEL_LOADING, false);
    if (spinner) {
        spinner->hide();
        // Dropped so that the hidden spinner cannot call a waiting step of an earlier showLoading.
        if (auto* loading = as<ILoadingPanel>(spinner)) loading->registerFadeInFinishedCallback(nullptr);
    }
    if (guideShow_) bringGuideBack();
}

void UIMain::showProgressLoading(const Fn<void()>& fn, bool isShowBg, const Fn<void()>& blackFn) {
    progressLayer_->removeChildren();
    auto screen = createPanel(UiConstant::PANEL_PROGRESS_LOADING, false);
    if (auto* p = as<IProgressLoadingPanel>(screen)) {
        p->setShowBg(isShowBg);
        p->registerFadeInFinishedCallback(fn);
        p->registerBlackCallback(blackFn);
        // A hide still sweeping out is superseded: its end handler would take this screen off again.
        p->registerFadeOutFinishedCallback(nullptr);
    }
    if (screen) progressLayer_->addChild(screen);
    // Screens and top panels take no touches until hideProgressLoading; the two calls have to come
    // in pairs.
    topLayer_->setTouchable(false);
    panelLayer_->setTouchable(false);
}

void UIMain::hideProgressLoading(const Fn<void()>& fn) {
    // Kept in a member because the fade-out reports its end later through onFadeOutLoading. Where
    // there is no progress screen, that handler is called directly, so fn still runs.
    hideLoadingFn_ = fn;
    topLayer_->setTouchable(true);
    panelLayer_->setTouchable(true);
    auto screen = createPanel(UiConstant::PANEL_PROGRESS_LOADING, false);
    auto* p = as<IProgressLoadingPanel>(screen);
    if (!p) {
        onFadeOutLoading();
        return;
    }
    // The callbacks given by the show are withdrawn before the hide, so a fade-in cut short by it
    // does not report as finished.
    p->registerFadeInFinishedCallback(nullptr);
    p->registerBlackCallback(nullptr);
    p->registerFadeOutFinishedCallback(Fn<void()>(this, &UIMain::onFadeOutLoading));
    screen->hide();
}

void UIMain::onFadeOutLoading() {
    // Copied and cleared before the call, so fn runs once and a new one it registers is not wiped
    // afterwards. The screen is still on its layer while fn runs.
    auto fn = hideLoadingFn_;
    hideLoadingFn_ = nullptr;
    if (fn) fn();
    progressLayer_->removeChildren();
    if (auto* p = as<IProgressLoadingPanel>(cachedPanel(UiConstant::PANEL_PROGRESS_LOADING)))
        p->registerFadeOutFinishedCallback(nullptr);
}

void UIMain::clearProgressLoading() { delPanel(UiConstant::PANEL_PROGRESS_LOADING); }

void UIMain::initRes(const std::string& str, const Fn<void()>& fn) {
    // Three steps in a chain: the spinner's fade-in calls onInitRes, the finished load calls
    // onInitResLoaded, and that hides the spinner and then calls fn. The path and fn have one slot
    // each, so a second call before the end replaces both.
    initRes_ = str;
    cbInitResFinished_ = fn;
    showLoading(Fn<void()>(this, &UIMain::onInitRes));
}

void UIMain::onInitRes() {
    UIMediaLink::get().loadTextures(initRes_, [this] { onInitResLoaded(); });
}

void UIMain::onInitResLoaded() {
    hideLoading();
    // Called through a copy, since fn may itself call initRes and overwrite the member it is
    // running from.
    auto fn = cbInitResFinished_;
    if (fn) fn();
}

// --- root touch switch

void UIMain::setRootTouchable(bool v) {
    // The wish is recorded even while uiTouchableCanSet_ forbids applying it.
    uiTouchable_ = v;
    if (uiTouchableCanSet_) setTouchable(v);
}

// --- tutorial layers

bool UIMain::guideMode() const { return guideShield_->numChildren() > 0; }

void UIMain::setGuideMode(bool v) {
    Utility::debug(this, "UIMain：目前处于新手引导屏幕模式");
    guideShield_->removeChildren();
    if (!v) return;
    // One common picture stretched over the whole UI takes the touches. If the atlas has no such
    // picture, no shield is set and guideMode() stays false.
    auto img = UIUtil::getAtlasImage(UICommonTextureManager::instance().mapPtr(), "Dummy");
    if (!img) return;
    img->setWidth(newWidth_);
    img->setHeight(newHeight_);
    img->setAlpha(0);  // it takes touches undrawn: a whole screen of transparent pixels on every tutorial frame
    guideShield_->addChild(img);
}

void UIMain::showGuide(const GuideUiDataPtr& uiData, int32_t x, int32_t y, const Fn<void()>& clickCb, int32_t w,
                       int32_t h, int32_t delayedFrame) {
    // Fills the bubble at once but leaves adding it to bringGuideBack, so that a running spinner
    // and the wanted delay are both respected.
    auto panel = createPanel(UiConstant::PANEL_GUIDE, false);
    if (auto* g = as<IGuidePanel>(panel)) {
        g->setGuideInfo(uiData, x, y, w, h);
        g->cbClientFun = clickCb;
        g->registerClickMouseAreaCallback(Fn<void()>(this, &UIMain::onClickMouseArea));
    }
    guideShow_ = true;
    guideLayer_->removeChildren();
    // Kept because hideLoading brings the bubble back through the same path and applies the same
    // delay again.
    delayedFrame_ = delayedFrame;
    if (loadingLayer_->numChildren() == 0) bringGuideBack();
}

void UIMain::bringGuideBack() {
    // A delay of 0 or less shows the bubble within this call. Otherwise the owned handle replaces
    // an earlier one, and hideGuide or dispose can cancel it.
    if (delayedFrame_ <= 0)
        onLoadeGuideDelayed(amf::Null{});
    else
        guideDelay_ =
            GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &UIMain::onLoadeGuideDelayed), delayedFrame_);
}

void UIMain::onLoadeGuideDelayed(const amf::Value&) {
    // Tested again, because the spinner may have come up during the delay; hideLoading then starts
    // the return anew.
    if (loadingLayer_->numChildren() > 0) return;
    if (auto panel = cachedPanel(UiConstant::PANEL_GUIDE)) guideLayer_->addChild(panel);
}

void UIMain::onClickMouseArea() {
    auto* g = as<IGuidePanel>(cachedPanel(UiConstant::PANEL_GUIDE));
    if (!g) return;
    // Called through a copy, since the client may show the next bubble from inside the call and so
    // replace the panel's callback while it runs.
    auto fn = g->cbClientFun;
    if (fn) fn();
}

void UIMain::hideGuide() {
    // Cleared first, so a later hideLoading does not bring a finished step back; the reset below
    // cancels one still waiting for its frame.
    guideShow_ = false;
    guideDelay_.reset();
    if (auto p = cachedPanel(UiConstant::PANEL_GUIDE)) p->hide();
    if (auto p = cachedPanel(UiConstant::PANEL_GUIDE_FUNCTION)) p->hide();
    guideLayer_->removeChildren();
}

void UIMain::showBattleGuide(const GuideUiDataPtr& uiData, const std::string& heroId,
                             const Fn<void(const amf::Value&)>& clickCb, bool isSkill, bool handMove) {
    guideShow_ = true;
    // Written into the caller's own record: battle highlights are rectangles, whatever shape was
    // asked for.
    if (uiData) uiData->isCircle = false;
    auto battle = createPanel(UiConstant::PANEL_BATTLE, false);
    auto guidePanel = createPanel(UiConstant::PANEL_GUIDE, false);
    auto* b = as<IBattleGuidePanel>(battle);
    auto* g = as<IGuidePanel>(guidePanel);
    // The card's corner in UI units. With getX 100 and a height of 720, X is 410 and Y 615: a
    // plain card is marked from 406, 611 at 200 by 105 around a dark-background rectangle from
    // 410, 615 at 190 by 95, which leaves 4 units left and above, 6 right and below. The skill
    // variant is marked from 596, 611 at 108 by 105.
    const double X = 310 + (b ? b->getX(heroId) : 0);
    const double Y = newHeight_ - 105;
    guideLayer_->removeChildren();
    std::shared_ptr<LayerSprite> lifted;
    if (g) {
        if (!handMove) {
            if (isSkill) {
                g->setGuideInfo(uiData, X + 186, Y - 4, 108, 105);
                g->showBlackBg(false, X + 190, Y, 2, 98, 95);
            } else {
                g->setGuideInfo(uiData, X - 4, Y - 4, 200, 105);
                g->showBlackBg(false, X, Y, 2, 190, 95);
            }
            g->registerClickMouseAreaCallback(Fn<void()>(this, &UIMain::onClickBattleMouse));
        } else {
            g->showGuideHandMove(X - 50, Y - 250, uiData);
            g->showBlackBg(false, X - 40, Y - 10, 2, 340, 130);
            // For the drag, the card's own display moves onto the guide layer inside a new
            // wrapper, so it can be dragged above the darkened screen. onClickBattleChangeHero
            // hands it back to the battle panel.
            if (auto card = b ? b->getBattleHero(heroId) : nullptr) {
                auto d = card->display();
                // The wrapper below supplies the position, so the card's old place in the panel
                // must not be added to it.
                if (d) d->setX(0);
                card->setGuide(true);
                card->setCbGuideMouseDown(Fn<void()>(this, &UIMain::onClickGuideMouseDown));
                card->setCbGuideChangeHero(Fn<void(const std::string&)>(this, &UIMain::onClickBattleChangeHero));
                card->setChangingLeader(false);
                lifted = LayerSprite::create();
                if (d) lifted->addChild(d);
                lifted->setX(175);
                lifted->setY(305);
            }
        }
        // Without a card to drag the demonstration could never end: the highlight's own tap carries on.
        if (handMove && !lifted) g->registerClickMouseAreaCallback(Fn<void()>(this, &UIMain::onClickBattleMouse));
        g->param = heroId;
        g->cbClientParamFun = clickCb;
    }
    // Held on the root as well as on the panel: a tap reads the panel's copy, while a completed
    // drag reports through the card and uses this one.
    battleClientCb_ = clickCb;
    if (lifted) {
        // Added before the guide panel, so the highlight and the hand are drawn over the card.
        guideLayer_->addChild(lifted);
        if (g) g->setAutoObj(lifted);
    }
    if (guidePanel) guideLayer_->addChild(guidePanel);
}

void UIMain::onClickBattleMouse() {
    auto* g = as<IGuidePanel>(cachedPanel(UiConstant::PANEL_GUIDE));
    if (!g) return;
    auto fn = g->cbClientParamFun;
    const amf::Value param = g->param;
    if (!fn) return;
    // The hero id as a 32-bit integer, as the battle expects it.
    int32_t id = 0;
    // "1024" becomes 1024 and text without leading digits becomes 0, as does a parameter that is
    // neither string nor number.
    if (param.isString()) id = static_cast<int32_t>(std::strtol(param.toString().c_str(), nullptr, 10));
    else if (param.isNumber()) id = static_cast<int32_t>(param.toNumber());
    fn(amf::Value(id));
}

void UIMain::onClickGuideMouseDown() {
    // The demonstrating hand goes away once the player has taken hold of the card.
    if (auto* g = as<IGuidePanel>(cachedPanel(UiConstant::PANEL_GUIDE))) g->hideGuideHandMove();
}

void UIMain::onClickBattleChangeHero(const std::string& heroId) {
    auto* b = as<IBattleGuidePanel>(cachedPanel(UiConstant::PANEL_BATTLE));
    if (b) {
        // Undoes what showBattleGuide did to the card: position, guided mark and both hooks. Then
        // the battle panel takes it back; without this it would leave the screen when hideGuide
        // empties the guide layer.
        if (auto card = b->getBattleHero(heroId)) {
            if (auto d = card->display()) {
                d->setX(0);
                d->setY(0);
            }
            card->setGuide(false);
            card->setCbGuideMouseDown(nullptr);
            card->setCbGuideChangeHero(nullptr);
            b->showBattleHero(card);
        }
    }
    // The guide is hidden before the client is told. The client may show the next step from inside
    // fn, and a hideGuide after it would take that step off again.
    auto fn = battleClientCb_;
    hideGuide();
    if (fn) fn(amf::Value(static_cast<int32_t>(std::strtol(heroId.c_str(), nullptr, 10))));
}

void UIMain::showAutoBattleGuide(const GuideUiDataPtr& uiData, double x, double y,
                                 const Fn<void(const amf::Value&)>& clickCb, const amf::Value& param, int32_t w,
                                 int32_t h) {
    guideShow_ = true;
    if (uiData) uiData->isCircle = false;
    auto guidePanel = createPanel(UiConstant::PANEL_GUIDE, false);
    guideLayer_->removeChildren();
    if (guidePanel) guideLayer_->addChild(guidePanel);
    if (auto* g = as<IGuidePanel>(guidePanel)) {
        // Centres the rectangle on the point shifted by 14 and 11. For x 100, y 200, w 81 and h 60
        // the halves are 40 and 30, giving 74 and 181.
        const double rx = x + 14 - w / 2, ry = y + 11 - h / 2;  // halves cut to whole numbers
        g->setGuideInfo(uiData, rx, ry, w, h, true);
        g->showBlackBg(false, rx, ry, 2, w, h, true);
        g->registerClickMouseAreaCallback(Fn<void()>(this, &UIMain::onClickBattleAutoMouse));
        // Kept on the panel until the tap, when onClickBattleAutoMouse passes it back to the
        // client unchanged unless it is nil.
        g->param = param;
        g->cbClientParamFun = clickCb;
    }
}

void UIMain::onClickBattleAutoMouse() {
    auto* g = as<IGuidePanel>(cachedPanel(UiConstant::PANEL_GUIDE));
    if (!g) return;
    auto fn = g->cbClientParamFun;
    if (!fn) return;
    fn(g->param.isNil() ? amf::Value() : g->param);
}

void UIMain::showGuideOpenFunction(const std::string& str, int32_t type, const Fn<void()>& hideFinished,
                                   const amf::Value& param) {
    auto panel = createPanel(UiConstant::PANEL_GUIDE_FUNCTION, false);
    if (!panel) return;
    // Hidden before the new callback is registered, so a hide that finishes at once does not run
    // it for a notice not yet shown.
    panel->hide();
    if (auto* f = as<IGuideFunctionPanel>(panel)) {
        // Types above 200 get the background: 200 goes without it, 201 has it.
        f->setOpenInfo(str, type, type > 200, param);
        f->registerHideFinishedCallback(hideFinished);
    }
    guideLayer_->removeChildren();
    guideLayer_->addChild(panel);
}

void UIMain::showQuickGuide(const std::string& guideId, const amf::Value& ary, const Fn<void(const amf::Value&)>& fn) {
    auto panel = createPanel(UiConstant::PANEL_QUICK_GUIDE, false);
    if (auto* q = as<IQuickGuidePanel>(panel)) {
        q->setQuickData(guideId, ary);
        q->setCbClickJump(fn);
    }
    // The box replaces an earlier one. It also goes when showPanel opens a screen other than home,
    // which empties this layer.
    quickGuideLayer_->removeChildren();
    if (panel) quickGuideLayer_->addChild(panel);
}

void UIMain::hideQuickGuide() { quickGuideLayer_->removeChildren(); }

// --- others

void UIMain::shakeOnce(const std::string& key) {
    // Makes sure the panel is in the cache; nothing is shown by this, and the result is not
    // needed.
    createPanel(key, false);
    if (!aniShake_) {
        // Looked up on the first shake. Without the motion data nothing is kept, so a later call
        // tries again.
        XMLInfoPtr info = UIBattleMotionLink::get().battleMotion(SHAKE_XML);
        if (!info) {
            Utility::debug(this, std::string("shakeOnce: 缺少 ") + SHAKE_XML);
            return;
        }
        // The motion moves panelLayer_ as a whole, so the screens on it shake while the top bar
        // and the overlays stand still. It is built once and reused, and therefore must not remove
        // itself at its end.
        aniShake_ = std::make_shared<GpuAnimation>(panelLayer_, info);
        aniShake_->loop(false);
        aniShake_->autoRewind(true);
        aniShake_->autoRemove(false);
    }
    // keep holds the animation through both calls even if something run by them releases the
    // member. Stopping first lets a shake still running begin again from its start.
    auto keep = aniShake_;
    keep->stop(false);
    keep->start();
}

void UIMain::addUIBackground(const gpu::DisplayObjectPtr& obj) {
    // Backgrounds add up on the layer, the newest on top; removeUIBackground takes them all off
    // together, as a return to the home screen does.
    if (obj) bgLayer_->addChild(obj);
}

void UIMain::removeUIBackground() { bgLayer_->removeChildren(); }

}  // namespace vt
