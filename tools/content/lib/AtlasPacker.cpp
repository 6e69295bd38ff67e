/*
 * Arranges pictures on one sheet and writes the sheet's PNG with its XML. write() runs the whole
 * chain: pack() computes positions without touching pixels, compose() copies the pixels there, and
 * sheetJson() describes the same positions for JsonToGpuXml. Placements keep the order of the
 * input sprites, and compose() relies on that to pair them by index, so both steps must get the
 * same list.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <set>

#include <nlohmann/json.hpp>

#include "JsonToGpuXml.h"
#include "platform/image/ImageDecoder.h"

namespace vt::content {

namespace {

void writeFile(const std::filesystem::path& path, const void* data, size_t size) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    if (!out) throw PackError("cannot write " + path.string());
}

}  // namespace

Sheet AtlasPacker::pack(const std::vector<Sprite>& sprites) {
    std::set<std::string> names;
    int64_t area = 0;
    int32_t widest = 1;
    for (const auto& s : sprites) {
        // A set insert reports whether the name was new, so a repeated name is refused here,
        // before any placement is made.
        if (!names.insert(s.name).second) throw PackError("two pictures named \"" + s.name + "\"");
        if (s.frame && (s.frame->x < 0 || s.frame->y < 0 || s.frame->x + s.bitmap.width > s.frame->width ||
                        s.frame->y + s.bitmap.height > s.frame->height))
            throw PackError("picture \"" + s.name + "\" does not fit inside its frame");
        if (s.bitmap.empty()) throw PackError("picture \"" + s.name + "\" is empty");
        // Padding counts on both sides, so the widest picture that fits is 4096 - 2 * 2 = 4092.
        if (s.bitmap.width + 2 * PADDING > MAX_SIDE) throw PackError("picture \"" + s.name + "\" is too wide");
        area += int64_t(s.bitmap.width + PADDING) * (s.bitmap.height + PADDING);
        widest = std::max(widest, s.bitmap.width + 2 * PADDING);
    }
    // Doubles until the widest picture fits and a square of that side would hold the area, or 4096
    // is reached. A hundred 30 x 30 pictures need 100 * 32 * 32 = 102400: 256 squared is too
    // small, so the width is 512.
    int32_t width = 64;
    while (width < widest || (int64_t(width) * width < area && width < MAX_SIDE)) width *= 2;

    std::vector<size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices, not sprites. Equal heights keep their input order, so the same input gives
    // the same sheet.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sprites[a].bitmap.height > sprites[b].bitmap.height; });
    Sheet sheet;
    sheet.width = width;
    sheet.placements.resize(sprites.size());
    int32_t x = PADDING, y = PADDING, shelf = 0;
    for (size_t i : order) {
        const auto& b = sprites[i].bitmap;
        // Starts a new shelf when the picture and its right padding do not fit. In the 512 example
        // 15 pictures fill a shelf, 7 shelves are needed, and the height becomes 194 + 30 + 2 =
        // 226. A fresh shelf always has room, since width is at least the widest picture with
        // padding.
        if (x + b.width + PADDING > width) {
            x = PADDING;
            y += shelf + PADDING;
            shelf = 0;
        }
        sheet.placements[i] = Placement{sprites[i].name, x, y, b.width, b.height, sprites[i].frame};
        x += b.width + PADDING;
        shelf = std::max(shelf, b.height);
    }
    sheet.height = y + shelf + PADDING;
    return sheet;
}

std::string AtlasPacker::sheetJson(const Sheet& sheet) {
    nlohmann::json frames = nlohmann::json::array();
    for (const auto& p : sheet.placements) {
        nlohmann::json f{{"filename", p.name},
                         {"rotated", false},
                         {"trimmed", p.frame.has_value()},
                         {"frame", {{"x", p.x}, {"y", p.y}, {"w", p.w}, {"h", p.h}}},
                         {"sourceSize", {{"w", p.w}, {"h", p.h}}}};
        // "frame" stays the packed rectangle while the two other entries describe the larger
        // frame. A 300 x 100 logo at 490, 310 of 1280 x 720 gets sourceSize 1280 x 720 and offset
        // 490, 310.
        if (p.frame) {
            f["spriteSourceSize"] = {{"x", p.frame->x}, {"y", p.frame->y}, {"w", p.w}, {"h", p.h}};
            f["sourceSize"] = {{"w", p.frame->width}, {"h", p.frame->height}};
        }
        frames.push_back(std::move(f));
    }
    return nlohmann::json{{"frames", frames}, {"meta", {{"size", {{"w", sheet.width}, {"h", sheet.height}}}}}}.dump();
}

image::Bitmap AtlasPacker::compose(const Sheet& sheet, const std::vector<Sprite>& sprites) {
    image::Bitmap img(sheet.width, sheet.height);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const auto& p = sheet.placements[i];
        const auto& src = sprites[i].bitmap;
        // Each picture with a one-pixel ring of its own edge: a stretched slice is sampled between texels at
        // its borders, and with the empty padding there it would fade into a dark seam.
        for (int32_t y = -1; y <= src.height; ++y)
            for (int32_t x = -1; x <= src.width; ++x) {
                // Clamping makes the ring repeat the nearest edge pixel. With PADDING 2, each of
                // two neighbours fills one of the two pixels between them, so rings never overlap
                // or leave the sheet; a smaller PADDING would break this.
                const int32_t sx = std::clamp(x, 0, src.width - 1), sy = std::clamp(y, 0, src.height - 1);
                std::copy_n(&src.pixels[(size_t(sy) * size_t(src.width) + size_t(sx)) * 4], 4,
                            &img.pixels[(size_t(p.y + y) * size_t(img.width) + size_t(p.x + x)) * 4]);
            }
    }
    return img;
}

void AtlasPacker::write(const std::filesystem::path& folder, const std::string& base, const std::vector<Sprite>& sprites) {
    const Sheet sheet = pack(sprites);
    const image::Bitmap img = compose(sheet, sprites);
    const auto png = image::ImageDecoder::encodePng(img);
    writeFile(folder / (base + ".png"), png.data(), png.size());
    const std::string xml = atlas::JsonToGpuXml::toXml(sheetJson(sheet), base);
    writeFile(folder / (base + ".xml"), xml.data(), xml.size());
}

}  // namespace vt::content
