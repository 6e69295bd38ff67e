/*
 * Draws the pet list: rows in four columns under a bar with the summed attack, armour and health
 * of the activated pets. initRoziviPet takes the records, builds a new list and scroll view inside
 * holder_ and then recounts the sums. Each row picks one of three looks from its record's
 * activateState: level and gem icons, a ready-to-activate line, or what is still missing. A tap
 * runs through onTap, which calls cbOpenDetail first and then sends an event to the host's panel;
 * guideActivate takes the same path. Rows copy the record's values into drawn objects, so a
 * changed record shows only after initData or initRoziviPet runs again.
 */
#include "features/rozivi/RoziviPetListContent.h"

#include <algorithm>
#include <cmath>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/rozivi/RoziviEvents.h"
#include "features/rozivi/RoziviModule.h"
#include "platform/gpu/Quad.h"
#include "widgets/cards/IRewardTips.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
constexpr int32_t COLUMNS = 4, LIST_W = 1280, LIST_H = 490;
// The list starts below the totals bar, whose texts stand at 44 in the same layer.
constexpr double LIST_Y = 80;
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
}  // namespace

// Draws a line and notes its string in texts_, so the two stay in step. The level goes through
// addNumber and is therefore not in texts_.
void RoziviPetItem::text(const TextArgs& a) {
    addText(a);
    texts_.push_back(a.text);
}

// Can run again on a row already filled: everything drawn or noted for the previous record is
// dropped before the new one is read. Data of another type, or null, leaves the row empty with
// record_ null, which the press and tap handlers check for.
void RoziviPetItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    // The cards are held here as well as in the display tree, so removing the children does not
    // release them; each is disposed before its pointer is dropped.
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    hints_.clear();
    texts_.clear();
    dot_ = false;
    // -1 means that no fragment bar is drawn, while 0 means a bar whose track stands without a
    // fill.
    fill_ = -1;
    track_.reset();
    record_ = std::dynamic_pointer_cast<RoziviPetUiData>(data);
    if (!record_) return;
    auto* c = content();
    addBottomChild(c, {.texture = "Dummy", .width = WIDTH - 8, .height = HEIGHT});  // the card's touches
    if (auto plate = addUIGrid3(c, {.texture = "black_bevel_plate_grid9_0", .width = WIDTH - 18, .height = 86, .x = 9, .y = 158})) {
        // A three-slice keeps its art's height: stretched, the plate holds the two lines under the name.
        plate->setHeight(86);
        plate->setAlpha(0.6);
    }
    auto card = ShareSmallUICard::create();
    card->initRoziviPetUiData(record_);
    card->setX(79);
    card->setY(14);
    addChild(card);
    cards_.push_back(card);
    const bool activated = record_->activateState == RoziviPetUiData::STATE_ALREADY_ACTIVATED;
    // Without a level badge the name plate moves right into its place.
    nameX_ = activated ? 34 : 64;
    // Name and badge are placed from nameX_: at 34 the plate spans 34 to 184, the badge follows at
    // 188 and the level at 218. The name is centred on the plate, 75 being half its width of 150.
    addUIGrid3(c, {.texture = "black_bevel_plate_grid9_0", .width = 150, .height = 32, .x = nameX_, .y = 120});
    text({.text = record_->name, .fontSize = 20, .color = ColorUtil::yellow(), .x = int32_t(nameX_) + 75, .y = 125, .align = 1});
    if (activated) {
        addTopChild(c, {.texture = "lv_icon", .x = nameX_ + 154, .y = 122});
        addNumber({.text = std::to_string(record_->level), .fontSize = 22, .x = int32_t(nameX_) + 184, .y = 124});
        // Gems past GEM_HINTS are not drawn, and a null gem list counts as none. The loop still
        // runs over all GEM_HINTS places, so a pet with fewer gems shows empty backgrounds for the
        // rest.
        const size_t n = record_->gems ? std::min<size_t>(GEM_HINTS, record_->gems->size()) : 0;
        for (int32_t i = 0; i < GEM_HINTS; ++i) {
            const double x = 26 + HINT_STEP * i, y = 176;
            addTopChild(c, {.texture = "mini_icon_bg", .x = x, .y = y});
            if (size_t(i) >= n) continue;
            const auto& g = (*record_->gems)[size_t(i)];
            if (!g) continue;
            auto hint = ShareSmallUICard::create();
            hint->isEnabled = g->state == ItemPetGemUiData::GEM_INSERTED;  // a gem not inlaid is drawn darkened
            hint->initItemPetGemUiData(g, c);
            hint->setScale(0.38);
            hint->setX(x);
            hint->setY(y);
            addChild(hint);
            cards_.push_back(hint);
            if (g->state == ItemPetGemUiData::GEM_CAN_INSERT)
                addTopChild(c, {.texture = "gem_can_insert_mini", .x = x + 20, .y = y});
            else if (g->state == ItemPetGemUiData::GEM_CAN_BUILDUP)
                addTopChild(c, {.texture = "gem_can_buildup_mini", .x = x + 20, .y = y});
            // Null gems are skipped above, so hints_ holds the states of the drawn gems in order
            // and its index need not equal the place in the row.
            hints_.push_back(g->state);
        }
    } else if (record_->activateState == RoziviPetUiData::STATE_CAN_ACTIVATE) {
        text({.text = StringTableManager::instance().getValue("UI_ROZIVI_CLIKC_TXT"), .fontSize = 20,
              .color = ColorUtil::green(), .x = WIDTH / 2, .y = 185, .align = 1});
    } else {
        // The tip lasts as long as the finger rests on the icon: the press opens it, and both a
        // release on the area and a slide off it close it. Without the slide-off callback the tip
        // would stay open after the finger left.
        if (auto area = addDummy(c, {.x = 49, .y = 0, .width = 160, .height = 160,
                                     .onClick = DummyFn([this](UIDummy*, int32_t, int32_t) { onIconRelease(); }),
                                     .name = "icon"})) {
            area->registerDownClickCallback(DummyFn([this](UIDummy*, int32_t, int32_t) { onIconPress(); }));
            area->registerOutClickCallback(DummyFn([this](UIDummy*, int32_t, int32_t) { onIconRelease(); }));
        }
        // With its fragments gathered a pet that cannot be activated waits for something else (the dragon's
        // level): the row tells the activation rule, not a shortage its own count would deny.
        const bool gathered = record_->maxFragment > 0 && record_->curFragment >= record_->maxFragment;
        // With 20 of 30 fragments the row shows the shortage and the bar; with 30 of 30 it shows
        // activateRule instead. A maxFragment of 0 never counts as gathered, so such a fragment
        // pet still comes in here.
        if (record_->isFragment && !gathered) {
            text({.text = StringTableManager::instance().getValue("UI_ROZIVI_PET_FRAGMENT_NOT_ENOUGH"), .fontSize = 18,
                  .color = ColorUtil::red(), .x = 24, .y = 176});
            // Kept within 0 to 1 so that the fill cannot outgrow the track; 15 of 20 gives 0.75. A
            // maximum of 0 skips the division and gives a full bar.
            const double ratio = record_->maxFragment > 0
                                     ? std::clamp(double(record_->curFragment) / record_->maxFragment, 0.0, 1.0)
                                     : 1.0;
            // On a layer: the list moves a row's layers to its cell, a plain child would stay at the first cell.
            auto track = gpu::Quad::create(BAR_W, 12, 0xFFFFFF);
            track->setAlpha(0.2);
            track->setX(114);
            track->setY(180);
            dynamicLayer()->addChild(track);
            track_ = track;
            // Rounded down to whole units, so a very small share can come to 0, and then only the
            // track is drawn.
            fill_ = std::floor(BAR_W * ratio);
            if (fill_ > 0) {
                auto bar = gpu::Quad::create(fill_, 12, 0x2989CC);
                // Two of the four corners take the second colour, which makes the fill a gradient.
                bar->setVertexColor(0, 0x00FFF6);
                bar->setVertexColor(2, 0x00FFF6);
                bar->setX(114);
                bar->setY(180);
                dynamicLayer()->addChild(bar);
            }
            text({.text = std::to_string(record_->curFragment) + "/" + std::to_string(record_->maxFragment),
                  .fontSize = 18, .color = ColorUtil::tips(), .x = 174, .y = 200, .align = 1});
        } else {
            text({.text = record_->activateRule, .fontSize = 18, .color = ColorUtil::red(), .x = WIDTH / 2, .y = 180,
                  .multilineW = WIDTH - 40, .align = 1});
        }
    }
    const bool hint = std::any_of(hints_.begin(), hints_.end(), [](int32_t s) {
        return s == ItemPetGemUiData::GEM_CAN_INSERT || s == ItemPetGemUiData::GEM_CAN_BUILDUP;
    });
    // One dot stands for any of three reasons: the pet can be activated, it can level up, or a
    // drawn gem can be inlaid or synthesized. hints_ must be complete by now, since the gem reason
    // is read from it.
    dot_ = record_->activateState == RoziviPetUiData::STATE_CAN_ACTIVATE || record_->canLevelup || hint;
    if (dot_) addTopChild(c, {.texture = "btn_tips", .x = WIDTH - 44, .y = 6});
}

void RoziviPetItem::onIconPress() {
    if (!record_) return;
    RewardUiData tip;
    tip.name = record_->name;
    tip.tipsDes = record_->description;
    const auto corner = panelTopLayer()->localToGlobal({49, 0});
    // localToGlobal gives scaled screen coordinates while the tip is placed in unscaled ones,
    // hence the division: a global x of 300 at scale 1.5 becomes 200. A scale that is not positive
    // counts as 1, which avoids dividing by zero.
    const double sx = Constant::UIMAIN_SCALE_X > 0 ? Constant::UIMAIN_SCALE_X : 1;
    const double sy = Constant::UIMAIN_SCALE_Y > 0 ? Constant::UIMAIN_SCALE_Y : 1;
    IRewardTips::get().show(tip, int32_t(corner.x / sx), int32_t((corner.y + 80) / sy), 160);
}

void RoziviPetItem::onIconRelease() { IRewardTips::get().hide(); }

void RoziviPetItem::dispose() {
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    ListItem::dispose();
}

// Building is a separate step after construction; it makes the totals' labels and attaches
// holder_, so a layer made without it would have nowhere visible to put its list.
std::shared_ptr<RoziviPetListContent> RoziviPetListContent::create(GpuContentDisplayBase* host) {
    auto l = std::make_shared<RoziviPetListContent>(host);
    l->build();
    return l;
}

RoziviPetListContent::~RoziviPetListContent() = default;

void RoziviPetListContent::build() {
    // The bar's line stands under the screen's tab row, whose tabs end 38 under the layer's top: higher, the
    // middle box's label lay under the tabs' foot.
    constexpr int32_t barY = 44;
    addText({.text = text("UI_ROZIVI_PET_ATTRIBUTES"), .fontSize = 22, .x = 100, .y = barY});
    const char* icons[] = {"attack_icon", "defence_icon", "hp_icon"};
    const char* names[] = {"UI_PROP_ATTACK", "UI_PROP_ARMOR", "UI_PROP_HP_MAX"};
    // The columns start at 320, 580 and 840. Their order, attack, armour, health, must match the
    // ids in refreshAttributes, because totals_ is filled by position.
    for (int i = 0; i < 3; ++i) {
        const double x = 320 + 260 * i;
        addTopChild(host_, {.texture = icons[i], .x = x, .y = barY - 6.0});
        addText({.text = text(names[i]), .fontSize = 20, .color = ColorUtil::yellow(), .x = int32_t(x) + 44, .y = barY});
        totals_[size_t(i)] = addText({.text = "+0", .fontSize = 20, .color = ColorUtil::green(), .x = int32_t(x) + 100, .y = barY});
    }
    holder_->setY(LIST_Y);
    panelTopLayer()->addChild(holder_);
}

void RoziviPetListContent::dispose() {
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    GpuLayerDisplayBase::dispose();
}

// Replaces the whole list on each call. The old view leaves holder_ and is disposed, together with
// its list, before new ones are made; holder_ itself stays, so the list's place in the layer does
// not change.
void RoziviPetListContent::initRoziviPet(const std::vector<RoziviPetUiDataPtr>& pets) {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    pets_ = pets;
    // Only the pointers are copied: rows and pets_ share the same records, and RoziviPetItem casts
    // each back to its own type.
    std::vector<ListItemDataPtr> data(pets_.begin(), pets_.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(data), ListItemClass::of<RoziviPetItem>("rozivi.RoziviPetItem"),
                                        host_ ? host_->panel() : nullptr, host_, RoziviPetItem::WIDTH,
                                        RoziviPetItem::HEIGHT, COLUMNS, false);
    // A page turn keeps the page just left built beside the new one instead of building both again.
    list_->cachePageEnable = true;
    list_->loop = false;
    list_->setSize(LIST_W, LIST_H);
    list_->registerClickItemCallback(ListItemFn(this, &RoziviPetListContent::onTap));
    view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), LIST_W, LIST_H, 2, true, true, false, -10, -10);
    holder_->addChild(view_);
    list_->showList();
    refreshAttributes();
}

void RoziviPetListContent::refreshAttributes() {
    int64_t sums[3] = {0, 0, 0};
    const int32_t ids[3] = {3, 4, 2};
    for (const auto& p : pets_) {
        if (!p || p->activateState != RoziviPetUiData::STATE_ALREADY_ACTIVATED) continue;
        // The attribute's id decides the column: 3 goes to attack, 4 to armour, 2 to health. A pet
        // without the attribute adds nothing.
        for (int i = 0; i < 3; ++i)
            if (auto it = p->attributes.find(ids[i]); it != p->attributes.end()) sums[i] += int64_t(std::trunc(it->second));
    }
    for (int i = 0; i < 3; ++i)
        if (totals_[size_t(i)]) totals_[size_t(i)]->setText("+" + std::to_string(sums[i]));
}

// Reads back the labels as shown, plus sign included; a label that was not made gives an empty
// string.
std::array<std::string, 3> RoziviPetListContent::totals() const {
    std::array<std::string, 3> out;
    for (size_t i = 0; i < 3; ++i) out[i] = totals_[i] ? totals_[i]->text().value_or("") : "";
    return out;
}

void RoziviPetListContent::onTap(ListItem* row) {
    auto* item = dynamic_cast<RoziviPetItem*>(row);
    if (!item || !item->record()) return;
    // Holds its own pointer to the record, because cbOpenDetail may lead to a new list and the end
    // of this row. After that call only pet is used, not item or row.
    const auto pet = item->record();
    if (cbOpenDetail) cbOpenDetail(pet);
    // Without the screen's panel the view still changes; only the event has nowhere to go.
    auto* panel = host_ ? host_->panel() : nullptr;
    if (!panel) return;
    // Every state other than activated sends the activate event, also for a pet that cannot be
    // activated yet.
    const char* type = pet->activateState == RoziviPetUiData::STATE_ALREADY_ACTIVATED
                           ? RoziviModule::EVENT_PANEL_ROZIVI_PET_NEXT_LEVEL_CLICK
                           : RoziviModule::EVENT_PANEL_ROZIVI_PET_ACTIVATE_CLICK;
    panel->invokeCallback(std::make_shared<RoziviPetEvent>(type, pet));
}

// Looks for the pet by its record's index field, not by its position in the list. Without a list
// or a match nothing happens.
void RoziviPetListContent::guideActivate(int32_t index) {
    if (!list_) return;
    for (const auto& row : list_->itemList())
        if (auto* item = dynamic_cast<RoziviPetItem*>(row.get()); item && item->record() && item->record()->index == index) {
            // Returns right after the tap: its handlers may replace the list, and the loop must
            // not go on over rows that are gone.
            onTap(item);
            return;
        }
}

}  // namespace vt
