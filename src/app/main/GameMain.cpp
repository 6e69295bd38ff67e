/*
 * Holds the single game object, which starts the modules, chooses the platform manager and reads
 * the design tables into their singletons. The module table and the manager factories are
 * function-local statics outside the object, so they can be filled before instance() first creates
 * it. setModuleOrder has to come before initModules, which runs the table as it then stands. A
 * table that cannot be read, decoded or installed goes through reportLoadFailure, which logs it
 * and shows a notice, while a listed file that is missing is only logged.
 */
#include "app/main/GameMain.h"

#include <exception>

#include "app/base/Constant.h"
#include "app/base/DeploymentSettings.h"
#include "app/main/TalvLocalPlatformManager.h"
#include "app/ui/ClassicNotice.h"
#include "app/ui/GpuMain.h"
#include "core/base/AppFrame.h"
#include "core/base/ISingletonManager.h"
#include "core/base/Utility.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Files.h"

namespace vt {

namespace {

std::vector<GameMain::ModuleEntry>& table() {
    static std::vector<GameMain::ModuleEntry> t;
    return t;
}

// Starts with the local manager in place, so refreshPlatformManager has its fallback without any
// registration.
std::map<std::string, GameMain::PlatformManagerFactory>& managerClasses() {
    static std::map<std::string, GameMain::PlatformManagerFactory> m = {
        {TalvLocalPlatformManager::CLASS_NAME, [] { return std::make_shared<TalvLocalPlatformManager>(); }}};
    return m;
}

std::unique_ptr<GameMain>& slot() {
    static std::unique_ptr<GameMain> g;
    return g;
}

}  // namespace

// The sequence setModuleOrder checks against. A new module needs its name here, at its place in
// the start order, or its entry is dropped.
const std::vector<std::string>& GameMain::MODULE_ORDER() {
    static const std::vector<std::string> order = {
        "FrameworkModule",        "DebugModule",          "LogoModule",          "LoginModule",
        "HomeModule",             "FightModule",          "AccountModule",       "UserModule",
        "ConfirmModule",          "EquipModule",          "HeroModule",          "RoziviModule",
        "StorylineModule",        "MysteryShopModule",    "LotteryModule",       "ActivityModule",
        "ItemModule",             "BonusMoudule",         "SkillModule",         "FriendsModule",
        "MailModule",             "TacticalModule",       "ForestModule",        "VipModule",
        "StoreModule",            "ArtifactModule",       "ArenaModule",         "SocietyModule",
        "TopUpModule",            "TowerModule",          "ArtifactBattleModule", "MoneyTreeModule",
        "PurchaseModule",         "InstanceGuideModule",  "MainModule",          "OperatingActivityModule",
        "SevenDayLoginModule",    "ActivitySignModule",   "ActivityFirstTopUpModule", "NoticeModule",
        "FightingRankModule",     "RankModule",           "PremiumMoudule",      "GiftKeyModule",
        "GuideModule",            "SystemModule",         "LocalNotificationModule", "TeamFightModule",
        "FameTipsModule",         "SevenDayCrazyModule",  "BackPackModule",      "AstrolabeModule",
        "ResourceWarModule",      "SchoolModule",         "HeroFavourModule"};
    return order;
}

// Maps a platform name to a class name only. The class is usable once a factory is registered
// under exactly that name; until then refreshPlatformManager falls back to the local manager.
GameMain::GameMain()
    : classDic_{{"talvLocal", "vt.updater.shell.platform.talv.TalvLocalPlatformManager"},
                {"talvHttp", "vt.updater.shell.platform.talv.TalvHttpPlatformManager"},
                {"Zoplay", "vt.updater.shell.platform.talv.ZoplayPlatformManager"},
                {"talvOversea", "vt.updater.shell.platform.talv.TalvOverseaPlatformManager"},
                {"Q3_IOS", "vt.updater.shell.platform.q3.Q3PlatformManager"},
                {"Rw_IOS", "vt.updater.shell.platform.rw.RwPlatformManager"},
                {"sefo", "vt.updater.shell.platform.sefo.SefoPlatformManager"},
                {"Kivlet", "vt.updater.shell.platform.kivlet.KivletPlatformManager"},
                {"appstore", "vt.updater.shell.platform.appstore.AppStorePlatformManager"},
                {"dremlo", "vt.updater.shell.platform.dremlo.DremloPlatformManager"},
                {"dremlo_googleplay", "vt.updater.shell.platform.dremlo.DremloGoogleplayPlatformManager"},
                {"dremlo_appstore", "vt.updater.shell.platform.dremlo.DremloAppstorePlatformManager"},
                {"oskel", "vt.updater.shell.platform.oskel.OskelPlatformManager"}} {
    initServerInfos();
}

GameMain& GameMain::instance() {
    auto& g = slot();
    // The slot is still empty while the constructor runs, so nothing the constructor calls may ask
    // for instance(): it would start constructing another object.
    if (!g) g.reset(new GameMain());
    return *g;
}

void GameMain::resetForTests() {
    slot().reset();
    table().clear();
    managerClasses().clear();
    // Put back by hand, because the initializer of the static map runs only once.
    managerClasses()[TalvLocalPlatformManager::CLASS_NAME] = [] { return std::make_shared<TalvLocalPlatformManager>(); };
    LoadFailureNotice::install(nullptr);
}

// --- modules

void GameMain::setModuleOrder(std::vector<ModuleEntry> entries) {
    const auto& order = MODULE_ORDER();
    std::vector<ModuleEntry> kept;
    size_t next = 0;  // the first position an entry may take
    for (auto& e : entries) {
        // The search starts behind the last accepted entry, so unknown, repeated and misplaced
        // names all run off the end. Given FrameworkModule, LogoModule, DebugModule, LoginModule:
        // the first takes 0, LogoModule takes 2 and sets next to 3, DebugModule (position 1) is
        // not found from 3 and is dropped, LoginModule takes 3. Leaving modules out is allowed.
        size_t pos = next;
        while (pos < order.size() && order[pos] != e.name) ++pos;
        // A dropped entry does not move next, so one bad entry costs none of those after it their
        // place.
        if (pos == order.size() || !e.instance) {
            Utility::error("vt::GameMain", "模块表：未知、重复或顺序错误的模块 " + e.name + "，已忽略");
            continue;
        }
        next = pos + 1;
        kept.push_back(std::move(e));
    }
    table() = std::move(kept);
}

const std::vector<GameMain::ModuleEntry>& GameMain::moduleOrder() { return table(); }

void GameMain::initModules() {
    // A copy: a module's set-up may not change the table under the loop.
    auto entries = table();
    for (const auto& e : entries) {
        // The guard wraps one module, not the loop, so the failure text can name the module
        // concerned.
        Utility::guarded(
            this,
            [&] {
                auto m = e.instance();
                if (!m) {
                    Utility::error(this, "模块 " + e.name + " 没有实例");
                    // Leaves the lambda only; the loop goes on with the next module.
                    return;
                }
                m->initialize();
            },
            "模块 " + e.name + " 初始化失败", "：");
    }
}

// --- platform manager

void GameMain::registerPlatformManagerClass(const std::string& qualifiedName, PlatformManagerFactory factory) {
    // An empty factory removes the class. Empty functions therefore never enter the map, and
    // refreshPlatformManager can call what it finds without testing it.
    if (factory)
        managerClasses()[qualifiedName] = std::move(factory);
    else
        managerClasses().erase(qualifiedName);
}

bool GameMain::hasPlatformManagerClass(const std::string& qualifiedName) {
    return managerClasses().count(qualifiedName) > 0;
}

std::shared_ptr<IPlatformManager> GameMain::platformManager() {
    // Made on first use. If no manager could be made the result is null, and the next call tries
    // again.
    if (!platformManager_) refreshPlatformManager();
    return platformManager_;
}

void GameMain::refreshPlatformManager() {
    const std::string key = Constant::CLIENT_CURRENT_PLATFORM;
    auto it = classDic_.find(key);
    // A platform name without an entry keeps the present manager, if any. The local fallback below
    // is for known platforms whose class has no factory.
    if (it == classDic_.end()) {
        Utility::debug(this, "平台 Manager 未保存在： platformManagerClassDic");
        return;
    }
    Utility::debug(this, "Platform Type:" + key + " clazzName:" + it->second);
    auto& classes = managerClasses();
    auto cls = classes.find(it->second);
    if (cls == classes.end()) {
        // The publisher's manager lives in the launcher; started alone the program carries only the local one.
        Utility::error(this, "平台 Manager 类不存在：" + it->second + "，改用本地平台 Manager");
        cls = classes.find(TalvLocalPlatformManager::CLASS_NAME);
        if (cls == classes.end()) return;
    }
    auto made = cls->second();
    // A factory that returns null leaves the former manager in place.
    if (made) platformManager_ = std::move(made);
}

// --- quality and servers

void GameMain::setQuality(int32_t q) {
    quality_ = q;
    // Only 2 means "low"; other values give "high". Without a GpuMain the number is still kept and
    // just the stage is left alone.
    if (auto* inst = GpuMain::gpuInst()) inst->stage().setQuality(q == 2 ? "low" : "high");
}

std::shared_ptr<ServerInfo> GameMain::serverInfo() const {
    // An explicitly selected server wins over the index.
    if (selected_) return selected_;
    return ServerInfo::getServerInfo(serverIndex_);
}

void GameMain::initServerInfos() {
    const auto& d = DeploymentSettings::current();
    ServerInfo::insertServerInfos(d.defaultServerIp, d.defaultServerPort, d.defaultAccountId, d.defaultZoneId);
}

// --- data files

void LoadFailureNotice::show(const std::string& text) { ClassicNotice::show(text); }

void GameMain::reportLoadFailure(const std::string& path, const std::string& why) {
    Utility::error(this, path + " 读取失败：" + why);
    std::string lead = AppFrame::get().text(LOAD_FAIL_TEXT_KEY);
    // Used when the text lookup gives nothing for the key. The notice names only the path; the
    // reason goes to the log.
    if (lead.empty()) lead = "数据文件读取失败：";
    const std::string text = lead + path;
    LoadFailureNotice::get().show(text);
}

// Checks in turn that the bytes decode, that the object can install itself, that its class matches
// the listed name, and that it accepts the installation. The first failure is reported and ends
// the call, so nothing is installed before the last step.
bool GameMain::readDesignFile(const std::string& path, const std::vector<uint8_t>& bytes,
                              const std::string& listedAs) {
    amf::Value v;
    try {
        v = amf::decode(bytes);
    } catch (const std::exception& e) {
        reportLoadFailure(path, e.what());
        return false;
    }
    // The same object seen through its installing interface. It is a plain pointer, kept alive by
    // v, and null for untyped values and classes without that interface.
    auto* target = v.isTyped() ? dynamic_cast<ISingletonManager*>(v.asTyped().get()) : nullptr;
    if (!target) {
        reportLoadFailure(path, "不是可登记的数据表对象");
        return false;
    }
    const std::string alias = v.asTyped()->amfAlias();
    const size_t dot = alias.rfind('.');
    // Compares the part after the last dot: for "a.b.ServerContainer" dot is 3 and substr(4) gives
    // "ServerContainer"; an alias without a dot is compared whole. This keeps a file from
    // installing a table other than the one it is listed as, and loadDesignData's skip by name
    // relies on it.
    if ((dot == std::string::npos ? alias : alias.substr(dot + 1)) != listedAs) {
        reportLoadFailure(path, "数据表的类与文件名不符：" + alias);
        return false;
    }
    if (!target->setInstance(v.asTyped())) {
        reportLoadFailure(path, "数据表拒绝了读到的对象");
        return false;
    }
    return true;
}

bool GameMain::loadServerContainer() {
    // The install folder only: a downloaded copy never replaces the shipped server list.
    auto bytes = runtime::Files::read(runtime::Root::Install, SERVER_CONTAINER_PATH);
    if (!bytes) {
        reportLoadFailure(SERVER_CONTAINER_PATH, "文件不存在");
        return false;
    }
    return readDesignFile(SERVER_CONTAINER_PATH, *bytes, "ServerContainer");
}

bool GameMain::loadDesignData() {
    const std::string base = DESIGN_DATA_BASE;
    const std::string langFolder = base + "data_bin_" + Constant::CLIENT_CURRENT_LANGUAGE + "/";
    const std::string listPath = base + DESIGN_DATA_LIST;
    auto list = Utility::loadFile(listPath);
    if (!list) {
        Utility::debug(this, "静态数据列表文件不存在！filePath=" + listPath);
        // No list counts as success: no table is loaded and the caller gets true.
        return true;
    }
    bool ok = true;
    for (const auto& name : Utility::resolveResList(*list)) {
        // The server list is read from the install folder alone (loadServerContainer): a listed copy, which
        // the storage folder could hold, would redirect the zone addresses.
        if (name == "ServerContainer") {
            Utility::debug(this, "静态数据列表不可包含服务器列表：" + name);
            continue;
        }
        // The language folder comes first and the base folder fills the gaps, so a table needs a
        // language copy only where it differs.
        auto file = Utility::loadFile(langFolder + name);
        if (!file) file = Utility::loadFile(base + name);
        if (!file) {
            Utility::debug(this, "静态数据文件找不到：" + base + name);
            // A missing file leaves ok as it was; only one that is found but cannot be read or
            // installed makes the result false.
            continue;
        }
        auto bytes = file->read();
        if (!bytes) {
            reportLoadFailure(file->path, "无法读取");
            ok = false;
            continue;
        }
        Utility::debug(this, file->path + " 数据读取开始...... size:" + std::to_string(bytes->size()));
        // A failure does not stop the loop, so after a false result the other tables may well be
        // installed.
        if (!readDesignFile(file->path, *bytes, name)) {
            ok = false;
            continue;
        }
        Utility::debug(this, file->path + " 数据读取完毕");
    }
    Utility::debug(this, "静态数据读取完毕");
    return ok;
}

}  // namespace vt
