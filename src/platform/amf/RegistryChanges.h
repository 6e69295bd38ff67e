#pragma once
// A count of the class registry's changes: what a thread keeps of the registry's answers stays true while the
// count stays the same.
#include <cstdint>

namespace vt::amf {

uint64_t registryChanges();

}  // namespace vt::amf
