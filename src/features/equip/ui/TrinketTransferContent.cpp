/*
 * Shows the worn trinket beside one from the bag and exchanges their rolled attributes in a movie.
 * setTrinketData() draws both sides, needMoney() sets the price and enables the button, and
 * onTransfer() only raises the request. transferSuccess() then lends the two row blocks to the
 * movie, swapInMovie() crosses them over on the way, and onMovieEnd() brings them home and offers
 * the confirm button. worn_ and bag_ keep the records as handed in, while leftShown_ and
 * rightShown_ hold what is on screen.
 */
#include "features/equip/ui/TrinketTransferContent.h"

#include <cmath>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "features/equip/EquipEvents.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/TrinketCard.h"
#include "features/equip/ui/TrinketTransferMultiLayerMc.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
constexpr double RIGHT_X = 570;  // the movie's blocks move between 0 and this
constexpr double ARROW_X = 525, ARROW_Y = 260;
// The side bars of a rolled-attribute block run down its six rows.
constexpr int32_t BAR_LENGTH = TrinketCard::ROW_DY * (TrinketCard::ROWS - 1) + TrinketCard::ROW_H, BAR_THICKNESS = 8;
// The card leaves its rows out because rowsOf() draws them as a separate layer, which can leave
// the card and ride in the movie.
constexpr TrinketCard::Look SIDE_LOOK{.rows = false, .dimBase = true, .baseBandAlpha = 0.04, .nameSize = 20};
}  // namespace

std::shared_ptr<TrinketTransferContent> TrinketTransferContent::create(EquipContent* root) {
    auto t = std::make_shared<TrinketTransferContent>(root);
    t->build();
    return t;
}

void TrinketTransferContent::build() {
    left_ = std::make_shared<GpuLayerDisplayBase>();
    right_ = std::make_shared<GpuLayerDisplayBase>();
    right_->setX(RIGHT_X);
    addChild(left_);
    addChild(right_);
    arrow_ = addTopChild(root_, {.texture = "transfer_arrow", .x = ARROW_X, .y = ARROW_Y});
    buttons_ = std::make_shared<GpuLayerDisplayBase>();
    buttons_->setY(TrinketCard::BUTTON_ROW_Y);
    buttons_->addText({.text = text("UI_TRINKET_TRANSFER_REDAY"), .fontSize = 22, .color = ColorUtil::green(), .x = 20});
    buttons_->addText({.text = text("UI_TRINKET_TRANSFER_INTRO"), .fontSize = 18, .color = ColorUtil::tips(), .x = 20, .y = 30,
                       .multilineW = 310});
    buttons_->addTopChild(root_, {.texture = "money_icon", .x = 560, .y = 24});
    cost_ = buttons_->addNumber({.text = "0", .fontSize = 22, .x = 600, .y = 28});
    transfer_ = std::dynamic_pointer_cast<UISimpleButton>(buttons_->addButton(root_, {.text = text("UI_TRINKET_TRANSFER_BTN"), .x = 800, .width = 214}));
    if (transfer_) transfer_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onTransfer(); }));
    // Built here but not attached: onMovieEnd() puts this row where the transfer buttons stood.
    confirm_ = std::make_shared<GpuLayerDisplayBase>();
    confirm_->setY(TrinketCard::BUTTON_ROW_Y);
    ok_ = std::dynamic_pointer_cast<UISimpleButton>(confirm_->addButton(root_, {.text = text("UI_CONFIRM_BTN_TXT"), .x = 800, .width = 214}));
    if (ok_) ok_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onConfirm(); }));
}

// The content box is centred on the screen and the view stands inside it.
void TrinketTransferContent::setSize(double, double h) {
    // The root's y and the view's own y together give the view's top, from which fitScale() works
    // out the scale for height h. Both axes get the same scale, so the proportions hold.
    const double scale = TrinketCard::fitScale((root_ ? root_->y() : 0) + y(), h, ROW_HEIGHT);
    setScaleX(scale);
    setScaleY(scale);
}

void TrinketTransferContent::setTrinketData(const TrinketUiDataPtr& worn, const TrinketUiDataPtr& bag,
                                            const std::shared_ptr<HeroUiData>& hero) {
    worn_ = worn;
    bag_ = bag;
    hero_ = hero;
    // The shown records start out as the very objects passed in; onMovieEnd() replaces them with
    // copies.
    leftShown_ = worn;
    rightShown_ = bag;
    // Takes the view back from the confirm stage, so that the same screen can serve another
    // transfer.
    done_ = false;
    removeChild(confirm_);
    addChild(buttons_);
    if (arrow_) {
        arrow_->setX(ARROW_X);
        arrow_->setY(ARROW_Y);
        arrow_->setVisible(true);
        arrow_->setAlpha(1);
    }
    drawSides();
}

void TrinketTransferContent::drawSides() {
    // The base attributes do not change hands: they are drawn faint.
    auto look = SIDE_LOOK;
    look.worn = true;
    TrinketCard::draw(*left_, root_, leftShown_, look);
    look.worn = false;
    TrinketCard::draw(*right_, root_, rightShown_, look);
    // The old blocks are disposed before their pointers are overwritten. A side without a trinket
    // gets a null block, which is why the pointers are tested here and below.
    for (auto* b : {leftRows_.get(), rightRows_.get()})
        if (b) b->dispose();
    leftRows_ = rowsOf(leftShown_, TrinketCard::ROWS_Y);
    rightRows_ = rowsOf(rightShown_, TrinketCard::ROWS_Y);
    if (leftRows_) left_->addChild(leftRows_);
    if (rightRows_) right_->addChild(rightRows_);
}

// A block stands where the card's rows stand; lent to the movie it is placed by the movie's layer alone.
std::shared_ptr<GpuLayerDisplayBase> TrinketTransferContent::rowsOf(const TrinketUiDataPtr& t, double y) const {
    if (!t) return nullptr;
    auto b = std::make_shared<GpuLayerDisplayBase>();
    // The bars are laid out horizontally and turned a quarter. The left one turns about (20, 0)
    // and runs down from there; the right one turns the other way, so it starts at y BAR_LENGTH
    // and runs up to 0. Both cover the same height.
    if (auto bar = b->addUIGrid9(root_, {.texture = "trinket_green_grid9_0", .width = BAR_LENGTH, .height = BAR_THICKNESS,
                                         .x = 20}))
        bar->setRotation(M_PI / 2);
    if (auto bar = b->addUIGrid9(root_, {.texture = "trinket_green_grid9_0", .width = BAR_LENGTH, .height = BAR_THICKNESS,
                                         .x = TrinketCard::WIDTH - 20.0, .y = double(BAR_LENGTH)}))
        bar->setRotation(-M_PI / 2);
    // The rows start at 0 inside the block, so the block's own y alone decides where they stand:
    // ROWS_Y on a card, 0 in the movie.
    TrinketCard::drawRows(*b, root_, *t, 0);
    b->setY(y);
    return b;
}

void TrinketTransferContent::needMoney(int32_t money) {
    money_ = money;
    auto* top = dynamic_cast<PanelTop*>(root_ ? root_->topPanel() : nullptr);
    // Only a strictly smaller balance is short: with 500 owned, a price of 500 passes and 501 does
    // not. Without a top bar the balance is unknown and the price counts as covered.
    costShort_ = top && top->money() < money;
    if (cost_) {
        cost_->setText(std::to_string(money));
        cost_->setColor(costShort_ ? ColorUtil::red() : ColorUtil::white());
    }
    if (transfer_) transfer_->setEnabled(!costShort_);
}

bool TrinketTransferContent::transferEnabled() const { return transfer_ && transfer_->enabled(); }

void TrinketTransferContent::onTransfer() {
    // done_ stays true after a finished transfer until setTrinketData() is called, so the same
    // pair cannot be requested twice.
    if (!transferEnabled() || done_) return;
    auto e = std::make_shared<TrinketTransferEvent>(EquipModule::EVENT_TRINKET_CONFIRM_TRANSFER);
    e->trinketData = worn_;
    e->heroId = hero_ ? hero_->id : std::string();
    e->materialData = bag_;
    root_->raise(e);
}

void TrinketTransferContent::transferSuccess() {
    // Both sides must be filled, since onMovieEnd() dereferences the two shown records. This
    // returns before touches are switched off, because only onMovieEnd() switches them on again.
    if (!worn_ || !bag_ || !leftRows_ || !rightRows_) return;
    root_->takeTouches(false, false);
    // A timer or movie left from an earlier call is dropped first, so a late swap cannot reach the
    // new movie.
    swap_.reset();
    if (movie_) movie_->dispose();
    movie_ = TrinketTransferMultiLayerMc::createPath(root_);
    movie_->cbFinished(MultiLayerMc::FinishFn([this](MultiLayerMc* mc, const amf::Value&) { onMovieEnd(mc); }));
    for (auto* b : {leftRows_.get(), rightRows_.get()}) b->setY(0);
    movie_->item1(leftRows_);
    movie_->item2(rightRows_);
    // The groups get newly drawn blocks because the originals already ride in the item layers, and
    // a display object has one parent at a time.
    movie_->group1(rowsOf(leftShown_, 0));
    movie_->group2(rowsOf(rightShown_, 0));
    panelTopLayer()->addChild(movie_);
    removeChild(buttons_);
    swap_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &TrinketTransferContent::swapInMovie), SWAP_FRAMES);
}

// Each block goes on in the other's layer.
void TrinketTransferContent::swapInMovie() {
    swap_.reset();
    // The blocks are handed over crosswise while leftRows_ and rightRows_ keep their meaning; the
    // pointers themselves change sides only in onMovieEnd().
    if (!movie_) return;
    movie_->item1(rightRows_);
    movie_->item2(leftRows_);
}

void TrinketTransferContent::onMovieEnd(MultiLayerMc* mc) {
    // A report from a movie that has since been replaced is ignored.
    if (!movie_ || movie_.get() != mc) return;
    // A movie that ends before the swap is due cancels it; the exchange below does not depend on
    // it.
    swap_.reset();
    // The movie leaves and is disposed by itself right after this report.
    movie_.reset();
    // Only the rolled attributes change sides; names, levels and base attributes stay where they were.
    auto l = std::make_shared<TrinketUiData>(*leftShown_);
    auto r = std::make_shared<TrinketUiData>(*rightShown_);
    // The exchange is made on copies because the records are shared through pointers, and worn_
    // and bag_ must keep their own attributes. If the left trinket had rolls A and B and the right
    // one C, the left side now shows its old name and level with C.
    std::swap(l->randomAttributes, r->randomAttributes);
    leftShown_ = l;
    rightShown_ = r;
    // The blocks were drawn from the old records, so swapping the pointers matches them to the new
    // ones without a redraw: leftRows_ is now the block first drawn for the right side.
    std::swap(leftRows_, rightRows_);
    for (auto* b : {leftRows_.get(), rightRows_.get()}) b->setY(TrinketCard::ROWS_Y);
    left_->addChild(leftRows_);
    right_->addChild(rightRows_);
    done_ = true;
    addChild(confirm_);
    root_->takeTouches(true, true);
}

void TrinketTransferContent::onConfirm() {
    // Leaving the screen is up to the callback; with none set, the button does nothing.
    if (cbConfirm) cbConfirm();
}

void TrinketTransferContent::dispose() {
    // The timer goes first, so that swapInMovie() cannot run on disposed blocks.
    swap_.reset();
    if (movie_) movie_->dispose();
    movie_.reset();
    // Disposed one by one because some may be outside this view's tree: buttons_ and confirm_ take
    // turns being attached, and the row blocks may have been lent to the movie.
    for (auto* p : {left_.get(), right_.get(), buttons_.get(), confirm_.get(), leftRows_.get(), rightRows_.get()})
        if (p) p->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
