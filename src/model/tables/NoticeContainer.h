#pragma once
// The announcement table: the announcement list (tabs, each a label and the page it shows, and the level at
// which the screen opens), and by id the notice-type records the operating-activity hub lists. The shared
// instance is an empty table until a design file sets one.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"
#include "platform/amf/Fields.h"
#include "platform/amf/Value.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class GameNoticeData : public amf::Typed {
public:
    static constexpr const char* ALIAS = "vt.notice.GameNoticeData";
    // Tab id -> {tab label -> page name}.
    std::map<std::string, std::map<std::string, std::string>> notice;
    int32_t openLv = 0;
    void fields(amf::Fields& f) override {
        f("notice", notice);
        f("openLv", openLv);
    }
};

// One notice of the operating-activity hub. Its schedule (`configure`) is the hub's record, kept as read.
class NoticeData : public DesignData {
public:
    static constexpr const char* ALIAS = "vt.notice.NoticeData";
    std::string name;
    std::string description;
    int32_t type = 0;
    std::string roleRes;
    std::string swfIcon;
    bool isRecommon = false;
    amf::Value configure{amf::Null{}};
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("name", name);
        f("description", description);
        f("type", type);
        f("roleRes", roleRes);
        f("swfIcon", swfIcon);
        f("isRecommon", isRecommon);
        f("configure", configure);
    }
    bool amfDynamic() const override { return true; }
};

// One tab of the announcement screen, built afresh at each opening.
class NoticeUiData : public ListItemData {
public:
    std::string id;
    std::string url;
    std::string name;
    bool isEnabled = true;
    bool isSelected = false;
};
using NoticeUiDataPtr = std::shared_ptr<NoticeUiData>;

class NoticeContainer : public DesignDataContainer, public ISingletonManager {
public:
    static constexpr const char* ALIAS = "vt.notice.NoticeContainer";

    std::shared_ptr<GameNoticeData> gameNotice;
    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("gameNotice", gameNotice);
    }
    bool amfDynamic() const override { return true; }

    static std::shared_ptr<NoticeContainer> instance() { return DesignInstance<NoticeContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<NoticeContainer>::take(inst); }
    static void registerClassAliases();
    static void resetForTests() { DesignInstance<NoticeContainer>::resetForTests(); }

    // The level from which the announcements open; 0 without an announcement list.
    int32_t gameNoitceOpenLv() const { return gameNotice ? gameNotice->openLv : 0; }
    // The record stored under exactly this id; null for any other.
    std::shared_ptr<NoticeData> readNoticeData(const std::string& id) const;
    // One new tab record per entry of the announcement list, in no promised order; an entry with several pairs
    // gives its first.
    std::vector<NoticeUiDataPtr> readGameNoticeUiData() const;
};

}  // namespace vt
