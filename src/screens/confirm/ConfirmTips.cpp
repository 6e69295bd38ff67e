/*
 * Shows a message, an optional title and a row of one or two buttons. fill stores the texts and
 * then the callbacks before it rebuilds, since build reads both. The message is created first
 * because its measured height decides the frame's height and the button row; which callbacks are
 * set decides the buttons.
 */
#include "screens/confirm/ConfirmTips.h"

#include "display/text/UITextField.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
constexpr double kArea = 150;      // the message area's height
constexpr int32_t kRowX = 22;      // the button row: 465 px, centred in 510
constexpr int32_t kRowW = 465;
constexpr int32_t kHalfW = 230;
}  // namespace

// A 100 px message without a title gets textY 55 + 25 = 80 and no growth. A 200 px one with a
// title starts at 75 and grows the dialog by 50, to a frame of 360 with the buttons at 275.
ConfirmTips::Geometry ConfirmTips::geometry(double textH, bool hasTitle) {
    Geometry g;
    const double areaTop = hasTitle ? 75 : 55;
    if (textH <= kArea) {
        g.textY = areaTop + (kArea - textH) / 2;
    } else {
        g.textY = areaTop;
        g.growth = textH - kArea;
    }
    g.frameH = 310 + g.growth;
    g.buttonsY = 225 + g.growth;
    return g;
}

std::vector<ConfirmTips::Slot> ConfirmTips::slots(bool hasConfirm, bool hasCancel) {
    // The right button starts at 22 + 465 - 230 = 257, which leaves 5 px after the left one ends
    // at 252.
    if (hasConfirm && hasCancel) return {{true, kRowX, kHalfW}, {false, kRowX + kRowW - kHalfW, kHalfW}};
    if (hasCancel) return {{false, kRowX, kRowW}};
    return {{true, kRowX, kRowW}};
}

std::shared_ptr<ConfirmTips> ConfirmTips::create(GpuContentDisplayBase* host, double screenW, double screenH) {
    struct Made : ConfirmTips {
        Made(GpuContentDisplayBase* h, double w, double s) : ConfirmTips(h, BOX_W, w, s) {}
    };
    return std::make_shared<Made>(host, screenW, screenH);
}

void ConfirmTips::fill(Request r, const ConfirmFn& ok, const ConfirmFn& cancel, const amf::Value& param) {
    req_ = std::move(r);
    setRequest(ok, cancel, param);
    rebuild();
}

void ConfirmTips::build() {
    message_.reset();
    title_.reset();
    buttons_.clear();
    const bool hasTitle = !req_.title.empty();
    message_ = addText({.text = req_.text, .fontSize = 24, .x = int32_t(BOX_W / 2), .multilineW = 350, .leading = 6,
                        .align = 1});
    // Without a message object the height counts as 0, so the dialog keeps its minimum size.
    const auto g = geometry(message_ ? message_->height() : 0, hasTitle);
    setGrowth(g.growth);
    if (message_) message_->setY(g.textY);
    // Measured first for the growth; the text layer draws above the frame built next.
    addCommonBg(host_, {.width = BOX_W, .height = g.frameH});
    if (hasTitle) {
        title_ = addText({.text = req_.title, .fontSize = 26, .color = ColorUtil::yellow(), .x = int32_t(BOX_W / 2),
                          .y = 24, .align = 1});
        addBottomChild(host_, {.texture = "line_grid9_x", .x = (BOX_W - 435) / 2, .y = 62, .width = 435});
    }
    const bool ok = hasConfirm(), cancel = hasCancel();
    for (const auto& s : slots(ok, cancel)) {
        const bool confirm = s.confirm;
        auto b = addAnswerButton(confirm ? req_.okColor : req_.cancelColor, confirm ? req_.okText : req_.cancelText,
                                 s.x, int32_t(g.buttonsY), s.width, confirm);
        // The slot is recorded even when no button could be made, so the row can still be asked
        // which answers it offers.
        buttons_.emplace_back(s, b);
    }
}

}  // namespace vt
