/*
 * Encodes a descriptor object and compresses the bytes, registering the class aliases first, as
 * createInfo does before it decodes a unit file.
 */
#include "battle/view/unit/ArtCacheWriter.h"

#include "platform/amf/Codec.h"
#include "platform/zip/Zip.h"

namespace vt {

std::vector<uint8_t> ArtCacheWriter::unitFile(const InfoUnitPtr& unit) {
    FightXmlInfoManager::registerAliases();
    return zip::compress(amf::encodeAs(unit));
}

std::vector<uint8_t> ArtCacheWriter::commonFile(const FightXmlInfoManagerPtr& common) {
    FightXmlInfoManager::registerAliases();
    return zip::compress(amf::encodeAs(common));
}

}  // namespace vt
