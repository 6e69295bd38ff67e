#pragma once
// Battle art written by tests into their temporary install folder: motions, multi-layer clip folders, unit
// action lists, and skeletal units (skeleton and atlas texts with their picture) packed as actions files.
#include <string>

#include "battle/view/unit/ArtCacheWriter.h"
#include "battle/view/unit/InfoUnit.h"
#include "display/MovieFolders.h"
#include "platform/image/ImageDecoder.h"
#include "support/AtlasFiles.h"
#include "support/SkeletonFixtures.h"
#include "support/TempRoots.h"

namespace vt::test {

// A clip folder with one image layer "l1" of `frames` frames showing `texture`.
inline void putClip(TempRoots& roots, const std::string& folder, const std::string& texture = "img", int frames = 3) {
    writeMovie(roots, folder, {{"l1", frames - 1, "", texture}});
}

inline void putBytes(const std::string& root, const std::string& rel, const std::vector<uint8_t>& bytes) {
    std::filesystem::path p = std::filesystem::path(root) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A skeletal unit `resId` of the arm skeleton with animations "01" (1 s) and "02": its actions file (built
// by init from a written action list, then packed), its atlas picture and an empty texture folder.
inline InfoUnitPtr putSkeletalUnit(TempRoots& roots, const std::string& resId, const std::string& skeletonText = "") {
    const std::string base = std::string("bone_art/heros/") + resId;
    nlohmann::json s = armSkeleton();
    s["name"] = resId;
    s["animations"] = nlohmann::json::parse(R"({"01": {"duration": 1}, "02": {"duration": 0.5}})");
    roots.putInstall(base + "/actions/action.xml",
                     "<Actions><Info refHeight=\"120\"/><Action name=\"01\"/><Action name=\"02\" sound_fx=\"run\"/></Actions>");
    roots.putInstall(base + "/" + resId + ".json", skeletonText.empty() ? s.dump() : skeletonText);
    roots.putInstall(base + "/texture.json", armAtlas());
    image::Bitmap bmp(32, 16);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 30; ++x) bmp.setPixel(x, y, x < 10 ? 0xFF0000FFu : x < 20 ? 0x00FF00FFu : 0x0000FFFFu);
    putBytes(roots.install, base + "/texture.png", image::ImageDecoder::encodePng(bmp));
    writeAtlasFolder(roots.install, base + "/textures", "shadow.png", {{"shadow", 8, 4, 0x000000FF}});
    auto unit = std::make_shared<InfoUnit>();
    unit->resId = resId;
    unit->init(true);
    putBytes(roots.install, base + "/actions.amf3", ArtCacheWriter::unitFile(unit));
    return unit;
}

}  // namespace vt::test
