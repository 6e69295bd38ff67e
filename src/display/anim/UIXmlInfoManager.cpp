/*
 * Fills and serves one shared cache of motion descriptions. At start-up init registers the
 * classes, then either decodes a snapshot that replaces the whole instance or parses the asset
 * folders into the current one. Later lookups only read the two maps. A reference from instance()
 * must not be kept across init or resetForTests, since both can drop the object.
 */
#include "display/anim/UIXmlInfoManager.h"

#include <exception>

#include "core/base/Utility.h"
#include "core/res/ResManager.h"
#include "display/anim/MultiLayerMc.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"

namespace vt {

// A static local is built on the first call, so the slot is ready however early the cache is asked
// for.
std::shared_ptr<UIXmlInfoManager>& UIXmlInfoManager::slot() {
    static std::shared_ptr<UIXmlInfoManager> s;
    return s;
}

UIXmlInfoManager& UIXmlInfoManager::instance() {
    auto& s = slot();
    if (!s) s = std::make_shared<UIXmlInfoManager>();
    return *s;
}

void UIXmlInfoManager::resetForTests() { slot().reset(); }

void UIXmlInfoManager::fields(amf::Fields& f) {
    amf::Typed::fields(f);
    // The names are the keys under which the maps are stored in a snapshot, so renaming one breaks
    // the match with existing snapshots.
    f("mapCommonInfo", mapCommonInfo);
    f("mapCommonInfoMulti", mapCommonInfoMulti);
}

XMLInfoPtr UIXmlInfoManager::readCommonXmlInfo(const std::string& xmlFileName) const {
    auto it = mapCommonInfo.find(xmlFileName);
    // An unknown name gives null, which callers must expect.
    return it == mapCommonInfo.end() ? nullptr : it->second;
}

InfoMultiLayerMcPtr UIXmlInfoManager::readCommonInfoMulti(const std::string& name) const {
    auto it = mapCommonInfoMulti.find(name);
    return it == mapCommonInfoMulti.end() ? nullptr : it->second;
}

void UIXmlInfoManager::init(bool amf3Mode) {
    // The aliases must be known before decoding, because they link the type names in the snapshot
    // to these classes.
    XMLInfo::registerClassAlias();
    amf::registerClass<InfoMultiLayerMc>(InfoMultiLayerMc::ALIAS);
    amf::registerClass<UIXmlInfoManager>(ALIAS);

    auto snapshot = Utility::loadFile(std::string(SNAPSHOT));
    if (amf3Mode && snapshot && !snapshot->directory) {
        // Emptied first, so nothing from an earlier fill mixes with the snapshot. If neither root
        // yields a usable one, the slot stays empty and the next instance() makes an empty cache.
        slot().reset();
        // The storage folder's snapshot first; when it cannot be used (a damaged download), the install
        // folder's, so that one bad file does not stop every start-up.
        for (runtime::Root root : {runtime::Root::Storage, runtime::Root::Install}) {
            FileRef file{root, SNAPSHOT, false};
            if (!file.exists() || runtime::Files::isDirectory(root, SNAPSHOT)) continue;
            auto bytes = file.read();
            if (!bytes) {
                Utility::debugStatic("vt::UIXmlInfoManager", "无法读取：" + file.nativePath());
                continue;
            }
            try {
                amf::Value v = amf::decode(*bytes);
                // Data that decodes to another type is logged, and the next root is tried.
                if (auto m = v.as<UIXmlInfoManager>()) {
                    slot() = m;
                    return;
                }
                Utility::debugStatic("vt::UIXmlInfoManager", "快照中的对象不是UIXmlInfoManager：" + file.nativePath());
            } catch (const std::exception& e) {
                Utility::debugStatic("vt::UIXmlInfoManager", "快照解码失败：" + file.nativePath() + " " + e.what());
            }
        }
        return;
    }
    instance().readFolders();
}

void UIXmlInfoManager::readFolders() {
    for (const auto& [name, ref] : Utility::readAllSubFiles("ui_assets/actions/", true)) {
        // A name needs something before ".xml": "open.xml" has it at 4 and is read, while ".xml"
        // has it at 0 and is skipped.
        const size_t at = name.find(".xml");
        if (ref.directory || at == std::string::npos || at == 0) continue;
        try {
            auto doc = ResManager::instance().getXMLRes(ref.path);
            if (!doc) continue;
            auto info = std::make_shared<XMLInfo>(doc->root());
            // Only the parsed description is cached; the source node is emptied.
            info->xml = XmlNode{};
            mapCommonInfo[name] = info;
        } catch (const std::exception& e) {
            Utility::debug(this, "动作文件解析失败，已跳过：" + ref.path + " " + e.what());
        }
    }
    // Each subfolder is one movie. The hero folder is read second, so its entry wins when both
    // folders hold the same name.
    for (const char* folder : {"ui_assets/multilayer/", "ui_assets/hero/"}) {
        for (const auto& [name, ref] : Utility::readAllSubFiles(folder, true)) {
            if (!ref.directory) continue;
            mapCommonInfoMulti[name] = MultiLayerMc::loadXmlInfoFromPath(std::string(folder) + name);
        }
    }
}

}  // namespace vt
