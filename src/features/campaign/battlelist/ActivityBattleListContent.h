#pragma once
// The activity dungeon screen's content (texture folder "ui_assets/panel/battlelist/activity"): the group tiles,
// or one group's stage list in their place. Records given before the folder has loaded are kept and drawn by
// the build. Back goes from the stage list to the tiles (through the activity module, which gives them again)
// and from the tiles home.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "screens/activity/ActivityUiData.h"

namespace vt {

class ActivityChapterListContent;
class ActivityInstanceListContent;

class ActivityBattleListContent : public GpuContentDisplayBase {
public:
    static constexpr const char* FOLDER = "ui_assets/panel/battlelist/activity";
    static constexpr const char* PICTURES = "art_assets/battlelist";
    static constexpr int32_t HELP_TYPE = 203;
    static constexpr const char* EVENT_CHAPTER_CLICK = "event_panel_activity_battle_list_chapter_click";

    ActivityBattleListContent();
    ~ActivityBattleListContent() override;

    void show() override;
    void clearPanel();
    void dispose() override;

    void showChapterList(const std::vector<ActivityChapterUiDataPtr>& records);
    void showInstanceList(const std::vector<ActivityInstanceUiDataPtr>& records, const std::string& groupName);
    void lastTimes(const std::string& t);
    void cdTime(int32_t seconds);
    void setDoubleInfo(const std::string& item, int32_t needed, int32_t owned, bool isTimeOut = false);
    // The back step of the top bar.
    void onBack();

    // --- state (tests)
    bool built() const { return chapterList_ != nullptr; }
    bool chapterListShown() const;
    bool stageListShown() const;
    const std::shared_ptr<ActivityChapterListContent>& chapterList() const { return chapterList_; }
    const std::shared_ptr<ActivityInstanceListContent>& instanceList() const { return instList_; }
    const TextureMapPtr& pictures() const { return pictures_; }
    void raise(const MessagePtr& e);

private:
    void build();
    void topBar();
    void onChapterHidden();
    void attachStageList();

    std::vector<ActivityChapterUiDataPtr> chapters_;
    bool hasChapters_ = false;
    std::vector<ActivityInstanceUiDataPtr> stages_;
    std::string groupName_;
    bool hasStages_ = false;
    std::shared_ptr<ActivityChapterListContent> chapterList_;
    std::shared_ptr<ActivityInstanceListContent> instList_;
    TextureMapPtr pictures_;
};

}  // namespace vt
