/*
 * Builds the views of the item kinds that need more than the basic card: each starts from the
 * shared texts and icons, then adds its own values.
 */
#include "model/tables/ItemData.h"

#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "widgets/cards/ArtifactRuneUiData.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/HeroLvupUiData.h"

namespace vt {

namespace {
// Shared by experience and favour items: exp carries addExp for one and addPoint for the other.
RewardUiDataPtr heroLvupView(const ItemBasicData& item, int32_t exp) {
    auto view = std::make_shared<HeroLvupUiData>();
    item.initUiData(*view);
    view->exp = exp;
    return view;
}
}  // namespace

const AttributeTable& ItemPetGemData::readAttributes() const {
    // Later calls return this same copy, so a change to attributes after the first call does not
    // show in it.
    if (!attributesCopy_) attributesCopy_ = attributes;
    return *attributesCopy_;
}

std::shared_ptr<ItemPetGemUiData> ItemPetGemData::readUiData() const {
    auto view = std::make_shared<ItemPetGemUiData>();
    view->name = name;
    view->dataId = id;
    view->description = description;
    view->attributes = attributes;
    const auto& user = UserManager::instance().user;
    // The count is taken when the view is built; without a user it is 0.
    view->haveNum = user ? user->readMaterials(602).getAmount(id) : 0;
    view->smallResID = icon("1");
    view->commonResID = icon("2");
    return view;
}

RewardUiDataPtr ItemHeroExpData::readRewardUiData() const { return heroLvupView(*this, addExp); }

RewardUiDataPtr ItemHeroFavourData::readRewardUiData() const { return heroLvupView(*this, addPoint); }

std::shared_ptr<ArtifactRuneUiData> ItemRuneData::readRuneUiData() const {
    auto view = std::make_shared<ArtifactRuneUiData>();
    initUiData(*view);
    view->runeAttributes = runeAttributes;
    return view;
}

RewardUiDataPtr ItemTreasureBoxData::readRewardUiData() const {
    // The qualified call runs the base version; an unqualified one would call this override again
    // without end.
    auto view = ItemBasicData::readRewardUiData();
    view->params[RewardUiData::USE_ONLY_ONE] = amf::Value(isLottery);
    return view;
}

}  // namespace vt
