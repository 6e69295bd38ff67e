#pragma once
// The world-map pages (sub-view 0): one page per world-map group, shown one at a time with arrows between
// them, each drawing its map picture, a plate with the name (and, when locked, the opening level) on every
// area, and a tap band that finds the tapped area by its outline polygon read from the page's files. Beside the
// pages stand the boss list and boss reward buttons, which show a count while there are living bosses or
// claimable rewards.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/worldmap/ForestUiData.h"

namespace vt {

class GpuContentDisplayBase;
class ImageWrapper;
class UITextField;

using ForestPolygon = std::vector<std::pair<double, double>>;

class ForestEntrance : public GpuLayerDisplayBase {
public:
    explicit ForestEntrance(GpuContentDisplayBase* host) : host_(host) {}

    // A polygon file: one "x,y" vertex per line (later fields ignored, bad lines skipped); empty for no vertex.
    static ForestPolygon readPolygon(const std::string& text);
    // Even-odd test of a closed outline.
    static bool polygonContains(const ForestPolygon& polygon, double x, double y);
    // The first open area of the page whose outline holds the map point, in record order.
    static ForestEntranceUiDataPtr hitArea(const ForestMapUiData& page, const std::map<std::string, ForestPolygon>& polygons,
                                           double x, double y);

    void setSize(double w, double h);
    void showForestMap(const std::vector<ForestMapUiDataPtr>& pages);
    void bossBtnNum(int32_t count);
    void bossBonusBtnNum(int32_t count);
    // The tutorial's area step: enters that area of that page as a tap would, locked or not; false when the
    // page has no such entrance.
    bool setGuideClickEntrance(int32_t pageIndex, const std::string& forestId);
    void showPage(int32_t index);
    // A tap at a point of the view.
    void tapAt(double x, double y);
    void clearPanel();
    void dispose() override;

    // --- state (tests)
    int32_t page() const { return page_; }
    const std::map<std::string, ForestPolygon>& polygons() const { return polygons_; }
    int32_t bossCount() const { return bossCount_; }
    int32_t bonusCount() const { return bonusCount_; }
    const std::vector<std::shared_ptr<UITextField>>& plates() const { return plates_; }

private:
    void enter(const ForestEntranceUiDataPtr& area);
    void drawButtons();
    double mapTop() const { return double(int32_t((h_ - 960) / 2)); }

    GpuContentDisplayBase* host_;
    double w_ = 1280, h_ = 720;
    std::vector<ForestMapUiDataPtr> pages_;
    int32_t page_ = 0;
    std::map<std::string, ForestPolygon> polygons_;
    std::shared_ptr<GpuLayerDisplayBase> pageView_, buttons_;
    std::shared_ptr<ImageWrapper> picture_;
    uint64_t pictureGen_ = 0;
    std::vector<std::shared_ptr<UITextField>> plates_;
    int32_t bossCount_ = -1, bonusCount_ = -1;
};

}  // namespace vt
