/*
 * Registers the build-switch record's class under the alias its header declares.
 */
#include "model/tables/ProjectSettingContainer.h"

#include "core/base/Utility.h"

namespace vt {

void ProjectSettingContainer::registerClassAliases() { Utility::registerClassAlias<ProjectSettingContainer>(ALIAS); }

}  // namespace vt
