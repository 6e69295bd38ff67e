/*
 * Draws the four dialogs in shared steps: each initData calls begin, draws its own controls and
 * ends with the reward preview. begin has to come first, since it removes whatever the dialog held
 * before. A choice is only stored and signalled through cbClickBtn; invokeCallback reads the
 * stored value later and hands it, with the record, to the content's panel as a SchoolEvent.
 */
#include "features/school/ui/SchoolDialogs.h"

#include <algorithm>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/school/IPanelSchool.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {
// Left edges of the three boxes: at 230 wide they end at 250, 490 and 730, which leaves gaps of 10
// and a margin of 20 on both sides of the 750 wide dialog.
constexpr int32_t BOX_X[] = {20, 260, 500};
constexpr int32_t BUTTON_W = 180, BUTTON_H = 64;
}  // namespace

// --- every dialog

void SchoolDialogBase::begin(const SchoolEventUiDataPtr& record) {
    removeChildren(0, -1, true);
    record_ = record;
    previewCards_ = 0;
    addBottomChild(c_, {.texture = "dialog_bg", .x = 0, .y = 0, .width = WIDTH, .height = HEIGHT});
}

void SchoolDialogBase::preview(const std::vector<RewardUiDataPtr>& list) {
    const size_t n = std::min<size_t>(list.size(), PREVIEW_MAX);
    for (size_t i = 0; i < n; ++i) {
        if (!list[i]) continue;  // its place stays empty
        auto card = ShareSmallUICard::create();
        card->initSmallRewardUiData(list[i], true, c_, false, false);
        // The place follows the list index, not the number of cards drawn: with a null second
        // record the third still goes to 170 + 110 * 2 = 390.
        card->setX(PREVIEW_X + PREVIEW_STEP * static_cast<double>(i));
        card->setY(PREVIEW_Y);
        addChild(card);
        ++previewCards_;
    }
}

void SchoolDialogBase::raise(const char* name, int32_t box) {
    // Without a content or a panel the event is dropped silently. Dialogs without boxes leave box
    // at its default of -1.
    if (c_ && c_->panel()) c_->panel()->invokeCallback(std::make_shared<SchoolEvent>(name, record_, box));
}

// --- three boxes

void SchoolBoxDialog::drawBoxes() {
    boxes_.clear();
    // A redraw forgets the last choice, so chosen_ stays -1 until a box is released.
    chosen_ = -1;
    for (int32_t i = 0; i < 3; ++i) {
        boxes_.push_back(addBottomChild(c_, {.texture = "white_grid9", .x = double(BOX_X[i]), .y = BOX_Y,
                                              .width = BOX_W, .height = BOX_H, .alpha = 0.25}));
        // Boxes count from 1 outside this loop; the handlers subtract 1 to index boxes_ and BOX_X.
        // The lambdas copy the number, as the loop variable is gone when a touch arrives.
        const int32_t box = i + 1;
        auto area = addDummy(c_, {.x = BOX_X[i], .y = BOX_Y, .width = BOX_W, .height = BOX_H,
                                  .onClick = DummyFn([this, box](UIDummy*, int32_t, int32_t) { releaseBox(box); })});
        if (!area) continue;
        area->registerDownClickCallback(DummyFn([this, box](UIDummy*, int32_t, int32_t) { pressBox(box); }));
        area->registerOutClickCallback(DummyFn([this, box](UIDummy*, int32_t, int32_t) { leaveBox(box); }));
    }
}

void SchoolBoxDialog::pressBox(int32_t box) {
    // Refuses numbers without a box, and a box whose background is null, since drawBoxes stores
    // the entry either way.
    if (box < 1 || box > static_cast<int32_t>(boxes_.size()) || !boxes_[size_t(box - 1)]) return;
    auto& b = boxes_[size_t(box - 1)];
    // Offset from the fixed place, not the current one, so repeated presses do not add up: box 2
    // goes to 261, 36 each time.
    b->setX(BOX_X[box - 1] + 1);
    b->setY(BOX_Y + 1);
}

void SchoolBoxDialog::leaveBox(int32_t box) {
    if (box < 1 || box > static_cast<int32_t>(boxes_.size()) || !boxes_[size_t(box - 1)]) return;
    auto& b = boxes_[size_t(box - 1)];
    b->setX(BOX_X[box - 1]);
    b->setY(BOX_Y);
}

void SchoolBoxDialog::releaseBox(int32_t box) {
    leaveBox(box);
    if (box < 1 || box > 3) return;
    // Stored before the callback, so a host that reads chosen() from it already finds the new
    // choice.
    chosen_ = box;
    if (cbClickBtn) cbClickBtn();
}

void SchoolEventDialog::initData(const SchoolEventUiDataPtr& record, const std::vector<std::string>& answers,
                                 const std::vector<RewardUiDataPtr>& list) {
    begin(record);
    drawBoxes();
    texts_.clear();
    for (size_t i = 0; i < answers.size() && i < 3; ++i) {
        auto t = addText({.text = answers[i], .fontSize = 20, .color = ColorUtil::tips(),
                          .x = BOX_X[i] + BOX_W / 2, .y = 0, .multilineW = 140, .leading = 8, .maxHeight = 140,
                          .align = UITextField::TEXT_ALIGN_CENTER});
        // Centres the text by its measured height: 40 high gives 50 + 35 = 85, while the full 140
        // gives 50 - 15 = 35, the top of the box.
        if (t) t->setY(50 + static_cast<int32_t>((110 - t->height()) / 2));
        // Pushed even when null, so a text keeps the index of its answer.
        texts_.push_back(t);
    }
    preview(list);
}

void SchoolEventDialog::invokeCallback() { raise(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_DIALOG_CLICK, chosen_); }

void SchoolEventGame::initData(const SchoolEventUiDataPtr& record, const std::vector<RewardUiDataPtr>& list) {
    begin(record);
    drawBoxes();
    // Texture numbers start at 1 as the box numbers do, so box 1 shows game_type_1.
    for (int32_t i = 0; i < 3; ++i)
        addTopChild(c_, {.texture = "game_type_" + std::to_string(i + 1), .x = BOX_X[i] + 55.0, .y = BOX_Y + 10.0});
    preview(list);
}

void SchoolEventGame::invokeCallback() { raise(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_GAME_CLICK, chosen_); }

// --- accept and refuse

void SchoolButtonDialog::drawButtons(const std::string& accept, const std::string& refuse) {
    // A dialog filled again must not keep an earlier refusal, which would hold back its event.
    refused_ = false;
    auto yes = std::dynamic_pointer_cast<UISimpleButton>(
        addButton(c_, {.text = accept, .x = 40, .y = 100, .width = BUTTON_W, .height = BUTTON_H}));
    if (yes) yes->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { clickAccept(); }));
    auto no = std::dynamic_pointer_cast<UISimpleButton>(
        addRedButton(c_, {.text = refuse, .x = 240, .y = 100, .width = BUTTON_W, .height = BUTTON_H}));
    if (no) no->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { clickRefuse(); }));
}

void SchoolButtonDialog::clickAccept() {
    refused_ = false;
    if (cbClickBtn) cbClickBtn();
}

void SchoolButtonDialog::clickRefuse() {
    // The host is told of a refusal as well, so it can go on; only the event is held back, later,
    // in invokeCallback.
    refused_ = true;
    if (cbClickBtn) cbClickBtn();
}

void SchoolEventCost::initData(const SchoolEventUiDataPtr& record, const RewardUiDataPtr& cost, const std::string& accept,
                               const std::string& refuse, const std::vector<RewardUiDataPtr>& list) {
    begin(record);
    // Without a cost the card and both texts are left out, but the buttons are still drawn. The
    // texts end at x 580, 20 to the left of the card.
    if (cost) {
        auto card = ShareSmallUICard::create();
        card->initNumRewardUiData(cost, c_);
        card->setX(600);
        card->setY(40);
        addChild(card);
        addText({.text = cost->name, .fontSize = 20, .color = ColorUtil::yellow(), .x = 580, .y = 50,
                 .align = UITextField::TEXT_ALIGN_RIGHT});
        // The cast drops any fraction, so 12.7 would read 12.
        addText({.text = std::to_string(static_cast<int64_t>(cost->curAmount)), .fontSize = 24, .x = 580, .y = 86,
                 .align = UITextField::TEXT_ALIGN_RIGHT});
    }
    drawButtons(accept, refuse);
    preview(list);
}

void SchoolEventCost::invokeCallback() {
    if (!refused_) raise(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_PAY_ITEM_CLICK);
}

void SchoolEventHero::initData(const SchoolEventUiDataPtr& record, const std::shared_ptr<HeroUiData>& hero,
                               const std::string& accept, const std::string& refuse,
                               const std::vector<RewardUiDataPtr>& list) {
    begin(record);
    // A thin line that parts the buttons, the right one ending at 240 + 180 = 420, from the hero's
    // frame at 540.
    if (auto d = addBottomChild(c_, {.texture = "white_grid9", .x = 470, .y = 30, .width = 2, .height = 140, .alpha = 0.4}))
        d->setColor(0x000000);
    addBottomChild(c_, {.texture = "white_grid9", .x = 540, .y = 30, .width = 138, .height = 138, .alpha = 0.25});
    if (hero) {
        auto card = ShareSmallUICard::create();
        card->initSmallHeroUiData(hero, c_);
        // Inset by 23 from the frame's corner at 540, 30.
        card->setX(563);
        card->setY(53);
        addChild(card);
    }
    drawButtons(accept, refuse);
    preview(list);
}

void SchoolEventHero::invokeCallback() {
    if (!refused_) raise(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_DISPATCH_HERO_CLICK);
}

}  // namespace vt
