/*
 * Answers texts by key from one shared map, which starts with built-in defaults and is overlaid
 * when a language table arrives.
 */
#include "app/StringTableManager.h"

namespace vt {

StringTableManager::StringTableManager()
    : entries_{{"NETWORK_CANNOT_CONNECT", "网络不太给力呀，亲！"},
               {"UI_QUALITY_TYPE_WHITE", "白色"},
               {"UI_QUALITY_TYPE_GREEN", "绿色"},
               {"UI_QUALITY_TYPE_BLUE", "蓝色"},
               {"UI_QUALITY_TYPE_PURPLE", "紫色"},
               {"UI_QUALITY_TYPE_ORANGE", "橙色"},
               {"UI_QUALITY_TYPE_RED", "红色"}} {}

StringTableManager& StringTableManager::instance() {
    static StringTableManager t;
    return t;
}

std::string StringTableManager::getValue(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? std::string() : it->second;
}

void StringTableManager::setEntries(const std::map<std::string, std::string>& entries) {
    // Assigns key by key, overwriting or adding; swapping in the whole map would lose defaults the
    // new table lacks.
    for (const auto& [k, v] : entries) entries_[k] = v;
}

}  // namespace vt
