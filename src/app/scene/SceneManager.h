#pragma once
// The UI background scenes. init loads, strictly one after another in list order, every scene named in
// "art_assets/scenes/ui_bg.txt" into a kept stage (a name without description is skipped); showScene puts one
// on the UI background layer in place of the current one, hideScene takes it off. Scenes stay loaded for the
// whole run.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/SceneStage.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class SceneManager {
public:
    static constexpr const char* UI_BG_LIST = "art_assets/scenes/ui_bg.txt";

    static SceneManager& instance();

    // Where the scenes are shown and the size they are made for (the UI background layer and the default
    // resolution's scene size at start-up).
    struct Screen {
        gpu::SpritePtr layer;
        double sceneWidth = 1280, sceneHeight = 720, virtualScale = 1;
    };
    void setScreen(Screen s) { screen_ = std::move(s); }
    const Screen& screen() const { return screen_; }

    void init(std::function<void()> cbFinished);
    void showScene(const std::optional<std::string>& name = std::nullopt);
    void hideScene();
    SceneStagePtr readScene(const std::string& name) const;
    const SceneStagePtr& currScene() const { return current_; }
    void removeScene(const std::string& name);

    bool initialised() const { return initialised_; }
    static void resetForTests();

private:
    SceneManager() = default;
    void loadNext();
    void onSceneLoaded(SceneStage& stage);
    void advance();
    // Loads names one after another; a name that fails (or loads) at once moves the loop on instead of calling
    // back in, so a long list of names without a scene never deepens the stack.
    void pump();

    Screen screen_;
    bool initialised_ = false;
    std::function<void()> cbFinished_;
    size_t nextIndex_ = 0;
    bool pumping_ = false;
    bool advanced_ = false;
    std::vector<std::string> names_;
    SceneStagePtr current_;
    SceneStagePtr loading_;
    std::map<std::string, SceneStagePtr> scenes_;
    uint64_t gen_ = 0;
};

}  // namespace vt
