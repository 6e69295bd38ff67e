#pragma once
// The announcement controller: opens the announcement screen (the tabs of the announcement table, sorted by id
// in the locale's order, the first chosen) once per login from the home, or from the fight result and sweep
// screens, and its OK button leads back where it was opened from. No messages, no UI events; one instance
// through readModule, replaced at logout, so the once-per-login mark starts false after each login.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/main/BaseModule.h"
#include "model/tables/NoticeContainer.h"

namespace vt {

class NoticeModule : public BaseModule {
public:
    static constexpr const char* PANEL_ID = "PanelNotice";
    static constexpr int32_t RETURN_HOME = 0, RETURN_FIGHT_RESULT = 1, RETURN_SWEEP = 2;

    static std::shared_ptr<NoticeModule> instance() { return readModule<NoticeModule>(); }

    void initDesignData() override;

    void showPanel(int32_t returnId);
    bool gameNoticeIsOpen() const { return _gameNoticeIsOpen; }
    int32_t returnPanelId() const { return _returnPanelId; }
    // The tab records of the table, sorted by id as text in the locale's collation, the first one selected.
    static std::vector<NoticeUiDataPtr> sortedTabs();
    // The OK button: back to the screen the announcements were opened from.
    void onConfirm();

private:
    bool _gameNoticeIsOpen = false;
    int32_t _returnPanelId = RETURN_HOME;
};

}  // namespace vt
