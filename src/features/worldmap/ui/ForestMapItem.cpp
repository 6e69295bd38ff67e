/*
 * Fills a reusable list page from its record and turns taps on it into area entries. Setting a
 * record clears the page, reads the area outlines, asks for the map picture and then for the
 * atlas; the mask movie and the tap band are built when that atlas arrives. A tap on the band is
 * matched against the outlines, and the area found is passed on to ForestEntrance. A count of
 * holds per art folder, shared by the pages, decides when a folder's textures are unloaded.
 */
#include "features/worldmap/ui/ForestMapItem.h"

#include <algorithm>

#include "core/base/Utility.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "display/texture/TextureManager.h"
#include "features/worldmap/ui/ForestEntrance.h"
#include "features/worldmap/ui/ForestMaskMultiLayer.h"

namespace vt {

namespace {

std::map<std::string, int32_t>& folderHolders() {
    static std::map<std::string, int32_t> holders;
    return holders;
}

}  // namespace

void ForestMapItem::holdArtFolder(const std::string& folder) { ++folderHolders()[folder]; }

// Two holds on a folder need two releases: the first takes the count from 2 to 1 and keeps the
// textures, the second removes the entry and unloads them. A release without a hold does nothing.
void ForestMapItem::releaseArtFolder(const std::string& folder) {
    auto& holders = folderHolders();
    auto it = holders.find(folder);
    if (it == holders.end()) return;
    if (--it->second > 0) return;
    holders.erase(it);
    TextureManager::instance().clearPath(folder);
}

void ForestMapItem::setSize(double w, double h) {
    ListItem::setSize(w, h);
    w_ = w;
    h_ = h;
}

// The generation goes up first, so an atlas still loading for the old record is ignored by its
// callback. What was drawn from the atlas leaves before the folder is released.
void ForestMapItem::clearPage() {
    ++atlasGen_;
    picture_.clear();
    if (bandTouch_) bandTouch_->dispose();
    bandTouch_.reset();
    band_.reset();
    if (mask_) {
        mask_->removeFromParent();
        mask_->dispose();
        mask_.reset();
    }
    for (int l = 0; l < LayerCount; ++l) layer(static_cast<Layer>(l))->removeChildren(0, -1, true);
    polygons_.clear();
    atlas_.reset();
    // The movie's pictures are gone with it: the folder can go now.
    if (!atlasFolder_.empty()) releaseArtFolder(atlasFolder_);
    atlasFolder_.clear();
}

void ForestMapItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    record_ = std::dynamic_pointer_cast<ForestMapUiData>(data);
    // Held before the old one is let go: the same page again keeps its loaded folder.
    const std::string folder = record_ ? ForestMaskMultiLayer::folderOf(record_->mapRes) : "";
    if (record_) holdArtFolder(folder);
    clearPage();
    if (!record_) return;
    for (const auto& area : record_->entranceAry) {
        if (!area) continue;
        auto file = Utility::loadFile(folder + "/" + area->forestRes + ".txt");
        auto bytes = file ? file->read() : std::nullopt;
        ForestPolygon poly = bytes ? ForestEntrance::readPolygon(std::string(bytes->begin(), bytes->end())) : ForestPolygon{};
        // An area without a readable outline is left out of the map, so it cannot be tapped, while
        // the page's other areas still work.
        if (poly.empty()) {
            Utility::debug(this, "没有forestRes为" + area->forestRes + "的polygon数据文件");
            continue;
        }
        polygons_[area->forestRes] = poly;
    }
    picture_.load(folder + ".png", dynamicLayer(), w_, h_);
    atlasFolder_ = folder;
    const uint64_t gen = atlasGen_;
    // The page may be gone or reused by the time the atlas comes, so the callback holds it weakly
    // and compares generations.
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    TextureManager::instance().loadTextures(folder, TextureLoadedFn([weak, gen](const TextureMapPtr& map) {
        auto self = std::static_pointer_cast<ForestMapItem>(weak.lock());
        if (!self || self->atlasGen_ != gen || !map) return;
        self->onAtlas(map);
    }), true);
}

void ForestMapItem::onAtlas(const TextureMapPtr& atlas) {
    atlas_ = atlas;
    if (!mask_) {
        mask_ = ForestMaskMultiLayer::create(atlas_, record_, w_, h_);
        mask_->setY(mapTop());
        mask_->setTouchable(false);
        panelTopLayer()->addChild(mask_);
    }
    // The band lies over the movie and takes every tap; the names and plates only show.
    band_ = UIUtil::getAtlasImage(atlas_, "Dummy");
    // Without this picture in the atlas the page still has its movie but takes no taps through the
    // band.
    if (!band_) return;
    band_->setWidth(w_);
    band_->setHeight(960);
    band_->setY(mapTop());
    panelTopLayer()->addChild(band_);
    bandTouch_ = GpuEventDispatcher::create(band_.get());
    bandTouch_->onClick(TouchFn([this](gpu::DisplayObject*, double sx, double sy) {
        const auto p = panelBottomLayer()->globalToLocal({sx, sy});
        tapAt(p.x, p.y);
    }));
}

std::optional<gpu::Rectangle> ForestMapItem::areaBox(const std::string& forestId) const {
    const auto& layer = panelBottomLayer();
    if (!record_ || !layer || !layer->stage()) return std::nullopt;
    for (const auto& area : record_->entranceAry) {
        if (!area || area->forestId != forestId) continue;
        auto it = polygons_.find(area->forestRes);
        if (it == polygons_.end() || it->second.size() < 3) return std::nullopt;
        // The box starts inside out, so the first vertex sets all four sides.
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        // The outline is in the page's map units, the map standing mapTop() down the page.
        for (const auto& [px, py] : it->second) {
            const auto p = layer->localToGlobal({px, py + mapTop()});
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        if (x0 >= x1 || y0 >= y1) return std::nullopt;
        return gpu::Rectangle{x0, y0, x1 - x0, y1 - y0};
    }
    return std::nullopt;
}

// On a page 720 high mapTop() is -120, so a tap at y 100 is tested at map y 220.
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
