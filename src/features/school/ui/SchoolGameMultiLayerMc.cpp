/*
 * Builds a movie clip from its XML description, with empty sprites in place of chosen layers.
 * createNormalLayer sets these holders up as the layers are created, and showGameResult later puts
 * the two cards, the two hands and the verdict into them. A holder that was never made is skipped,
 * so the clip has to be built before a result is shown.
 */
#include "features/school/ui/SchoolGameMultiLayerMc.h"

#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIUtil.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/ShareLargeUICard.h"

namespace vt {

std::shared_ptr<SchoolGameMultiLayerMc> SchoolGameMultiLayerMc::createPath(GpuContentDisplayBase* content) {
    auto mc = std::make_shared<SchoolGameMultiLayerMc>();
    mc->c_ = content;
    MultiLayerMc::createFromXmlInfo(UIXmlInfoManager::instance().readCommonInfoMulti(MOVIE),
                                    content ? content->mapPanelToAtlas() : nullptr, mc);
    return mc;
}

void SchoolGameMultiLayerMc::createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer,
                                               const TextureMapPtr& mapTexture, const XMLInfoPtr& xmlInfoLayer,
                                               double scale, const TextureMapPtr& mapTexture2) {
    // The number of layers already built is this layer's place. Name and place must both match, so
    // a layer of the same name elsewhere is built the normal way.
    const size_t place = layers_.size();
    for (size_t i = 0; i < SLOTS.size(); ++i) {
        if (SLOTS[i].place != place || layerName != SLOTS[i].name) continue;
        // The SLOTS index is also the holders_ index, and fill reads holders_ by Holder value, so
        // the two orders must agree.
        holders_[i] = gpu::Sprite::create();
        addLayer(xmlLayer, holders_[i], xmlInfoLayer);
        return;
    }
    MultiLayerMc::createNormalLayer(layerName, xmlLayer, mapTexture, xmlInfoLayer, scale, mapTexture2);
}

void SchoolGameMultiLayerMc::fill(Holder h, const gpu::DisplayObjectPtr& content) {
    auto& holder = holders_[h];
    if (!holder) return;
    // Old content goes first, so a second result replaces the earlier one; null content leaves the
    // holder empty.
    holder->removeChildren(0, -1, true);
    if (content) holder->addChild(content);
}

void SchoolGameMultiLayerMc::showGameResult(int32_t result, const std::string& playerPic, const std::string& speakerPic,
                                            int32_t userHand, int32_t otherHand) {
    auto card = [this](const std::string& pic, double x) {
        auto d = std::make_shared<HeroUiData>();
        d->commonResID = pic;
        auto large = ShareLargeUICard::create();
        large->initHeroUiData(d, c_);
        large->setX(x);
        large->setY(-125);
        auto root = LayerSprite::create();
        root->addChild(large);
        return root;
    };
    auto image = [this](const std::string& name) -> gpu::DisplayObjectPtr {
        return c_ ? UIUtil::getAtlasImage(c_->mapPanelToAtlas(), name) : nullptr;
    };
    static const char* const verdicts[] = {"WIN", "DRAW", "LOSE"};
    fill(PLAYER_CARD, card(playerPic, -200));
    fill(SPEAKER_CARD, card(speakerPic, -120));
    // The hand number goes straight into the texture name: userHand 2 gives red2. Without a
    // content, image returns null and the holder is just emptied.
    fill(PLAYER_HAND, image("red" + std::to_string(userHand)));
    fill(OTHER_HAND, image("blue" + std::to_string(otherHand)));
    // Clamped to the table: 0 is WIN, 1 DRAW and 2 LOSE, while -1 would read WIN and 5 LOSE.
    fill(VERDICT, image(verdicts[std::clamp(result, 0, 2)]));
}

}  // namespace vt
