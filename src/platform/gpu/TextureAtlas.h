#pragma once
// Named rectangles of one sheet texture, read from atlas XML:
//   <TextureAtlas imagePath="..."><SubTexture name="a" x="0" y="0" width="10" height="10"
//       [frameX="-1" frameY="-2" frameWidth="12" frameHeight="14"] [rotated="true"]/>...</TextureAtlas>
// Numbers are pixels of the sheet; regions stored turned (rotated="true") lie a quarter turn clockwise in the
// sheet with width and height of the turned rectangle, and their textures are turned back.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gpu/Texture.h"

namespace vt::gpu {

class TextureAtlas {
public:
    struct Region {
        Rectangle region;
        std::optional<Rectangle> frame;
        bool rotated = false;
    };

    // GpuError for text that is not XML or has no TextureAtlas root. A SubTexture without a name is skipped.
    TextureAtlas(TexturePtr texture, const std::string& atlasXml);
    // An atlas with no regions yet.
    explicit TextureAtlas(TexturePtr texture);

    // The named texture, or null. The same object on every call.
    TexturePtr getTexture(const std::string& name) const;
    // Every texture whose name starts with prefix, in name order.
    std::vector<TexturePtr> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getNames(const std::string& prefix = "") const;
    const Region* getRegion(const std::string& name) const;

    // Adds or replaces a region (in points of the sheet texture).
    void addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame = std::nullopt,
                   bool rotated = false);
    void removeRegion(const std::string& name);

    const TexturePtr& texture() const { return texture_; }
    // Disposes the sheet texture.
    void dispose();

    // Parses atlas XML into regions in pixels (no texture needed); GpuError as for the constructor.
    static std::vector<std::pair<std::string, Region>> parse(const std::string& atlasXml);

private:
    struct Entry {
        Region region;
        TexturePtr texture;
    };
    TexturePtr texture_;
    std::map<std::string, Entry> entries_;  // ordered by name
};

using TextureAtlasPtr = std::shared_ptr<TextureAtlas>;

}  // namespace vt::gpu
