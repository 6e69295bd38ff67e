#pragma once
// The game singleton: the one zone-server link, the platform manager of the current platform key, the
// graphics quality, the default server entry, the reading of the server list and of every design-data file,
// and the set-up of the feature modules in their one fixed order.
//
// The module order is composed at the top of the program (beside main), so that no lower library includes a
// feature: the program hands its table to setModuleOrder; a module that is not built is simply absent from it.
// Platform managers are made by qualified class name from a factory table: the local manager is registered
// under its name here; the launcher registers the publisher's. A key whose class this program does not contain
// is logged as an error and served by the local manager, so a build started alone still starts.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main/IPlatformManager.h"
#include "core/base/Installed.h"
#include "core/base/Module.h"
#include "core/net/ServerInfo.h"
#include "core/net/TCPLink.h"

namespace vt {

// Shows a load failure to the player (text with the file's name): the classic-overlay notice, until the shared
// screens install their confirm.
class LoadFailureNotice : public Installed<LoadFailureNotice> {
public:
    virtual void show(const std::string& text);
};

class GameMain {
public:
    // The 55 module names in their set-up order (position = index + 1).
    static const std::vector<std::string>& MODULE_ORDER();

    struct ModuleEntry {
        std::string name;                               // one of MODULE_ORDER
        std::function<std::shared_ptr<Module>()> instance;  // the module's instance (readModule or its own static)
    };
    using PlatformManagerFactory = std::function<std::shared_ptr<IPlatformManager>()>;

    static constexpr const char* SERVER_CONTAINER_PATH = "data_bin/ServerContainer";
    static constexpr const char* DESIGN_DATA_BASE = "data_bin/";
    static constexpr const char* DESIGN_DATA_LIST = "list.txt";
    // The text-table key of the load-failure text (followed by the file's path).
    static constexpr const char* LOAD_FAIL_TEXT_KEY = "DATA_FILE_LOAD_FAIL";

    static GameMain& instance();

    // --- the module table
    // Installs the program's table. Entries must follow MODULE_ORDER; an unknown name or one out of order is
    // logged as an error and left out.
    static void setModuleOrder(std::vector<ModuleEntry> entries);
    static const std::vector<ModuleEntry>& moduleOrder();
    // initialize() of every module of the table, in order. An error thrown by one module's set-up is reported
    // and the next module is set up.
    void initModules();

    // --- the link
    TCPLink& link() { return TCPLink::shared(); }

    // --- platform manager
    // The current manager; when none is held, refreshPlatformManager runs first (null only when the key is not
    // in the class table and no manager was held before).
    std::shared_ptr<IPlatformManager> platformManager();
    void refreshPlatformManager();
    const std::map<std::string, std::string>& platformManagerClassDic() const { return classDic_; }
    static void registerPlatformManagerClass(const std::string& qualifiedName, PlatformManagerFactory factory);
    static bool hasPlatformManagerClass(const std::string& qualifiedName);

    // --- quality: 0 high, 1 medium, 2 low; 2 sets the stage's drawing quality to low, anything else to high.
    int32_t quality() const { return quality_; }
    void setQuality(int32_t q);

    // --- server entries
    std::shared_ptr<ServerInfo> serverInfo() const;
    void setSelectedServerInfo(std::shared_ptr<ServerInfo> s) { selected_ = std::move(s); }
    // Appends the default entry of the deployment settings (loopback, 20241, "account", "zone_101").
    void initServerInfos();

    // --- data files. Each answers false when the step failed: the failure is logged with Utility::error and
    // shown to the player; the caller does not go on.
    bool loadServerContainer();
    bool loadDesignData();

    // Tests: a fresh singleton (and an empty module table and class table but the local manager).
    static void resetForTests();

private:
    GameMain();
    // Decodes one table file and installs it. A file holds only the class it is listed as: the last part of the
    // class's alias must be the listed name, so a downloaded file cannot replace another table (the server list
    // above all) by holding a different class.
    bool readDesignFile(const std::string& path, const std::vector<uint8_t>& bytes, const std::string& listedAs);
    void reportLoadFailure(const std::string& path, const std::string& why);

    int32_t quality_ = 0;
    int32_t serverIndex_ = 0;
    std::shared_ptr<ServerInfo> selected_;
    std::shared_ptr<IPlatformManager> platformManager_;
    std::map<std::string, std::string> classDic_;
};

}  // namespace vt
