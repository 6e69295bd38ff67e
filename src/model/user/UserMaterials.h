#pragma once
// The player's stackable items: one Materials store per item type, made on first access of its type.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/user/Materials.h"

namespace vt {

class UserMaterials {
public:
    using Message = std::map<std::string, std::map<std::string, int32_t>>;  // type (as text) -> id -> count

    // The store of the type; a missing one is made empty, kept and answered (after a log line).
    Materials& getMaterials(int32_t type) { return *readStore(type); }
    // The same store as a shared owner: one held beyond a refill, or beyond the player record, stays valid.
    std::shared_ptr<Materials> readStore(int32_t type);
    int32_t addMaterial(int32_t type, const std::string& id, int32_t change) { return getMaterials(type).addMaterial(id, change); }
    int32_t getAmount(int32_t type, const std::string& id) { return getMaterials(type).getAmount(id); }
    bool useMaterial(int32_t type, const std::string& id, int64_t amount) { return getMaterials(type).useMaterial(id, amount); }
    bool useMaterials(int32_t type, const Materials::Counts& need) { return getMaterials(type).useMaterials(need); }
    bool checkMaterial(int32_t type, const std::string& id, int64_t amount) { return getMaterials(type).checkMaterial(id, amount); }
    bool checkMaterials(int32_t type, const Materials::Counts& need) { return getMaterials(type).checkMaterials(need); }
    Materials::Counts readMaterial(int32_t type, const std::vector<std::string>& ids) { return getMaterials(type).readMaterial(ids); }
    // Replaces every store: a new store per type, each count added (so a negative count becomes 0). Types that
    // are not whole numbers are logged and skipped.
    void initByMsg(const Message& msg);

private:
    std::map<int32_t, std::shared_ptr<Materials>> items_;
};

}  // namespace vt
