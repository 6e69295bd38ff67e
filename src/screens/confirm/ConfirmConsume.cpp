/*
 * Builds the purchase form: a question with an optional card of the goods, a caption, and one row
 * per cost with an icon beside its text. fill stores the request and triggers a rebuild; build
 * then works only from the stored title, goods and costs. The number of costs sets the height of
 * the lines, and geometry turns that into the frame's height and the buttons' position. Text and
 * icons are laid out separately and meet only through the shared row step.
 */
#include "screens/confirm/ConfirmConsume.h"

#include "app/text/StringTableManager.h"
#include "display/text/TextEscape.h"
#include "display/text/UITextField.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {
constexpr int32_t kTypeMoney = 100;
constexpr int32_t kTypeCash = 200;
constexpr double kLinesY = 160;   // the first cost line
constexpr double kIconW = 36;     // the icon column left of the lines
}  // namespace

// A lines height of 30 is the base case: growth 0, frame 320, buttons at 235. At 60 the results
// are 30, 350 and 265, so the buttons keep their distance of 85 from the frame's bottom. With no
// costs the growth is -30.
ConfirmConsume::Geometry ConfirmConsume::geometry(double linesH) {
    Geometry g;
    g.growth = linesH - 30;
    g.frameH = 320 + linesH - 30;
    g.buttonsY = 205 + linesH;
    return g;
}

std::string ConfirmConsume::costLine(const RewardUiData& cost) {
    const auto& t = StringTableManager::instance();
    // These two types show only an amount, as their icon tells them apart; other costs also name
    // the item, escaped so that its characters are not read as text markup.
    if (cost.type == kTypeMoney || cost.type == kTypeCash)
        return StringTableManager::replaceString2(t.UI_COMMON_CONFIRM_BUY_COST_MONEY_TXT, "$num", cost.designAmount);
    return StringTableManager::replaceString2(t.UI_COMMON_CONFIRM_BUY_COST_PROP_TXT, "$name",
                                              TextEscape::escape(cost.name), "$num", cost.designAmount);
}

std::shared_ptr<ConfirmConsume> ConfirmConsume::create(GpuContentDisplayBase* host, double screenW, double screenH) {
    // Gives make_shared a constructor it can call and fixes the form's width at BOX_W.
    struct Made : ConfirmConsume {
        Made(GpuContentDisplayBase* h, double w, double s) : ConfirmConsume(h, BOX_W, w, s) {}
    };
    return std::make_shared<Made>(host, screenW, screenH);
}

void ConfirmConsume::fill(const std::string& title, const RewardUiDataPtr& buyData,
                          const std::vector<RewardUiDataPtr>& costAry, const ConfirmFn& ok, const ConfirmFn& cancel,
                          const amf::Value& param) {
    title_ = title;
    buy_ = buyData;
    costs_.clear();
    for (const auto& c : costAry)
        if (c) costs_.push_back(c);  // callers never pass a null entry; one would only leave a gap
    // The request and the fields above must be in place before rebuild, because build takes no
    // arguments.
    setRequest(ok, cancel, param);
    rebuild();
}

void ConfirmConsume::build() {
    const auto& t = StringTableManager::instance();
    // Lets go of the previous build's pieces; buyCard_ in particular would otherwise keep the old
    // card when the new request has no goods.
    question_.reset();
    lines_.reset();
    caption_.reset();
    buyCard_.reset();
    icons_.clear();

    std::string text;
    // The break goes before every line but the first, so three costs give two breaks and no empty
    // last line.
    for (size_t i = 0; i < costs_.size(); ++i) text += (i ? "\n" : "") + costLine(*costs_[i]);
    lines_ = addText({.text = text, .fontSize = 24, .leading = 6});
    // Each line takes its step, so the growth follows the count and not the glyphs drawn.
    const double linesH = double(costs_.size()) * LINE_STEP;
    const auto g = geometry(linesH);
    setGrowth(g.growth);

    addCommonBg(host_, {.width = BOX_W, .height = g.frameH});
    addUIGrid3(host_, {.texture = "line_grid9_x_0", .width = 435, .height = 4, .x = (BOX_W - 435) / 2, .y = 115});
    // With goods to show, the card takes the left side and the question is anchored 40 from the
    // right edge; without them the question is anchored at the middle.
    if (buy_) {
        question_ = addText({.text = title_, .fontSize = 24, .x = int32_t(BOX_W - 40), .y = 47, .align = 2});
        buyCard_ = ShareSmallUICard::create();
        buyCard_->initNumRewardUiData(buy_, host_, false, true);
        buyCard_->setX(40);
        buyCard_->setY(10);
        addChild(buyCard_);
    } else {
        question_ = addText({.text = title_, .fontSize = 24, .x = int32_t(BOX_W / 2), .y = 47, .align = 1});
    }
    caption_ = addText({.text = t.UI_COMMON_CONFIRM_BUY_COST_TXT, .fontSize = 24, .color = ColorUtil::gray(),
                        .x = int32_t(BOX_W / 2), .y = 125, .align = 1});

    // Icon column and text are centred as one block: a text 164 wide makes a block of 200, which
    // starts 100 left of the middle. The start is cut to a whole number.
    const double blockW = kIconW + (lines_ ? lines_->width() : 0);
    const double blockX = int32_t((BOX_W - blockW) / 2);
    if (lines_) {
        lines_->setX(blockX + kIconW);
        lines_->setY(kLinesY);
    }
    for (size_t i = 0; i < costs_.size(); ++i) {
        const auto& c = *costs_[i];
        // The text is a single field, so an icon meets its line only while LINE_STEP equals the
        // field's line pitch; font size, leading and step must change together.
        const double y = kLinesY + double(i) * LINE_STEP;
        if (c.type == kTypeMoney || c.type == kTypeCash) {
            auto img = addTopChild(host_, {.texture = c.type == kTypeMoney ? "money_icon" : "cash_icon"});
            if (img) {
                img->setScaleX(0.8);
                img->setScaleY(0.8);
                img->setX(blockX);
                img->setY(y);
            }
            // Stored even when no image was made, so that icons_[i] still belongs to costs_[i].
            icons_.push_back(img);
        } else {
            auto card = ShareSmallUICard::create();
            card->setScale(0.3);
            card->initSmallRewardUiData(costs_[i], true, host_, false, false);
            card->setX(blockX);
            card->setY(y);
            addChild(card);
            icons_.push_back(card);
        }
    }
    // Both buttons take their height from geometry, so they move down together as cost lines are
    // added.
    confirm_ = addAnswerButton(BTN_COLOR_COMMON, t.UI_CONFIRM_BTN_TXT, 22, int32_t(g.buttonsY), 230, true);
    cancel_ = addAnswerButton(BTN_COLOR_COMMON, t.UI_CANCEL_BTN_TXT, 257, int32_t(g.buttonsY), 230, false);
}

}  // namespace vt
