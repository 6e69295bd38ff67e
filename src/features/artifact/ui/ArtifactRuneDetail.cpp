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
constexpr double ROWS_X = 300, ROWS_Y = 40, ROW_STEP = 99;
}  // namespace

std::shared_ptr<ArtifactRuneDetail> ArtifactRuneDetail::create(GpuContentDisplayBase* host) {
    auto d = std::make_shared<ArtifactRuneDetail>(host);
    d->build();
    return d;
}

void ArtifactRuneDetail::build() {
    addCommonBg(host_, {.width = 830, .height = 512, .x = 0, .y = 0});
    dynamic_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(dynamic_);
}

void ArtifactRuneDetail::showArtifactRuneDetail(const HeroUiDataPtr& hero, const RuneHoleList& holes) {
    hero_ = hero;
    refreshRuneList(holes);
}

void ArtifactRuneDetail::refreshRuneList(const RuneHoleList& holes) {
    dynamic_->removeChildren();
    for (auto& b : unlock_)
        if (b) b->dispose();
    rows_.clear();
    kinds_.clear();
    unlock_.clear();
    if (card_) card_->dispose();
    card_.reset();
    if (hero_ && hero_->artifact) {
        const auto& a = *hero_->artifact;
        dynamic_->addText({.text = a.isActivation ? a.name + " +" + std::to_string(a.strengthenLevel) : a.name, .fontSize = 24,
                           .color = ColorUtil::yellow(), .x = 20, .y = 15});
        card_ = ShareLargeUICard::create();
        card_->setScale(0.8);
        card_->initArtifactUiData(hero_->artifact, host_);
        card_->setX(20);
        card_->setY(50);
        dynamic_->addChild(card_);
    }
    for (size_t i = 0; i < holes.size(); ++i) {
        dynamic_->addUIGrid9(host_, {.texture = "white_grid9_0", .width = 545, .height = 101, .x = ROWS_X, .y = ROWS_Y + ROW_STEP * double(i)});
        auto row = std::make_shared<GpuLayerDisplayBase>();
        row->setX(ROWS_X);
        row->setY(ROWS_Y + ROW_STEP * double(i));
        dynamic_->addChild(row);
        rows_.push_back(row);
        kinds_.emplace_back();
        unlock_.emplace_back();
        drawRow(i, holes[i], true);
    }
}

void ArtifactRuneDetail::drawRow(size_t i, const ListItemDataPtr& hole, bool wholeRow) {
    auto& row = *rows_[i];
    row.removeChildren();
    if (unlock_[i]) unlock_[i]->dispose();
    unlock_[i].reset();
    const int32_t index = int32_t(i);
    auto touch = [&](double w, double h) {
        row.addDummy(host_, {.x = 0, .y = 0, .width = w, .height = h,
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
        double y = 50 - 15.0 * double(lines.size());
        for (const auto& l : lines) {
            row.addText({.text = text(l.nameKey.c_str()), .fontSize = 18, .x = 300, .y = int32_t(y) + 6});
            row.addText({.text = l.figure, .fontSize = 18, .color = ColorUtil::green(), .x = 530, .y = int32_t(y) + 6, .align = 2});
            y += 30;
        }
        touch(545, 101);
        return;
    }
    if (!open) return;
    row.addUIGrid9(host_, {.texture = "item_grid9_0", .width = 82, .height = 82, .x = 10, .y = 10});
    if (open->runeHoleState == ArtifactRuneOpenUiData::CAN_INSERTED) {
        kinds_[i] = "empty";
        // After an opening only the hole picture takes touches.
        wholeRow ? touch(545, 101) : touch(92, 92);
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
        b->registerClickBtnCallback(ButtonFn([this, index](const amf::Value&) {
            raise(std::make_shared<ArtifactOpenRuneHoleEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_OPEN_RUNE_HOLE_CLICK, hero_, index));
        }));
        row.addChild(b);
        unlock_[i] = b;
        return;
    }
    kinds_[i] = "sealed";
    if (auto t = row.addText({.text = open->description, .fontSize = 20, .color = ColorUtil::red(), .x = 120, .y = 38}))
        t->setAlpha(0.5);
}

void ArtifactRuneDetail::refreshRunHole(const ListItemDataPtr& hole, int32_t index) {
    if (index < 0 || size_t(index) >= rows_.size()) return;
    drawRow(size_t(index), hole, false);
}

std::shared_ptr<UISimpleButton> ArtifactRuneDetail::unlockButton(int32_t index) const {
    return index >= 0 && size_t(index) < unlock_.size() ? unlock_[size_t(index)] : nullptr;
}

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
