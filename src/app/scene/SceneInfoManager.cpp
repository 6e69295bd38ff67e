/*
 * Finds scene descriptions by name and caches them in one shared instance. A request goes from
 * initScene through loadInfo to the cache, then to readSnapshot, and the description found is
 * handed to the stage. preLoadSceneInfos fills the same cache ahead of time, and builds a
 * description from the plain folder where no snapshot is wanted or readable. Either way the
 * texture map is resolved from the textures folder before the entry is stored.
 */
#include "app/scene/SceneInfoManager.h"

#include "core/base/Utility.h"
#include "display/texture/TextureManager.h"

namespace vt {

SceneInfoManager& SceneInfoManager::instance() {
    static SceneInfoManager* m = new SceneInfoManager();
    return *m;
}

// The aliases must be registered before a snapshot is decoded; doing it here ensures that, since
// readSnapshot needs the instance.
SceneInfoManager::SceneInfoManager() {
    Utility::registerClassAlias<SceneInfo>(SceneInfo::ALIAS);
    Utility::registerClassAlias<InfoMultiLayerMc>(InfoMultiLayerMc::ALIAS);
    XMLInfo::registerClassAlias();
}

void SceneInfoManager::resetForTests() {
    auto& m = instance();
    m.preloaded_ = false;
    m.mapInfos_.clear();
}

void SceneInfoManager::resolveTextures(SceneInfo& info) {
    // Never trusted from the snapshot: the folder's own atlases say where each texture is.
    info.setTextureMap(TextureManager::resolveTextureMappings(info.pathTextures()));
}

// logMissing silences only the absent file; a snapshot that fails to decode or holds another type
// is logged either way.
SceneInfoPtr SceneInfoManager::readSnapshot(const std::string& name, bool logMissing) {
    const std::string path = std::string(URL_BASE) + name + "/" + SNAPSHOT;
    auto file = Utility::loadFile(path);
    std::optional<runtime::Bytes> bytes;
    if (file && !file->directory) bytes = file->read();
    if (!bytes) {
        if (logMissing) Utility::debug(this, "找不到场景资源：" + path);
        return nullptr;
    }
    SceneInfoPtr info;
    try {
        info = Utility::decompressByteArrayToObj(*bytes).as<SceneInfo>();
    } catch (const std::exception& e) {
        Utility::debug(this, "场景快照无法解码：" + path + " " + e.what());
        return nullptr;
    }
    if (!info) {
        Utility::debug(this, "找不到场景资源：" + path);
        return nullptr;
    }
    resolveTextures(*info);
    return info;
}

SceneInfoPtr SceneInfoManager::loadInfo(const std::string& name) {
    if (auto it = mapInfos_.find(name); it != mapInfos_.end()) return it->second;
    // A failed load is not cached, so the next request for the name tries the snapshot again.
    auto info = readSnapshot(name, true);
    if (info) mapInfos_[name] = info;
    return info;
}

void SceneInfoManager::initScene(SceneStage& stage, const std::string& name, SceneStage::InitFn cbFinished,
                                 SceneStage::ProgressFn cbProgress, std::function<void()> cbError) {
    auto info = loadInfo(name);
    if (!info) {
        Utility::debug(this, "初始化显示场景失败！找不到对应的 SceneInfo，name:" + name);
        if (cbError) cbError();
        return;
    }
    stage.initByInfo(info, std::move(cbFinished), std::move(cbProgress));
}

void SceneInfoManager::unloadScene(const std::string& name) {
    auto it = mapInfos_.find(name);
    if (it == mapInfos_.end()) return;
    auto info = it->second;
    // The entry leaves the cache before it is disposed, so a later request loads a fresh
    // description; holders of the old one are left with an emptied object.
    mapInfos_.erase(it);
    if (info) info->dispose();
}

void SceneInfoManager::preLoadSceneInfos(bool useSnapshot) {
    if (preloaded_) {
        Utility::debug(this, "已经预加载过场景资源了，不要反复加载！");
        return;
    }
    preloaded_ = true;
    const std::string base = std::string(URL_BASE);
    for (const auto& [folder, entry] : Utility::readAllSubFiles(base.substr(0, base.size() - 1), true)) {
        if (!entry.directory) continue;
        SceneInfoPtr info;
        if (useSnapshot) info = readSnapshot(folder, false);
        if (!info) {
            info = std::make_shared<SceneInfo>();
            info->name = folder;
            info->sceneUrl = base + folder;
            for (const auto& [file, ref] : Utility::readAllSubFiles(info->sceneUrl, true)) {
                if (ref.directory) {
                    if (file != TEXTURES && file != ANIMATIONS) Utility::debug(this, "未处理的场景子目录：" + file);
                    continue;
                }
                // The search starts at index 1, so a name needs at least one character before
                // ".xml".
                if (file.find(".xml", 1) == std::string::npos) continue;
                if (info->xmlUrl.empty())
                    info->xmlUrl = info->sceneUrl + "/" + file;
                else
                    Utility::debug(this, "多余的场景主XML文件：" + file);
            }
            // init needs xmlUrl. A folder without an XML file, or with one that gave no stage
            // description, is dropped below.
            if (!info->xmlUrl.empty()) info->init();
            if (info->xmlInfoStage)
                resolveTextures(*info);
            else
                info.reset();
        }
        if (info)
            mapInfos_[folder] = info;
        else
            Utility::debug(this, "场景目录分析失败，" + base + folder);
    }
}

}  // namespace vt
