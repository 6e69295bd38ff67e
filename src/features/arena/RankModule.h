#pragma once
// The rankings' controller: asks the server for one of its four lists by type string (1030001), turns the rows
// and the player's own entry into view records for the ranking screen, keeps the player's last known place in
// each list for other features (-1 not yet learnt, 0 not ranked, else the place from 1), and shows a ranked
// player's line-up from the stored list. One instance through readModule, replaced at logout.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "display/base/DisplayEvent.h"
#include "display/core/TextureFolderLoad.h"
#include "features/arena/RankMessages.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class RankUiData : public ListItemData {
public:
    std::string id;
    int32_t rank = 0;  // from 1; 0: not ranked
    std::string userName;
    int32_t level = 0;
    std::string guildName;
    std::optional<std::string> smallResID;
    std::optional<std::string> commonResID;
    int32_t fighting = 0;
    int32_t artifactInstLayer = 0;
    int32_t artifactInstTime = 0;  // whole seconds
    int32_t pointType = 0;
    int32_t pointTypeLevel = 0;
    int32_t robScore = 0;
    int32_t rankChange = 0;
    int32_t type = 0;
    // The line-up's hero whose picture the player chose as his head, drawn with its own level; none when the
    // line-up does not hold it.
    std::shared_ptr<HeroUiData> head;
};
using RankUiDataPtr = std::shared_ptr<RankUiData>;

class RankUserUiData {
public:
    std::string userId;
    std::string userName;
    int32_t userLevel = 0;
    int32_t fighting = 0;
    int32_t rank = 0;
    std::optional<std::vector<std::shared_ptr<HeroUiData>>> heroSlots;  // null entries: empty slots
    std::string societyName;
    std::string smallResID;
};
using RankUserUiDataPtr = std::shared_ptr<RankUserUiData>;

class RankUserEvent : public DisplayEvent {
public:
    explicit RankUserEvent(const std::string& type, RankUiDataPtr d = nullptr) : DisplayEvent(type), userData(std::move(d)) {}
    RankUiDataPtr userData;
};

// What the rankings ask of their screen ("PanelRank").
class IPanelRank {
public:
    static constexpr const char* ID = "PanelRank";
    virtual ~IPanelRank() = default;
    virtual void showRankList(const std::vector<RankUiDataPtr>& rows, const RankUiDataPtr& own, int32_t kind) = 0;
    virtual void showUserDetail(const RankUserUiDataPtr& user) = 0;
    // The texture-to-atlas map of the screen's folder, loaded before the screen opens.
    virtual void setAtlas(const TextureMapPtr&) {}
};

class RankModule : public BaseModule, public std::enable_shared_from_this<RankModule> {
public:
    static constexpr const char* FIGHTINT_RANK_LIST = "fightint_rank_list";
    static constexpr const char* ARENA_RANK_LIST = "arena_rank_list";
    static constexpr const char* ARTIFACT_RANK_LIST = "artifact_rank_list";
    static constexpr const char* RESOURCEWAR_RANK_LIST = "resourcewar_rank_list";
    static constexpr const char* EVENT_USER_DETAIL = "event_panel_rank_user_detail";
    static constexpr const char* FOLDER = "ui_assets/panel/rank";

    static std::shared_ptr<RankModule> instance() { return readModule<RankModule>(); }

    void initNetwork() override;
    void initUICallback() override;

    // Loads the screen's texture folder behind the busy spinner, hands its map to the screen, then calls fn
    // (a later call replaces a callback that has not run yet). Every opener calls it first.
    void onInitRankPanelTexure(std::function<void()> fn);

    // Shows the screen, then asks for the fighting-power list.
    void showPanel();
    // Asks for that list, then shows the screen.
    void readRankListPanel(const std::string& type);
    void initPanel(const std::string& type);
    // The stored list of kind 0, 1 or 2; null otherwise.
    const std::optional<std::vector<DRankListInfoPtr>>* readRankType(int32_t kind) const;
    void onClickShowUserDetail(const RankUiDataPtr& row);

    // --- pure rules (tests)
    // The kind of a type string; -1 for none of the four.
    static int32_t kindOf(const std::string& type);
    // The head icons of a hero design id (quality 1: icon 1 small, icon 2 common); untouched without a record.
    static void headsOf(const std::string& icon, std::optional<std::string>& small, std::optional<std::string>& common);
    static RankUiDataPtr createRankUiData(const DRankListInfo& info, int32_t kind);
    // The own entry: the reply's own row, else the player's row of the list, else one made from the player record.
    static RankUiDataPtr readMySelfData(const DRankListInfoPtr& own, const std::vector<RankUiDataPtr>& rows, int32_t kind);
    // The line-up of a stored record: empty positions kept as holes, trailing ones dropped; null without slots.
    static std::optional<std::vector<std::shared_ptr<HeroUiData>>> lineUpOf(const DRankListInfo* record);

    int32_t fightRank = -1;
    int32_t arenaRank = -1;
    int32_t artifactBattleRank = -1;
    int32_t resourceWarRank = -1;
    const DRankListInfoPtr& ownInfo() const { return ownInfo_; }
    // The entry and rows last handed to the screen (tests, and the screen built after them).
    const std::vector<RankUiDataPtr>& shownRows() const { return shownRows_; }
    const RankUiDataPtr& shownOwn() const { return shownOwn_; }

private:
    void initResponse(const std::shared_ptr<SRankInitResponse>& msg);
    void fillRankList(const std::vector<DRankListInfoPtr>& list, int32_t kind);
    int32_t* placeOf(int32_t kind);
    IPanelRank* panel() const;

    std::optional<std::vector<DRankListInfoPtr>> lists_[4];
    DRankListInfoPtr ownInfo_;
    std::function<void()> cbRankPanelResFinished_;
    std::vector<RankUiDataPtr> shownRows_;
    RankUiDataPtr shownOwn_;
};

}  // namespace vt
