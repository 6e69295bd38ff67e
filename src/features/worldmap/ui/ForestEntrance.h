#pragma once
// The world-map pages (sub-view 0): one page per world-map group (ForestMapItem), swiped sideways in a page
// list that stops at the first and the last page. Beside the pages stand the boss list and boss reward
// buttons, which turn into their looping movies with a count badge while there are living bosses or claimable
// rewards.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/worldmap/ForestUiData.h"
#include "features/worldmap/ui/ForestMapItem.h"

namespace vt {

class GpuContentDisplayBase;
class ListPanel;
class ScrollPanel;
class UITextField;
class ForestMapItem;
class UITipsTime;
class UISimpleButton;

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
    // A tap at a point of the view goes to the page shown.
    void tapAt(double x, double y);
    // Raises the area-entry event through the host's panel and hands the area to the grid view.
    static void enter(GpuContentDisplayBase* host, const ForestEntranceUiDataPtr& area);
    void clearPanel();
    void dispose() override;

    // --- state (tests)
    int32_t page() const;
    // The page shown; null before its list built it.
    ForestMapItem* currentPage() const;
    // The outlines of the page shown.
    const std::map<std::string, ForestPolygon>& polygons() const;
    int32_t bossCount() const { return bossCount_; }
    int32_t bonusCount() const { return bonusCount_; }
    const std::shared_ptr<ScrollPanel>& pageView() const { return view_; }
    const std::shared_ptr<ListPanel>& pageList() const { return list_; }
    const std::shared_ptr<GpuLayerDisplayBase>& buttonBlock(bool bonus) const { return bonus ? bonusBlock_ : bossBlock_; }
    // The count badge of a block in its animated form; null for the plain button.
    const std::shared_ptr<UITipsTime>& badge(bool bonus) const { return bonus ? bonusBadge_ : bossBadge_; }
    // The plain button of a block; null in its animated form.
    const std::shared_ptr<UISimpleButton>& plainButton(bool bonus) const { return bonus ? bonusButton_ : bossButton_; }

private:
    void drawBlock(bool bonus);

    GpuContentDisplayBase* host_;
    double w_ = 1280, h_ = 720;
    std::vector<ForestMapUiDataPtr> pages_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    std::shared_ptr<GpuLayerDisplayBase> bossBlock_, bonusBlock_;
    std::shared_ptr<UITipsTime> bossBadge_, bonusBadge_;
    std::shared_ptr<UISimpleButton> bossButton_, bonusButton_;
    int32_t bossCount_ = -1, bonusCount_ = -1;
};

}  // namespace vt
