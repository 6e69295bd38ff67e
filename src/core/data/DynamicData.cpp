/*
 * Fills a runtime record's ids; dataId is present afterwards, even if empty.
 */
#include "core/data/DynamicData.h"

namespace vt {

void DynamicData::initByMsg(const DynamicInfo& info) {
    id = info.id;
    dataId = info.dataId;
}

}  // namespace vt
