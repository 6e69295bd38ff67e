/*
 * Draws the develop area of one armor piece: a tab row above a holder that shows either the
 * strengthen page or the evolve page. Both pages work alike, with two prepared backgrounds for the
 * common and max states and one dynamic layer that is emptied, refilled and moved into whichever
 * state applies. A tab press or a button press changes no piece data here; it raises an event on
 * the root, and the pages redraw when the show methods are called with new data. Between redraws,
 * refresh calls update only the money colour, the material amounts, the buttons and the tab dots.
 */
#include "features/equip/ui/ArmorDevelopContent.h"

#include <algorithm>
#include <cmath>

#include "app/text/StringTableManager.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/equip/EquipEvents.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/ArmorContent.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/EquipTips.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {
// ROW_DY is the step between attribute rows: plates 40 high leave a gap of 7.
constexpr int32_t BG_W = 587, BG_H = 575, ROW_DY = 47;
struct Row {
    int32_t id;
    const char* icon;
    const char* label;
};
// The ids are keys into a piece's attributes, and the order here is the order on screen. An
// attribute with another id is not drawn.
constexpr Row ROWS[3] = {{3, "attack_icon", "UI_PROP_ATTACK"}, {4, "defence_icon", "UI_PROP_ARMOR"}, {2, "hp_icon", "UI_PROP_HP_MAX"}};

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// Clamping keeps the cast within int64_t, where a larger double would be undefined behaviour, and
// a NaN or an infinity gives 0. So 12.9 becomes 12 and -0.5 becomes -1.
int64_t floorOf(double v) { return std::isfinite(v) ? static_cast<int64_t>(std::floor(std::clamp(v, -9e15, 9e15))) : 0; }

// How many of the three attribute rows a piece shows.
int32_t rowsOf(const EquipUiData& piece) {
    int32_t n = 0;
    for (const auto& r : ROWS) n += piece.attributes.count(r.id) ? 1 : 0;
    return n;
}

// Without a root, or with a top panel of another type, the money counts as 0, so any positive cost
// then shows as not covered.
double topMoney(EquipContent* root) {
    auto* top = dynamic_cast<PanelTop*>(root ? root->topPanel() : nullptr);
    return top ? top->money() : 0;
}

// Null when the added button is not a UISimpleButton, which is why the pages test their buttons
// before each use.
std::shared_ptr<UISimpleButton> button(GpuLayerDisplayBase& on, EquipContent* root, const char* label, int32_t x, int32_t y, int32_t w) {
    return std::dynamic_pointer_cast<UISimpleButton>(on.addButton(root, {.text = text(label), .x = x, .y = y, .width = w}));
}
}  // namespace

// --- strengthen

std::shared_ptr<ArmorStrengthen> ArmorStrengthen::create(EquipContent* root) {
    auto s = std::make_shared<ArmorStrengthen>(root);
    s->build();
    // Loading follows build because placeBg needs both state layers and their frame counts. The
    // raw pointer will do, since the callback runs only while the owner is alive, and a shared one
    // would make the page own itself through its own member.
    s->bg_.load(s, [raw = s.get()] { raw->placeBg(); });
    return s;
}

// Before a piece is shown the picture only waits: the next redraw places it.
void ArmorStrengthen::placeBg() {
    if (data_) bg_.placeIn(maxShown_ ? *max_ : *common_, maxShown_ ? maxFrame_ : commonFrame_);
}

void ArmorStrengthen::dispose() {
    bg_.dispose();
    GpuLayerDisplayBase::dispose();
}

void ArmorStrengthen::build() {
    common_ = std::make_shared<GpuLayerDisplayBase>();
    common_->addCommonBg(root_, {.width = BG_W, .height = BG_H});
    // Counted right after the background is added, so the number covers the frame pieces alone.
    // Counting after later additions could put the picture above things meant to stand on it.
    commonFrame_ = common_->panelBottomLayer()->numChildren();
    auto_ = button(*common_, root_, "UI_EQUIP_AUTO_STRENGTHEN_BTN_TXT", 60, BG_H - 110, 214);
    // Mirrors the other button: that one spans 60 to 274, this one 313 to 527, which leaves 60
    // free on either side of the 587 wide panel.
    one_ = button(*common_, root_, "UI_EQUIP_STRENGTHEN_BTN_TXT", BG_W - 274, BG_H - 110, 214);
    if (auto_) auto_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { press(true); }));
    if (one_) one_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { press(false); }));
    common_->addTopChild(root_, {.texture = "money_icon", .x = BG_W / 2.0 - 60, .y = BG_H - 160});
    money_ = common_->addNumber({.text = "0", .fontSize = 22, .x = BG_W / 2 - 20, .y = BG_H - 156});
    max_ = std::make_shared<GpuLayerDisplayBase>();
    max_->addCommonBg(root_, {.width = BG_W, .height = BG_H});
    maxFrame_ = max_->panelBottomLayer()->numChildren();
    max_->addTopChild(root_, {.texture = "fx_bg", .x = BG_W / 2.0 - 200, .y = BG_H / 2.0 - 40});
    max_->addText({.text = text("UI_EQUIP_STRENGTHEN_MAX"), .fontSize = 24, .color = ColorUtil::green(), .x = BG_W / 2,
                   .y = BG_H / 2 - 12, .align = 1});
    dynamic_ = std::make_shared<GpuLayerDisplayBase>();
    movie_ = std::make_shared<GpuLayerDisplayBase>();
}

void ArmorStrengthen::showArmorStrengthen(const EquipUiDataPtr& data, const EquipStrengthenUiDataPtr& preview,
                                          const std::string& heroId) {
    data_ = data;
    preview_ = preview;
    heroId_ = heroId;
    // Everything below is drawn anew on each call, so the dynamic layer is emptied even when there
    // is no piece to show.
    dynamic_->removeChildren(0, -1, true);
    drawn_.clear();
    if (!data_) return;
    maxShown_ = data_->isStrengthenMax;
    removeChildren();
    auto& shown = maxShown_ ? max_ : common_;
    addChild(shown);
    // The one dynamic layer serves both states and follows the piece into the layer now shown.
    shown->addChild(dynamic_);
    // The picture, too, has to move when the state changes between common and max; this also
    // places one that arrived before any piece was set.
    placeBg();
    auto card = ShareSmallUICard::create();
    card->initEquipUiData(data_, root_, true);
    card->setX(BG_W / 2.0 - 55);
    card->setY(30);
    dynamic_->addChild(card);
    dynamic_->addText({.text = data_->name, .fontSize = 22, .color = ColorUtil::yellow(), .x = BG_W / 2, .y = 150, .align = 1});
    std::string level = std::to_string(data_->strengthenLv) + "/" + std::to_string(data_->canStrengthenLv);
    // Recorded before the colour tags are added, so drawn_ keeps plain text such as 40/40.
    drawn_.push_back(level);
    if (data_->strengthenLv >= data_->canStrengthenLv) level = "<red>" + level + "</red>";
    dynamic_->addTopChild(root_, {.texture = "lv_icon", .x = BG_W / 2.0 - 70, .y = 180});
    dynamic_->addText({.text = level, .fontSize = 22, .x = BG_W / 2, .y = 182, .align = 1});
    // A piece at its max has no next level, so the comparison rows, the cost and the buttons are
    // left alone.
    if (maxShown_) return;
    dynamic_->addText({.text = text("UI_EQUIP_CUR_LEVEL"), .fontSize = 20, .x = 200, .y = 220, .align = 1});
    dynamic_->addNumber({.text = std::to_string(data_->strengthenLv), .fontSize = 20, .x = 290, .y = 220});
    dynamic_->addText({.text = text("UI_NEXT_LEVEL"), .fontSize = 20, .color = ColorUtil::green(), .x = 440, .y = 220, .align = 1});
    dynamic_->addNumber({.text = std::to_string(data_->strengthenLv + 1), .fontSize = 20, .color = ColorUtil::green(), .x = 500, .y = 220});
    int32_t y = 256;
    for (const auto& r : ROWS) {
        auto cur = data_->attributes.find(r.id);
        // A missing attribute takes no space: y moves on only after a drawn row, so the rows stay
        // packed from 256 down.
        if (cur == data_->attributes.end()) continue;
        dynamic_->addUIGrid9(root_, {.texture = "white_bevel_grid9_0", .width = 250, .height = 40, .x = 40, .y = double(y)});
        if (auto g = dynamic_->addUIGrid9(root_, {.texture = "white_bevel_grid9_0", .width = 220, .height = 40, .x = 320, .y = double(y)})) {
            g->setAlpha(0.2);
            g->setColor(ColorUtil::green());
        }
        dynamic_->addTopChild(root_, {.texture = r.icon, .x = 48, .y = y + 4.0});
        dynamic_->addText({.text = text(r.label), .fontSize = 20, .color = ColorUtil::yellow(), .x = 90, .y = y + 8});
        std::string row = "+" + std::to_string(floorOf(cur->second));
        dynamic_->addNumber({.text = row, .fontSize = 22, .x = 280, .y = y + 8, .align = 2});
        std::string next;
        if (preview_) {
            auto n = preview_->attributes.find(r.id);
            if (n != preview_->attributes.end()) {
                // Both values are floored before subtracting, so the gain agrees with the whole
                // numbers shown: 120.7 going to 135.2 gives 135 - 120, drawn as +15, where
                // flooring the raw difference would give 14.
                const int64_t d = floorOf(n->second) - floorOf(cur->second);
                next = d > 0 ? "+" + std::to_string(d) : "-" + std::to_string(d < 0 ? -d : 0);
                dynamic_->addNumber({.text = next, .fontSize = 22, .color = ColorUtil::green(), .x = 430, .y = y + 8, .align = 1});
            }
        }
        // One entry per drawn row, current value and change joined by a bar, such as +120|+15; the
        // part after the bar is empty when the preview lacks the attribute.
        drawn_.push_back(row + "|" + next);
        y += ROW_DY;
    }
    const bool enabled = preview_ && preview_->strengthenEnabled;
    if (one_) one_->setEnabled(enabled);
    if (auto_) auto_->setEnabled(enabled);
    costShort_ = !moneyCovers();
    if (money_) {
        money_->setText(std::to_string(preview_ ? floorOf(preview_->strengthenCostMoney) : 0));
        money_->setColor(costShort_ ? ColorUtil::red() : ColorUtil::white());
    }
    // Added last so that the success movie plays above the card and the rows.
    dynamic_->addChild(movie_);
}

// Having no preview counts as covered, so the cost then reads 0 in white. A cost equal to the
// money is covered as well.
bool ArmorStrengthen::moneyCovers() const { return !preview_ || preview_->strengthenCostMoney <= topMoney(root_); }

void ArmorStrengthen::refreshMoney() {
    if (!preview_) return;
    costShort_ = !moneyCovers();
    if (money_) money_->setColor(costShort_ ? ColorUtil::red() : ColorUtil::white());
    if (one_) one_->setEnabled(!costShort_);
    if (auto_) auto_->setEnabled(!costShort_);
}

void ArmorStrengthen::armorDevelopSuccess() {
    // Clears a movie still playing, so successes in quick succession do not stack up.
    movie_->removeChildren(0, -1, true);
    auto info = UIXmlInfoManager::instance().readCommonInfoMulti(SUCCESS_MOVIE);
    if (!info || !root_) return;
    auto mc = MultiLayerMc::createFromXmlInfo(info, root_->mapPanelToAtlas());
    mc->autoRemove = true;
    mc->disposeOnAutoRemove = true;
    // The movie lies over the page, and without this it could take the presses meant for what is
    // below it.
    mc->setTouchable(false);
    movie_->panelTopLayer()->addChild(mc);
}

bool ArmorStrengthen::guideArmorStrengthenEnabled() const { return one_ && one_->enabled() && !maxShown_; }

void ArmorStrengthen::press(bool automatic) {
    auto& b = automatic ? auto_ : one_;
    // The state is tested again at the press, so a call that comes while the button is off, at max
    // or without a piece raises nothing.
    if (!b || !b->enabled() || maxShown_ || !data_) return;
    auto e = std::make_shared<EquipEvent>(automatic ? EquipModule::EVENT_AUTO_STRENGTHEN : EquipModule::EVENT_STRENGTHEN);
    e->data = data_;
    e->heroId = heroId_;
    root_->raise(e);
}

// --- evolve

std::shared_ptr<ArmorEvolve> ArmorEvolve::create(EquipContent* root, ArmorContent* armor) {
    auto e = std::make_shared<ArmorEvolve>(root, armor);
    e->build();
    // As on the strengthen page, build comes first because placing the picture needs the layers
    // and frame counts.
    e->bg_.load(e, [raw = e.get()] { raw->placeBg(); });
    return e;
}

// Reached from two sides, the picture's arrival and each redraw, so the order in which the two
// happen does not matter.
void ArmorEvolve::placeBg() {
    if (data_) bg_.placeIn(maxShown_ ? *max_ : *common_, maxShown_ ? maxFrame_ : commonFrame_);
}

void ArmorEvolve::dispose() {
    bg_.dispose();
    GpuLayerDisplayBase::dispose();
}

void ArmorEvolve::build() {
    common_ = std::make_shared<GpuLayerDisplayBase>();
    common_->addCommonBg(root_, {.width = BG_W, .height = BG_H});
    commonFrame_ = common_->panelBottomLayer()->numChildren();
    common_->addTopChild(root_, {.texture = "arrow_icon", .x = BG_W / 2.0 - 20, .y = 80});
    common_->addUIGrid3(root_, {.texture = "arrow_grid9_0", .width = BG_W - 60, .height = 120, .x = 30, .y = 330});
    button_ = button(*common_, root_, "UI_EQUIP_EVOLVE_BTN_TXT", BG_W / 2 - 110, BG_H - 110, 220);
    if (button_) button_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onEvolve(); }));
    max_ = std::make_shared<GpuLayerDisplayBase>();
    max_->addCommonBg(root_, {.width = BG_W, .height = BG_H});
    maxFrame_ = max_->panelBottomLayer()->numChildren();
    max_->addTopChild(root_, {.texture = "fx_bg", .x = BG_W / 2.0 - 200, .y = BG_H - 200});
    max_->addText({.text = text("UI_EQUIP_EVOLVE_MAX"), .fontSize = 24, .color = ColorUtil::green(), .x = BG_W / 2, .y = BG_H - 170,
                   .align = 1});
    dynamic_ = std::make_shared<GpuLayerDisplayBase>();
}

void ArmorEvolve::showArmorEvolve(const EquipUiDataPtr& data, const EquipEvolveUiDataPtr& preview, const std::string& heroId) {
    data_ = data;
    preview_ = preview;
    heroId_ = heroId;
    dynamic_->removeChildren(0, -1, true);
    // Both containers refer to objects of the layer just emptied and have to be cleared with it,
    // or a refresh would write to texts no longer on screen.
    amountTexts_.clear();
    materialCards_.clear();
    if (!data_) return;
    maxShown_ = data_->isEvolveMax;
    removeChildren();
    auto& shown = maxShown_ ? max_ : common_;
    addChild(shown);
    shown->addChild(dynamic_);
    placeBg();
    // x is the middle of the column: the card starts 55 to its left and the plates, 230 wide, 115
    // to its left. The current piece at 150 thus spans 35 to 265, the evolved one at 437 spans 322
    // to 552.
    auto column = [&](const EquipUiDataPtr& piece, int32_t x, bool evolved) {
        auto card = ShareSmallUICard::create();
        card->initEquipUiData(piece, root_, true);
        card->setX(x - 55);
        card->setY(30);
        dynamic_->addChild(card);
        dynamic_->addText({.text = piece->name, .fontSize = 22, .color = evolved ? ColorUtil::green() : ColorUtil::yellow(), .x = x,
                           .y = 150, .align = 1});
        int32_t y = 190;
        // The evolved column stands on green see-through plates, one behind each row the current piece has.
        if (evolved)
            for (int32_t k = 0; k < rowsOf(*data_); ++k)
                if (auto g = dynamic_->addUIGrid9(root_, {.texture = "white_bevel_grid9_0", .width = 230, .height = 40, .x = x - 115.0,
                                                          .y = double(y + ROW_DY * k)})) {
                    g->setAlpha(0.2);
                    g->setColor(ColorUtil::green());
                }
        for (const auto& r : ROWS) {
            auto it = piece->attributes.find(r.id);
            if (it == piece->attributes.end()) continue;
            if (!evolved)
                dynamic_->addUIGrid9(root_, {.texture = "white_bevel_grid9_0", .width = 230, .height = 40, .x = x - 115.0, .y = double(y)});
            dynamic_->addTopChild(root_, {.texture = r.icon, .x = x - 107.0, .y = y + 4.0});
            // The evolved values are green; an empty optional leaves the colour of the current
            // ones to addNumber.
            dynamic_->addNumber({.text = "+" + std::to_string(floorOf(it->second)), .fontSize = 22,
                                 .color = evolved ? std::optional(ColorUtil::green()) : std::nullopt, .x = x + 105, .y = y + 8, .align = 2});
            y += ROW_DY;
        }
    };
    if (maxShown_) {
        column(data_, BG_W / 2, false);
        return;
    }
    column(data_, 150, false);
    if (preview_ && preview_->newEquip) column(preview_->newEquip, BG_W - 150, true);
    // The two branches differ in value category, so this is a temporary copy of the list whose
    // life the reference extends. Changes to preview_->evolveMaterials do not show in it.
    const auto& materials = preview_ ? preview_->evolveMaterials : std::vector<RewardUiDataPtr>{};
    bool enough = true;
    for (size_t i = 0; i < materials.size() && i < MAX_MATERIALS; ++i) {
        const auto& m = materials[i];
        // A null entry is skipped, but its slot stays empty: x follows the index, so slots 0, 1
        // and 2 lie at 60, 168 and 276.
        if (!m) continue;
        if (m->curAmount < m->designAmount) enough = false;
        auto card = ShareSmallUICard::create();
        auto amount = card->initDoubleNumRewardUiData(m, root_);
        const int32_t x = 60 + 108 * int32_t(i);
        card->setX(x);
        card->setY(340);
        // The card's own touch: only a material with a description takes it, and a press shows its tips.
        card->cbMouseUp = CardRecordFn([this, m](const ListItemDataPtr&, const amf::Value&) { onClickMaterial(m); });
        dynamic_->addChild(card);
        materialCards_.push_back(card);
        // Kept by data id so that a later refresh can rewrite the amount without building the card
        // again.
        if (amount) amountTexts_[m->rewardDataID] = amount;
    }
    if (button_) button_->setEnabled(enough);
}

// Texts are found by data id, but the preview's entries are replaced by position, so the list has
// to come in the order of the preview's materials.
void ArmorEvolve::refreshEquipEvolveMaterial(const std::vector<RewardUiDataPtr>& materials) {
    bool enough = true;
    for (size_t i = 0; i < materials.size(); ++i) {
        const auto& m = materials[i];
        if (!m) continue;
        const bool ok = m->curAmount >= m->designAmount;
        if (!ok) enough = false;
        auto it = amountTexts_.find(m->rewardDataID);
        if (it == amountTexts_.end()) continue;
        // Amounts of 12 out of 20 read 12/20 in red, and 20 out of 20 turns green.
        it->second->setText(std::to_string(floorOf(m->curAmount)) + "/" + std::to_string(floorOf(m->designAmount)));
        it->second->setColor(ok ? ColorUtil::green() : ColorUtil::red());
        // Storing the new record lets selectMaterial and the next material event give the fresh
        // amounts.
        if (preview_ && i < preview_->evolveMaterials.size()) preview_->evolveMaterials[i] = m;
    }
    if (button_) button_->setEnabled(enough);
}

// The index is checked against the current list, because a new preview may hold fewer materials
// than the one the choice was made in.
RewardUiDataPtr ArmorEvolve::selectMaterial() const {
    if (!selected_ || !preview_ || size_t(*selected_) >= preview_->evolveMaterials.size()) return nullptr;
    return preview_->evolveMaterials[size_t(*selected_)];
}

void ArmorEvolve::onClickMaterial(const RewardUiDataPtr& material) {
    if (!material || !preview_) return;
    int32_t index = 0;
    const auto& all = preview_->evolveMaterials;
    for (size_t i = 0; i < all.size() && i < MAX_MATERIALS; ++i)
        if (all[i] && all[i]->id == material->id && all[i]->rewardDataID == material->rewardDataID) {
            index = int32_t(i);
            break;
        }
    // No selection reads as -1 and differs from every index, so a first press always raises the
    // event, while pressing the chosen material again does not.
    if (selected_.value_or(-1) != index) {
        auto e = std::make_shared<ArmorQuickBattleEvent>(EquipModule::EVENT_QUICK_BATTLE);
        e->itemData = material;
        e->equipUiData = data_;
        e->allItemData = all;
        root_->raise(e);
    }
    // Set after the event is raised, so a handler running inside raise still gets the previous
    // choice from selectMaterial.
    selected_ = index;
}

bool ArmorEvolve::evolveEnabled() const { return button_ && button_->enabled(); }

// Gives the texts as drawn, by data id, with an empty string for a field that has no text.
std::map<std::string, std::string> ArmorEvolve::amounts() const {
    std::map<std::string, std::string> out;
    for (const auto& [k, t] : amountTexts_) out[k] = t->text().value_or("");
    return out;
}

void ArmorEvolve::onEvolve() {
    if (!evolveEnabled() || !data_) return;
    auto e = std::make_shared<EquipEvent>(EquipModule::EVENT_EVOLVE);
    e->data = data_;
    e->heroId = heroId_;
    root_->raise(e);
    // Takes the material sources off the left half if they are open. The tab stays, since resetTab
    // is left false, and the result is not needed.
    if (armor_) armor_->isBack();
}

// --- the develop area

std::shared_ptr<ArmorDevelopContent> ArmorDevelopContent::create(EquipContent* root, ArmorContent* armor) {
    auto d = std::make_shared<ArmorDevelopContent>(root, armor);
    d->build();
    return d;
}

void ArmorDevelopContent::build() {
    tabs_ = UITabGroup::create(root_, false);
    tabs_->tabWidth = 170;
    tabs_->addTab("equip_strengthen_txt", TAB_STRENGTHEN);
    tabs_->addTab("equip_evolve_txt", TAB_EVOLVE);
    tabs_->refresh();
    tabs_->setY(-60);
    tabs_->setCurTab(TAB_STRENGTHEN);
    // Registered after the first tab is set, so building the area cannot raise a tab event before
    // there is a piece.
    tabs_->cbClickTab = Fn<void(int32_t)>([this](int32_t p) { onTab(p); });
    addChild(tabs_);
    addChild(holder_);
}

// Changes only the tab mark and reports the choice; the page in the holder stays until one of the
// show methods replaces it.
void ArmorDevelopContent::onTab(int32_t param) {
    tab_ = param;
    if (tabs_) tabs_->setCurTab(param);
    auto e = std::make_shared<EquipEvent>(EquipModule::EVENT_ARMOR_DEVELOP_TAB);
    e->data = data_;
    e->heroId = heroId_;
    e->param = param;
    root_->raise(e);
}

// Unlike onTab it raises no event itself, so resetting the tab asks for no new data.
void ArmorDevelopContent::clearTabSelect() {
    tab_ = TAB_STRENGTHEN;
    if (tabs_) tabs_->setCurTab(TAB_STRENGTHEN);
}

void ArmorDevelopContent::showArmorStrengthen(const EquipUiDataPtr& data, const EquipStrengthenUiDataPtr& preview,
                                              const std::string& heroId) {
    data_ = data;
    heroId_ = heroId;
    // The holder carries one page at a time. A page is made on first use and then kept, so its
    // background picture is loaded once.
    holder_->removeChildren();
    if (!strengthen_) strengthen_ = ArmorStrengthen::create(root_);
    strengthen_->showArmorStrengthen(data, preview, heroId);
    holder_->addChild(strengthen_);
    refreshDots();
}

void ArmorDevelopContent::showArmorEvolve(const EquipUiDataPtr& data, const EquipEvolveUiDataPtr& preview, const std::string& heroId) {
    data_ = data;
    heroId_ = heroId;
    holder_->removeChildren();
    if (!evolve_) evolve_ = ArmorEvolve::create(root_, armor_);
    evolve_->showArmorEvolve(data, preview, heroId);
    holder_->addChild(evolve_);
    refreshDots();
}

void ArmorDevelopContent::refreshEquipEvolveMaterial(const std::vector<RewardUiDataPtr>& materials) {
    if (evolve_) evolve_->refreshEquipEvolveMaterial(materials);
    // The evolve dot may depend on the materials that have just changed, so both dots are worked
    // out again.
    refreshDots();
}

// Dot 0 belongs to strengthen and dot 1 to evolve, in the order the tabs were added. Without a
// piece both are off, and the test comes first because data_ is dereferenced after it.
void ArmorDevelopContent::refreshDots() {
    dots_[0] = data_ && EquipTips::strengthenTip(heroId_, *data_);
    dots_[1] = data_ && EquipTips::evolveTip(heroId_, *data_);
    if (tabs_) {
        tabs_->setTipsVisible(0, dots_[0]);
        tabs_->setTipsVisible(1, dots_[1]);
    }
}

void ArmorDevelopContent::dispose() {
    // At most one page hangs in the holder, so each is disposed of by its own pointer; a page
    // never opened is null.
    if (strengthen_) strengthen_->dispose();
    if (evolve_) evolve_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
