#pragma once
// One world-map page in the page list: the group's map picture, a plate with the name (and, when locked, the
// opening level) on every area, and a tap band that finds the tapped area by its outline polygon, read from the
// page's files. The list reuses pages as they are swiped: initData starts each one afresh.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/worldmap/ForestUiData.h"
#include "features/worldmap/ui/ForestPicture.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class UITextField;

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
    const std::vector<std::shared_ptr<UITextField>>& plates() const { return plates_; }
    const ForestPicture& picture() const { return picture_; }

private:
    double mapTop() const { return double(int32_t((h_ - 960) / 2)); }
    void clearPage();

    double w_ = 1280, h_ = 720;
    ForestMapUiDataPtr record_;
    std::map<std::string, ForestPolygon> polygons_;
    std::vector<std::shared_ptr<UITextField>> plates_;
    ForestPicture picture_;
};

}  // namespace vt
