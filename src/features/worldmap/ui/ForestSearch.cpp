/*
 * Shows the exploration grid of one area with its cost bar, boss box and floating cost label, and
 * reports the player's taps as events. setSize() builds the fixed parts, setMap() then lays out
 * the cells, and the state and event setters change single cells afterwards. One tap area covers
 * the whole lattice; a touch is traced to a cell by geometry and reaches searchCell(), which
 * raises an event through the host's panel. Cell fades share one frame timer, while the boss
 * countdown and the boss reveal have their own.
 */
#include "features/worldmap/ui/ForestSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "core/res/ResManager.h"
#include "display/anim/UIGpuAnimationNew.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "display/texture/ImageWrapper.h"
#include "features/worldmap/ForestModule.h"
#include "features/worldmap/IPanelForest.h"
#include "features/worldmap/ui/ForestPicture.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIPctLine.h"

namespace vt {

namespace {

// A tap area takes touches only when it is made with a click handler; the real one is registered after.
DummyFn touchOn() { return DummyFn([](UIDummy*, int32_t, int32_t) {}); }

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
// How far a view of another height shifts from the 720 design: 120 for a height of 960, 0 for 720.
double offsetOf(double h) { return double(int32_t((h - 720) / 2)); }
// The lattice's frame reaches 46 above a cell's origin (its pictures) and 49 below (its tap area).
constexpr double CELL_TOP = 46, CELL_BOTTOM = 49, CELL_W = 180;

// The diamond starts at the origin's x, is 180 wide and 92 high, and is centred on the origin's y.
// With the origin at 0,0 the point 90,40 gives 0 + 0.87 and is inside; 10,40 gives 0.89 + 0.87 and
// is outside. The edge itself counts as inside.
bool inDiamond(double px, double py, std::pair<double, double> origin) {
    return std::abs(px - origin.first - 90) / 90 + std::abs(py - origin.second) / 46 <= 1;
}

}  // namespace

// Raising x moves a cell right and up, raising y moves it left and up. Cell 0,0 is the bottom
// corner, and cell 1,1 stands straight above it by twice CELL_DY.
std::pair<double, double> ForestSearch::cellOrigin(int32_t x, int32_t y, double h) {
    return {CELL_DX * x - CELL_DX * y, -CELL_DY * x - CELL_DY * y + offsetOf(h)};
}

std::optional<std::pair<int32_t, int32_t>> ForestSearch::cellAt(double px, double py, int32_t columns, int32_t rows,
                                                                double h) {
    // The nearest lattice node, then it and its four neighbours by their own diamonds.
    const double a = (px - 90) / CELL_DX, b = -(py - offsetOf(h)) / CELL_DY;
    // This undoes cellOrigin(): a is x - y and b is x + y, so a = 1 and b = 3 give cell 2,1.
    // Rounding can land on a neighbour near an edge, which is why the diamonds are tested
    // afterwards.
    const int32_t x0 = int32_t(std::lround((a + b) / 2)), y0 = int32_t(std::lround((b - a) / 2));
    const std::pair<int32_t, int32_t> tries[] = {{x0, y0}, {x0 - 1, y0}, {x0 + 1, y0}, {x0, y0 + 1}, {x0, y0 - 1}};
    for (const auto& [x, y] : tries)
        if (x >= 0 && y >= 0 && x < columns && y < rows && inDiamond(px, py, cellOrigin(x, y, h)))
            return std::make_pair(x, y);
    return std::nullopt;
}

// Whole seconds are kept and the rest is cut off: 3661500 ms gives 01:01:01. A time that has run
// out gives 00:00:00, and the hours are not wrapped at 24, so 100 hours show as 100:00:00.
std::string ForestSearch::countdownText(double msLeft) {
    const int64_t s = msLeft > 0 ? int64_t(msLeft / 1000) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return buf;
}

// Must come before setMap() and setBossData(): build() makes an empty lattice and a hidden, empty
// boss box, and it does not put earlier cells or boss data back.
void ForestSearch::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    build();
}

void ForestSearch::build() {
    removeChildren();
    bar_ = std::make_shared<GpuLayerDisplayBase>();
    bar_->setY(h_ - 105);
    bar_->addBottomChild(host_, {.texture = "forest_search_bar_bg", .x = 0, .y = 0, .width = w_, .height = 105});
    // The caption, the action-point icon after it, then the cost of one exploration.
    costText_ = bar_->addText({.text = text("UI_FOREST_SEARCH_NEED_ACTION_POINT"), .fontSize = 22, .x = 40, .y = 40});
    // The icon follows the caption, whose width depends on its text. A caption 100.4 wide puts it
    // at 40 + 101 + 8 = 149; without a caption it stands at 48.
    const double iconX = 40 + (costText_ ? std::ceil(costText_->width()) : 0) + 8;
    costIcon_ = bar_->addTopChild(host_, {.texture = "forest_action_point_icon", .x = iconX, .y = 36, .width = 30, .height = 30});
    costNumber_ = bar_->addNumber({.text = "", .fontSize = 22, .x = int32_t(iconX) + 36, .y = 40});
    bar_->addTopChild(host_, {.texture = "search_treasure_box", .x = 420, .y = 28});
    treasureText_ = bar_->addText({.text = text("UI_FOREST_SEARCH_TREASURE_BOX_TXT") + " 0", .fontSize = 22, .x = 480, .y = 40});
    reveal_ = std::dynamic_pointer_cast<UISimpleButton>(
        bar_->addButton(host_, {.icon = "search_btn_icon", .x = int32_t(w_) - 200, .y = 12, .width = 160}));
    if (reveal_) {
        reveal_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { tapReveal(); }));
        // The button stays off until vipShowForestTypeBtnIsEnabled() turns it on.
        reveal_->setEnabled(false);
    }
    addChild(bar_);
    lattice_ = std::make_shared<GpuLayerDisplayBase>();
    lattice_->setX(GRID_X);
    addChild(lattice_);
    bossBox_ = std::make_shared<GpuLayerDisplayBase>();
    bossBox_->setX(40);
    bossBox_->setY(h_ - 165);
    bossBox_->setVisible(false);
    addChild(bossBox_);
    // The floating cost: the action-point icon, the caption and the cost; off the view until a cost plays.
    label_ = std::make_shared<GpuLayerDisplayBase>();
    label_->addTopChild(host_, {.texture = "forest_action_point_icon", .x = 0, .y = 0, .width = 24, .height = 24});
    costLabel_ = label_->addText({.text = "", .fontSize = 22, .color = ColorUtil::red(), .x = 28, .y = 0});
    label_->setTouchable(false);
}

// The record is kept because the search events carry it. A null area clears the record but leaves
// the picture as it is.
void ForestSearch::setForestSearch(const ForestEntranceUiDataPtr& area) {
    area_ = area;
    if (!area) return;
    picture_.load("art_assets/forest/" + area->forestRes + ".png", panelBottomLayer(), w_, h_);
}

// Starts a new grid and throws the old one away, signs and states included; negative counts are
// taken as 0. The lattice from build() must already exist, since it is removed and disposed here.
void ForestSearch::setMap(int32_t columns, int32_t rows) {
    columns_ = std::max(columns, 0);
    rows_ = std::max(rows, 0);
    // Running fades hold the old cells' pictures, and their end callbacks address cells by index,
    // so they have to go before the cells are replaced.
    fades_.clear();
    fadeStep_ = TimerHandle();
    // Cells are stored row by row: with 5 columns, cell 2,1 is at index 5 * 1 + 2 = 7.
    cells_.assign(size_t(columns_) * size_t(rows_), Cell{});
    removeChild(lattice_);
    lattice_->dispose();
    lattice_ = std::make_shared<GpuLayerDisplayBase>();
    lattice_->setX(GRID_X);
    for (int32_t y = 0; y < rows_; ++y)
        for (int32_t x = 0; x < columns_; ++x) {
            const auto [ox, oy] = cellOrigin(x, y, h_);
            Cell& c = cells_[size_t(columns_) * size_t(y) + size_t(x)];
            // The three pictures of a cell share one spot. The ground stays, while
            // setSearchItemState() shows the lock or the open picture with it.
            c.ground = lattice_->addBottomChild(host_, {.texture = "forest_search_empty_item_bg", .x = ox, .y = oy - CELL_TOP});
            c.lock = lattice_->addBottomChild(host_, {.texture = "forest_search_item_bg", .x = ox, .y = oy - CELL_TOP});
            c.open = lattice_->addBottomChild(host_, {.texture = "forest_search_cur_item_bg", .x = ox, .y = oy - CELL_TOP});
            if (c.open) c.open->setVisible(false);
        }
    // The lattice's box: from the top corner cell's pictures down to the bottom corner cell's tap area.
    const double top = cellOrigin(columns_ - 1, rows_ - 1, h_).second - CELL_TOP;
    const double bottom = cellOrigin(0, 0, h_).second + CELL_BOTTOM;
    const double height = columns_ > 0 && rows_ > 0 ? bottom - top : 0;
    // The lattice is centred in a band 505 high: a height of 305 leaves 200 over, half of it is
    // taken from 558, and y becomes 458.
    lattice_->setY(558 - double(int32_t((505 - height) / 2)));
    if (columns_ > 0 && rows_ > 0) {
        // The leftmost cell is the last of column 0 and the rightmost is the last of row 0,
        // because x runs right and y runs left.
        const double left = cellOrigin(0, rows_ - 1, h_).first;
        const double right = cellOrigin(columns_ - 1, 0, h_).first + CELL_W;
        tapArea_ = lattice_->addDummy(host_, {.x = int32_t(left), .y = int32_t(top), .width = right - left, .height = height, .onClick = touchOn()});
        if (tapArea_) {
            // One area over the lattice acts as each cell's own: a touch belongs to the cell it began on and acts
            // where it leaves that cell's rectangle (again after each return), or where it ends if it never left.
            tapArea_->isCallBackX = true;
            tapArea_->isOutCallback = false;
            const auto local = [this](int32_t sx, int32_t sy) { return lattice_->panelBottomLayer()->globalToLocal({double(sx), double(sy)}); };
            tapArea_->registerDownClickCallback(DummyFn([this, local](UIDummy*, int32_t sx, int32_t sy) {
                const auto p = local(sx, sy);
                // The owner may be empty, since the tap area is a full rectangle and its corners
                // can lie outside the cells. The move and release handlers then do nothing.
                touchCell_ = ownerAt(p.x, p.y, columns_, rows_, h_);
                touchInside_ = true;
                touchLeft_ = false;
            }));
            const auto moved = DummyFn([this, local](UIDummy*, int32_t sx, int32_t sy) {
                if (!touchCell_) return;
                const auto p = local(sx, sy);
                const bool inside = inCellRect(p.x, p.y, touchCell_->first, touchCell_->second, h_);
                if (touchInside_ && !inside) {
                    // Tells the release handler that this touch has already acted, so that lifting
                    // the finger does not search a second time.
                    touchLeft_ = true;
                    resolveFrom(*touchCell_, p.x, p.y);
                }
                touchInside_ = inside;
            });
            tapArea_->registerMoveClickCallback(moved);
            tapArea_->registerOutClickCallback(moved);
            tapArea_->registerClickCallback(DummyFn([this, local](UIDummy*, int32_t sx, int32_t sy) {
                const auto p = local(sx, sy);
                if (touchCell_ && !touchLeft_) resolveFrom(*touchCell_, p.x, p.y);
                touchCell_.reset();
            }));
        }
    }
    // The bar and the boss box stay above the lattice, and the area's picture under it, whenever it came.
    addLayerChildAt(lattice_, 0);
    if (auto& pic = picture_.picture(); pic && pic->parent() == panelBottomLayer().get()) {
        panelBottomLayer()->removeChild(pic);
        panelBottomLayer()->addChildAt(pic, 0);
    }
}

// The pointer goes into cells_, so it holds only until the next setMap(). An index outside the
// grid is logged and gives null, and the setters then return without a change.
ForestSearch::Cell* ForestSearch::cell(int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= columns_ || y >= rows_) {
        Utility::debug(this, "no grid cell " + std::to_string(x) + "," + std::to_string(y));
        return nullptr;
    }
    return &cells_[size_t(columns_) * size_t(y) + size_t(x)];
}

// The reading form stays silent outside the grid; the queries built on it turn null into -1, 0 or
// an empty result.
const ForestSearch::Cell* ForestSearch::cell(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return nullptr;
    return &cells_[size_t(columns_) * size_t(y) + size_t(x)];
}

int32_t ForestSearch::stateOf(int32_t x, int32_t y) const {
    const Cell* c = cell(x, y);
    return c ? c->state : -1;
}

// Uses the open picture for the box even while it is hidden, and the ground picture if there is no
// open one. There is no box outside the grid or while the view is off the stage.
std::optional<gpu::Rectangle> ForestSearch::cellBox(int32_t x, int32_t y) const {
    const Cell* c = cell(x, y);
    const gpu::DisplayObject* tile = c ? (c->open ? c->open.get() : c->ground.get()) : nullptr;
    if (!tile || !tile->stage()) return std::nullopt;
    const auto r = tile->getBounds(nullptr);
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    return r;
}

int32_t ForestSearch::eventOf(int32_t x, int32_t y) const {
    const Cell* c = cell(x, y);
    return c ? c->event : -1;
}

const std::shared_ptr<ShareSmallUICard>& ForestSearch::prizeOf(int32_t x, int32_t y) const {
    // The method returns a reference, so an index outside the grid needs an empty pointer that
    // outlives the call.
    static const std::shared_ptr<ShareSmallUICard> none;
    const Cell* c = cell(x, y);
    return c ? c->prize : none;
}

double ForestSearch::portalAlpha(int32_t x, int32_t y) const {
    const Cell* c = cell(x, y);
    return c && c->portal ? c->portal->alpha() : 0;
}

// Gives null when the movie's description cannot be read, so callers have to check. Touches are
// turned off so that a movie lying over the lattice does not take the cells' taps.
MultiLayerMcPtr ForestSearch::movie(const char* name, bool loop) const {
    auto info = UIXmlInfoManager::instance().readCommonInfoMulti(name);
    if (!info) return nullptr;
    auto mc = MultiLayerMc::createFromXmlInfo(info, host_ ? host_->mapPanelToAtlas() : nullptr);
    mc->loop = loop;
    mc->setTouchable(false);
    return mc;
}

// Sets the starting alpha at once and queues the rest for stepFades(). Null entries are allowed,
// as a cell may lack some of its pictures or signs. One looping timer, counted in frames, serves
// all fades and is started only when none is running.
void ForestSearch::fade(std::vector<gpu::DisplayObjectPtr> objects, double from, double to, std::function<void()> end) {
    for (auto& o : objects)
        if (o) o->setAlpha(from);
    fades_.push_back({std::move(objects), from, to, 0, std::move(end)});
    if (!fadeStep_) {
        auto step = std::make_shared<GlobalTimerStruct>();
        step->byRealTime = false;
        step->frameInterval = 1;
        step->bLoop = true;
        fadeStep_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &ForestSearch::stepFades), step);
    }
}

void ForestSearch::stepFades() {
    constexpr int32_t FRAMES = 7;
    std::vector<std::function<void()>> ends;
    for (auto it = fades_.begin(); it != fades_.end();) {
        const int32_t f = ++it->frame;
        // A fade from 0 to 1 shows 1/7 after the first step and 6/7 after the sixth; the seventh
        // sets the target itself, so no rounding error stays behind.
        const double a = f >= FRAMES ? it->to : it->from + (it->to - it->from) * f / FRAMES;
        for (auto& o : it->objects)
            if (o) o->setAlpha(a);
        if (f < FRAMES) {
            ++it;
            continue;
        }
        // The callback is moved out before its fade is erased. Running it inside the loop could
        // add to or clear the list being walked.
        if (it->end) ends.push_back(std::move(it->end));
        it = fades_.erase(it);
    }
    // The timer goes before the end callbacks run, so a callback that starts a fade finds no
    // handle and makes a new timer.
    if (fades_.empty()) fadeStep_ = TimerHandle();
    // Ends run after the pass: they may change the cells the fades hold.
    for (auto& e : ends) e();
}

// Records the state and shows the matching picture; a state that is neither locked nor open leaves
// the ground alone. Animation adds a fade-in for an opened cell and the dust with a fade-out for
// an explored one.
void ForestSearch::setSearchItemState(int32_t x, int32_t y, int32_t state, bool animate) {
    Cell* c = cell(x, y);
    if (!c) return;
    c->state = state;
    if (c->lock) c->lock->setVisible(state == IPanelForest::FOREST_SEARCH_ITEM_LOCK);
    if (c->open) c->open->setVisible(state == IPanelForest::FOREST_SEARCH_ITEM_OPEN);
    const auto [ox, oy] = cellOrigin(x, y, h_);
    if (animate && state == IPanelForest::FOREST_SEARCH_ITEM_OPEN) {
        // The signs fade in together with the tiles, so the cell's event has to be set before this
        // call to take part.
        fade({c->ground, c->lock, c->open, c->prize, c->treasure, c->portal}, 0, 1);
    } else if (animate && state == IPanelForest::FOREST_SEARCH_ITEM_HAVE_EXPLORED) {
        // The dust plays over the cell while its event fades out; the event's pictures go at the fade's end.
        if (!c->explored) c->explored = movie("panel_forest_have_explored", false);
        if (c->explored) {
            c->explored->autoRemove = true;
            c->explored->setX(ox);
            c->explored->setY(oy);
            c->explored->removeFromParent();
            lattice_->panelTopLayer()->addChild(c->explored);
        }
        // Event type 0 draws nothing, so this call just drops the faded signs. The cell is passed
        // by its indices and looked up again at the end.
        fade({c->prize, c->treasure, c->portal}, 1, 0, [this, x, y] { setSearchItemEvent(x, y, 0); });
    }
    // Reported once in the life of the view, for the first cell that opens. The cell is remembered
    // so that guideSearchCell() can search it later.
    if (state == IPanelForest::FOREST_SEARCH_ITEM_OPEN && !guideReported_) {
        guideReported_ = true;
        guideCell_ = std::make_pair(x, y);
        // The cell's origin, the left corner of its diamond, as the stage shows it, wherever the view and the
        // screen stand. Through the host: right after a switch the view is still held by its fade, away from its
        // place at the content's origin.
        const gpu::Point inView{lattice_->x() + ox, lattice_->y() + oy};
        const gpu::Point at = host_ ? host_->localToGlobal(inView) : lattice_->panelBottomLayer()->localToGlobal({ox, oy});
        ForestFeatureLink::get().showForestSearchGuide(at.x, at.y);
    }
}

// The old signs are dropped first, so a repeated call does not stack them. The type is stored
// whatever it is, but only type 1 with a prize and type 3 draw a sign.
void ForestSearch::setSearchItemEvent(int32_t x, int32_t y, int32_t type, const RewardUiDataPtr& prize) {
    Cell* c = cell(x, y);
    if (!c) return;
    const auto drop = [](auto& o) {
        if (!o) return;
        o->removeFromParent();
        o->dispose();
        o.reset();
    };
    drop(c->prize);
    drop(c->treasure);
    drop(c->portal);
    c->event = type;
    const auto [ox, oy] = cellOrigin(x, y, h_);
    // Signs lie over the lattice's tap area and let taps through to it. A treasure shows its prize's icon alone.
    if (type == 1 && prize) {
        c->prize = ShareSmallUICard::create();
        c->prize->initSmallRewardUiData(prize, false, host_, false, false);
        c->prize->setX(ox + 46);
        c->prize->setY(oy - 60);
        c->prize->setTouchable(false);
        lattice_->addChild(c->prize);
        if ((c->treasure = movie("panel_forest_treasure", true))) {
            c->treasure->setX(ox - 7);
            c->treasure->setY(oy - 108);
            lattice_->panelTopLayer()->addChild(c->treasure);
        }
    }
    if (type == 3) {
        // The looping movie is preferred; the still picture stands in when the movie's description
        // is not found.
        if (auto mc = movie("panel_forest_search_portal", true)) {
            mc->setX(ox + 90);
            mc->setY(oy + 15);
            lattice_->panelTopLayer()->addChild(mc);
            c->portal = mc;
        } else if (auto img = lattice_->addTopChild(host_, {.texture = "forest_search_portal", .x = ox + 40, .y = oy - 40})) {
            img->setTouchable(false);
            c->portal = img;
        }
        if (c->portal) c->portal->setAlpha(treasures_ > 0 ? 0.5 : 1);
    }
}

double ForestSearch::cellAlpha(int32_t x, int32_t y) const {
    const Cell* c = cell(x, y);
    return c && c->ground ? c->ground->alpha() : 0;
}

// Portals are at half alpha while the count is above 0 and at full alpha once it reaches 0.
// setSearchItemEvent() applies the same rule to a portal made later, so the two have to change
// together.
void ForestSearch::treasureBoxNum(int32_t n) {
    treasures_ = n;
    if (treasureText_) treasureText_->setText(text("UI_FOREST_SEARCH_TREASURE_BOX_TXT") + " " + std::to_string(n));
    for (auto& c : cells_)
        if (c.portal) c.portal->setAlpha(n > 0 ? 0.5 : 1);
}

void ForestSearch::searchNeedActionPoint(int32_t cost) {
    if (costNumber_) costNumber_->setText(std::to_string(cost));
}

void ForestSearch::vipShowForestTypeBtnIsEnabled(bool enabled) {
    if (reveal_) reveal_->setEnabled(enabled);
}

bool ForestSearch::bossShown() const { return bossBox_ && bossBox_->visible() && boss_; }

// Rebuilds the boss box from nothing on each call. A null boss hides the box and leaves the
// countdown stopped. The reveal plays only when asked for, with a boss, and while no other reveal
// is running; if its movie cannot be made, touches stay on.
void ForestSearch::setBossData(const ForestBossUiDataPtr& boss, bool animate) {
    if (animate && boss && !bossReveal_ && (bossReveal_ = movie("panel_forest_boss", false))) {
        // The whole view ignores touches for the reveal's length; the box shows at once under it. The unlock
        // counts the movie's frames itself: a movie taken off the stage mid-way never reports its end.
        bossReveal_->autoRemove = true;
        bossReveal_->disposeOnAutoRemove = true;
        bossReveal_->setY(offsetOf(h_));
        // The longest layer decides how long touches are off: layers of 20 and 35 frames give 35.
        // Starting at 1 keeps the interval above 0 for a movie without layers.
        int32_t frames = 1;
        for (const auto& layer : bossReveal_->layers()) frames = std::max(frames, layer->duration());
        setTouchable(false);
            panelTopLayer()->addChild(bossReveal_);
        auto unlock = std::make_shared<GlobalTimerStruct>();
        unlock->byRealTime = false;
        unlock->frameInterval = frames;
        revealEnd_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &ForestSearch::endReveal), unlock);
    }
    boss_ = boss;
    // The countdown stops before its text field is taken away, and starts again at the end if
    // there is a boss.
    tick_ = TimerHandle();
    if (bossCard_) bossCard_->dispose();
    bossCard_.reset();
    hpBar_.reset();
    bossBox_->removeChildren();
    countdown_.reset();
    bossBox_->setVisible(boss != nullptr);
    if (!boss) return;
    bossBox_->addBottomChild(host_, {.texture = "forest_boss_box_bg", .x = 0, .y = 0, .width = 400, .height = 150});
    bossBox_->addText({.text = text("UI_FOREST_BOSS_TXT02"), .fontSize = 22, .color = ColorUtil::yellow(), .x = 20, .y = 8});
    // The boss's small card in its red head frame; beside it the name plate in the boss's quality colour and the
    // level plate, then the hp bar and the countdown.
    bossBox_->addBottomChild(host_, {.texture = "forest_boss_head_frame", .x = HEAD_X - 4, .y = HEAD_Y - 4, .width = HEAD + 8,
                                     .height = HEAD + 8});
    if (boss->boss) {
        bossCard_ = ShareSmallUICard::create();
        bossCard_->initSmallHeroUiData(boss->boss, host_);
        bossCard_->setScale(HEAD / HEAD_CARD);
        bossCard_->setX(HEAD_X);
        bossCard_->setY(HEAD_Y);
        bossCard_->setTouchable(false);
        bossBox_->addChild(bossCard_);
        // Qualities 0 to 5 map to pictures 1 to 6, and values outside are pulled in: quality 3
        // uses set 4, quality 9 uses set 6. The digit appended below picks the piece of the plate.
        const std::string plate = "hero_quality_bg_" + std::to_string(std::clamp(boss->boss->quality, 0, 5) + 1) + "_grid9_0";
        bossBox_->addBottomChild(host_, {.texture = plate + "1", .x = PLATE_X, .y = PLATE_Y, .width = PLATE_CAP, .height = PLATE_H});
        bossBox_->addBottomChild(host_, {.texture = plate + "2", .x = PLATE_X + PLATE_CAP, .y = PLATE_Y, .width = PLATE_W - 2 * PLATE_CAP,
                                         .height = PLATE_H});
        bossBox_->addTopChild(host_, {.texture = "hero_quality_left_texture", .x = PLATE_X - 4, .y = PLATE_Y});
        bossBox_->addTopChild(host_, {.texture = "hero_quality_right_texture", .x = PLATE_X + PLATE_W - 12, .y = PLATE_Y});
        bossBox_->addText({.text = boss->boss->name, .fontSize = 20, .x = int32_t(PLATE_X + PLATE_W / 2), .y = int32_t(PLATE_Y) + 7,
                           .align = 1});
        bossBox_->addUIGrid3(host_, {.texture = "hero_lv_bg_grid9_0", .width = 80, .height = int32_t(PLATE_H), .x = LEVEL_X, .y = PLATE_Y});
        bossBox_->addTopChild(host_, {.texture = "lv_icon", .x = LEVEL_X + 2, .y = PLATE_Y + 2});
        bossBox_->addNumber({.text = std::to_string(boss->boss->level), .fontSize = 22, .x = int32_t(LEVEL_X) + 52, .y = int32_t(PLATE_Y) + 7,
                             .align = 1});
    }
    // A boss with 450 of 1200 hp gives 0.375, shown as 37.5%. A maximum of 0 gives an empty bar
    // instead of a division by zero, and hp above the maximum counts as full.
    const double p = boss->maxHp > 0 ? std::min(boss->curHp / boss->maxHp, 1.0) : 0;
    hpBar_ = UIPctLine::create(host_, HP_W, HP_H, HP_SEGMENTS);
    if (hpBar_) {
        hpBar_->setX(PLATE_X);
        hpBar_->setY(HP_Y);
        hpBar_->setPct(p);
        bossBox_->panelTopLayer()->addChild(hpBar_);
    }
    char pct[32];
    std::snprintf(pct, sizeof pct, "%.1f%%", p * 100);
    bossBox_->addText({.text = pct, .fontSize = 18, .x = int32_t(PLATE_X + HP_W / 2), .y = int32_t(HP_Y), .align = 1});
    countdown_ = bossBox_->addText({.text = text("UI_FOREST_BOSS_CLOSE_TXT") + countdownText(boss->lastTime - Utility::getServerTime()),
                                    .fontSize = 20, .x = int32_t(PLATE_X), .y = 110});
    // The texts lie over the box's tap area; with touches off they let a tap through to it.
    bossBox_->textLayer()->setTouchable(false);
    auto area = bossBox_->addDummy(host_, {.x = 0, .y = 0, .width = 400, .height = 150, .onClick = touchOn()});
    if (area) area->registerClickCallback(DummyFn([this](UIDummy*, int32_t, int32_t) { tapBoss(); }));
    tick_ = GlobalTimer::instance().addOwnedTimerCallback(TimerFn(this, &ForestSearch::tick), 1000);
}

// The movie may already have removed and disposed itself at its end, so it is disposed here only
// while it still has a parent. Touches come back in either case.
void ForestSearch::endReveal() {
    revealEnd_ = TimerHandle();
    if (bossReveal_ && bossReveal_->parent()) {
        bossReveal_->removeFromParent();
        bossReveal_->dispose();
    }
    bossReveal_.reset();
    setTouchable(true);
}

void ForestSearch::tick() {
    if (!boss_ || !countdown_) return;
    const double left = boss_->lastTime - Utility::getServerTime();
    countdown_->setText(text("UI_FOREST_BOSS_CLOSE_TXT") + countdownText(left));
    // The timer ends once the time is up, after the text has been set to 00:00:00. The box itself
    // stays until setBossData() is called again.
    if (left <= 0) tick_ = TimerHandle();
}

// Floats the cost over a cell. The offsets follow the same slant as cellOrigin(), from a base of
// 505,538 in the view. One label serves all costs, so a new cost takes it over from one still
// playing.
void ForestSearch::reduceActionPoint(int32_t cost, int32_t x, int32_t y) {
    if (!label_ || !costLabel_) return;
    costLabel_->setText(text("UI_FOREST_SEARCH_ACTION_POINT") + "-" + std::to_string(cost));
    label_->setX(505 + CELL_DX * x - CELL_DX * y);
    label_->setY(538 - CELL_DY * x - CELL_DY * y + offsetOf(h_));
    label_->setVisible(true);
    // On top of the view, the motion authored for 143 x 24 scaled to the label; the label leaves at its end.
    if (labelAni_) {
        // The old animation's end callback would take off the label that the new one is about to
        // use, so it is cut before the stop.
        labelAni_->cbFinished = nullptr;
        labelAni_->stop();
    }
    label_->removeFromParent();
    addChild(label_);
    labelAni_ = std::make_shared<UIGpuAnimationNew>(host_, "forest_action_point", label_, 143, 24, true);
    labelAni_->cbFinished = Fn<void(const gpu::DisplayObjectPtr&)>([this](const gpu::DisplayObjectPtr&) {
        if (label_) label_->removeFromParent();
        labelAni_.reset();
    });
    labelAni_->start();
}

bool ForestSearch::costLabelShown() const { return label_ && label_->panelBottomLayer()->parent() != nullptr; }

// An event is dropped when there is no host, as after dispose(), or when the host has no panel.
void ForestSearch::raise(const MessagePtr& e) {
    if (!host_ || !host_->panel()) return;
    host_->panel()->invokeCallback(e);
}

// The rectangle is 180 wide and 46 + 49 = 95 high, larger than the diamond in it, so neighbouring
// rectangles overlap. Left and top edges belong to it, right and bottom edges do not.
bool ForestSearch::inCellRect(double px, double py, int32_t x, int32_t y, double h) {
    const auto [ox, oy] = cellOrigin(x, y, h);
    return px >= ox && px < ox + CELL_W && py >= oy - CELL_TOP && py < oy + CELL_BOTTOM;
}

std::optional<std::pair<int32_t, int32_t>> ForestSearch::ownerAt(double px, double py, int32_t columns, int32_t rows, double h) {
    // Later cells lie over earlier ones: the last one made whose rectangle holds the point takes the touch.
    for (int32_t y = rows - 1; y >= 0; --y)
        for (int32_t x = columns - 1; x >= 0; --x)
            if (inCellRect(px, py, x, y, h)) return std::make_pair(x, y);
    return std::nullopt;
}

// The owner's own diamond is tried first, then the four cells that share its edges, since the
// corners of its rectangle reach into their diamonds. At most one cell is searched, and a point in
// none of them does nothing.
void ForestSearch::resolveFrom(std::pair<int32_t, int32_t> owner, double px, double py) {
    const auto [x, y] = owner;
    if (inDiamond(px, py, cellOrigin(x, y, h_))) {
        searchCell(x, y);
        return;
    }
    const std::pair<int32_t, int32_t> around[] = {{x - 1, y}, {x + 1, y}, {x, y + 1}, {x, y - 1}};
    for (const auto& [nx, ny] : around)
        if (nx >= 0 && ny >= 0 && nx < columns_ && ny < rows_ && inDiamond(px, py, cellOrigin(nx, ny, h_))) {
            searchCell(nx, ny);
            return;
        }
}

// Takes a point in the lattice's own coordinates and acts like a touch that begins and ends there.
void ForestSearch::tapAt(double px, double py) {
    if (auto owner = ownerAt(px, py, columns_, rows_, h_)) resolveFrom(*owner, px, py);
}

// Only an open cell raises the event. Its state is not changed here; that is left to a later
// setSearchItemState(). True means that the cell was open, even if raise() had no panel to give
// the event to.
bool ForestSearch::searchCell(int32_t x, int32_t y) {
    if (stateOf(x, y) != IPanelForest::FOREST_SEARCH_ITEM_OPEN) return false;
    auto e = std::make_shared<ForestSearchEvent>(IPanelForest::EVENT_SEARCH_ITEM);
    e->xIndex = x;
    e->yIndex = y;
    e->forestData = area_;
    raise(e);
    return true;
}

// False until a first open cell has been reported, and again once that cell is no longer open.
bool ForestSearch::guideSearchCell() { return guideCell_ && searchCell(guideCell_->first, guideCell_->second); }

void ForestSearch::tapBoss() {
    if (!boss_) return;
    auto e = std::make_shared<ForestBossEvent>(IPanelForest::EVENT_SEARCH_BOSS_FIGHT);
    e->bossData = boss_;
    raise(e);
}

void ForestSearch::tapReveal() {
    // The check is repeated here so that a direct call obeys the button's state as a real tap
    // does.
    if (!reveal_ || !reveal_->enabled()) return;
    auto e = std::make_shared<ForestSearchEvent>(IPanelForest::EVENT_SEARCH_VIP_SHOW);
    e->forestData = area_;
    raise(e);
}

// Drops the picture, along with an answer still on its way, and stops the countdown; the cells and
// the boss box stay as they are.
void ForestSearch::clearPanel() {
    picture_.clear();
    tick_ = TimerHandle();
}

// The timers and the label's end callback point back to this view, so they are cut before the base
// class takes its children apart.
void ForestSearch::dispose() {
    clearPanel();
    fades_.clear();
    fadeStep_ = TimerHandle();
    revealEnd_ = TimerHandle();
    if (bossReveal_) bossReveal_->dispose();
    bossReveal_.reset();
    if (bossCard_) bossCard_->dispose();
    bossCard_.reset();
    if (labelAni_) {
        labelAni_->cbFinished = nullptr;
        labelAni_->stop();
        labelAni_.reset();
    }
    host_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
