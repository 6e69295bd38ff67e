#include "model/tables/SensitiveWordContainer.h"

#include "core/base/Utility.h"

namespace vt {

void SensitiveWordContainer::registerClassAliases() { Utility::registerClassAlias<SensitiveWordContainer>(ALIAS); }

}  // namespace vt
