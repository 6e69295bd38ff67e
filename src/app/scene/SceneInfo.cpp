/*
 * Builds a scene's description from its folder and looks movies up in it. init parses the stage
 * description and then walks the animations folder into mapMcInfo, and readMcInfo reads back the
 * two shapes stored there. The texture map arrives separately through setTextureMap, or its shared
 * form is derived on demand from the plain map. A disposed description finds no movie and no
 * texture.
 */
#include "app/scene/SceneInfo.h"

#include "core/base/Utility.h"
#include "core/res/ResManager.h"
#include "display/anim/MultiLayerMc.h"
#include "platform/runtime/Files.h"

namespace vt {

// textureMap_ is not listed, so a decoded description has only the plain map until textureMap()
// builds the shared form.
void SceneInfo::fields(amf::Fields& f) {
    amf::Typed::fields(f);
    f("name", name);
    f("sceneUrl", sceneUrl);
    f("xmlUrl", xmlUrl);
    f("mapTextureToAtlasName", mapTextureToAtlasName);
    f("xmlInfoStage", xmlInfoStage);
    f("mapMcInfo", mapMcInfo);
}

void SceneInfo::init() {
    try {
        if (auto doc = ResManager::instance().getXMLRes(xmlUrl, false)) xmlInfoStage = std::make_shared<XMLInfo>(doc->root());
    } catch (const std::exception& e) {
        // A damaged description leaves the scene without layers; the rest of the start-up goes on.
        Utility::debug(this, "场景描述文件无法解析：" + xmlUrl + " " + e.what());
        xmlInfoStage.reset();
    }
    const std::string base = pathAnimations();
    for (const auto& [entry, file] : Utility::readAllSubFiles(base)) {
        if (!file.directory) continue;
        const std::string folder = base + "/" + entry;
        // A folder with its own config.xml is one tween movie: animations/bird/config.xml fills
        // the entry "bird". Without it the subfolders are movies of a state clip:
        // animations/door/open becomes the member "open" of the entry "door".
        if (runtime::Files::exists(runtime::Root::Install, folder + "/config.xml")) {
            if (auto info = MultiLayerMc::loadXmlInfoFromPath(folder)) mapMcInfo[entry] = amf::Value(info);
            continue;
        }
        auto clip = amf::makeObject();
        for (const auto& [sub, subFile] : Utility::readAllSubFiles(folder)) {
            if (!subFile.directory) continue;
            if (auto info = MultiLayerMc::loadXmlInfoFromPath(folder + "/" + sub)) clip->set(sub, amf::Value(info));
        }
        mapMcInfo[entry] = amf::Value(clip);
    }
}

InfoMultiLayerMcPtr SceneInfo::readMcInfo(const std::optional<std::string>& stateName, const std::string& mcName) const {
    if (!stateName) {
        auto it = mapMcInfo.find(mcName);
        return it == mapMcInfo.end() ? nullptr : it->second.as<InfoMultiLayerMc>();
    }
    auto it = mapMcInfo.find(*stateName);
    if (it == mapMcInfo.end()) return nullptr;
    return it->second.get(mcName).as<InfoMultiLayerMc>();
}

void SceneInfo::setTextureMap(const TextureMap& map) {
    mapTextureToAtlasName = std::map<std::string, std::string>(map.begin(), map.end());
    textureMap_ = std::make_shared<const TextureMap>(map);
}

// The shared form is built once and then kept, so later edits to the public map show up here only
// if they go through setTextureMap.
const TextureMapPtr& SceneInfo::textureMap() {
    if (!textureMap_)
        textureMap_ = std::make_shared<const TextureMap>(mapTextureToAtlasName.begin(), mapTextureToAtlasName.end());
    return textureMap_;
}

void SceneInfo::dispose() {
    mapTextureToAtlasName.clear();
    textureMap_.reset();
    if (xmlInfoStage) xmlInfoStage->dispose();
    xmlInfoStage.reset();
    for (auto& [key, v] : mapMcInfo) {
        if (auto info = v.as<InfoMultiLayerMc>()) {
            info->dispose();
        } else if (v.isObject()) {
            v.asObject()->forEach([](std::string_view, const amf::Value& m) {
                if (auto i = m.as<InfoMultiLayerMc>()) i->dispose();
            });
        }
    }
    mapMcInfo.clear();
}

}  // namespace vt
