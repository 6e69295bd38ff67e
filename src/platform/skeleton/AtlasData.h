#pragma once
// The atlas description of a skeleton: the size of its one picture and the named regions cut from it, each
// with the pivot that lands on its attachment's position. parse() refuses a region that leaves the picture,
// and bounds every count and size (docs/skeleton-format.md).
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vt::skeleton {

struct AtlasRegion {
    int x = 0, y = 0, width = 0, height = 0;  // pixels of the picture
    double pivotX = 0, pivotY = 0;            // pixels inside the region; default its centre
};

class AtlasData {
public:
    static constexpr size_t MAX_TEXT_BYTES = 1u << 20;
    static constexpr size_t MAX_REGIONS = 4096;
    static constexpr size_t MAX_VALUES = 1u << 17;  // a dozen per region and then some
    static constexpr int MAX_PICTURE_SIDE = 8192;

    // SkeletonError when the text is not an atlas description of this format.
    static std::shared_ptr<AtlasData> parse(std::string_view json);

    std::string image;  // file name of the picture, informative
    int width = 0, height = 0;
    std::map<std::string, AtlasRegion, std::less<>> regions;

    const AtlasRegion* findRegion(std::string_view name) const;
};

using AtlasDataPtr = std::shared_ptr<const AtlasData>;

}  // namespace vt::skeleton
