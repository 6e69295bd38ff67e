#pragma once
// The cache of unit art for battles and hero previews: each unit resource's descriptor read once from its
// compressed actions file, its skeleton data and atlas registered once in the one skeletal factory, its
// texture folder loaded before the battle, and the builders of the figures the units play. All static.
//
// preloadUnit calls back exactly once for every call and never within it, whatever the resource lacks (no
// actions file, no atlas picture, bad skeleton text, a frame-clip unit): the battle's loading counts the calls.
// The actions files may come from the storage folder: the inflated size is bounded, only descriptor classes
// are built, and a descriptor whose names would leave their folders is refused (logged, as if missing).
#include <functional>
#include <memory>
#include <string>

#include "battle/view/unit/ActionMc.h"
#include "battle/view/unit/ArmatureAgent.h"
#include "battle/view/unit/InfoUnit.h"
#include "platform/skeleton/SkeletonFactory.h"

namespace vt {

class BattleUnitResHolder {
public:
    static constexpr const char* RES_EMPTY = "empty";
    static constexpr const char* ACTIONS_FOLDER = "bone_art/heros/";
    static constexpr size_t MAX_ACTIONS_BYTES = size_t(8) << 20;  // inflated

    static void preloadUnit(const std::string& resId, std::function<void()> cbComplete);
    static InfoUnitPtr createInfo(const std::string& resId);
    static std::shared_ptr<ActionMc> createMc(const std::string& unitResId, const std::string& actName);
    static std::shared_ptr<ArmatureAgent> createArmature(const std::string& resId, bool debug = true);
    static void releaseUnit(const std::string& resId);
    static void releaseAll();

    static skeleton::SkeletonFactory& factory();
    // Tests: forget everything without unloading.
    static void resetForTests();

private:
    static void onAtlasPicture(const std::string& resId, const std::string& path, const std::function<void()>& cb,
                               bool decoded, const gpu::TexturePtr& picture);
    static void loadTextureFolder(const std::string& resId, const std::function<void()>& cb);
};

}  // namespace vt
