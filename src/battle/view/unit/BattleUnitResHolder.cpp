/*
 * Loads, shares and frees the art of battle units by resource id: descriptors in a local cache,
 * skeletons and their atlases in one skeleton factory, textures in TextureManager. preloadUnit
 * leads from the descriptor over the atlas picture to the texture folder and then to the caller's
 * callback; failures on the way are logged and the callback still follows. createArmature builds
 * from what the factory holds, so it needs a finished preload, while createMc reads the descriptor
 * itself if necessary. releaseUnit and releaseAll empty all three stores.
 */
#include "battle/view/unit/BattleUnitResHolder.h"

#include <map>

#include "battle/view/FightXmlInfoManager.h"
#include "battle/view/unit/ArtFiles.h"
#include "battle/view/unit/ArtNames.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "core/res/ResManager.h"
#include "display/geom/SlicedImage.h"
#include "display/texture/TextureManager.h"
#include "platform/amf/Codec.h"
#include "platform/gpu/Image.h"
#include "platform/skeleton/SkeletonError.h"

namespace vt {

namespace {
const std::string kClass = "vt::BattleUnitResHolder";

std::map<std::string, InfoUnitPtr>& cache() {
    static std::map<std::string, InfoUnitPtr> c;
    return c;
}

// The caller's callback, run once: later calls do nothing, and a call that would come within preloadUnit
// itself waits one frame.
struct OnceCallback {
    std::function<void()> fn;
    bool done = false;
    bool inCall = true;
    void run(const std::shared_ptr<OnceCallback>& self) {
        if (done) return;
        // The waiting call comes back a frame later, when preloadUnit has returned and cleared
        // inCall. The captured pointer keeps this state alive until then.
        if (inCall) {
            GlobalTimer::instance().runLater(1, [self] { self->run(self); });
            return;
        }
        done = true;
        // Marked done and moved out before the call, so a nested run does nothing and the captured
        // objects are freed after it.
        auto f = std::move(fn);
        if (f) f();
    }
};
using OncePtr = std::shared_ptr<OnceCallback>;

void callbackNextFrame(std::function<void()> cb) {
    GlobalTimer::instance().runLater(1, [cb = std::move(cb)] {
        if (cb) cb();
    });
}
}  // namespace

skeleton::SkeletonFactory& BattleUnitResHolder::factory() {
    static skeleton::SkeletonFactory f;
    return f;
}

void BattleUnitResHolder::resetForTests() {
    cache().clear();
    factory().clear();
}

void BattleUnitResHolder::preloadUnit(const std::string& resId, std::function<void()> cbComplete) {
    // Nothing to load. A unit without bone art never enters the factory, so each preload of it
    // asks for its textures again.
    if (resId == RES_EMPTY || factory().hasSkeletonData(resId)) {
        callbackNextFrame(std::move(cbComplete));
        return;
    }
    auto info = createInfo(resId);
    if (!info) {
        Utility::debug(kClass, "战斗单元资源不存在：" + resId);
        callbackNextFrame(std::move(cbComplete));
        return;
    }
    auto once = std::make_shared<OnceCallback>();
    once->fn = std::move(cbComplete);
    std::function<void()> done = [once] { once->run(once); };
    if (!info->isBoneArtUnit) {
        loadTextureFolder(resId, done);
    } else {
        std::string path = info->urlBoneAtlasFile();
        auto view = ResManager::instance().getDisplayRes(
            path, [resId, path, done](const ImageViewPtr& v, const amf::Value&) {
                bool decoded = v && v->hasPixels();
                onAtlasPicture(resId, path, done, decoded, decoded ? gpu::Texture::fromBitmapData(*v->bitmap) : nullptr);
            });
        // No view means no picture to wait for, so the textures are loaded directly. Should the
        // picture callback come as well, OnceCallback lets just the first completion through.
        if (!view) {
            Utility::debug(kClass, "骨骼动画图集不存在：" + path);
            loadTextureFolder(resId, done);
        }
    }
    // Must stay after the loaders are started: a completion within them is put off, while later
    // ones run the callback directly.
    once->inCall = false;
}

void BattleUnitResHolder::onAtlasPicture(const std::string& resId, const std::string& path,
                                         const std::function<void()>& cb, bool decoded, const gpu::TexturePtr& picture) {
    // Looked up again instead of captured, because the unit may have been released while the
    // picture was loading.
    auto info = createInfo(resId);
    // An earlier preload of the same resource may have registered it meanwhile.
    if (info && decoded && !factory().hasSkeletonData(resId)) {
        try {
            // Missing texts take the same way out as unreadable ones.
            if (!info->boneAtlasJson || !info->boneActions) throw skeleton::SkeletonError("no skeleton or atlas text");
            factory().parseTextureAtlas(resId, *info->boneAtlasJson, picture);
            factory().parseSkeletonData(resId, *info->boneActions);
        } catch (const skeleton::SkeletonError& e) {
            // Both parts go when either fails. A half-registered unit could otherwise pass
            // hasSkeletonData and be taken as loaded.
            factory().removeTextureAtlas(resId);
            factory().removeSkeletonData(resId);
            Utility::error(kClass, "骨骼动画数据无法使用：" + resId + " " + e.what());
        }
    } else if (!decoded) {
        Utility::debug(kClass, "骨骼动画图集无法解码：" + path);
    }
    // Reached whatever became of the skeleton, since this step is what leads to the caller's
    // callback.
    loadTextureFolder(resId, cb);
}

void BattleUnitResHolder::loadTextureFolder(const std::string& resId, const std::function<void()>& cb) {
    auto info = createInfo(resId);
    if (!info) {
        cb();
        return;
    }
    TextureManager::instance().loadTextures(info->urlTextures(), TextureLoadedFn([cb](const TextureMapPtr&) { cb(); }));
}

// Returns the cached descriptor or reads, checks and completes it. It enters the cache as the last
// step, so no unfinished one is shared, and a failure is not remembered: the next call reads the
// file again.
InfoUnitPtr BattleUnitResHolder::createInfo(const std::string& resId) {
    FightXmlInfoManager::registerAliases();
    auto& c = cache();
    if (auto it = c.find(resId); it != c.end()) return it->second;
    if (resId == RES_EMPTY) {
        auto info = std::make_shared<InfoUnit>();
        info->resId = RES_EMPTY;
        c[resId] = info;
        return info;
    }
    // The id becomes a folder name in the path below, so it is checked before the file is opened.
    if (!ArtNames::isPlainName(resId)) {
        Utility::error(kClass, "资源编号不能作为目录：" + resId);
        return nullptr;
    }
    auto bytes = ArtFiles::readInflated(std::string(ACTIONS_FOLDER) + resId + "/actions.amf3", MAX_ACTIONS_BYTES);
    if (!bytes) return nullptr;
    InfoUnitPtr info;
    try {
        info = amf::decodeAs<InfoUnit>(std::span<const uint8_t>(bytes->data(), bytes->size()));
    } catch (const std::exception& e) {
        Utility::error(kClass, "动作文件无法读取：" + resId + " " + e.what());
        return nullptr;
    }
    if (!info) return nullptr;
    // Names inside the file also become parts of paths, so they are checked before the texture
    // folder is used.
    if (!info->hasSafeNames()) {
        Utility::error(kClass, "动作文件含有离开目录的名称，已拒绝：" + resId);
        return nullptr;
    }
    // Reading drops the references from actions and effects to their owners (see ArtBackRef); they
    // are restored here before use.
    info->linkActions();
    // The map of texture names to atlases is built from the texture folder, replacing whatever the
    // file held.
    info->mapUnitAtlas.clear();
    for (const auto& [tex, atlas] : TextureManager::resolveTextureMappings(info->urlTextures()))
        info->mapUnitAtlas[tex] = atlas;
    c[resId] = info;
    return info;
}

std::shared_ptr<ActionMc> BattleUnitResHolder::createMc(const std::string& unitResId, const std::string& actName) {
    auto info = createInfo(unitResId);
    auto action = info ? info->readAction(actName) : nullptr;
    if (!action) {
        Utility::debug(kClass, "infoAction == null, actName: " + actName + ", resId: " + unitResId);
        return nullptr;
    }
    auto mc = ActionMc::create();
    mc->info = action;
    mc->infoUnit = info;
    auto map = std::make_shared<TextureMap>(info->mapUnitAtlas.begin(), info->mapUnitAtlas.end());
    if (action->xmlInfoShadow) {
        std::string texName = Utility::readSymbolNameFromXmlInfo(action->xmlInfoShadow).value_or("");
        auto it = map->find(texName);
        auto texture = it == map->end() ? nullptr : TextureManager::instance().getTexture(it->second, texName);
        auto holder = gpu::Sprite::create();
        if (texture) {
            auto img = gpu::Image::create(texture);
            img->setScaleX(info->scaleFactor);
            img->setScaleY(info->scaleFactor);
            holder->addChild(img);
        } else {
            Utility::debug(kClass, "找不到阴影资源，texture name:" + texName + ", 英雄资源: " + unitResId);
        }
        // The shadow layer is added before the body layers, and even without a texture, with an
        // empty holder.
        mc->addLayer(XmlNode{}, holder, action->xmlInfoShadow);
        mc->shadow = holder;
    }
    if (action->xmlInfoResource) {
        auto layers = action->xmlInfoResource->readChildren("Layer");
        // Layers are added from last to first: A, B, C in the file are added as C, B, A.
        for (auto it = layers->rbegin(); it != layers->rend(); ++it) {
            std::string file = (*it)->attribute("xml").value_or("");
            auto motion = action->xmlInfoLayers.find(file);
            auto img = SlicedImage::create(XmlNode{}, map, *it, info->scaleFactor);
            // A layer whose motion file is not among the loaded ones is still added, with a null
            // motion.
            mc->addLayer(XmlNode{}, img, motion == action->xmlInfoLayers.end() ? nullptr : motion->second);
        }
    }
    return mc;
}

std::shared_ptr<ArmatureAgent> BattleUnitResHolder::createArmature(const std::string& resId, bool debug) {
    auto armature = factory().buildArmature(resId);
    if (!armature) {
        if (debug) Utility::debug(kClass, "创建骨骼动画失败！resId：" + resId);
        return nullptr;
    }
    // The agent must be made as a shared_ptr, because its onComplete calls shared_from_this.
    auto agent = std::make_shared<ArmatureAgent>(armature);
    agent->resId = resId;
    return agent;
}

void BattleUnitResHolder::releaseUnit(const std::string& resId) {
    auto& c = cache();
    if (auto it = c.find(resId); it != c.end()) {
        if (it->second) {
            // The texture path comes from the descriptor, so the textures are cleared before it is
            // disposed and erased.
            TextureManager::instance().clearPath(it->second->urlTextures());
            it->second->dispose();
        }
        c.erase(it);
    }
    // Done even when no descriptor is cached, so a later preload starts from nothing.
    factory().removeSkeletonData(resId);
    factory().removeTextureAtlas(resId);
}

void BattleUnitResHolder::releaseAll() {
    for (auto& [id, info] : cache())
        if (info) {
            TextureManager::instance().clearPath(info->urlTextures());
            info->dispose();
        }
    // Cleared after the loop, since erasing entries inside it would invalidate the iteration.
    cache().clear();
    factory().clear();
}

}  // namespace vt
