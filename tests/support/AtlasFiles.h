#pragma once
// Writes a small atlas folder for benchmarks outside a test fixture: one PNG sheet with the regions packed in a
// row, 1 px apart, each filled with its colour, and the atlas XML beside it.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/texture/TextureManager.h"
#include "platform/image/ImageDecoder.h"

namespace vt::test {

struct AtlasRegion {
    std::string name;
    int w, h;
    uint32_t rgba = 0xFFFFFFFF;
};

inline void writeAtlasFolder(const std::string& root, const std::string& folder, const std::string& file,
                             const std::vector<AtlasRegion>& regions) {
    int w = 1, h = 1;
    for (const auto& r : regions) {
        w += r.w + 1;
        h = std::max(h, r.h);
    }
    image::Bitmap bmp(w, h, 0);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" + file + "\">\n";
    int x = 0;
    for (const auto& r : regions) {
        for (int yy = 0; yy < r.h; ++yy)
            for (int xx = 0; xx < r.w; ++xx) bmp.setPixel(x + xx, yy, r.rgba);
        xml += "<SubTexture name=\"" + r.name + "\" x=\"" + std::to_string(x) + "\" y=\"0\" width=\"" +
               std::to_string(r.w) + "\" height=\"" + std::to_string(r.h) + "\"/>\n";
        x += r.w + 1;
    }
    xml += "</TextureAtlas>";
    std::filesystem::create_directories(root + "/" + folder);
    auto png = image::ImageDecoder::encodePng(bmp);
    std::ofstream(root + "/" + folder + "/" + file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Named as TextureManager::xmlNameOf does, spelt out so that programs without the display library can use it.
    std::ofstream(root + "/" + folder + "/" + file.substr(0, file.find('.')) + ".xml") << xml;
}

}  // namespace vt::test
