#pragma once
// The dragon module: dragon training (an item training repeated every 250 ms while its button is held, a cash
// training), pet activation, pet level-up, gem inlay and gem synthesis. It decides what the dragon screen may
// enable, sends the requests of group 1007, applies each reply to the player's dragon and pets and refreshes
// the screen, and answers the red dots of the home screen's dragon button and of the pet tab. The server
// decides every outcome: no record changes before its reply.
//
// State: the pet and gem slot being inlaid or synthesized, and the held item training (its request and the
// owned timer of its next repetition). The hold lives from the press to the release, the next code reply,
// the moment its button is refilled disabled, the screen being left, or a send that the link could only
// queue. One instance through readModule, replaced at logout.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "core/base/Installed.h"
#include "core/events/GlobalTimer.h"
#include "features/rozivi/RoziviMessages.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class IPanelRozivi;

// The world map and the task record, installed by the program; until then the world map answers "closed" and
// the rest does nothing.
class RoziviFeatureLink : public Installed<RoziviFeatureLink> {
public:
    virtual bool forestOpen() { return false; }
    virtual void showForest() {}
    // The daily-task counter of dragon trainings.
    virtual void setRoziviCulture(int32_t count) { (void)count; }
};

class RoziviModule : public BaseModule {
public:
    static constexpr const char* PANEL_ID = "PanelRozivi";
    static constexpr int32_t EXP_MSG_INTERVAL = 250;

    static constexpr const char* EVENT_PANEL_ROZIVI_BTN_CLICK = "event_panel_rozivi_btn_click";
    static constexpr const char* EVENT_PANEL_ROZIVI_PET_BTN_CLICK = "event_panel_rozivi_pet_btn_click";
    static constexpr const char* EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_DOWN_CLICK =
        "event_panel_rozivi_common_train_btn_mouse_down_click";
    static constexpr const char* EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_UP_CLICK =
        "event_panel_rozivi_common_train_btn_mouse_up_click";
    static constexpr const char* EVENT_PANEL_ROZIVI_CASH_TRAIN_BTN_CLICK = "event_panel_rozivi_cash_train_btn_click";
    static constexpr const char* EVENT_PANEL_ROZIVI_PET_NEXT_LEVEL_CLICK = "event_panel_rozivi_pet_next_level_click";
    static constexpr const char* EVENT_PANEL_ROZIVI_PET_ACTIVATE_CLICK = "event_panel_rozivi_pet_activate_click";
    static constexpr const char* EVENT_PANEL_ROZIVI_PET_LEVEL_UP_CLICK = "event_panel_rozivi_pet_level_up_click";
    static constexpr const char* EVENT_PANEL_ROZIVI_PET_AUTO_INSERT_GEM_CLICK =
        "event_panel_rozivi_pet_auto_insert_gem_click";
    static constexpr const char* EVENT_PANEL_ROZIVI_PET_GEM_INSERT_CLICK = "event_panel_rozivi_pet_gem_insert_click";
    static constexpr const char* EVENT_PANEL_ROZIVI_PET_GET_GEM_CLICK = "event_panel_rozivi_pet_get_gem_click";
    static constexpr const char* EVENT_PANEL_ROZIVI_PET_GEM_BUILDUP_CLICK = "event_panel_rozivi_pet_gem_buildup_click";
    static constexpr const char* EVENT_PANEL_ROZIVI_PET_CONFRIM_GEM_BUILDUP_CLICK =
        "event_panel_rozivi_pet_confrim_gem_buildup_click";

    static std::shared_ptr<RoziviModule> instance() { return readModule<RoziviModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    // Shows and refreshes the dragon screen on its training tab.
    void showPanel();
    void onClickShowRoziviPet(const MessagePtr& msg = nullptr);
    // The red dot of the home screen's dragon button.
    bool roziviIsVisible() const;
    // The pet tab's red dot: a pet with a gem slot it can fill, or a pet that can be activated.
    bool petTabTips() const;
    // The dragon screen was left: a held training ends with it.
    void onPanelHidden() { stopTrain(); }

    void onClickPetActivate(const MessagePtr& msg);
    void petActivateResponse(const std::shared_ptr<SRoziviActivateResponse>& msg);

    // The synthesis view of a slot of an owned pet's current level; null without such a slot.
    static std::shared_ptr<ItemPetGemBuildUpUiData> buildUpView(const UserRoziviPet& pet, int32_t slot);

    // --- state, for tests
    bool isTraining() const { return trainMsg != nullptr; }

private:
    IPanelRozivi* panel() const;
    void sendTrain();
    void onTrainDue();
    void stopTrain();
    void refreshNextLevel(const UserRoziviPet& pet);
    void refreshPetView(const UserRoziviPet& pet);
    UserRoziviPetPtr ownedPet(int32_t index) const;

    void onClickTrainTab(const MessagePtr& msg);
    void onClickPetTab(const MessagePtr& msg);
    void onTrainDown(const MessagePtr& msg);
    void onTrainUp(const MessagePtr& msg);
    void onCashTrain(const MessagePtr& msg);
    void onPetNextLevel(const MessagePtr& msg);
    void onPetLevelUp(const MessagePtr& msg);
    void onPetAutoInsertGem(const MessagePtr& msg);
    void onPetGemInsert(const MessagePtr& msg);
    void onPetGetGem(const MessagePtr& msg);
    void onPetGemBuildUp(const MessagePtr& msg);
    void onPetConfirmGemBuildUp(const MessagePtr& msg);

    void onRoziviTrainResponse(const std::shared_ptr<SRoziviTrainResponse>& msg);
    void onAddGemResponse(const std::shared_ptr<SRoziviPetAddGemResponse>& msg);
    void onPetLevelupResponse(const std::shared_ptr<SRoziviPetLevelupResponse>& msg);
    void onGemSynthResponse(const std::shared_ptr<SRoziviPetGemSynthResponse>& msg);
    void onCodeResponse(const std::shared_ptr<SRoziviCodeResponse>& msg);
    void onAdvancedResponse(const std::shared_ptr<SRoziviPetAdvancedResponse>& msg);
    void onElementInlayResponse(const std::shared_ptr<SRoziviElementInlayResponse>& msg);
    void onElementDismantleResponse(const std::shared_ptr<SRoziviElementDismantleResponse>& msg);
    void onElementAddexpResponse(const std::shared_ptr<SRoziviElementAddexpResponse>& msg);
    void onElementResolveResponse(const std::shared_ptr<SRoziviElementResolveResponse>& msg);

    RoziviPetUiDataPtr currPet;
    int32_t currGemIndex = 0;
    std::shared_ptr<CRoziviTrainRequest> trainMsg;
    TimerHandle trainTimer_;
};

}  // namespace vt
