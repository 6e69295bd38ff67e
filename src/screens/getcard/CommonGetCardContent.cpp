/*
 * Holds the hero record and builds the show around it once the textures are in. If setHeroData()
 * comes before that, the record waits for onLoaded(); if it comes later, the card is rebuilt at
 * once. The end of the sequence arrives in onShowEnd(), which calls the owner and then closes the
 * layer if this screen is still on it. hide() drops what onLoaded() built but keeps the record.
 */
#include "screens/getcard/CommonGetCardContent.h"

#include <algorithm>

#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "display/texture/TextureManager.h"
#include "screens/getcard/CommonGetCardAnimation.h"
#include "screens/share/ShareManager.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

namespace {
int32_t paramInt(const std::map<std::string, amf::Value>& params, const char* key) {
    auto it = params.find(key);
    // A reply's real may be anything: out of the int range it is clamped, not converted.
    return it == params.end() ? 0 : it->second.toInt(0);
}
}  // namespace

// A reward carries its star count and hero type in its params under the keys "1" and "4", and a
// missing key reads as 0. A null record matches neither cast and gives empty strings and zeros.
CommonGetCardContent::HeroCard CommonGetCardContent::readCard(const ListItemDataPtr& record) {
    HeroCard h;
    if (auto hero = std::dynamic_pointer_cast<HeroUiData>(record)) {
        h = {hero->dataId, hero->commonResID, hero->name, hero->star, hero->heroType};
    } else if (auto reward = std::dynamic_pointer_cast<RewardUiData>(record)) {
        h = {reward->rewardDataID, reward->commonResID, reward->name, paramInt(reward->params, "1"),
             paramInt(reward->params, "4")};
    }
    return h;
}

CommonGetCardContent::CommonGetCardContent() {
    setTexturePath(TEXTURE_PATH);
    registerTextuerLoadedComplete(Fn<void()>(this, &CommonGetCardContent::onLoaded));
}

void CommonGetCardContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void CommonGetCardContent::setHeroData(const ListItemDataPtr& record, const std::optional<std::string>& description) {
    record_ = record;
    description_ = description.value_or("");
    if (!ani_) return;  // the atlas's arrival shows it
    showCard();
    refreshShare();
}

void CommonGetCardContent::onLoaded() {
    ani_ = CommonGetCardAnimation::create(this, w_, h_);
    ani_->cbFinished = Fn<void()>(this, &CommonGetCardContent::onShowEnd);
    // The sequence is built even without a record; a later setHeroData() finds it and shows the
    // card.
    if (record_) showCard();
    addChild(ani_);
    share_ = std::dynamic_pointer_cast<UISimpleButton>(
        addGraphicalButton(this, {.icon = "share_icon", .x = static_cast<int32_t>(w_ - 140), .y = 16}));
    if (share_) share_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { clickShare(); }));
    refreshShare();
}

void CommonGetCardContent::showCard() {
    const HeroCard h = readCard(record_);
    ani_->showCard(h.pictureId, h.star, h.heroType, h.name, description_);
}

void CommonGetCardContent::refreshShare() {
    if (!share_) return;
    const std::string id = readCard(record_).heroId;
    // With no list set, no hero is excluded; with one, the id must match an entry exactly.
    const bool excluded = notShare_ && std::find(notShare_->begin(), notShare_->end(), id) != notShare_->end();
    // The top bar's share switch is set from the same answer at start-up.
    const bool open = ShareManager::instance().isSuportFacebook();
    share_->setVisible(open && !excluded);
}

void CommonGetCardContent::clickShare() {
    if (!cbShare_) return;
    // A copy, so that the call can finish even if it leads to dispose(), which clears cbShare_.
    auto cb = cbShare_;
    cb(SHARE_TYPE, readCard(record_).heroId);
}

void CommonGetCardContent::onShowEnd() {
    auto keep = shared();  // taking the screen away disposes it
    if (auto cb = cbClickContinue_) cb();
    // The owner's callback may already have disposed this screen. If not, the name check below
    // keeps hideAniLayer() from closing a different panel that the callback has put on the layer.
    if (isDisposed()) return;
    if (UIMain::exists() && UIMain::instance()->aniLayer()->name() == UiConstant::PANEL_COMMON_GETCARD)
        UIMain::instance()->hideAniLayer();
}

void CommonGetCardContent::hide() {
    setTextureComplete(false);
    setMapPanelToAtlas(nullptr);
    TextureManager::instance().clearPath(TEXTURE_PATH);
    if (ani_) {
        ani_->hide();
        ani_->dispose();
    }
    ani_.reset();
    share_.reset();
    removeChildren();
}

void CommonGetCardContent::dispose() {
    hide();
    // The callbacks are cleared only here, so they survive a plain hide() along with the record.
    cbShare_ = nullptr;
    cbClickContinue_ = nullptr;
    GpuContentDisplayBase::dispose();
}

}  // namespace vt
