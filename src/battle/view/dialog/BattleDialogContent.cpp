/*
 * Routes each line of dialogue to the box of its speaker's side and carries clicks and the end of
 * the dialogue back to the owner's callbacks. setDialogData stores the line first; when the other
 * side's box is attached, that box is sent away, and its cbHideFinished leads to onBoxHidden,
 * which puts the stored line into the target box. A line, a next callback or a skip visibility
 * given before onLoaded has built the boxes is kept in a member and applied there.
 */
#include "battle/view/dialog/BattleDialogContent.h"

#include "app/base/UiConstant.h"
#include "app/text/StringTableManager.h"
#include "battle/view/dialog/PanelBattleDialog.h"
#include "display/text/UITextField.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

BattleDialogContent::BattleDialogContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &BattleDialogContent::onLoaded));
}

// Only stores the size. The boxes and the skip group read it once in onLoaded, so a later call
// does not move them.
void BattleDialogContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// Judged by attachment, not by a flag: a box that is still fading out counts as shown for as long
// as it hangs in this content.
BattleDialog* BattleDialogContent::shownBox() const {
    if (own_ && attachedTo(*own_, *this)) return own_.get();
    if (enemy_ && attachedTo(*enemy_, *this)) return enemy_.get();
    return nullptr;
}

void BattleDialogContent::onLoaded() {
    for (bool enemy : {false, true}) {
        auto box = std::make_shared<BattleDialog>(this, w_, h_, enemy);
        box->isPanel = isPanel;
        box->build();
        box->setY(h_ - 380);
        box->cbHideFinished = Fn<void()>(this, &BattleDialogContent::onBoxHidden);
        (enemy ? enemy_ : own_) = box;
    }
    if (line_) {
        removeChildren();
        putLine(line_->isEnemy ? *enemy_ : *own_);
    }
    if (next_)
        for (auto* b : {own_.get(), enemy_.get()}) b->cbNext = Fn<void()>(this, &BattleDialogContent::next);
    skipGroup_ = std::make_shared<GpuLayerDisplayBase>();
    if (auto btn = std::dynamic_pointer_cast<UISimpleButton>(skipGroup_->addGraphicalButton(this, {}))) {
        btn->setScaleX(0.8);
        btn->setScaleY(0.8);
        btn->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { clickSkip(); }));
    }
    // Icon and label lie over the button and take no touches, so a tap on them still reaches it.
    if (auto icon = skipGroup_->addTopChild(this, {.texture = "btn_skip_icon", .x = 29, .y = 15})) icon->setTouchable(false);
    if (auto t = skipGroup_->addText({.text = StringTableManager::instance().getValue("UI_SKIP_TXT"), .fontSize = 20,
                                      .color = ColorUtil::yellow(), .x = 36, .y = 41,
                                      .align = UITextField::TEXT_ALIGN_CENTER}))
        t->setTouchable(false);
    skipGroup_->setX(w_ - 115);
    skipGroup_->setY(15);
    skipGroup_->setVisible(skipVisible_);
    addChild(skipGroup_);
}

void BattleDialogContent::next() {
    if (next_) {
        // Runs a copy, because the callback may call hide or register another one, which would
        // replace next_ while it is running.
        auto f = next_;
        f();
    }
}

void BattleDialogContent::clickSkip() {
    if (skip_) {
        auto f = skip_;
        f();
    }
}

void BattleDialogContent::setDialogData(const BattleDialogUiDataPtr& line) {
    line_ = line;
    if (!own_ || !line) return;
    auto& target = line->isEnemy ? *enemy_ : *own_;
    auto& other = line->isEnemy ? *own_ : *enemy_;
    // Two boxes are never filled at once: the target waits until the other has gone. If another
    // line arrives meanwhile, it overwrites line_, and the newest is the one put in.
    if (shownBox() == &other) {
        other.hidePanel();  // its text fade-out puts the line into the target box
        return;
    }
    putLine(target);
}

void BattleDialogContent::onBoxHidden() {
    if (!line_ || !own_) return;
    auto& target = line_->isEnemy ? *enemy_ : *own_;
    // The target may already have received its line through setDialogData; filling it again would
    // restart its steps.
    if (shownBox() == &target) return;
    putLine(target);
}

void BattleDialogContent::putLine(BattleDialog& box) {
    if (!line_) return;
    auto keep = box.shared();
    box.initData(line_);
    // The first line after loading or after hide opens the box with show; the later ones go
    // through showBg.
    if (firstLine_) box.show();
    else box.showBg();
    if (!attachedTo(box, *this)) addChild(keep);
    firstLine_ = false;
    // Added again after the box so that it lies above the box's full-screen tap area.
    if (skipGroup_) addChild(skipGroup_);
}

void BattleDialogContent::registerClickNextCallback(std::function<void()> fn) {
    next_ = std::move(fn);
    if (own_ && next_)
        for (auto* b : {own_.get(), enemy_.get()}) b->cbNext = Fn<void()>(this, &BattleDialogContent::next);
}

void BattleDialogContent::setSkipIsVisible(bool v) {
    skipVisible_ = v;
    if (skipGroup_) skipGroup_->setVisible(v);
}

void BattleDialogContent::hide() {
    // The line goes first, so the box's text fade-out puts nothing back. Before the folder is in there is no
    // box to fade out: only the line and the callbacks go.
    next_ = nullptr;
    skip_ = nullptr;
    line_.reset();
    firstLine_ = true;
    // With neither box on screen the enemy box is faded out all the same: its band's end takes the panel away.
    if (auto* box = shownBox()) box->hide();
    else if (enemy_) enemy_->hide();
}

void BattleDialogContent::onBandOut() {
    auto* p = dynamic_cast<PanelBattleDialog*>(panel());
    // As a panel the end goes to the panel's fade-out callback; otherwise to
    // cbBattleDialogHideFinished, run from a copy since it may be replaced during the call.
    if (isPanel) {
        if (p && p->fadeOutCb()) p->fadeOutCb()(p);
    } else if (p && p->cbBattleDialogHideFinished) {
        auto cb = p->cbBattleDialogHideFinished;
        cb();
    }
}

void BattleDialogContent::dispose() {
    for (auto b : {own_, enemy_})
        if (b) b->dispose();
    own_.reset();
    enemy_.reset();
    next_ = nullptr;
    skip_ = nullptr;
    GpuContentDisplayBase::dispose();
}

}  // namespace vt
