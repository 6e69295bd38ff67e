#pragma once
// The bag module: opens the bag screen with one tab per tab record of the bag table, lists the shown tab's
// held items (hero fragments and items, sorted by the item's bag order, then by design id in the locale's
// order), answers the detail's buttons (another feature's screen, opening boxes, resolving fragments) and,
// after a box or resolve reply, applies it to the player record, shows what came out and rebuilds or patches
// the list.
//
// State: the shown tab's id and the entry of the box the last open request came from; each lives from one
// listing or request to the next. The features it opens (hero, dragon, artifact screens) and the tutorial's
// feature gates live above or beside it: the program installs them as a BagFeatureLink; until then a screen
// does nothing and a gate is open (as without the tutorial). One instance through readModule, replaced at logout.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "core/base/Installed.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class IPanelBag;
class SOpenTreasureBoxResponse;
class SResolveFragmentResponse;

class BagFeatureLink : public Installed<BagFeatureLink> {
public:
    virtual void showHero() {}                        // HeroModule.showPanel
    virtual void showRoziviPets() {}                  // RoziviModule.showPanel, then its pet view
    virtual void showArtifact() {}                    // ArtifactModule.showPanel
    virtual bool roziviOpen() { return true; }        // GuideModule.getRoziviOpen
    virtual bool artifactOpen() { return true; }      // GuideModule.getArtifaceOpen
};

class BackPackModule : public BaseModule {
public:
    static constexpr const char* PANEL_ID = "PanelBag";
    static constexpr const char* PET_TAB_ID = "pet_01";
    static constexpr const char* ARTIFACT_TAB_ID = "artifactstone_01";

    static std::shared_ptr<BackPackModule> instance() { return readModule<BackPackModule>(); }

    void initDesignData() override;
    void initUICallback() override;

    void showPanel();
    // The item types of the tab; empty for an unknown tab.
    std::vector<int32_t> readItemType(const std::string& tabId) const;

    void onUseTreasureBoxResp(const std::shared_ptr<SOpenTreasureBoxResponse>& msg);
    void onResolveFragmentSuccess(const std::shared_ptr<SResolveFragmentResponse>& msg);

    // The sorted entries of a tab: the chosen design id selected, else the first entry.
    std::vector<RewardUiDataPtr> readTabEntries(const std::string& tabId,
                                                const std::optional<std::string>& chosenId) const;
    // Lists the tab on the bag screen and remembers it as the shown one.
    void showTab(const std::string& tabId, const std::optional<std::string>& chosenId = std::nullopt);

    const std::string& curTabId() const { return curTabId_; }
    const RewardUiDataPtr& boxData() const { return boxData_; }

    void onClickTab(const MessagePtr& msg);
    void onClickUseQuick(const MessagePtr& msg);
    void onClickUse(const MessagePtr& msg);
    void onClickHeroFragmentRecovery(const MessagePtr& msg);

private:
    static RewardUiDataPtr entryOf(const MessagePtr& msg);
    static std::shared_ptr<IPanelBag> panel();
    void openBoxes(const RewardUiDataPtr& entry, int32_t number);

    std::string curTabId_;
    RewardUiDataPtr boxData_;
};

}  // namespace vt
