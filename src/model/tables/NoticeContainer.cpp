/*
 * Looks up notice records by id and turns the announcement list into tab records for the screen.
 * Both readers answer with null or an empty vector while their data is absent.
 */
#include "model/tables/NoticeContainer.h"

#include "core/base/Module.h"

namespace vt {

void NoticeContainer::registerClassAliases() {
    Module::registerDesignClassAlias<NoticeContainer>(ALIAS);
    Module::registerDesignClassAlias<NoticeData>(NoticeData::ALIAS);
    Module::registerDesignClassAlias<GameNoticeData>(GameNoticeData::ALIAS);
}

std::shared_ptr<NoticeData> NoticeContainer::readNoticeData(const std::string& id) const {
    if (!mapDesignData) return nullptr;
    auto it = mapDesignData->find(id);
    // A record of another class under this id also gives null.
    return it == mapDesignData->end() ? nullptr : std::dynamic_pointer_cast<NoticeData>(it->second);
}

std::vector<NoticeUiDataPtr> NoticeContainer::readGameNoticeUiData() const {
    std::vector<NoticeUiDataPtr> out;
    if (!gameNotice) return out;
    for (const auto& [id, pair] : gameNotice->notice) {
        auto d = std::make_shared<NoticeUiData>();
        d->id = id;
        // An entry without pairs still yields a tab, with empty label and page.
        if (!pair.empty()) {
            d->name = pair.begin()->first;
            d->url = pair.begin()->second;
        }
        out.push_back(d);
    }
    return out;
}

}  // namespace vt
