/*
 * Common base of the home scenes: it loads a multi-layer movie and swaps chosen layers for holders
 * that take the shared widgets or a button's picture. Controls are registered by key in
 * showObjDict_, and looks, dots and bubbles all find them there, so a control must be wired before
 * its overlay is added. A key that was never wired is skipped quietly. Child 0 of a control's
 * holder is its picture, and everything else is placed after it.
 */
#include "features/home/ui/HomeSceneMc.h"

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "features/home/ui/HomeMovies.h"
#include "features/home/ui/HomeTownRules.h"
#include "widgets/labels/UIPlotDialog.h"

namespace vt {

namespace {
// The darkened copy of a locked control's picture.
constexpr uint32_t DARK = 0x494848;
constexpr double DARK_ALPHA = 0.8;
// How long a bubble stays after its fade-in before it is told to hide.
constexpr int32_t BUBBLE_MS = 2000;
}  // namespace

// Fills this already shared object with the movie's layers, so it cannot run from a constructor. A
// missing description is only logged; the wiring calls that follow then find no layers and do
// nothing.
void HomeSceneMc::build(GpuContentDisplayBase* content, const std::string& movie, double height) {
    content_ = content;
    auto self = std::static_pointer_cast<MultiLayerMc>(shared());
    auto info = UIXmlInfoManager::instance().readCommonInfoMulti(movie);
    if (!info) Utility::debug(this, "home scene description missing: " + movie);
    MultiLayerMc::createFromXmlInfo(info, content ? content->mapPanelToAtlas() : nullptr, self);
    loop = false;
    // The scene has to remain on its last frame, where it serves as the screen.
    keepOnEnd = true;
    (void)height;
}

// Position and name must both match. If the art changes its layer order, the control is logged and
// left out instead of being wired to the wrong picture.
GpuAnimationPtr HomeSceneMc::layerAt(size_t pos, const std::string& symbol) const {
    if (pos >= layers_.size() || layers_[pos]->name != symbol) {
        Utility::debug(this, "layer " + std::to_string(pos) + " is not \"" + symbol + "\": left unwired");
        return nullptr;
    }
    return layers_[pos];
}

gpu::SpritePtr HomeSceneMc::wireHolder(size_t pos, const std::string& symbol, bool touchable) {
    if (!layerAt(pos, symbol)) return nullptr;
    auto holder = swapLayer(pos, symbol, false);
    if (holder) holder->setTouchable(touchable);
    return holder;
}

// Takes six layers in a row, starting at first: with first 10, the bar is at 10 and money at 15.
void HomeSceneMc::wireWidgetHolders(double height, size_t first) {
    topHolder_ = wireHolder(first, "top btns", true);
    // The bar stays at the top edge when the content centres the 720-high scene on a taller screen.
    if (topHolder_) topHolder_->setY(-static_cast<int32_t>((height - 720) / 2));
    borderHolder_ = wireHolder(first + 1, "circleborder", false);
    fightingHolder_ = wireHolder(first + 2, "fighting", false);
    nameHolder_ = wireHolder(first + 3, "name", false);
    cashHolder_ = wireHolder(first + 4, "cash", false);
    moneyHolder_ = wireHolder(first + 5, "money", false);
}

// Registers the holder under its key and, if listen is set, reports releases on it to onRelease().
// Returns null when the layer does not match, which callers have to check.
gpu::SpritePtr HomeSceneMc::wireControl(size_t pos, const std::string& symbol, int32_t key, bool listen) {
    if (!layerAt(pos, symbol)) return nullptr;
    auto holder = swapLayer(pos, symbol, true);
    if (!holder) return nullptr;
    // The looks and the bubble read the control's picture as the holder's first child.
    if (holder->numChildren() == 0) holder->addChild(gpu::Sprite::create());
    holder->setName(std::to_string(key));
    showObjDict_[key] = holder;
    if (listen) {
        auto d = GpuEventDispatcher::create(holder.get());
        d->onMouseUp(TouchFn([this, key](gpu::DisplayObject*, double x, double y) { onRelease(key, x, y); }));
        // Kept so that dispose() can shut them down; their callbacks hold a bare pointer to this
        // scene.
        dispatchers_.push_back(d);
    }
    return holder;
}

// Builds the locked look in drawing order: the below images, the darkened picture, the above
// images, then the tag. Images that are not found are left out. The result stays hidden until
// applyLook() shows it.
void HomeSceneMc::addOverlay(int32_t key, const std::string& symbol, std::vector<std::string> below,
                             std::vector<std::string> above, bool tagAtCorner) {
    auto holder = holderOf(key);
    if (!holder) return;
    auto overlay = gpu::Sprite::create();
    overlay->setTouchable(false);
    for (const auto& n : below)
        if (auto img = UIUtil::getImage(content_, n)) overlay->addChild(img);
    if (auto dark = UIUtil::getImage(content_, symbol)) {
        // All four corners get the same colour, which tints the picture evenly.
        for (int v = 0; v < 4; ++v) dark->setVertexColor(v, DARK);
        dark->setAlpha(DARK_ALPHA);
        overlay->addChild(dark);
    }
    for (const auto& n : above)
        if (auto img = UIUtil::getImage(content_, n)) overlay->addChild(img);
    if (auto tag = UIUtil::getImage(content_, "home_tips")) {
        const double w = holder->getChildAt(0)->width();
        // Right-aligns the tag: a picture 120 wide and a tag 40 wide give x 80. A tag wider than
        // the picture stays at 0.
        if (tagAtCorner) tag->setX(std::max(0.0, w - tag->width()));
        overlay->addChild(tag);
    }
    overlay->setVisible(false);
    holder->addChild(overlay);
    disabledObjDict_[key] = overlay;
}

// Fills the overlay slot for a control without a locked picture; an empty sprite serves if the
// image is missing.
void HomeSceneMc::addPlaceholder(int32_t key) {
    auto holder = holderOf(key);
    if (!holder) return;
    gpu::DisplayObjectPtr p = UIUtil::getImage(content_, "Dummy");
    if (!p) p = gpu::Sprite::create();
    p->setVisible(false);
    p->setTouchable(false);
    holder->addChild(p);
    disabledObjDict_[key] = p;
}

// Open shows the full picture, locked shows the overlay over a half-transparent picture, and no
// entry gives the plain picture without overlay.
void HomeSceneMc::applyLook(int32_t key, const std::optional<bool>& entry) {
    auto holder = holderOf(key);
    if (!holder || holder->numChildren() == 0) return;
    auto picture = holder->getChildAt(0);
    auto overlay = overlayOf(key);
    if (entry) {
        if (overlay) overlay->setVisible(!*entry);
        picture->setAlpha(*entry ? 1 : 0.5);
    } else {
        picture->setVisible(true);
        picture->setAlpha(1);
        if (overlay) overlay->setVisible(false);
    }
    // Touches must pass through the overlay to the picture, so that a locked control can still be
    // tapped.
    if (overlay) overlay->setTouchable(false);
}

void HomeSceneMc::showDot(int32_t key, bool on) {
    auto holder = holderOf(key);
    if (!holder) return;
    auto& dot = btnTipsDict_[key];
    if (on) {
        if (!dot) dot = HomeMovies::make(content_, HomeMovies::RED_DOT, true);
        // Index 1 puts the dot above the picture and below an overlay added earlier. Index 0 would
        // make the dot pass for the picture.
        if (dot->parent() != holder.get()) holder->addChildAt(dot, std::min(1, holder->numChildren()));
    } else if (dot && dot->parent() == holder.get()) {
        // The movie stays in btnTipsDict_ and is reused the next time.
        holder->removeChild(dot);
    }
}

// Makes the key's bubble on first use and shows it unless it is already up. Its place is worked
// out only once, so dx and dy have no effect on later calls.
void HomeSceneMc::showBubble(int32_t key, double dx, double dy) {
    auto holder = holderOf(key);
    if (!holder || !tipsHolder_) return;
    auto& bubble = btnTipsSpDict_[key];
    if (!bubble) {
        bubble = UIPlotDialog::create(content_ ? content_->mapPanelToAtlas() : nullptr);
        bubble->setFontSize(20);
        const double w = holder->numChildren() ? holder->getChildAt(0)->width() : 0;
        // The anchor is the middle of the picture, 40 down: a width of 100 gives (50, 40) in the
        // holder, converted to the bubble holder's space.
        const gpu::Point at = tipsHolder_->globalToLocal(holder->localToGlobal({w / 2, 40}));
        bubble->setX(at.x + dx);
        bubble->setY(at.y + dy);
        bubble->cbFadeInFinished = PlotFadeFn(this, &HomeSceneMc::onBubbleIn);
        bubble->cbFadeOutFinished = PlotFadeFn(this, &HomeSceneMc::onBubbleOut);
        // The key travels as std::any and is read back as int32_t; storing another type would make
        // any_cast throw.
        bubble->cbFadeInParam = key;
        bubble->cbFadeOutParam = key;
    }
    if (bubble->parent() == tipsHolder_.get()) return;
    tipsHolder_->addChild(bubble);
    const std::string textKey = HomeTownRules::bubbleTextKey(key);
    bubble->showAutoBlueDialog(textKey.empty() ? std::string() : StringTableManager::instance().getValue(textKey));
}

void HomeSceneMc::onBubbleIn(UIPlotDialog* d, const std::any& key) {
    const int32_t k = std::any_cast<int32_t>(key);
    // A weak reference lets the bubble go before the timer fires; the callback then does nothing.
    std::weak_ptr<gpu::DisplayObject> weak = d->shared();
    bubbleTimers_[k] = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([weak] {
                                                                           if (auto b = weak.lock())
                                                                               std::static_pointer_cast<UIPlotDialog>(b)->hideDialog();
                                                                       }),
                                                                       BUBBLE_MS, true);
}

void HomeSceneMc::onBubbleOut(UIPlotDialog* d, const std::any& key) {
    // Drops the finished timer, then detaches the bubble. Being detached is what allows
    // showBubble() to show it again.
    bubbleTimers_.erase(std::any_cast<int32_t>(key));
    if (d->parent()) d->removeFromParent(false);
}

bool HomeSceneMc::bubbleShown(int32_t key) const {
    auto b = bubbleOf(key);
    return b && tipsHolder_ && b->parent() == tipsHolder_.get();
}

void HomeSceneMc::setUserLv(const gpu::DisplayObjectPtr& w) {
    if (w) w->setX(20);
    put(borderHolder_, w);
}

// Empties the holder first, so it has at most one widget; null just leaves it empty.
void HomeSceneMc::put(const gpu::SpritePtr& holder, const gpu::DisplayObjectPtr& w) {
    if (!holder) return;
    holder->removeChildren();
    if (w) holder->addChild(w);
}

// Null for a key that was not wired, which the callers take as a reason to skip it.
gpu::SpritePtr HomeSceneMc::holderOf(int32_t key) const {
    auto it = showObjDict_.find(key);
    return it == showObjDict_.end() ? nullptr : it->second;
}

gpu::DisplayObjectPtr HomeSceneMc::overlayOf(int32_t key) const {
    auto it = disabledObjDict_.find(key);
    return it == disabledObjDict_.end() ? nullptr : it->second;
}

MultiLayerMcPtr HomeSceneMc::dotOf(int32_t key) const {
    auto it = btnTipsDict_.find(key);
    return it == btnTipsDict_.end() ? nullptr : it->second;
}

std::shared_ptr<UIPlotDialog> HomeSceneMc::bubbleOf(int32_t key) const {
    auto it = btnTipsSpDict_.find(key);
    return it == btnTipsSpDict_.end() ? nullptr : it->second;
}

void HomeSceneMc::dispose() {
    // Input and bubble timers stop before the display tree is taken apart.
    for (auto& d : dispatchers_) d->dispose();
    dispatchers_.clear();
    bubbleTimers_.clear();
    // The widgets and the top bar belong to the content, which moves them between scenes.
    for (const auto& h : {topHolder_, borderHolder_, fightingHolder_, nameHolder_, cashHolder_, moneyHolder_})
        if (h) h->removeChildren();
    // The avatar also belongs to the content and is detached here, not disposed with the scene.
    if (heroSp_) heroSp_->removeChildren();
    MultiLayerMc::dispose();
}

}  // namespace vt
