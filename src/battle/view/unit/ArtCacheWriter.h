#pragma once
// Writes the battle art caches the client reads: one AMF3 object, zlib-compressed. Used by the content tool
// (which fills the descriptors by the folder path first) and by tests.
#include <cstdint>
#include <vector>

#include "battle/view/FightXmlInfoManager.h"
#include "battle/view/unit/InfoUnit.h"

namespace vt {

class ArtCacheWriter {
public:
    static std::vector<uint8_t> unitFile(const InfoUnitPtr& unit);
    static std::vector<uint8_t> commonFile(const FightXmlInfoManagerPtr& common);
};

}  // namespace vt
