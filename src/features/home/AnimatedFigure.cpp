/*
 * Plays a looping chain of idle actions on a skeleton figure and shares the art among figures of
 * the same id. Preloading reads the action info into a cache, parses skeleton and atlas into a
 * common store and then loads the effect textures; createFigure builds from that store, so it
 * comes after the preload. Each finished action starts the next in a fixed sequence. A count of
 * live figures per id decides when the shared art is released.
 */
#include "features/home/AnimatedFigure.h"

#include <map>

#include "battle/view/FightXmlInfoManager.h"
#include "battle/view/animation/ActionEffectSkill.h"
#include "battle/view/unit/ArmatureAgent.h"
#include "battle/view/unit/ArtFiles.h"
#include "battle/view/unit/ArtNames.h"
#include "battle/view/unit/InfoUnit.h"
#include "core/base/Utility.h"
#include "core/res/ResManager.h"
#include "display/texture/TextureManager.h"
#include "model/tables/UserContainer.h"
#include "platform/amf/Codec.h"
#include "platform/skeleton/SkeletonError.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "platform/skeleton/WorldClock.h"

namespace vt {

namespace {
const std::string kClass = "vt::AnimatedFigure";

// Never destroyed: a figure still held by a panel at exit counts down and frees its art after the statics of
// this file would otherwise be gone.
std::map<std::string, std::shared_ptr<InfoUnit>>& cache() {
    static auto* c = new std::map<std::string, std::shared_ptr<InfoUnit>>();
    return *c;
}
std::map<std::string, int32_t>& live() {
    static auto* l = new std::map<std::string, int32_t>();
    return *l;
}
// Pending one-frame callbacks; each removes itself when it has run.
std::vector<TimerHandle>& pending() {
    static auto* p = new std::vector<TimerHandle>();
    return *p;
}
// The handle stays in the list until its callback has run; handles that are through are swept out
// on the next call, so the list does not keep growing.
void nextFrame(std::function<void()> cb) {
    auto& p = pending();
    p.erase(std::remove_if(p.begin(), p.end(), [](const TimerHandle& h) { return !h.pending(); }), p.end());
    p.push_back(GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([cb = std::move(cb)] {
                                                                   if (cb) cb();
                                                               }),
                                                               1));
}
// The texture path comes from the cached info, so the textures go before the info is disposed and
// erased. A later preload of the id starts again from the file.
void releaseArt(const std::string& id) {
    AnimatedFigure::store().removeSkeletonData(id);
    AnimatedFigure::store().removeTextureAtlas(id);
    auto& c = cache();
    if (auto it = c.find(id); it != c.end()) {
        if (it->second) {
            TextureManager::instance().clearPath(it->second->urlTextures());
            it->second->dispose();
        }
        c.erase(it);
    }
}
}  // namespace

skeleton::SkeletonFactory& AnimatedFigure::store() {
    static auto* f = new skeleton::SkeletonFactory();
    return *f;
}

const std::vector<std::string>& AnimatedFigure::idleSequence() {
    static const std::vector<std::string> s = {ACTION_IDLE, ACTION_IDLE, ACTION_102, ACTION_IDLE, ACTION_IDLE, ACTION_103};
    return s;
}

// Matches on the last three characters of a table entry: one ending in "023" answers for
// "Phero023". Shorter entries are skipped, which also keeps substr within range.
bool AnimatedFigure::hasFigure(const std::string& id) {
    auto table = UserContainer::current();
    if (!table || !table->heroAvatarList) return false;
    for (const auto& entry : *table->heroAvatarList)
        if (entry.size() >= 3 && id == "Phero" + entry.substr(entry.size() - 3)) return true;
    return false;
}

bool AnimatedFigure::cached(const std::string& id) { return cache().count(id) > 0; }

// Looks up with find, since operator[] would add a zero entry for each id asked about.
int32_t AnimatedFigure::liveCount(const std::string& id) {
    auto it = live().find(id);
    return it == live().end() ? 0 : it->second;
}

// Only a fully checked and linked info enters the cache. A failure returns null and is not
// remembered, so the next call tries the file again.
std::shared_ptr<InfoUnit> AnimatedFigure::readInfo(const std::string& id) {
    FightXmlInfoManager::registerAliases();
    auto& c = cache();
    if (auto it = c.find(id); it != c.end()) return it->second;
    // The id becomes a folder name: it must name a folder inside the figures' folder.
    if (!ArtNames::isPlainName(id)) {
        Utility::debug(kClass, "资源编号不能作为目录：" + id);
        return nullptr;
    }
    auto bytes = ArtFiles::readInflated(std::string(FOLDER) + id + "/actions.amf3", MAX_ACTIONS_BYTES);
    if (!bytes) return nullptr;
    std::shared_ptr<InfoUnit> info;
    try {
        info = amf::decodeAs<InfoUnit>(std::span<const uint8_t>(bytes->data(), bytes->size()));
    } catch (const std::exception& e) {
        Utility::debug(kClass, "动作文件无法读取：" + id + " " + e.what());
        return nullptr;
    }
    if (!info || !info->hasSafeNames()) return nullptr;
    info->linkActions();
    info->mapUnitAtlas.clear();
    for (const auto& [tex, atlas] : TextureManager::resolveTextureMappings(info->urlTextures()))
        info->mapUnitAtlas[tex] = atlas;
    c[id] = info;
    return info;
}

// The callback means the attempt is over, not that it worked: it also runs when the info or the
// atlas is missing. Those early exits defer it by a frame, so it does not run inside this call.
void AnimatedFigure::preloadUnit(const std::string& id, std::function<void()> cb) {
    if (store().hasSkeletonData(id)) {
        nextFrame(std::move(cb));
        return;
    }
    auto info = readInfo(id);
    if (!info) {
        Utility::debug(kClass, "形象资源不存在：" + id);
        nextFrame(std::move(cb));
        return;
    }
    const std::string path = info->urlBoneAtlasFile();
    auto loadFolder = [id, cb]() {
        // Read again rather than captured: the last figure of this id may have released the cached
        // info while the atlas was loading.
        auto info = readInfo(id);
        if (!info) {
            nextFrame(cb);
            return;
        }
        TextureManager::instance().loadTextures(info->urlTextures(), TextureLoadedFn([cb](const TextureMapPtr&) {
                                                    if (cb) cb();
                                                }));
    };
    auto view = ResManager::instance().getDisplayRes(path, [id, path, loadFolder](const ImageViewPtr& v, const amf::Value&) {
        auto info = readInfo(id);
        const bool decoded = v && v->hasPixels();
        // Another preload of the same id may have filled the store meanwhile.
        if (info && decoded && !store().hasSkeletonData(id)) {
            // Atlas and skeleton count as a pair. If the second parse throws, the catch removes
            // both, so hasSkeletonData does not report a half-filled entry and a later preload can
            // retry.
            try {
                if (!info->boneAtlasJson || !info->boneActions) throw skeleton::SkeletonError("no skeleton or atlas text");
                store().parseTextureAtlas(id, *info->boneAtlasJson, gpu::Texture::fromBitmapData(*v->bitmap));
                store().parseSkeletonData(id, *info->boneActions);
            } catch (const skeleton::SkeletonError& e) {
                store().removeTextureAtlas(id);
                store().removeSkeletonData(id);
                Utility::debug(kClass, "骨骼动画数据无法使用：" + id + " " + e.what());
            }
        } else if (!decoded) {
            Utility::debug(kClass, "骨骼动画图集无法解码：" + path);
        }
        // Runs after a failed decode or parse too, because the caller's callback hangs on this
        // step.
        loadFolder();
    });
    if (!view) {
        Utility::debug(kClass, "骨骼动画图集不存在：" + path);
        nextFrame(std::move(cb));
    }
}

std::shared_ptr<AnimatedFigure> AnimatedFigure::createFigure(const std::string& id) {
    auto armature = store().buildArmature(id);
    if (!armature) {
        Utility::debug(kClass, "创建骨骼动画失败！resId：" + id);
        return nullptr;
    }
    // A local subclass gives make_shared a type it can construct publicly.
    struct Made : AnimatedFigure {};
    auto f = std::make_shared<Made>();
    f->id_ = id;
    f->agent_ = std::make_shared<ArmatureAgent>(armature);
    f->agent_->resId = id;
    ++live()[id];
    f->addChild(f->agent_->display());
    // The listeners and the finish callback belong to the figure or its agent, so they hold a
    // plain pointer; a shared one would keep the figure alive through itself. The target check
    // ignores events that concern a child.
    AnimatedFigure* raw = f.get();
    f->addEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener([raw](gpu::Event& e) {
                            if (e.target() == raw) raw->onStage(true);
                        }));
    f->addEventListener(gpu::Event::REMOVED_FROM_STAGE, gpu::Listener([raw](gpu::Event& e) {
                            if (e.target() == raw) raw->onStage(false);
                        }));
    f->agent_->cbFinished(MultiLayerMc::FinishFn([raw](MultiLayerMc*, const amf::Value&) { raw->onFinished(); }));
    f->playRandomAction();
    return f;
}

AnimatedFigure::~AnimatedFigure() {
    if (!disposed_ && !id_.empty()) {
        // Dropped without dispose: the art's count must still fall.
        if (--live()[id_] <= 0) {
            live().erase(id_);
            releaseArt(id_);
        }
    }
}

// The per-frame tick exists only while the figure is on the stage; resetting the handle on leaving
// ends it.
void AnimatedFigure::onStage(bool on) {
    if (disposed_) return;
    if (on) {
        auto entry = std::make_shared<GlobalTimerStruct>();
        entry->byRealTime = false;
        entry->bLoop = true;
        entry->frameInterval = 1;
        clock_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &AnimatedFigure::tick), entry);
    } else {
        clock_.reset();
    }
}

void AnimatedFigure::tick() { skeleton::WorldClock::shared().advanceTime(-1); }

void AnimatedFigure::onFinished() {
    if (!disposed_) playRandomAction();
}

void AnimatedFigure::playRandomAction() {
    if (disposed_ || !agent_) return;
    const auto& seq = idleSequence();
    const std::string code = seq[pos_];
    // The position moves on before the action is looked up, so a missing one is passed over on the
    // retry. From position 5 it wraps to 0.
    pos_ = (pos_ + 1) % seq.size();
    auto info = readInfo(id_);
    auto action = info ? info->readAction(code) : nullptr;
    if (!action) {
        Utility::debug(kClass, "待播放的动作不存在：" + code + "，试着播放下一个动作");
        // Retries by timer instead of calling itself, so an info with none of the listed actions
        // cannot recurse without end.
        retry_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &AnimatedFigure::playRandomAction), 1);
        return;
    }
    playing_ = code;
    agent_->play(code, false);
    attachCaster(info, code);
}

void AnimatedFigure::attachCaster(const std::shared_ptr<InfoUnit>& info, const std::string& code) {
    auto action = info->readAction(code);
    auto effect = action ? action->readInfoEffect("caster", std::nullopt) : nullptr;
    if (!effect) return;
    auto map = std::make_shared<TextureMap>(info->mapUnitAtlas.begin(), info->mapUnitAtlas.end());
    auto fx = ActionEffectSkill::create(effect, 0, 0, 0, map, info->scaleFactor);
    // The effect holds this callback, so a strong pointer here would be a cycle. The locked one
    // keeps the effect alive between leaving its parent and being disposed.
    std::weak_ptr<gpu::DisplayObject> weak = fx;
    fx->setCbFinished(ActionEffectSkill::SkillFinishFn([weak](ActionEffectSkill*) {
        if (auto f = weak.lock()) {
            f->removeFromParent(false);
            f->dispose();
        }
    }));
    addChild(fx);
    // Started (or not) by being on the stage now; later moves between scenes neither stop nor restart it.
    fx->blockAddRemove = true;
}

// The flag is set first, so a second call or a late finish does nothing. The agent goes before the
// count falls, since that may free the skeleton data its armature was built from.
void AnimatedFigure::dispose() {
    if (disposed_) return;
    disposed_ = true;
    clock_.reset();
    retry_.reset();
    if (agent_) {
        agent_->dispose();
        agent_.reset();
    }
    if (!id_.empty() && --live()[id_] <= 0) {
        live().erase(id_);
        releaseArt(id_);
    }
    gpu::Sprite::dispose();
}

// Counts are dropped as well, so a figure that outlives the reset goes from 0 to -1 when it ends;
// the "<= 0" tests cover that.
void AnimatedFigure::resetForTests() {
    pending().clear();
    for (auto& [id, info] : cache())
        if (info) info->dispose();
    cache().clear();
    live().clear();
    store().clear();
}

}  // namespace vt
