#pragma once
// The item module: the two item operations that need the zone server, both started from the bag. Opening
// boxes sends one request for 1 to 10 boxes and hands a successful reply to the bag module, which applies and
// shows it; resolving a hero's fragments first asks the player with a purchase-form dialog showing what the
// whole stack turns into, and only the dialog's confirm sends the request. Refusals show their text in the
// confirm dialog and change nothing. The module also makes the item design records readable.
//
// It keeps no state between requests; each request names its awaited reply, so touch stays blocked until it
// comes. One instance through readModule, replaced at logout.
#include <cstdint>
#include <memory>
#include <string>

#include "app/main/BaseModule.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class SOpenTreasureBoxResponse;
class SResolveFragmentResponse;

class ItemModule : public BaseModule {
public:
    static std::shared_ptr<ItemModule> instance() { return readModule<ItemModule>(); }

    void initDesignData() override;
    void initNetwork() override;

    void onClickTreasureBox(const std::string& boxId, int32_t number);
    void openTreasureBoxResponse(const std::shared_ptr<SOpenTreasureBoxResponse>& resp);
    // The confirm dialog of resolving every held fragment of the hero; nothing without the hero's fragment
    // record.
    void resolveHeroFragment(const std::string& heroDataId);
    void onResolveFragmentResponse(const std::shared_ptr<SResolveFragmentResponse>& resp);

    // The card view of a hero's fragments as the bag and the resolve dialog show them: type 401, the fragment
    // record's texts, the hero design id, the small icon of the hero's quality-1 record, both amounts n; null
    // when the hero, its quality-1 record or its fragment record is missing.
    static RewardUiDataPtr readFragmentUiData(const std::string& heroDataId, int32_t amount);

private:
    void sendResolve(const amf::Value& heroDataId);
};

}  // namespace vt
