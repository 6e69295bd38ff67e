/*
 * Fills the shared instance with the start-up movies by one of two routes. init() registers the
 * class names, tries the snapshot, and falls back to the movie folders when that yields no
 * manager.
 */
#include "app/loading/LoginXmlInfoManager.h"

#include "core/base/Utility.h"
#include "core/data/XMLInfo.h"
#include "display/anim/MultiLayerMc.h"

namespace vt {

namespace {
const std::string kClass = "vt::LoginXmlInfoManager";
}

// Returns the pointer itself by reference, so init() and resetForTests() can swap the whole
// object. A caller that copied the pointer earlier keeps the old one.
std::shared_ptr<LoginXmlInfoManager>& LoginXmlInfoManager::instance() {
    static std::shared_ptr<LoginXmlInfoManager> inst = std::make_shared<LoginXmlInfoManager>();
    return inst;
}

void LoginXmlInfoManager::fields(amf::Fields& f) {
    amf::Typed::fields(f);
    f("infoLoading", infoLoading);
    f("infoLoadingLoop", infoLoadingLoop);
    f("infoLogo", infoLogo);
    f("infoLogoLoop", infoLogoLoop);
}

void LoginXmlInfoManager::init(bool snapshotMode) {
    static bool registered = false;
    // Registration must come before the decoding below, which needs the names to rebuild typed
    // objects; the flag keeps later calls from repeating it.
    if (!registered) {
        Utility::registerClassAlias<LoginXmlInfoManager>(ALIAS);
        Utility::registerClassAlias<InfoMultiLayerMc>(InfoMultiLayerMc::ALIAS);
        XMLInfo::registerClassAlias();
        registered = true;
    }
    if (snapshotMode) {
        if (auto file = Utility::loadFile(std::string(SNAPSHOT)); file && !file->directory) {
            if (auto bytes = file->read()) {
                try {
                    // Null when the snapshot decodes to another type; the folders are then read.
                    if (auto m = Utility::decompressByteArrayToObj(*bytes).as<LoginXmlInfoManager>()) {
                        instance() = m;
                        return;
                    }
                    Utility::debug(kClass, std::string("启动动画快照不是LoginXmlInfoManager，改为读取目录：") + SNAPSHOT);
                } catch (const std::exception& e) {
                    // A damaged snapshot must not end the start-up: the folders hold the same movies.
                    Utility::debug(kClass, std::string("启动动画快照无法解码，改为读取目录：") + e.what());
                }
            }
        }
    }
    // Fills the existing object in place, so holders of its pointer see the new movies.
    auto& m = instance();
    m->infoLoading = MultiLayerMc::loadXmlInfoFromPath(FOLDER_LOADING);
    m->infoLoadingLoop = MultiLayerMc::loadXmlInfoFromPath(FOLDER_LOADING_LOOP);
    m->infoLogo = MultiLayerMc::loadXmlInfoFromPath(FOLDER_LOGO);
    m->infoLogoLoop = MultiLayerMc::loadXmlInfoFromPath(FOLDER_LOGO_LOOP);
}

void LoginXmlInfoManager::resetForTests() {
    instance() = std::make_shared<LoginXmlInfoManager>();
    mapTextures.reset();
}

}  // namespace vt
