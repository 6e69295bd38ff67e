/*
 * Shows the forest map as swiped pages of tappable areas, with two blocks at the right edge that
 * open the boss list and the boss rewards. showForestMap builds one list row per page; a tap goes
 * to the page currently attached, and hitArea can match a point against the areas' outlines. An
 * area chosen through enter is announced to the host's panel as an event and then handed over as
 * the search target. The blocks are rebuilt from scratch whenever the size or their count changes,
 * so no state may be kept on them.
 */
#include "features/worldmap/ui/ForestEntrance.h"

#include <cstdlib>

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/worldmap/IPanelForest.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/counters/UITipsTime.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

namespace vt {

namespace {

// A tap area takes touches only when it is made with a click handler; the real one is registered after.
DummyFn touchOn() { return DummyFn([](UIDummy*, int32_t, int32_t) {}); }

// The y is an offset inside the block's own layer. Both layers sit at the same place, so 220
// against 0 puts the boss block directly below the 220 high reward button.
struct BlockLook {
    const char* picture;
    const char* movie;
    const char* event;
    double y;
};
constexpr BlockLook BOSS_BLOCK{"boss_btn_no", "panel_forest_boss_btn", IPanelForest::EVENT_BOSS_LIST, 220};
constexpr BlockLook BONUS_BLOCK{"boss_bonus_btn_no", "panel_forest_bonus_btn", IPanelForest::EVENT_BOSS_BONUS_BTN, 0};

}  // namespace

// Reads one "x,y" pair per entry and drops an entry without a comma or with a part that does not
// start with a number. Text after a second comma is ignored: "12,30,5" gives the point (12, 30).
ForestPolygon ForestEntrance::readPolygon(const std::string& body) {
    ForestPolygon out;
    for (const auto& line : Utility::splitResList(body)) {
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

// Counts the edges that a ray to the right of the point crosses; an odd count means inside. For
// the square (0,0) (10,0) (10,10) (0,10) and the point (5,5), only the edge at x 10 counts, so the
// flag flips once. A horizontal edge fails the first test, which also keeps the division from
// meeting a zero.
bool ForestEntrance::polygonContains(const ForestPolygon& p, double x, double y) {
    bool inside = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const auto [xi, yi] = p[i];
        const auto [xj, yj] = p[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

// The first open area in page order wins where outlines overlap. An area with no outline, or with
// fewer than three points, cannot be hit.
ForestEntranceUiDataPtr ForestEntrance::hitArea(const ForestMapUiData& page,
                                                const std::map<std::string, ForestPolygon>& polygons, double x, double y) {
    for (const auto& area : page.entranceAry) {
        if (!area) continue;
        auto it = polygons.find(area->forestRes);
        if (it == polygons.end() || it->second.size() < 3) continue;
        // A locked area under the tap lets an open one it overlaps take it.
        if (area->isOpen && polygonContains(it->second, x, y)) return area;
    }
    return nullptr;
}

void ForestEntrance::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    drawBlock(false);
    drawBlock(true);
}

// The list and its scroll window take the width and height held at this moment, so setSize comes
// first. A repeated call drops the old pages and starts again at page 0.
void ForestEntrance::showForestMap(const std::vector<ForestMapUiDataPtr>& pages) {
    pages_ = pages;
    clearPanel();
    std::vector<ListItemDataPtr> entries(pages_.begin(), pages_.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(entries),
                                        ListItemClass::of<ForestMapItem>("ui.forest.ForestMapItem"),
                                        host_ ? host_->panel() : nullptr, host_, int32_t(w_), int32_t(h_), 1, false);
    list_->amountPerPage = 1;
    list_->cachePageEnable = true;
    list_->loop = false;
    list_->setSize(w_, h_);
    // One page per swipe; a drag stops at the first and the last page instead of running past them.
    view_ = ScrollPanel::create(list_, gpu::Sprite::create(), int32_t(w_), int32_t(h_), 1, false);
    view_->moveOut = false;
    list_->setPageIndex(0);
    list_->showList();
    panelBottomLayer()->addChildAt(view_, 0);
}

int32_t ForestEntrance::page() const { return list_ ? list_->pageIndex() : 0; }

// Null before the first showForestMap, after clearPanel, and while the row of the current index is
// not attached. The cast holds because the list is created with ForestMapItem as its row class.
ForestMapItem* ForestEntrance::currentPage() const {
    if (!list_) return nullptr;
    for (const auto& row : list_->itemList())
        if (row && row->index() == list_->pageIndex() && list_->isAttached(*row)) return static_cast<ForestMapItem*>(row.get());
    return nullptr;
}

const std::map<std::string, ForestPolygon>& ForestEntrance::polygons() const {
    // Static, so that the returned reference stays valid when there is no page.
    static const std::map<std::string, ForestPolygon> none;
    auto* p = currentPage();
    return p ? p->polygons() : none;
}

void ForestEntrance::tapAt(double x, double y) {
    if (auto* p = currentPage()) p->tapAt(x, y);
}

void ForestEntrance::enter(GpuContentDisplayBase* host, const ForestEntranceUiDataPtr& area) {
    if (!host || !host->panel() || !area) return;
    auto e = std::make_shared<ForestEntranceEvent>(IPanelForest::EVENT_SEARCH_ENTRANCE);
    e->entranceData = area;
    auto* panel = host->panel();
    // The event goes out before the search is set, so its listeners run first.
    panel->invokeCallback(e);
    if (auto* forest = dynamic_cast<IPanelForest*>(panel)) forest->setForestSearch(area);
}

// Finds the area by id on the given page, which need not be the one on screen, and enters it
// without a tap or an outline test.
bool ForestEntrance::setGuideClickEntrance(int32_t pageIndex, const std::string& forestId) {
    if (pageIndex < 0 || size_t(pageIndex) >= pages_.size() || !pages_[size_t(pageIndex)]) return false;
    for (const auto& area : pages_[size_t(pageIndex)]->entranceAry)
        if (area && area->forestId == forestId) {
            enter(host_, area);
            return true;
        }
    return false;
}

void ForestEntrance::bossBtnNum(int32_t count) {
    bossCount_ = count;
    drawBlock(false);
}

void ForestEntrance::bossBonusBtnNum(int32_t count) {
    bonusCount_ = count;
    drawBlock(true);
}

void ForestEntrance::drawBlock(bool bonus) {
    auto& block = bonus ? bonusBlock_ : bossBlock_;
    auto& badge = bonus ? bonusBadge_ : bossBadge_;
    auto& plain = bonus ? bonusButton_ : bossButton_;
    badge.reset();
    plain.reset();
    const BlockLook& look = bonus ? BONUS_BLOCK : BOSS_BLOCK;
    const int32_t count = bonus ? bonusCount_ : bossCount_;
    if (block) {
        removeChild(block);
        block->dispose();
    }
    block = std::make_shared<GpuLayerDisplayBase>();
    block->setX(w_ - 280);
    // The cast cuts the half pixel: a height of 720 or 721 both give 70 + 135 = 205.
    block->setY(70 + double(int32_t((h_ - 450) / 2)));
    addChild(block);
    const std::string event = look.event;
    auto press = [this, event] {
        if (host_ && host_->panel()) host_->panel()->invokeCallback(std::make_shared<DisplayEvent>(event));
    };
    // The animated look needs both a positive count and its movie data; otherwise the block falls
    // back to the plain button and the badge pointer stays empty.
    auto info = count > 0 ? UIXmlInfoManager::instance().readCommonInfoMulti(look.movie) : nullptr;
    if (!info) {
        // The plain button, its picture in every state; it never shows a count.
        const std::string picture = look.picture;
        plain = std::dynamic_pointer_cast<UISimpleButton>(block->addButton(
            host_, {.x = 0, .y = int32_t(look.y), .width = 201, .height = 220, .common = picture, .highlight = picture,
                    .disabled = picture}));
        if (plain) plain->registerClickBtnCallback(ButtonFn([press](const amf::Value&) { press(); }));
        return;
    }
    auto movie = MultiLayerMc::createFromXmlInfo(info, host_ ? host_->mapPanelToAtlas() : nullptr);
    movie->loop = true;
    movie->setY(look.y);
    // Movie and badge take no touches, so the tap area added last receives the press.
    movie->setTouchable(false);
    block->dynamicLayer()->addChild(movie);
    badge = std::make_shared<UITipsTime>(host_);
    badge->setTime(count);
    badge->setX(150);
    badge->setY(look.y + 10);
    badge->setTouchable(false);
    block->addChild(badge);
    if (auto area = block->addDummy(host_, {.x = 0, .y = int32_t(look.y), .width = 190, .height = 190, .onClick = touchOn()}))
        area->registerClickCallback(DummyFn([press](UIDummy*, int32_t, int32_t) { press(); }));
}

// The scroll window goes before the list it wraps. With both pointers empty, page() answers 0 and
// currentPage() null.
void ForestEntrance::clearPanel() {
    if (view_) {
        view_->removeFromParent();
        view_->dispose();
        view_.reset();
    }
    if (list_) {
        list_->dispose();
        list_.reset();
    }
}

void ForestEntrance::dispose() {
    clearPanel();
    // With the host cleared, a late block press or enter call does nothing.
    host_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
