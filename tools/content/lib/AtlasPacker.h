#pragma once
// Packs named pictures into one sheet and writes the sheet as PNG with its atlas XML (through the art tool's
// converter, from the sprite-sheet JSON a packer exports), the pair the texture manager loads from a folder.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/image/Bitmap.h"

namespace vt::content {

class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A picture that stands at a place inside a larger, otherwise empty frame (a logo placed on the 1280 x 720
// design): only the picture is packed, and the atlas records the frame as the packers' trim.
struct Frame {
    int32_t x = 0, y = 0, width = 0, height = 0;
};

struct Sprite {
    std::string name;
    image::Bitmap bitmap;
    std::optional<Frame> frame = std::nullopt;
};

struct Placement {
    std::string name;
    int32_t x = 0, y = 0, w = 0, h = 0;
    std::optional<Frame> frame;
};

struct Sheet {
    int32_t width = 0, height = 0;
    std::vector<Placement> placements;  // in the order of the sprites given
};

class AtlasPacker {
public:
    // Widest sheet made; a picture wider than this cannot be packed.
    static constexpr int32_t MAX_SIDE = 4096;
    static constexpr int32_t PADDING = 2;

    // Shelf packing, tallest first, into a sheet of power-of-two width (the smallest that keeps the sheet
    // roughly square). Throws PackError on duplicate names, empty pictures or a picture wider than MAX_SIDE.
    static Sheet pack(const std::vector<Sprite>& sprites);

    // The sheet's picture: each sprite at its placement, ringed by one pixel of its own edge.
    static image::Bitmap compose(const Sheet& sheet, const std::vector<Sprite>& sprites);

    // The sheet's sprite-sheet JSON ("frames" form, untrimmed).
    static std::string sheetJson(const Sheet& sheet);

    // Writes folder/<base>.png and folder/<base>.xml.
    static void write(const std::filesystem::path& folder, const std::string& base, const std::vector<Sprite>& sprites);
};

}  // namespace vt::content
