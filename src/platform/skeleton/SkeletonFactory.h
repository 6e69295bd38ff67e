#pragma once
// A store of parsed skeleton data and atlas descriptions by name, and the builder of armatures from them. An
// armature named N is built from the skeleton data N and drawn from the atlas N. Removing data does not touch
// armatures already built (they share what they use).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gpu/Texture.h"
#include "platform/skeleton/Armature.h"
#include "platform/skeleton/AtlasData.h"
#include "platform/skeleton/SkeletonData.h"

namespace vt::skeleton {

class SkeletonFactory {
public:
    // Parses and registers the skeleton text under `name` (replacing); SkeletonError for bad text, and then
    // nothing is registered.
    void parseSkeletonData(const std::string& name, std::string_view json);
    void addSkeletonData(const std::string& name, SkeletonDataPtr data);
    SkeletonDataPtr getSkeletonData(std::string_view name) const;
    bool hasSkeletonData(std::string_view name) const { return getSkeletonData(name) != nullptr; }
    void removeSkeletonData(std::string_view name);

    // Parses the atlas description and registers it with its decoded picture; SkeletonError for bad text or
    // for a description that does not match the picture's size (a region would leave the picture).
    void parseTextureAtlas(const std::string& name, std::string_view json, gpu::TexturePtr picture);
    void addTextureAtlas(const std::string& name, AtlasDataPtr atlas, gpu::TexturePtr picture);
    bool hasTextureAtlas(std::string_view name) const;
    void removeTextureAtlas(std::string_view name);

    // A new armature in the set-up pose, or null without skeleton data of that name. Without an atlas of that
    // name it draws nothing.
    ArmaturePtr buildArmature(std::string_view name) const;

    void clear();

private:
    struct Atlas {
        AtlasDataPtr data;
        gpu::TexturePtr picture;
    };
    std::map<std::string, SkeletonDataPtr, std::less<>> skeletons_;
    std::map<std::string, Atlas, std::less<>> atlases_;
};

}  // namespace vt::skeleton
