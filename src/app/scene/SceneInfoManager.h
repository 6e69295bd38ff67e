#pragma once
// The cache of scene descriptions by scene name. A description is loaded on demand from the scene folder's
// compressed snapshot (storage folder before install folder), its texture map rebuilt from the textures
// folder, and kept until unloadScene (which a stage disposing its textures calls).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/scene/SceneInfo.h"
#include "app/scene/SceneStage.h"

namespace vt {

class SceneInfoManager {
public:
    static constexpr const char* URL_BASE = "art_assets/scenes/";
    static constexpr const char* TEXTURES = "textures";
    static constexpr const char* ANIMATIONS = "animations";
    static constexpr const char* STORY = "story";
    static constexpr const char* SNAPSHOT = "stage.amf3";

    static SceneInfoManager& instance();

    // Loads the description unless cached and starts the stage with it (SceneStage::initByInfo): the progress
    // callback follows the atlases, the finished callback gets the stage once its layers are built. When no
    // description is found, logs and calls the error callback instead (so a preload can go on).
    void initScene(SceneStage& stage, const std::string& name, SceneStage::InitFn cbFinished,
                   SceneStage::ProgressFn cbProgress = nullptr, std::function<void()> cbError = nullptr);
    void unloadScene(const std::string& name);
    // Reads the descriptions of every scene folder at once (once per run).
    void preLoadSceneInfos(bool useSnapshot);
    const std::map<std::string, SceneInfoPtr>& mapInfos() const { return mapInfos_; }

    // Tests: a fresh cache.
    static void resetForTests();

private:
    SceneInfoManager();
    SceneInfoPtr loadInfo(const std::string& name);
    SceneInfoPtr readSnapshot(const std::string& name, bool logMissing);
    static void resolveTextures(SceneInfo& info);

    bool preloaded_ = false;
    std::map<std::string, SceneInfoPtr> mapInfos_;
};

}  // namespace vt
