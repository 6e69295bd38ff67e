#pragma once
// A world-map page's mask movie, read from the page's "mask" folder. The page's area file names the areas in
// layer order: of n areas, the area on line i owns layer i (its shade, "<area>_mask") and layer i + n (the
// anchor of its title plate, "<area>_title"), counted from the bottom. When the movie has played once, each
// shade shows only over a locked area, each anchor carries the open or locked plate, and one container on top
// holds the names and, for locked areas, the opening level in digit pictures. Layers that do not match the
// area file, or a missing area file, leave the movie as its files draw it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/anim/MultiLayerMc.h"
#include "features/worldmap/ForestUiData.h"
#include "features/worldmap/IPanelForest.h"

namespace vt {

class GpuContentDisplayBase;
class UIAutoNumber;
class UITextField;

class ForestMaskMultiLayer : public MultiLayerMc {
public:
    // The page's files: its atlas folder, and inside it the area file and the movie's folder.
    static std::string folderOf(const std::string& mapRes) { return IPanelForest::artFolderOf(mapRes); }
    // Plate art is centred on its anchor and raised by this much.
    static constexpr double PLATE_RAISE = 12;
    // The level digits overlap each other, and the level word the digits, by this much.
    static constexpr double DIGIT_OVERLAP = 5;

    static std::shared_ptr<ForestMaskMultiLayer> create(const TextureMapPtr& atlas, const ForestMapUiDataPtr& record,
                                                        double w, double h);
    ~ForestMaskMultiLayer() override;
    void dispose() override;

    // --- state (tests)
    bool finished() const { return finished_; }
    const std::vector<std::string>& areaNames() const { return areaNames_; }
    // The holders that took the place of an area's shade and title layers.
    const std::map<std::string, gpu::SpritePtr>& masks() const { return masks_; }
    const std::map<std::string, gpu::SpritePtr>& titles() const { return titles_; }
    // Names and level lines, on top of the movie once it finished; null before.
    const gpu::SpritePtr& texts() const { return texts_; }
    const std::map<std::string, std::shared_ptr<UITextField>>& names() const { return names_; }
    const std::map<std::string, gpu::SpritePtr>& levelLines() const { return levelLines_; }

    ForestMaskMultiLayer() = default;

private:
    void readAreas();
    void finish();
    gpu::SpritePtr levelLine(int32_t level);

    TextureMapPtr atlas_;
    ForestMapUiDataPtr record_;
    double w_ = 1280, h_ = 720;
    std::vector<std::string> areaNames_;
    std::map<std::string, gpu::SpritePtr> masks_, titles_;
    gpu::SpritePtr texts_;
    std::map<std::string, std::shared_ptr<UITextField>> names_;
    std::map<std::string, gpu::SpritePtr> levelLines_;
    // The digit row finds its pictures through a content's atlas map: this one holds the page's atlas.
    std::shared_ptr<GpuContentDisplayBase> digits_;
    bool finished_ = false;
};

using ForestMaskMultiLayerPtr = std::shared_ptr<ForestMaskMultiLayer>;

}  // namespace vt
