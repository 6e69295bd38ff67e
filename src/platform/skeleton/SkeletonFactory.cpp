/*
 * Keeps two maps keyed by the same names, one of skeleton data and one of atlases with their
 * pictures, and joins them when an armature is built. The parse methods hand their result to the
 * add methods, so parsed and ready-made data pass the same checks. The two halves of a name may be
 * registered in either order, since they meet only in buildArmature().
 */
#include "platform/skeleton/SkeletonFactory.h"

#include <cmath>

#include "platform/skeleton/SkeletonError.h"

namespace vt::skeleton {

void SkeletonFactory::parseSkeletonData(const std::string& name, std::string_view json) {
    addSkeletonData(name, SkeletonData::parse(json));
}

void SkeletonFactory::addSkeletonData(const std::string& name, SkeletonDataPtr data) {
    // A null pointer is ignored and leaves an earlier entry in place, so a stored skeleton is
    // never null.
    if (data) skeletons_[name] = std::move(data);
}

SkeletonDataPtr SkeletonFactory::getSkeletonData(std::string_view name) const {
    auto it = skeletons_.find(name);
    return it == skeletons_.end() ? nullptr : it->second;
}

void SkeletonFactory::removeSkeletonData(std::string_view name) {
    auto it = skeletons_.find(name);
    if (it != skeletons_.end()) skeletons_.erase(it);
}

void SkeletonFactory::parseTextureAtlas(const std::string& name, std::string_view json, gpu::TexturePtr picture) {
    addTextureAtlas(name, AtlasData::parse(json), std::move(picture));
}

void SkeletonFactory::addTextureAtlas(const std::string& name, AtlasDataPtr atlas, gpu::TexturePtr picture) {
    if (!atlas || !picture) throw SkeletonError("atlas description \"" + name + "\": no description or no picture");
    long pw = std::lround(picture->nativeWidth()), ph = std::lround(picture->nativeHeight());
    // Both sides must match after rounding to whole pixels: a 1024x512 description with a 512x512
    // picture throws here, before the map is touched, so an earlier atlas of that name stays.
    if (pw != atlas->width || ph != atlas->height)
        throw SkeletonError("atlas description \"" + name + "\": made for a " + std::to_string(atlas->width) + "x" +
                            std::to_string(atlas->height) + " picture, given one of " + std::to_string(pw) + "x" +
                            std::to_string(ph));
    atlases_[name] = Atlas{std::move(atlas), std::move(picture)};
}

bool SkeletonFactory::hasTextureAtlas(std::string_view name) const { return atlases_.find(name) != atlases_.end(); }

void SkeletonFactory::removeTextureAtlas(std::string_view name) {
    auto it = atlases_.find(name);
    if (it != atlases_.end()) atlases_.erase(it);
}

ArmaturePtr SkeletonFactory::buildArmature(std::string_view name) const {
    auto data = getSkeletonData(name);
    if (!data) return nullptr;
    auto it = atlases_.find(name);
    // Looked up once, at build time: registering the atlas later does not hand it to an armature
    // built here.
    if (it == atlases_.end()) return Armature::create(data, nullptr, nullptr);
    return Armature::create(data, it->second.data, it->second.picture);
}

void SkeletonFactory::clear() {
    skeletons_.clear();
    atlases_.clear();
}

}  // namespace vt::skeleton
