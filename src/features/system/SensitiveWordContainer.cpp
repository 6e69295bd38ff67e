/*
 * Registers the container's class under the name in ALIAS.
 */
#include "features/system/SensitiveWordContainer.h"

#include "core/Utility.h"

namespace vt {

void SensitiveWordContainer::registerClassAliases() { Utility::registerClassAlias<SensitiveWordContainer>(ALIAS); }

}  // namespace vt
