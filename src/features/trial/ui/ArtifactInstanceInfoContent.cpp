/*
 * Shows one difficulty: its enemies, star rules, rewards and description, and the buttons for
 * fight, quick battle and reset with their costs. build draws the fixed parts once; showInfo puts
 * most of what depends on the record into changing_, a layer it throws away and makes anew on each
 * call with a record. The fight and reset costs have two lasting layers that are switched along
 * with their buttons. Taps go through raise, which sends the current record_ to the host, so they
 * have no effect before the first showInfo.
 */
#include "features/trial/ui/ArtifactInstanceInfoContent.h"

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "features/trial/IPanelArtifactInstNew.h"
#include "features/trial/ui/ArtifactInstNewContent.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIPropNum.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
constexpr int32_t LEFT_X = 16, RIGHT_X = 490;
// A left block is a bar 52 high with its box below, and the blocks stand 20 apart: the enemies end
// at 20 + 52 + 68 = 140, the stars run from 160 to 160 + 52 + 143 = 355, and the rewards start at
// 375.
constexpr int32_t ENEMY_Y = 20, STARS_Y = 160, REWARDS_Y = 375;
constexpr int32_t FIGHT_Y = 440, QUICK_Y = FIGHT_Y - 130, BUTTON_W = 215, COST_PAD = 12;
// The step from one small card to the next: slots 0 to 3 lie at x 26, 133, 240 and 347.
constexpr int32_t SLOT = 107;
constexpr double STAR_BOX_ALPHA = 0.45;
}  // namespace

// The constructor just stores the host; build makes the layers that showInfo works on, so new
// objects should come from here.
std::shared_ptr<ArtifactInstanceInfoContent> ArtifactInstanceInfoContent::create(ArtifactInstNewContent* host) {
    auto v = std::make_shared<ArtifactInstanceInfoContent>(host);
    v->build();
    return v;
}

ArtifactInstanceInfoContent::ArtifactInstanceInfoContent(ArtifactInstNewContent* host) : host_(host) {}
ArtifactInstanceInfoContent::~ArtifactInstanceInfoContent() = default;

// The event name is kept as a plain pointer until the tap, so it must outlive the button, as the
// interface's constants do. The result is null when the added button is not a UISimpleButton,
// which is why callers test it.
std::shared_ptr<UISimpleButton> ArtifactInstanceInfoContent::button(const char* label, int32_t y, bool cash,
                                                                    const char* event) {
    const ButtonArgs a{.text = text(label), .x = RIGHT_X + 15, .y = y, .width = BUTTON_W};
    auto b = std::dynamic_pointer_cast<UISimpleButton>(cash ? addCashButton(host_, a) : addButton(host_, a));
    if (b) b->registerClickBtnCallback(ButtonFn([this, event](const amf::Value&) { raise(event); }));
    return b;
}

void ArtifactInstanceInfoContent::build() {
    addCommonBg(host_, {.width = 777, .height = 545});
    // The star rules are grey and green lines of text, which a light box on the light window hides: their box
    // is the same piece darkened like the header bars. The other two boxes hold cards and stay light.
    struct Block {
        const char* heading;
        int32_t y, boxH;
        bool dark;
    };
    for (const Block& b : {Block{"UI_BATTLE_LIST_ENEMY_TEAM", ENEMY_Y, 68, false},
                           Block{"UI_BATTLE_LIST_GET_FULL_REWARD", STARS_Y, 143, true},
                           Block{"UI_BATTLE_LIST_REWARD_TXT", REWARDS_Y, 68, false}}) {
        if (auto bar = addUIGrid3(host_, {.texture = "top_black_bg_grid9_0", .width = 445, .height = 52, .x = LEFT_X, .y = double(b.y)}))
            bar->setAlpha(0.45);
        addText({.text = text(b.heading), .fontSize = 20, .color = ColorUtil::yellow(), .x = LEFT_X + 222, .y = b.y + 14,
                 .align = 1});
        auto box = addUIGrid9(host_, {.texture = "gray_white_grid9_0", .width = 442, .height = b.boxH, .x = LEFT_X + 1.0,
                                      .y = b.y + 52.0});
        if (b.dark) starBox_ = box;
        if (box) {
            if (b.dark) box->setColor(ColorUtil::pureBlack());
            box->setAlpha(b.dark ? STAR_BOX_ALPHA : 0.2);
        }
    }
    // These dark stars stay in place at y 220, 256 and 292; showInfo lays a lit star on the same
    // spot where the record has one.
    for (int32_t i = 0; i < 3; ++i)
        addTopChild(host_, {.texture = "instance_shadow_star", .x = LEFT_X + 10.0, .y = STARS_Y + 60.0 + 36 * i,
                            .width = 30, .height = 30});
    // The description's bar is the left column's bar turned upside down, in the same place.
    if (auto bar = addUIGrid3(host_, {.texture = "top_black_bg_grid9_0", .width = 245, .height = 52, .x = RIGHT_X,
                                      .y = double(ENEMY_Y)})) {
        // Mirrored, the bar extends upwards from its y, so y moves down by the bar's own height:
        // at a height of 52 it goes to 72 and the bar covers 20 to 72.
        bar->setY(ENEMY_Y + bar->height());
        bar->setScaleY(-1);
        bar->setAlpha(0.45);
    }
    addText({.text = text("UI_ARTIFACTINST_DESC_TXT"), .fontSize = 20, .color = ColorUtil::yellow(), .x = RIGHT_X + 122,
             .y = ENEMY_Y + 14, .align = 1});
    // Reset and fight share one place, so just one of them may be visible; until a record asks for
    // a reset, that is fight.
    reset_ = button("UI_BATTLE_LIST_RESET_BTN", FIGHT_Y, true, IPanelArtifactInstNew::EVENT_PANEL_ARTIFACT_INST_RESET_FIGHT_CLICK);
    if (reset_) reset_->setVisible(false);
    fight_ = button("UI_BATTLE_LIST_START_FIGHT_BTN", FIGHT_Y, false,
                    IPanelArtifactInstNew::EVENT_PANEL_ARTIFACT_INST_START_FIGHT_CLICK);
    quick_ = button("UI_BATTLE_LIST_QUICKBATTLE_BTN", QUICK_Y, false,
                    IPanelArtifactInstNew::EVENT_PANEL_ARTIFACT_INST_START_QUICK_BATTLE_CLICK);
    fightCost_ = std::make_shared<GpuLayerDisplayBase>();
    resetCost_ = std::make_shared<GpuLayerDisplayBase>();
    // The costs stand inside their buttons' left ends, the label centred beside them.
    for (const auto& h : {fightCost_, resetCost_}) {
        h->setX(RIGHT_X + 15 + COST_PAD);
        h->setY(FIGHT_Y + 26);
        addChild(h);
    }
    changing_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(changing_);
}

// Reads record_ at the time of the tap, so buttons made once in build send the difficulty shown
// now.
void ArtifactInstanceInfoContent::raise(const char* event) {
    if (!record_ || !host_ || !host_->panel()) return;
    host_->raise(std::make_shared<ArtifactInstanceEvent>(event, record_));
}

// Visibility alone would not do, as a visible layer can be empty. The bottom layer is counted too,
// because a merged widget hangs its layers there.
bool ArtifactInstanceInfoContent::resetCostShown() const {
    return resetCost_ && resetCost_->visible() && resetCost_->numChildren() + resetCost_->panelBottomLayer()->numChildren() > 0;
}

bool ArtifactInstanceInfoContent::fightCostShown() const {
    return fightCost_ && fightCost_->visible() && fightCost_->numChildren() + fightCost_->panelBottomLayer()->numChildren() > 0;
}

void ArtifactInstanceInfoContent::showInfo(const ArtifactInstanceUiDataPtr& record) {
    if (!record) return;
    record_ = record;
    // Dropping the whole layer takes the previous record's cards, texts and quick battle cost with
    // it, so quickCost_ is let go as well.
    removeChild(changing_);
    changing_->dispose();
    changing_ = std::make_shared<GpuLayerDisplayBase>();
    quickCost_.reset();
    const auto& r = *record_;
    // These describe the drawing about to be made, so they start from nothing.
    bosses_ = monsters_ = rewards_ = starLines_ = litStars_ = 0;
    starFields_.clear();
    auto place = [this](const std::shared_ptr<ShareSmallUICard>& c, double x, double y) {
        c->setX(x);
        c->setY(y);
        c->setScaleX(0.62);
        c->setScaleY(0.62);
        changing_->addChild(c);
    };
    // Enemy team: every boss, then monsters in the slots that remain of four.
    int32_t slot = 0;
    // slot counts positions, not cards, so a null entry leaves a gap. With one boss and five
    // monsters, the boss stands at x 26, three monsters at 133, 240 and 347, and the last two are
    // not drawn.
    if (r.bossAry)
        for (const auto& h : *r.bossAry) {
            if (h) {
                auto c = ShareSmallUICard::create();
                c->initMonsterUiData(h, host_, true);
                place(c, LEFT_X + 10 + SLOT * slot, ENEMY_Y + 56);
                ++bosses_;
            }
            ++slot;
        }
    if (r.monsterAry)
        for (const auto& h : *r.monsterAry) {
            if (slot >= ENEMY_SLOTS) break;
            if (h) {
                auto c = ShareSmallUICard::create();
                c->initMonsterUiData(h, host_, false);
                place(c, LEFT_X + 10 + SLOT * slot, ENEMY_Y + 56);
                ++monsters_;
            }
            ++slot;
        }
    // Places follow the index, so a null reward leaves its slot empty and the third one stands at
    // 16 + 10 + 107 * 2 = 240 either way.
    if (r.dropInfoAry)
        for (size_t i = 0; i < r.dropInfoAry->size() && i < size_t(REWARD_SLOTS); ++i) {
            if (!(*r.dropInfoAry)[i]) continue;
            auto c = ShareSmallUICard::create();
            c->initSmallRewardUiData((*r.dropInfoAry)[i], true, host_, false, false);  // framed, without its name
            place(c, LEFT_X + 10 + SLOT * double(i), REWARDS_Y + 56);
            ++rewards_;
        }
    if (r.starAry)
        for (size_t i = 0; i < r.starAry->size() && i < 3; ++i) {
            const bool lit = (*r.starAry)[i];
            // The texts may be missing or fewer than the stars; the line is then empty but still
            // added, so starFields_ keeps one field for each star handled.
            std::string line = r.getStarDesAry && i < r.getStarDesAry->size() ? (*r.getStarDesAry)[i] : std::string();
            if (lit) {
                changing_->addTopChild(host_, {.texture = "instance_star", .x = LEFT_X + 10.0, .y = STARS_Y + 60.0 + 36 * double(i),
                                               .width = 30, .height = 30});
                line = "<green>" + line + "</green>";
                ++litStars_;
            }
            starFields_.push_back(changing_->addText({.text = line, .fontSize = 20, .color = ColorUtil::gray(), .x = LEFT_X + 50,
                                                      .y = STARS_Y + 64 + 36 * int32_t(i)}));
            ++starLines_;
        }
    changing_->addText({.text = r.description, .fontSize = 20, .color = ColorUtil::tips(), .x = RIGHT_X + 30,
                        .y = ENEMY_Y + 70, .multilineW = 180, .leading = 8, .maxHeight = 200});
    if (r.needData) {
        const bool enough = r.needData->curAmount >= r.needData->designAmount;
        const bool resetMode = r.fightState == ArtifactInstanceUiData::INSTANCE_RESET;
        if (fight_) fight_->setVisible(!resetMode);
        fightCost_->setVisible(!resetMode);
        if (reset_) reset_->setVisible(resetMode);
        resetCost_->setVisible(resetMode);
        // Both layers are emptied, because the previous record may have put its cost in the other
        // one.
        fightCost_->removeChildren(0, -1, true);
        resetCost_->removeChildren(0, -1, true);
        (resetMode ? resetCost_ : fightCost_)->addChild(UIPropNum::create(r.needData, false, enough));
        // A fight needs both the amount and the fight state: with 2 held of 3 needed, or in a
        // state that is neither fight nor reset, the button is visible but disabled.
        if (!resetMode && fight_) fight_->setEnabled(enough && r.fightState == ArtifactInstanceUiData::INSTANCE_FIGHT);
        // Reset can be tapped even when its cost is not covered; the shortage is passed to the
        // cost display instead.
        if (reset_) reset_->setEnabled(true);
    }
    if (r.quickNeedData) {
        const bool enough = r.quickNeedData->curAmount >= r.quickNeedData->designAmount;
        // Quick battle depends on its own cost and flag, not on fightState, so the button keeps
        // its place in reset mode.
        if (quick_) quick_->setEnabled(enough && r.isQuickBattle);
        auto cost = UIPropNum::create(r.quickNeedData, false, enough);
        cost->setX(RIGHT_X + 15 + COST_PAD);
        cost->setY(QUICK_Y + 26);
        // Unlike the fight and reset costs, this one belongs to changing_ and goes with it at the
        // next record. It stands at x 490 + 15 + 12 = 517 and y 310 + 26 = 336.
        changing_->addChild(cost);
        quickCost_ = cost;
    }
    addChild(changing_);
}

// A record for another difficulty is ignored; for the one shown, the whole information is drawn
// again.
void ArtifactInstanceInfoContent::refreshInstanceData(const ArtifactInstanceUiDataPtr& record) {
    if (record && record_ && record_->id == record->id) showInfo(record);
}

void ArtifactInstanceInfoContent::dispose() {
    for (const auto& l : {changing_, fightCost_, resetCost_})
        if (l) l->dispose();
    // With the record gone, raise has nothing to send and returns.
    record_.reset();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
