/*
 * Couples two boards around one chosen hole. showArtifactRuneDevelop() redraws the left board from
 * the hero, its holes and an index; showRuneDevelopList() rebuilds the right board from a list of
 * runes and selects the first. index_ and select_ hold the two choices: the button handlers read
 * them when pressed and send them off in events, so no rune is moved or upgraded here. The mark of
 * the selected rune lives in its record's isSpecial flag, which a list row reads when it gets its
 * data, so rows that scroll in later are framed correctly too.
 */
#include "features/artifact/ui/ArtifactRuneDevelop.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/artifact/ArtifactModule.h"
#include "features/artifact/ui/ArtifactLook.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareLargeUICard.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
// The left board: the artifact's card at a third of its size beside the two columns of holes, the selected
// hole's rune below them and its buttons in a row at the foot.
constexpr double CARD_X = 24, CARD_Y = 56, CARD_SCALE = 0.35;
// Holes fill the grid from left to right, then down: hole 3 stands at x 140 + 102 = 242 and y 40 +
// 102 = 142. With frames of 98 a gap of 4 remains between them.
constexpr double GRID_X = 140, GRID_Y = 40, GRID_STEP = 102;
constexpr double LIST_X = 380, LIST_Y = 30;
// The window is exactly four item rows high (4 * 110), and three columns of 102 take 306 of its
// 315 width.
constexpr int32_t LIST_W = 315, LIST_H = 440;

// The attribute lines of a rune, 45 apart, names in yellow and figures in green; answers the figures.
std::vector<std::string> drawLines(GpuLayerDisplayBase& layer, GpuContentDisplayBase* host,
                                   const std::map<int32_t, double>& attributes, double x, double y) {
    std::vector<std::string> out;
    for (const auto& line : ArtifactLook::runeLines(attributes)) {
        layer.addTopChild(host, {.texture = line.icon, .x = x, .y = y});
        layer.addText({.text = text(line.nameKey.c_str()), .fontSize = 20, .color = ColorUtil::yellow(), .x = int32_t(x) + 40,
                       .y = int32_t(y) + 6});
        layer.addText({.text = line.figure, .fontSize = 20, .color = ColorUtil::green(), .x = int32_t(x) + 280,
                       .y = int32_t(y) + 6, .align = 2});
        out.push_back(line.figure);
        y += 45;
    }
    return out;
}
}  // namespace

// May run again on the same row, so the previous card is disposed and the children removed first.
// Null data or data of another type leaves the row blank with a null record(), which the click
// handler skips.
void ArtifactRuneItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    if (card_) card_->dispose();
    card_.reset();
    record_ = std::dynamic_pointer_cast<ArtifactRuneUiData>(data);
    if (!record_) return;
    card_ = ShareSmallUICard::create();
    card_->initNumRewardUiData(record_, content(), false, false, std::nullopt, false);
    card_->setX(6);
    card_->setY(6);
    addChild(card_);
    frame_ = addUIGrid9(content(), {.texture = "blue_border_grid9_0", .width = 106, .height = 106, .onTop = true});
    if (frame_) {
        // The frame lies over the card, so it must not take the touches meant for the row.
        frame_->setTouchable(false);
        frame_->setVisible(record_->isSpecial);
    }
}

// Stores the choice in the record as well as in the frame, so it survives when a row is given that
// record again.
void ArtifactRuneItem::select(bool v) {
    if (record_) record_->isSpecial = v;
    if (frame_) frame_->setVisible(v);
}

bool ArtifactRuneItem::framed() const { return frame_ && frame_->visible(); }

void ArtifactRuneItem::dispose() {
    if (card_) card_->dispose();
    ListItem::dispose();
}

// The layers, the list holder and the buttons exist only after build(), and both show methods use
// them unchecked.
std::shared_ptr<ArtifactRuneDevelop> ArtifactRuneDevelop::create(GpuContentDisplayBase* host) {
    auto d = std::make_shared<ArtifactRuneDevelop>(host);
    d->build();
    return d;
}

void ArtifactRuneDevelop::build() {
    addCommonBg(host_, {.width = 360, .height = 575, .x = 0, .y = 0});
    addCommonBg(host_, {.width = 650, .height = 575, .x = 360, .y = 0});
    // These four frames are fixed and stand whatever the hole list contains;
    // showArtifactRuneDevelop() lays the content over them with the same grid formula, so the two
    // must change together.
    for (int i = 0; i < 4; ++i)
        addUIGrid9(host_, {.texture = "item_grid9_0", .width = 98, .height = 98, .x = GRID_X + GRID_STEP * (i % 2),
                           .y = GRID_Y + GRID_STEP * (i / 2)});
    // The left board's content and the selected rune's details have separate layers, so choosing
    // another rune clears info_ without touching the holes.
    dynamic_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(dynamic_);
    info_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(info_);
    holder_ = gpu::Sprite::create();
    holder_->setX(LIST_X);
    holder_->setY(LIST_Y);
    panelTopLayer()->addChild(holder_);
    // Side by side under the selected rune's lines, inside the right board's rim.
    inlay_ = button(text("UI_ARTIFACT_INSET_BTN"), 140, 690, 470);
    compound_ = button(text("UI_ARTIFACT_COMPARE_RUNE_BTN"), 140, 840, 470);
    // The foot row of the left board; its third place holds the screen's holes overview button.
    takeOff_ = button(text("UI_ARTIFACT_TAKE_OFF"), 104, 16, 470);
    // Offered for the selected hole's rune while the bag holds enough of its kind for the next level.
    lvup_ = button(text("UI_ARTIFACT_LVUP_RUNE_BTN"), 104, 128, 470);
    // select_ and index_ are read at the press, not at registration, so the handler stays valid
    // through later selections.
    inlay_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        raise(std::make_shared<ArtifactRuneEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_RUNE_INSERT, select_, index_));
    }));
    compound_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        raise(std::make_shared<ArtifactRuneCompoundEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_RUNE_COMPOUND, select_));
    }));
    // Acts on the rune sitting in the selected hole, not on select_, which is the rune picked from
    // the list.
    takeOff_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        raise(std::make_shared<ArtifactRuneEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_TAKE_OFF_RUNE, selectedHoleRune(), index_));
    }));
    lvup_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onRuneLvup(); }));
    takeOff_->setVisible(false);
    lvup_->setVisible(false);
    none_ = addText({.text = text("UI_ARTIFACT_NONE_RUNE"), .fontSize = 24, .color = ColorUtil::tips(), .x = 685, .y = 260, .align = 1});
    none_->setVisible(false);
}

// Redraws the left board completely and leaves the rune list alone. An index outside the list is
// harmless to the drawing: no hole is framed, no lines appear and the take-off and level-up
// buttons stay hidden.
void ArtifactRuneDevelop::showArtifactRuneDevelop(const HeroUiDataPtr& hero, const RuneHoleList& holes, int32_t index) {
    hero_ = hero;
    holes_ = holes;
    index_ = index;
    dynamic_->removeChildren();
    holeLines_.clear();
    if (card_) card_->dispose();
    card_.reset();
    if (hero && hero->artifact) {
        card_ = ShareLargeUICard::create();
        card_->initArtifactUiData(hero->artifact, host_);
        // The card is laid out at its full size and scaled whole by a holder, so its tinted frame, strip and
        // rank pips stay on its picture (the card's own scale sizes only the picture and its plates).
        auto holder = std::make_shared<GpuLayerDisplayBase>();
        holder->setScaleX(CARD_SCALE);
        holder->setScaleY(CARD_SCALE);
        holder->setX(CARD_X);
        holder->setY(CARD_Y);
        holder->addChild(card_);
        dynamic_->addChild(holder);
    }
    // Hidden first and shown again only for a rune in the selected hole, so that moving to an
    // empty hole does not keep the buttons of the last one.
    takeOff_->setVisible(false);
    lvup_->setVisible(false);
    for (size_t i = 0; i < holes.size(); ++i) {
        const double x = GRID_X + GRID_STEP * double(i % 2), y = GRID_Y + GRID_STEP * double(i / 2);
        auto rune = std::dynamic_pointer_cast<ArtifactRuneUiData>(holes[i]);
        auto open = std::dynamic_pointer_cast<ArtifactRuneOpenUiData>(holes[i]);
        const int32_t hole = int32_t(i);
        // Runs at once within the same loop pass, so capturing by reference is enough here; the
        // click handler inside outlives the pass and therefore copies the hole number.
        auto touch = [&] {
            auto d = dynamic_->addDummy(host_, {.x = int32_t(x), .y = int32_t(y), .width = 98, .height = 98,
                                                .onClick = DummyFn([this, hole](UIDummy*, int32_t, int32_t) { onClickHole(hole); })});
            (void)d;
        };
        if (rune) {
            auto c = ShareSmallUICard::create();
            c->initSmallRewardUiData(rune, true, host_, false, false);
            c->setX(x);
            c->setY(y);
            dynamic_->addChild(c);
            touch();
        } else if (open && open->runeHoleState == ArtifactRuneOpenUiData::CAN_INSERTED) {
            touch();
        } else if (open) {
            // A sealed hole's condition stands under its lock inside the hole's frame, wrapped at four glyphs a line.
            const bool sealed = open->runeHoleState == ArtifactRuneOpenUiData::NOT_REACH;
            // A sealed hole's lock moves up from 25 to 8 to make room for the description, which
            // starts at 64.
            dynamic_->addTopChild(host_, {.texture = "artifact_rune_lock", .x = x + 29, .y = y + (sealed ? 8 : 25)});
            if (sealed)
                if (auto t = dynamic_->addText({.text = open->description, .fontSize = 16, .color = ColorUtil::red(),
                                                .x = int32_t(x) + 49, .y = int32_t(y) + 64, .multilineW = 48, .align = 1}))
                    t->setAlpha(0.5);
        }
        // What follows is drawn for the selected hole alone. Its frame is 98 + 2 * 4 = 106 wide,
        // reaching 4 beyond the hole on each side.
        if (hole != index) continue;
        if (auto f = dynamic_->addUIGrid9(host_, {.texture = "blue_select_grid9_0", .width = 106, .height = 106, .x = x - 4,
                                                  .y = y - 4, .onTop = true}))
            f->setTouchable(false);
        if (rune) {
            dynamic_->addText({.text = rune->name, .fontSize = 22, .color = ColorUtil::yellow(), .x = 180, .y = 280, .align = 1});
            holeLines_ = drawLines(*dynamic_, host_, rune->runeAttributes, 30, 320);
            takeOff_->setVisible(true);
            lvup_->setVisible(rune->isCanLvup);
        }
    }
}

// Public, so it can be called without a press. The button's visibility carries the rune's
// isCanLvup from the last redraw, and while it is hidden no event goes out.
void ArtifactRuneDevelop::onRuneLvup() {
    if (lvup_ && lvup_->visible())
        raise(std::make_shared<ArtifactRuneEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_RUNE_LVUP, selectedHoleRune(), index_));
}

// Null when the index is out of range or when the hole holds no rune, since the cast then fails.
ArtifactRuneUiDataPtr ArtifactRuneDevelop::selectedHoleRune() const {
    return index_ >= 0 && size_t(index_) < holes_.size() ? std::dynamic_pointer_cast<ArtifactRuneUiData>(holes_[size_t(index_)]) : nullptr;
}

// Builds a new list and view each time. The rune records are shared with the caller, so the flags
// set here are seen there as well.
void ArtifactRuneDevelop::showRuneDevelopList(const std::vector<ArtifactRuneUiDataPtr>& runes) {
    runes_ = runes;
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    // Set before the rows are built, so the first row comes up framed and agrees with the
    // initInfo() call below.
    if (!runes_.empty() && runes_.front()) runes_.front()->isSpecial = true;
    std::vector<ListItemDataPtr> data(runes_.begin(), runes_.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(data),
                                        ListItemClass::of<ArtifactRuneItem>("artifact.ArtifactRuneItem"),
                                        host_ ? host_->panel() : nullptr, host_, ArtifactRuneItem::WIDTH, ArtifactRuneItem::HEIGHT, 3, false);
    // One page the view scrolls through: the rows in the window are built first, the rest as they scroll in.
    list_->cachePageEnable = true;
    list_->loop = false;
    list_->setSize(LIST_W, LIST_H);
    list_->registerClickItemCallback(ListItemFn(this, &ArtifactRuneDevelop::onClickArtifactRuneItem));
    // Rounds up to full rows of three: 7 runes give 9 / 3 = 3 lines. An empty list gives 2 / 3 =
    // 0, which is raised to 1.
    const int32_t lines = std::max(1, int32_t((runes_.size() + 2) / 3));
    view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), LIST_W, LIST_H, lines, false, true, false);
    holder_->addChild(view_);
    list_->showList();
    buttonsVisible();
    info_->removeChildren();
    infoLines_.clear();
    // With an empty list the details are wiped and both buttons disabled, but select_ keeps the
    // rune chosen earlier.
    const bool any = !runes_.empty() && runes_.front();
    if (any) initInfo(runes_.front());
    inlay_->setEnabled(any);
    compound_->setEnabled(any);
}

// Because select_ outlives an emptied list, the buttons then stay in place, disabled, and the
// no-rune text does not come up.
void ArtifactRuneDevelop::buttonsVisible() {
    const bool shown = !runes_.empty() || select_;
    inlay_->setVisible(shown);
    compound_->setVisible(shown);
    none_->setVisible(!shown);
}

void ArtifactRuneDevelop::initInfo(const ArtifactRuneUiDataPtr& rune) {
    // The one place that changes select_; it is set before buttonsVisible(), which reads it.
    select_ = rune;
    buttonsVisible();
    info_->removeChildren();
    infoLines_.clear();
    if (!rune) return;
    auto c = ShareSmallUICard::create();
    c->initNumRewardUiData(rune, host_, false, false, std::nullopt, false);
    c->setX(720);
    c->setY(60);
    info_->addChild(c);
    info_->addText({.text = rune->name, .fontSize = 22, .color = ColorUtil::yellow(), .x = 830, .y = 70});
    infoLines_ = drawLines(*info_, host_, rune->runeAttributes, 700, 180);
}

void ArtifactRuneDevelop::onClickArtifactRuneItem(ListItem* row) {
    auto* item = dynamic_cast<ArtifactRuneItem*>(row);
    if (!item || !item->record()) return;
    // Selection goes by rewardDataID, so records that share an id are framed together.
    const std::string id = item->record()->rewardDataID;
    initInfo(item->record());
    // Two passes are needed: this one marks every record, including those whose rows are not built
    // yet, and the next one updates the frames of the rows that already exist.
    for (const auto& r : runes_)
        if (r) r->isSpecial = r->rewardDataID == id;
    if (list_)
        for (const auto& built : list_->itemList())
            if (auto* other = dynamic_cast<ArtifactRuneItem*>(built.get()); other && other->record())
                other->select(other->record()->rewardDataID == id);
}

// index_ stays as it is; the selection frame moves only when showArtifactRuneDevelop() is called
// with the new index.
void ArtifactRuneDevelop::onClickHole(int32_t index) {
    raise(std::make_shared<ArtifactOpenRuneHoleEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_RUNE_HOLE_CLICK, hero_, index));
}

// Gives up the artifact card only; the list, the details and the buttons remain until they are
// rebuilt or disposed.
void ArtifactRuneDevelop::hide() {
    if (card_) card_->dispose();
    card_.reset();
}

void ArtifactRuneDevelop::dispose() {
    hide();
    // Both are null until showRuneDevelopList() has run once, hence the checks. The view is
    // disposed before the list it scrolls, as in a rebuild.
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    for (auto* b : {&inlay_, &compound_, &takeOff_, &lvup_})
        if (*b) (*b)->dispose();
    ArtifactLayer::dispose();
}

}  // namespace vt
