/*
 * Draws in two stages: build() puts up the fixed frame and dividers once, and refreshRuneList()
 * fills the dynamic_ layer with the artifact's title, its card and one row per hole. rows_, kinds_
 * and unlock_ run in step, one entry per hole, and drawRow() picks a row's content from the hole's
 * runtime type and state. Touches and unlock presses change nothing here: they raise events with
 * hero_ and the hole's index, and refreshRunHole() can redraw a single row without rebuilding the
 * rest. showArtifactRuneDetail() comes first, since it sets the hero that the title, card and
 * events use.
 */
#include "features/artifact/ui/ArtifactRuneDetail.h"

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/artifact/ArtifactModule.h"
#include "features/artifact/ui/ArtifactLook.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareLargeUICard.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
// The 830 x 512 frame: the title over the card on the left, under a divider; a second divider between the card
// and the hole rows, which end 20 inside the frame's right edge.
constexpr double FRAME_W = 830, FRAME_H = 512, ROWS_X = 265, ROWS_Y = 40, ROW_STEP = 99, ROW_W = 545, ROW_H = 101;
constexpr double DIVIDER = 6, COLUMN_END = 258, TITLE_LINE_Y = 38, CARD_Y = 52;
// The empty hole's picture and its shadow frame, and the touch area of a hole opened in place.
constexpr double HOLE_XY = 10, HOLE = 82;
}  // namespace

// The constructor leaves dynamic_ null and refreshRuneList() uses it unchecked, so a panel has to
// go through build() before it can be filled.
std::shared_ptr<ArtifactRuneDetail> ArtifactRuneDetail::create(GpuContentDisplayBase* host) {
    auto d = std::make_shared<ArtifactRuneDetail>(host);
    d->build();
    return d;
}

void ArtifactRuneDetail::build() {
    addCommonBg(host_, {.width = FRAME_W, .height = FRAME_H, .x = 0, .y = 0});
    // The width is 258 - 20 - 6 = 232, so the line runs from 10 to 242 and stops short of the
    // upright divider at 258.
    addUIGrid3(host_, {.texture = "line_x_grid9_0", .width = int32_t(COLUMN_END - 2 * HOLE_XY - DIVIDER), .height = int32_t(DIVIDER),
                       .x = HOLE_XY, .y = TITLE_LINE_Y});
    addUIGrid3(host_, {.texture = "line_y_grid9_0", .width = int32_t(DIVIDER), .height = int32_t(FRAME_H - 2 * 20),
                       .x = COLUMN_END, .y = 20, .broadwise = false});
    // Whatever depends on the hero goes into this layer, so a refresh can empty it and leave the
    // frame and dividers standing.
    dynamic_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(dynamic_);
}

void ArtifactRuneDetail::showArtifactRuneDetail(const HeroUiDataPtr& hero, const RuneHoleList& holes) {
    hero_ = hero;
    refreshRuneList(holes);
}

// Works from the stored hero_, so it can be repeated with new holes alone. Without a hero or
// artifact the title and card are left out, but the rows are still drawn.
void ArtifactRuneDetail::refreshRuneList(const RuneHoleList& holes) {
    dynamic_->removeChildren();
    // Clearing the vector would only drop the references, so the old buttons are disposed first.
    for (auto& b : unlock_)
        if (b) b->dispose();
    rows_.clear();
    kinds_.clear();
    unlock_.clear();
    if (card_) card_->dispose();
    card_.reset();
    if (hero_ && hero_->artifact) {
        const auto& a = *hero_->artifact;
        // An activated artifact at level 5 shows its name with " +5"; one that is not activated
        // shows the name alone.
        dynamic_->addText({.text = a.isActivation ? a.name + " +" + std::to_string(a.strengthenLevel) : a.name, .fontSize = 24,
                           .color = ColorUtil::yellow(), .x = 20, .y = 10});
        card_ = ShareLargeUICard::create();
        card_->setScale(0.8);
        card_->initArtifactUiData(hero_->artifact, host_);
        card_->setX(20);
        card_->setY(CARD_Y);
        dynamic_->addChild(card_);
    }
    for (size_t i = 0; i < holes.size(); ++i) {
        // The background goes on dynamic_ because drawRow() empties the row's own layer. Rows are
        // 101 high at a step of 99, so neighbours overlap by 2; the fourth starts at 40 + 3 * 99 =
        // 337 and ends at 438.
        dynamic_->addUIGrid9(host_, {.texture = "white_grid9_0", .width = int32_t(ROW_W), .height = int32_t(ROW_H), .x = ROWS_X,
                                     .y = ROWS_Y + ROW_STEP * double(i)});
        auto row = std::make_shared<GpuLayerDisplayBase>();
        row->setX(ROWS_X);
        row->setY(ROWS_Y + ROW_STEP * double(i));
        dynamic_->addChild(row);
        rows_.push_back(row);
        // Each vector gets its entry before drawRow(), which indexes them by i without a check.
        kinds_.emplace_back();
        unlock_.emplace_back();
        drawRow(i, holes[i], true);
    }
}

// wholeRow matters only for an empty open hole: a rune row takes touches over its full area either
// way, and a locked row gets no touch area.
void ArtifactRuneDetail::drawRow(size_t i, const ListItemDataPtr& hole, bool wholeRow) {
    auto& row = *rows_[i];
    row.removeChildren();
    if (unlock_[i]) unlock_[i]->dispose();
    unlock_[i].reset();
    const int32_t index = int32_t(i);
    // Coordinates are local to the row layer. The click handler outlives this call, so it copies
    // the index, while hero_ is read through this at the time of the click.
    auto touch = [&](int32_t x, int32_t y, double w, double h) {
        row.addDummy(host_, {.x = x, .y = y, .width = w, .height = h,
                             .onClick = DummyFn([this, index](UIDummy*, int32_t, int32_t) {
                                 raise(std::make_shared<ArtifactOpenRuneHoleEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_RUNE_HOLE_CLICK, hero_, index));
                             })});
    };
    auto rune = std::dynamic_pointer_cast<ArtifactRuneUiData>(hole);
    auto open = std::dynamic_pointer_cast<ArtifactRuneOpenUiData>(hole);
    if (rune) {
        kinds_[i] = "rune";
        auto c = ShareSmallUICard::create();
        c->initSmallRewardUiData(rune, true, host_, false, false);
        c->setX(8);
        c->setY(6);
        row.addChild(c);
        row.addText({.text = rune->name, .fontSize = 20, .color = ColorUtil::yellow(), .x = 110, .y = 10});
        const auto lines = ArtifactLook::runeLines(rune->runeAttributes);
        // Centres the lines on y 50, about the middle of the row, at 30 a line: one line starts at
        // 35, two at 20 and 50, three at 5, 35 and 65.
        double y = 50 - 15.0 * double(lines.size());
        for (const auto& l : lines) {
            row.addText({.text = text(l.nameKey.c_str()), .fontSize = 18, .x = 300, .y = int32_t(y) + 6});
            row.addText({.text = l.figure, .fontSize = 18, .color = ColorUtil::green(), .x = 530, .y = int32_t(y) + 6, .align = 2});
            y += 30;
        }
        touch(0, 0, ROW_W, ROW_H);
        return;
    }
    // An entry of neither type, null included, leaves the row's layer empty and without a touch
    // area.
    if (!open) return;
    row.addUIGrid9(host_, {.texture = "res_small_icon_grid9", .width = int32_t(HOLE), .height = int32_t(HOLE), .x = HOLE_XY, .y = HOLE_XY});
    row.addUIGrid9(host_, {.texture = "small_quality_shadow_grid9_0", .width = int32_t(HOLE), .height = int32_t(HOLE), .x = HOLE_XY,
                           .y = HOLE_XY});
    if (open->runeHoleState == ArtifactRuneOpenUiData::CAN_INSERTED) {
        kinds_[i] = "empty";
        // After an opening only the hole picture takes touches.
        wholeRow ? touch(0, 0, ROW_W, ROW_H) : touch(int32_t(HOLE_XY), int32_t(HOLE_XY), HOLE, HOLE);
        return;
    }
    row.addTopChild(host_, {.texture = "artifact_rune_lock", .x = 31, .y = 27});
    if (open->runeHoleState == ArtifactRuneOpenUiData::NOT_OPEN) {
        kinds_[i] = "closed";
        row.addText({.text = text("UI_COST_TXT"), .fontSize = 20, .x = 120, .y = 38});
        row.addTopChild(host_, {.texture = "cash_icon", .x = 210, .y = 34});
        row.addText({.text = std::to_string(open->needCash), .fontSize = 20, .x = 250, .y = 38});
        SimpleButtonUiData rec;
        rec.c = host_;
        rec.btnCommonStr = "button_common_yellow_grid9_0";
        rec.btnHighlightStr = "button_highlight_yellow_grid9_0";
        rec.btnDisabledStr = "button_disabled_grid9_0";
        rec.btnTxt = text("UI_ARTIFACT_LOCK_RUNE_BTN");
        rec.width = 150;
        rec.height = 84;
        auto b = UISimpleButton::create(rec, &row);
        b->setX(380);
        b->setY(8);
        // This only raises the request; the row keeps its price and button until it is drawn
        // again.
        b->registerClickBtnCallback(ButtonFn([this, index](const amf::Value&) {
            raise(std::make_shared<ArtifactOpenRuneHoleEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_OPEN_RUNE_HOLE_CLICK, hero_, index));
        }));
        row.addChild(b);
        unlock_[i] = b;
        return;
    }
    // Reached by every state other than CAN_INSERTED and NOT_OPEN, so a state added later would
    // also show up as sealed.
    kinds_[i] = "sealed";
    if (auto t = row.addText({.text = open->description, .fontSize = 20, .color = ColorUtil::red(), .x = 120, .y = 38}))
        t->setAlpha(0.5);
}

void ArtifactRuneDetail::refreshRunHole(const ListItemDataPtr& hole, int32_t index) {
    // drawRow() relies on this check to stay inside the vectors.
    if (index < 0 || size_t(index) >= rows_.size()) return;
    drawRow(size_t(index), hole, false);
}

std::shared_ptr<UISimpleButton> ArtifactRuneDetail::unlockButton(int32_t index) const {
    return index >= 0 && size_t(index) < unlock_.size() ? unlock_[size_t(index)] : nullptr;
}

// Releases the card only; the rows and their buttons stay until the next refresh or dispose(). The
// reset keeps a later call from disposing the same card again.
void ArtifactRuneDetail::hide() {
    if (card_) card_->dispose();
    card_.reset();
}

void ArtifactRuneDetail::dispose() {
    hide();
    for (auto& b : unlock_)
        if (b) b->dispose();
    ArtifactLayer::dispose();
}

}  // namespace vt
