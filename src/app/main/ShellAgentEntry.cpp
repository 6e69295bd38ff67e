/*
 * Resolves class names through one process-wide class space and remembers each reference it finds.
 * setSpace has to run before a first lookup can succeed, and changing the space leaves the cached
 * references in place.
 */
#include "app/main/ShellAgentEntry.h"

#include <map>

namespace vt {

namespace {
runtime::ClassSpace*& spaceSlot() {
    static runtime::ClassSpace* s = nullptr;
    return s;
}
std::map<std::string, std::shared_ptr<runtime::ClassRef>>& cache() {
    static std::map<std::string, std::shared_ptr<runtime::ClassRef>> c;
    return c;
}
}  // namespace

void ShellAgentEntry::setSpace(runtime::ClassSpace* space) { spaceSlot() = space; }
runtime::ClassSpace* ShellAgentEntry::space() { return spaceSlot(); }

std::shared_ptr<runtime::ClassRef> ShellAgentEntry::getClazz(const std::string& clazzName) {
    auto& c = cache();
    if (auto it = c.find(clazzName); it != c.end()) return it->second;
    auto found = spaceSlot() ? spaceSlot()->find(clazzName) : nullptr;
    // Thrown before the cache is written, so a miss is not remembered and the same name can
    // succeed once a space that has it is set.
    if (!found) throw ShellClassNotFound(clazzName);
    c[clazzName] = found;
    return found;
}

void ShellAgentEntry::resetForTests() {
    cache().clear();
    spaceSlot() = nullptr;
}

}  // namespace vt
