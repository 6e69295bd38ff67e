/*
 * Fills card views from an item's design record, passing both icon ids through one check on the
 * way.
 */
#include "model/tables/ItemBasicData.h"

#include "core/base/Utility.h"
#include "display/classic/LoaderSwf.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

std::string ItemBasicData::icon(const char* key) const {
    if (!icons) return "";
    auto it = icons->find(key);
    if (it == icons->end() || it->second.empty()) return "";
    // A missing or empty icon has already returned quietly, so only a bad name is logged. The
    // fallback depends on the type alone, so both keys give the same picture.
    if (LoaderSwf::isPageName(it->second)) return it->second;
    Utility::error(this, "icon is not a file name, default picture used, dataId:" + id + " icon:" + key);
    return ShareSmallUICard::fallbackOf(type);
}

RewardUiDataPtr ItemBasicData::readRewardUiData() const {
    auto view = std::make_shared<RewardUiData>();
    initUiData(*view);
    return view;
}

// Writes into the caller's view, so kinds with a derived view can reuse it.
void ItemBasicData::initUiData(RewardUiData& view) const {
    view.type = type;
    view.name = name;
    view.rewardDataID = id;
    view.quality = quality;
    view.description = description;
    view.tipsDes = tips;
    view.index = index;
    view.commonResID = icon("2");
    view.smallResID = icon("1");
}

}  // namespace vt
