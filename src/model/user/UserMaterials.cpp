/*
 * Keeps one shared item store per numeric type, filling gaps on demand and rebuilding the whole
 * map from a message.
 */
#include "model/user/UserMaterials.h"

#include <charconv>

#include "core/base/Utility.h"

namespace vt {

std::shared_ptr<Materials> UserMaterials::readStore(int32_t type) {
    auto& slot = items_[type];
    if (!slot) {
        Utility::debug(this, "create new  Materials, type:" + std::to_string(type));
        slot = std::make_shared<Materials>();
        slot->type = type;
    }
    return slot;
}

void UserMaterials::initByMsg(const Message& msg) {
    items_.clear();
    for (const auto& [key, counts] : msg) {
        int32_t type = 0;
        auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), type);
        // from_chars stops without an error at the first character it cannot use, so "12a" gives
        // 12 and only the end check rejects it.
        if (ec != std::errc() || p != key.data() + key.size()) {
            Utility::error(this, "material type is not a number: " + key);
            continue;
        }
        auto store = std::make_shared<Materials>();
        store->type = type;
        for (const auto& [id, count] : counts) store->addMaterial(id, count);
        // Keys "07" and "7" name the same type; the later one in key order, "7", wins.
        items_[type] = std::move(store);
    }
}

}  // namespace vt
