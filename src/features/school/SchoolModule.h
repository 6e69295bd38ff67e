#pragma once
// The school controller: opens the school map (its art first, then the state held, or the tutorial request
// while the school tutorial is not passed), builds the markers from the player's SchoolInfo, turns a tapped
// marker into the event's dialog and a choice into the execute request, and applies the replies: a success
// completes the marker, replaces the state and grants the rewards; a failure leaves the marker open. The server
// decides every period, event and outcome; the client checks only what saves a useless request.
//
// Pending choices (sendEventDatas) are kept from the send to the success or failure reply of their event; a
// code reply leaves them. One instance through readModule, replaced at logout.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "core/res/ImageView.h"
#include "features/school/SchoolContainer.h"
#include "features/school/SchoolEventUiData.h"
#include "features/school/SchoolMessages.h"

namespace vt {

class IPanelSchool;

class SchoolModule : public BaseModule {
public:
    static constexpr const char* REASON = "SCHOOL_EVENT";
    static std::shared_ptr<SchoolModule> instance() { return readModule<SchoolModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    void showPanel();
    // Whether the home shows the school's tip: a running period with an open event.
    bool schoolVisiable() const;

    // Hand-game verdict of the reply's "FINGER_RESULT": "1" a win (0), "2" a loss (2), anything else a draw (1).
    static int32_t fingerResultOf(const amf::Value& value);
    // The cash a missing cost is bought for: whole bundles of `amount` at `price` each.
    static int64_t cashForMissing(int64_t missing, int32_t amount, int32_t price);
    // The order shuffled in place: each step takes a uniform pick among the first n entries to the end.
    static void shuffle(std::vector<std::string>& keys);

    void onSchoolEventResponse(const std::shared_ptr<SSchoolEventResponse>& msg);
    void onExecuteSchoolEventResponse(const std::shared_ptr<SSchoolExecuteEventResponse>& msg);
    void onSchoolCodeResponse(const std::shared_ptr<SSchoolCodeResponse>& msg);

    void onClickSchoolEvent(const MessagePtr& msg);
    void onClickSchoolEventPayItem(const MessagePtr& msg);
    void onClickSchoolEventDispatchHero(const MessagePtr& msg);
    void onClickSchoolEventGame(const MessagePtr& msg);
    void onClickSchoolEventDialog(const MessagePtr& msg);
    void onSchoolEventTimeOut(const MessagePtr& msg);

    // --- state, for tests
    const std::map<std::string, SchoolEventUiDataPtr>& sendEventDatas() const { return sendEventDatas_; }
    const std::map<std::string, std::vector<std::string>>& randomAnswer() const { return randomAnswer_; }

private:
    IPanelSchool* panel() const;
    // After the spinner's fade-in: the sheet, then the two halves of the map.
    void loadScreen();
    void onTexturesLoaded();
    void loadPicture(const char* name, void (SchoolModule::*next)(const ImageViewPtr&));
    void onLeftPicture(const ImageViewPtr& picture);
    void onRightPicture(const ImageViewPtr& picture);
    void refreshEventPanel();
    void sendExecuteSchoolEventRequest(const std::string& eventId, const std::optional<std::string>& param);
    void markMissed(const SchoolEventUiDataPtr& record);
    void confirmPayCash(const amf::Value& eventId);
    static std::string playerName();

    std::map<std::string, SchoolEventUiDataPtr> sendEventDatas_;
    std::map<std::string, std::vector<std::string>> randomAnswer_;
};

}  // namespace vt
