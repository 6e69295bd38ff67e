#pragma once
// One world-map page in the page list: the group's map picture, the page's mask movie (shades over the locked
// areas, a plate with the name and, when locked, the opening level on every area) and a tap band that finds the
// tapped area by its outline polygon, all read from the page's files. The movie and the band come with the
// page's atlas, which the page loads and releases. The list reuses pages as they are swiped: initData starts
// each one afresh, and an atlas that arrives for a page's earlier record is dropped.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/texture/TextureLoaderContext.h"
#include "features/worldmap/ForestUiData.h"
#include "features/worldmap/ui/ForestPicture.h"
#include "platform/gpu/Rectangle.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ForestMaskMultiLayer;

using ForestPolygon = std::vector<std::pair<double, double>>;

class ForestMapItem : public ListItem {
public:
    void setSize(double w, double h) override;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;

    // A tap at a point of the page: the first open area whose outline holds it is entered.
    void tapAt(double x, double y);

    const ForestMapUiDataPtr& record() const { return record_; }
    const std::map<std::string, ForestPolygon>& polygons() const { return polygons_; }
    // The box round an area's outline on the stage (by the area's id); none while the page is off the stage or
    // has no outline for it.
    std::optional<gpu::Rectangle> areaBox(const std::string& forestId) const;
    // A page's art folder is shared by the pages (and the screen's loading) that hold it: the last to let go
    // unloads it, so no page is left drawing textures unloaded under it.
    static void holdArtFolder(const std::string& folder);
    static void releaseArtFolder(const std::string& folder);

    const ForestPicture& picture() const { return picture_; }
    const TextureMapPtr& atlas() const { return atlas_; }
    const std::shared_ptr<ForestMaskMultiLayer>& mask() const { return mask_; }
    const gpu::ImagePtr& band() const { return band_; }

private:
    double mapTop() const { return double(int32_t((h_ - 960) / 2)); }
    void clearPage();
    void onAtlas(const TextureMapPtr& atlas);

    double w_ = 1280, h_ = 720;
    ForestMapUiDataPtr record_;
    std::map<std::string, ForestPolygon> polygons_;
    ForestPicture picture_;
    TextureMapPtr atlas_;
    std::string atlasFolder_;  // the folder asked for, released with the page
    uint64_t atlasGen_ = 0;
    std::shared_ptr<ForestMaskMultiLayer> mask_;
    gpu::ImagePtr band_;
    GpuEventDispatcherPtr bandTouch_;
};

}  // namespace vt
