/*
 * Preloads the listed scenes one at a time and switches between them on one display layer. init
 * starts pump, which calls loadNext; a finished or skipped name comes back through advance, either
 * to the running loop or to a new pump. Stages stay in scenes_ while hidden, so showing and hiding
 * only attach and detach them. setScreen must come before init, because each stage is made with
 * the sizes held at that moment.
 */
#include "app/scene/SceneManager.h"

#include "app/scene/SceneInfoManager.h"
#include "core/base/Utility.h"

namespace vt {

SceneManager& SceneManager::instance() {
    static SceneManager* m = new SceneManager();
    return *m;
}

void SceneManager::resetForTests() {
    auto& m = instance();
    for (auto& [n, s] : m.scenes_) s->dispose();
    m = SceneManager();
}

void SceneManager::init(std::function<void()> cbFinished) {
    cbFinished_ = std::move(cbFinished);
    if (initialised_) {
        if (cbFinished_) cbFinished_();
        return;
    }
    auto file = Utility::loadFile(std::string(UI_BG_LIST));
    if (!file || file->directory) {
        Utility::debug(this, std::string("没有找到 ui 背景列表文件：") + UI_BG_LIST);
        if (cbFinished_) cbFinished_();
        return;
    }
    names_ = Utility::resolveResList(*file);
    if (names_.empty()) {
        Utility::debug(this, "没有需要初始化的 ui 背景");
        if (cbFinished_) cbFinished_();
        return;
    }
    nextIndex_ = 0;
    // Set when loading begins, not when it ends. A missing or empty list leaves it false, so a
    // later init reads the list again.
    initialised_ = true;
    pump();
}

void SceneManager::loadNext() {
    const std::string name = names_[nextIndex_];
    loading_ = SceneStage::create(screen_.sceneWidth, screen_.sceneHeight, screen_.virtualScale);
    loading_->setName(name);
    const uint64_t gen = ++gen_;
    // Captured by reference, which requires initScene to call the error callback before it
    // returns, as it does.
    bool failed = false;
    SceneInfoManager::instance().initScene(
        *loading_, name,
        [this, gen](SceneStage& stage) {
            if (gen == gen_) onSceneLoaded(stage);
        },
        nullptr, [&failed] { failed = true; });
    // A name without description is skipped at once: the preload never waits for it.
    if (failed && gen == gen_) {
        loading_.reset();
        advance();
    }
}

void SceneManager::onSceneLoaded(SceneStage& stage) {
    auto kept = loading_;
    loading_.reset();
    if (kept && kept.get() == &stage && stage.info()) scenes_[stage.info()->name] = kept;
    advance();
}

void SceneManager::advance() {
    ++nextIndex_;
    if (pumping_) {
        advanced_ = true;
        return;
    }
    pump();
}

// If the first name is skipped, the loop goes straight on to the second; if the second's textures
// arrive later, the loop ends and its finished callback starts pump again at the third.
void SceneManager::pump() {
    pumping_ = true;
    while (nextIndex_ < names_.size()) {
        advanced_ = false;
        loadNext();
        if (!advanced_) {
            pumping_ = false;  // waits for the scene's description to arrive
            return;
        }
    }
    pumping_ = false;
    if (cbFinished_) {
        // The call runs on a copy, so the callback may call init and replace cbFinished_ while it
        // runs.
        auto cb = cbFinished_;
        cb();
    }
}

void SceneManager::showScene(const std::optional<std::string>& name) {
    if (names_.empty()) {
        Utility::debug(this, "ui场景列表为空，无法显示指定的场景：" + name.value_or("null"));
        return;
    }
    SceneStagePtr chosen;
    if (!name)
        chosen = current_ ? current_ : readScene(names_.front());
    else
        chosen = readScene(*name);
    if (!chosen) {
        Utility::debug(this, "找不到指定名称的ui场景：" + name.value_or(names_.front()));
        return;
    }
    if (current_ && current_ != chosen) current_->removeFromParent(false);
    if (screen_.layer) screen_.layer->addChild(chosen);
    current_ = chosen;
}

void SceneManager::hideScene() {
    if (!current_) return;
    current_->removeFromParent(false);
    current_.reset();
}

SceneStagePtr SceneManager::readScene(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : it->second;
}

void SceneManager::removeScene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return;
    // This reference keeps the stage alive after the erase until it is off the display and
    // disposed.
    auto stage = it->second;
    scenes_.erase(it);
    if (current_ == stage) current_.reset();
    stage->removeFromParent(false);
    stage->dispose();
}

}  // namespace vt
