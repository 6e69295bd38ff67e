/*
 * Shows one hint from a list in a box at the right edge and steps through the list by taps.
 * setQuickData stores the list and picks the index, build lays out the fixed box once the textures
 * have loaded, and draw puts the current entry's text and icon on a layer of its own. The two can
 * come in either order, since build ends with a draw and setQuickData draws only when the atlas
 * map is there. A tap passes the index to the jump callback, then advances it and redraws.
 */
#include "features/tutorial/ui/PanelQuickGuide.h"

#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/UIDummy.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "features/tutorial/ui/GuideContent.h"

namespace vt {

QuickGuideContent::QuickGuideContent() {
    setTexturePath(GuideContent::TEXTURE_PATH);
    registerTextuerLoadedComplete(Fn<void()>(this, &QuickGuideContent::build));
}

// Only stores the size; build and draw read it when they place their layers, so it moves nothing
// already on screen.
void QuickGuideContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// A new id starts at entry 0, while the same id keeps the place reached. An index past the end of
// a shorter list falls back too: index 2 with two entries left becomes 0.
void QuickGuideContent::setQuickData(const std::string& id, std::vector<std::shared_ptr<GuideQuickData>> entries) {
    entries_ = std::move(entries);
    if (id != id_) index_ = 0;
    id_ = id;
    if (index_ >= static_cast<int32_t>(entries_.size())) index_ = 0;
    if (mapPanelToAtlas()) draw();
}

void QuickGuideContent::build() {
    if (box_) box_->removeFromParent();
    box_ = std::make_shared<GpuLayerDisplayBase>();
    box_->addBottomChild(this, {.texture = "quick_guide_bg", .y = 15});
    box_->addBottomChild(this, {.texture = "quick_icon_bottom", .x = 212});
    box_->addTopChild(this, {.texture = "quick_icon_top", .x = 216, .y = 4});
    // The looping shine over the icon end; it takes no touch, so the icon's touch area below answers.
    movie_.reset();
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(MOVIE)) {
        movie_ = MultiLayerMc::createFromXmlInfo(info, mapPanelToAtlas());
        movie_->loop = true;
        movie_->setTouchable(false);
        movie_->setX(MOVIE_X);
        movie_->setY(MOVIE_Y);
        box_->panelTopLayer()->addChild(movie_);
    }
    tap_ = box_->addDummy(this, {.x = 210, .width = 120, .height = 105,
                                 .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) { onTap(); })});
    const auto [x, y] = boxPoint(w_, h_);
    box_->setX(x);
    box_->setY(y);
    addChild(box_);
    draw();
}

void QuickGuideContent::draw() {
    if (!box_) return;
    // Text and icon are never edited in place: the old layer is taken off and a fresh one filled,
    // so nothing of the previous hint remains.
    if (entry_) entry_->removeFromParent();
    entry_ = std::make_shared<GpuLayerDisplayBase>();
    const auto [x, y] = boxPoint(w_, h_);
    entry_->setX(x);
    entry_->setY(y);
    // Merged after the box: its icon lies above the box's bottom pictures and below the top ones.
    addChild(entry_);
    // With an empty list e is null: the touch area is hidden and the box stays without text or
    // icon.
    const auto e = index_ < static_cast<int32_t>(entries_.size()) ? entries_[static_cast<size_t>(index_)] : nullptr;
    tapShown_ = e && e->isJump;
    if (tap_) tap_->setVisible(tapShown_);
    if (!e) return;
    if (auto t = entry_->addText({.text = e->tips, .fontSize = 20, .color = ColorUtil::tips(), .multilineW = 150,
                                  .leading = 8, .maxHeight = 70})) {
        // Centres the text in a strip 190 wide from x 20, so a width of 150 gives x 40. Vertically
        // it has 56 from y 30, and above a height of 25 another 8, the leading, is taken off:
        // height 20 gives y 48, height 48 gives y 30.
        const double th = t->height();
        t->setX(20 + static_cast<int32_t>((190 - t->width()) / 2));
        t->setY(30 + static_cast<int32_t>(th > 25 ? (56 - th - 8) / 2 : (56 - th) / 2));
    }
    if (!e->icon.empty()) entry_->addBottomChild(this, {.texture = e->icon, .x = 226, .y = 8});
}

void QuickGuideContent::onTap() {
    if (entries_.empty()) return;
    // The callback gets the index of the entry that was tapped, so it must run before the step
    // below. The step wraps: with three entries, 2 is followed by 0.
    if (auto fn = jump_) fn(amf::Value(index_));
    index_ = (index_ + 1) % static_cast<int32_t>(entries_.size());
    draw();
}

PanelQuickGuide::PanelQuickGuide() : content_(std::make_shared<QuickGuideContent>()) { setContent(content_); }

void PanelQuickGuide::setSize(double w, double h) {
    GpuDisplayBase::setSize(w, h);
    content_->setSize(w, h);
}

// Performs the tap from code under the conditions a player would need: the entry can be tapped and
// the touch area is on the stage. False means nothing was run.
bool PanelQuickGuide::guideTap() {
    if (!content_->tapShown() || !content_->tapArea() || !content_->tapArea()->stage()) return false;
    content_->onTap();
    return true;
}

// Anything but an array gives an empty list, which clears the hint; elements that are not
// GuideQuickData are dropped, so draw gets no null entries from here.
void PanelQuickGuide::setQuickData(const std::string& guideId, const amf::Value& entries) {
    std::vector<std::shared_ptr<GuideQuickData>> list;
    if (entries.isArray())
        for (const auto& v : entries.asArray()->dense)
            if (v.isTyped())
                if (auto q = std::dynamic_pointer_cast<GuideQuickData>(v.asTyped())) list.push_back(q);
    content_->setQuickData(guideId, std::move(list));
}

}  // namespace vt
