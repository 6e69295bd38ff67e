#include "features/worldmap/ui/ForestEntrance.h"

#include <cstdlib>
#include <sstream>

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "core/res/ResManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "display/texture/ImageWrapper.h"
#include "features/worldmap/IPanelForest.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {

// A tap area takes touches only when it is made with a click handler; the real one is registered after.
DummyFn touchOn() { return DummyFn([](UIDummy*, int32_t, int32_t) {}); }

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

std::pair<double, double> centreOf(const ForestPolygon& p) {
    double x = 0, y = 0;
    for (const auto& v : p) x += v.first, y += v.second;
    return p.empty() ? std::make_pair(0.0, 0.0) : std::make_pair(x / double(p.size()), y / double(p.size()));
}

}  // namespace

ForestPolygon ForestEntrance::readPolygon(const std::string& body) {
    ForestPolygon out;
    std::string line;
    std::istringstream in(body);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t comma = line.find(',');
        if (comma == std::string::npos) continue;
        char* end = nullptr;
        const std::string xs = line.substr(0, comma);
        const double x = std::strtod(xs.c_str(), &end);
        if (end == xs.c_str()) continue;
        std::string ys = line.substr(comma + 1);
        ys = ys.substr(0, ys.find(','));
        const double y = std::strtod(ys.c_str(), &end);
        if (end == ys.c_str()) continue;
        out.emplace_back(x, y);
    }
    return out;
}

bool ForestEntrance::polygonContains(const ForestPolygon& p, double x, double y) {
    bool inside = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const auto [xi, yi] = p[i];
        const auto [xj, yj] = p[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

ForestEntranceUiDataPtr ForestEntrance::hitArea(const ForestMapUiData& page,
                                                const std::map<std::string, ForestPolygon>& polygons, double x, double y) {
    for (const auto& area : page.entranceAry) {
        if (!area) continue;
        auto it = polygons.find(area->forestRes);
        if (it == polygons.end() || it->second.size() < 3) continue;
        if (polygonContains(it->second, x, y)) return area->isOpen ? area : nullptr;
    }
    return nullptr;
}

void ForestEntrance::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    drawButtons();
}

void ForestEntrance::showForestMap(const std::vector<ForestMapUiDataPtr>& pages) {
    pages_ = pages;
    showPage(0);
}

void ForestEntrance::showPage(int32_t index) {
    if (pages_.empty()) return;
    page_ = std::clamp(index, 0, int32_t(pages_.size()) - 1);
    const auto& page = pages_[size_t(page_)];
    if (pageView_) {
        removeChild(pageView_);
        pageView_->dispose();
    }
    plates_.clear();
    polygons_.clear();
    pageView_ = std::make_shared<GpuLayerDisplayBase>();
    addLayerChildAt(pageView_, 0);
    if (!page) return;
    for (const auto& area : page->entranceAry) {
        if (!area) continue;
        const std::string path = "art_assets/forest/" + page->mapRes + "/" + area->forestRes + ".txt";
        auto file = Utility::loadFile(path);
        auto bytes = file ? file->read() : std::nullopt;
        ForestPolygon poly = bytes ? readPolygon(std::string(bytes->begin(), bytes->end())) : ForestPolygon{};
        if (poly.empty()) {
            Utility::debug(this, "没有forestRes为" + area->forestRes + "的polygon数据文件");
            continue;
        }
        polygons_[area->forestRes] = poly;
        // The plate stands on the outline's centre: the name, and for a locked area its opening level.
        const auto [cx, cy] = centreOf(poly);
        const double py = cy + mapTop();
        // The plates only show: a tap through them reaches the page's tap band.
        if (auto plate = pageView_->addTopChild(host_, {.texture = area->isOpen ? "entery_open_btn_bg" : "entery_lock_btn_bg",
                                                        .x = cx - 83, .y = py - 12 - 30}))
            plate->setTouchable(false);
        plates_.push_back(pageView_->addText({.text = area->name, .fontSize = 24, .x = int32_t(cx), .y = int32_t(py) - 32, .align = 1}));
        if (plates_.back()) plates_.back()->setTouchable(false);
        if (!area->isOpen) {
            auto lock = StringTableManager::replaceString2(text("UI_FOREST_ENTERY_OPEN_TXT"), "$level", std::to_string(area->levelLimit));
            if (auto t = pageView_->addText({.text = lock, .fontSize = 20, .color = ColorUtil::red(), .x = int32_t(cx), .y = int32_t(py) + 2, .align = 1}))
                t->setTouchable(false);
        }
    }
    auto band = pageView_->addDummy(host_, {.x = 0, .y = int32_t(mapTop()), .width = w_, .height = 960, .onClick = touchOn()});
    if (band) {
        band->isCallBackX = true;
        band->registerClickCallback(DummyFn([this](UIDummy*, int32_t sx, int32_t sy) {
            const auto p = panelBottomLayer()->globalToLocal({double(sx), double(sy)});
            tapAt(p.x, p.y);
        }));
    }
    if (pages_.size() > 1) {
        if (page_ > 0)
            if (auto b = std::dynamic_pointer_cast<UISimpleButton>(pageView_->addButton(host_, {.text = "<", .x = 20, .y = int32_t(h_ / 2) - 40, .width = 80})))
                b->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { showPage(page_ - 1); }));
        if (page_ + 1 < int32_t(pages_.size()))
            if (auto b = std::dynamic_pointer_cast<UISimpleButton>(
                    pageView_->addButton(host_, {.text = ">", .x = int32_t(w_) - 380, .y = int32_t(h_ / 2) - 40, .width = 80})))
                b->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { showPage(page_ + 1); }));
    }
    // The map picture lies under everything of the page.
    const uint64_t gen = ++pictureGen_;
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    const std::string pic = "art_assets/forest/" + page->mapRes + ".png";
    ResManager::instance().getDisplayRes(pic, [weak, gen, pic](const ImageViewPtr& v, const amf::Value&) {
        auto self = std::static_pointer_cast<ForestEntrance>(weak.lock());
        if (!self || self->isDisposed() || gen != self->pictureGen_ || !v || !v->hasPixels() || !self->pageView_) return;
        if (self->picture_) self->picture_->dispose();
        self->picture_ = ImageWrapper::create(*v, pic);
        auto& p = *self->picture_;
        const double pw = p.width(), ph = p.height();
        if (self->h_ / 960 * 1280 > self->w_) {
            p.setHeight(self->h_);
            p.setWidth(self->h_ / 960 * pw);
            p.setX(double(int32_t((1280 - p.width()) / 2)));
        } else {
            p.setWidth(self->w_);
            p.setHeight(self->w_ / 1280 * ph);
            p.setY(double(int32_t((self->h_ - p.height()) / 2)));
        }
        self->pageView_->dynamicLayer()->addChildAt(self->picture_, 0);
    });
}

void ForestEntrance::tapAt(double x, double y) {
    if (pages_.empty() || !pages_[size_t(page_)]) return;
    if (auto area = hitArea(*pages_[size_t(page_)], polygons_, x, y - mapTop())) enter(area);
}

void ForestEntrance::enter(const ForestEntranceUiDataPtr& area) {
    if (!host_ || !host_->panel()) return;
    auto e = std::make_shared<ForestEntranceEvent>(IPanelForest::EVENT_SEARCH_ENTRANCE);
    e->entranceData = area;
    auto* panel = host_->panel();
    panel->invokeCallback(e);
    if (auto* forest = dynamic_cast<IPanelForest*>(panel)) forest->setForestSearch(area);
}

bool ForestEntrance::setGuideClickEntrance(int32_t pageIndex, const std::string& forestId) {
    if (pageIndex < 0 || size_t(pageIndex) >= pages_.size() || !pages_[size_t(pageIndex)]) return false;
    for (const auto& area : pages_[size_t(pageIndex)]->entranceAry)
        if (area && area->forestId == forestId) {
            enter(area);
            return true;
        }
    return false;
}

void ForestEntrance::bossBtnNum(int32_t count) {
    bossCount_ = count;
    drawButtons();
}

void ForestEntrance::bossBonusBtnNum(int32_t count) {
    bonusCount_ = count;
    drawButtons();
}

void ForestEntrance::drawButtons() {
    if (buttons_) {
        removeChild(buttons_);
        buttons_->dispose();
    }
    buttons_ = std::make_shared<GpuLayerDisplayBase>();
    buttons_->setX(w_ - 280);
    buttons_->setY(70 + double(int32_t((h_ - 450) / 2)));
    struct Btn {
        const char* picture;
        const char* event;
        int32_t count;
        int32_t y;
    };
    const Btn btns[] = {{"boss_bonus_btn_no", IPanelForest::EVENT_BOSS_BONUS_BTN, bonusCount_, 0},
                        {"boss_btn_no", IPanelForest::EVENT_BOSS_LIST, bossCount_, 220}};
    for (const auto& b : btns) {
        buttons_->addTopChild(host_, {.texture = b.picture, .x = 0, .y = double(b.y)});
        const std::string event = b.event;
        auto area = buttons_->addDummy(host_, {.x = 0, .y = b.y, .width = 201, .height = 220, .onClick = touchOn()});
        if (area)
            area->registerClickCallback(DummyFn([this, event](UIDummy*, int32_t, int32_t) {
                if (host_ && host_->panel()) host_->panel()->invokeCallback(std::make_shared<DisplayEvent>(event));
            }));
        // The count badge shows while the count is above 0.
        if (b.count > 0) {
            buttons_->addTopChild(host_, {.texture = "forest_count_badge", .x = 150, .y = double(b.y) + 10});
            buttons_->addText({.text = std::to_string(b.count), .fontSize = 22, .x = 172, .y = b.y + 18, .align = 1});
        }
    }
    addChild(buttons_);
}

void ForestEntrance::clearPanel() {
    ++pictureGen_;
    if (picture_) {
        picture_->removeFromParent();
        picture_->dispose();
        picture_.reset();
    }
}

void ForestEntrance::dispose() {
    clearPanel();
    host_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
