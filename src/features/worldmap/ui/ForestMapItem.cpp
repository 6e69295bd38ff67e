#include "features/worldmap/ui/ForestMapItem.h"

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/worldmap/IPanelForest.h"
#include "features/worldmap/ui/ForestEntrance.h"

namespace vt {

namespace {

std::pair<double, double> centreOf(const ForestPolygon& p) {
    double x = 0, y = 0;
    for (const auto& v : p) x += v.first, y += v.second;
    return p.empty() ? std::make_pair(0.0, 0.0) : std::make_pair(x / double(p.size()), y / double(p.size()));
}

}  // namespace

void ForestMapItem::setSize(double w, double h) {
    ListItem::setSize(w, h);
    w_ = w;
    h_ = h;
}

void ForestMapItem::clearPage() {
    picture_.clear();
    for (int l = 0; l < LayerCount; ++l) layer(static_cast<Layer>(l))->removeChildren(0, -1, true);
    plates_.clear();
    polygons_.clear();
}

void ForestMapItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    clearPage();
    record_ = std::dynamic_pointer_cast<ForestMapUiData>(data);
    if (!record_) return;
    auto* host = content();
    for (const auto& area : record_->entranceAry) {
        if (!area) continue;
        auto file = Utility::loadFile("art_assets/forest/" + record_->mapRes + "/" + area->forestRes + ".txt");
        auto bytes = file ? file->read() : std::nullopt;
        ForestPolygon poly = bytes ? ForestEntrance::readPolygon(std::string(bytes->begin(), bytes->end())) : ForestPolygon{};
        if (poly.empty()) {
            Utility::debug(this, "没有forestRes为" + area->forestRes + "的polygon数据文件");
            continue;
        }
        polygons_[area->forestRes] = poly;
        // The plate stands on the outline's centre; plates and texts only show, a tap reaches the band below.
        const auto [cx, cy] = centreOf(poly);
        const double py = cy + mapTop();
        if (auto plate = addTopChild(host, {.texture = area->isOpen ? "entery_open_btn_bg" : "entery_lock_btn_bg",
                                            .x = cx - 83, .y = py - 42}))
            plate->setTouchable(false);
        plates_.push_back(addText({.text = area->name, .fontSize = 24, .x = int32_t(cx), .y = int32_t(py) - 32, .align = 1}));
        if (!area->isOpen) {
            auto lock = StringTableManager::replaceString2(StringTableManager::instance().getValue("UI_FOREST_ENTERY_OPEN_TXT"),
                                                           "$level", std::to_string(area->levelLimit));
            addText({.text = lock, .fontSize = 20, .color = ColorUtil::red(), .x = int32_t(cx), .y = int32_t(py) + 2, .align = 1});
        }
    }
    textLayer()->setTouchable(false);
    // A tap area takes touches only when it is made with a click handler; the real one follows.
    auto band = addDummy(host, {.x = 0, .y = int32_t(mapTop()), .width = w_, .height = 960,
                                .onClick = DummyFn([](UIDummy*, int32_t, int32_t) {})});
    if (band) {
        band->isCallBackX = true;
        band->registerClickCallback(DummyFn([this](UIDummy*, int32_t sx, int32_t sy) {
            const auto p = panelBottomLayer()->globalToLocal({double(sx), double(sy)});
            tapAt(p.x, p.y);
        }));
    }
    picture_.load("art_assets/forest/" + record_->mapRes + ".png", dynamicLayer(), w_, h_);
}

void ForestMapItem::tapAt(double x, double y) {
    if (!record_) return;
    auto area = ForestEntrance::hitArea(*record_, polygons_, x, y - mapTop());
    auto* host = content();
    if (!area || !host || !host->panel()) return;
    ForestEntrance::enter(host, area);
}

void ForestMapItem::dispose() {
    clearPage();
    record_.reset();
    ListItem::dispose();
}

}  // namespace vt
