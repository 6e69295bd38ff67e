/*
 * Looks classes up by name in a process-wide class space and remembers the hits. getObject, read
 * and write all go through getClazz, so a missing class is traced there and they answer null, none
 * or false. The space and the cache are built on first use.
 */
#include "launcher/core/LogicAgentEntry.h"

#include <map>

#include "platform/runtime/Console.h"

namespace vt {

namespace {
std::unique_ptr<runtime::ClassSpace>& spacePtr() {
    static std::unique_ptr<runtime::ClassSpace> s = std::make_unique<runtime::ClassSpace>();
    return s;
}
std::map<std::string, std::shared_ptr<runtime::ClassRef>>& cache() {
    static std::map<std::string, std::shared_ptr<runtime::ClassRef>> c;
    return c;
}
}  // namespace

runtime::ClassSpace& LogicAgentEntry::space() { return *spacePtr(); }

std::shared_ptr<runtime::ClassRef> LogicAgentEntry::getClazz(const std::string& clazzName) {
    auto& c = cache();
    if (auto it = c.find(clazzName); it != c.end()) return it->second;
    auto found = space().find(clazzName);
    // A miss is not cached, so the same name can be found later, once the space holds it.
    if (!found) {
        runtime::Console::write("class not found, clazzName:" + clazzName);
        return nullptr;
    }
    c[clazzName] = found;
    return found;
}

std::shared_ptr<void> LogicAgentEntry::getObject(const std::string& clazzName) {
    auto c = getClazz(clazzName);
    return c ? c->create() : nullptr;
}

std::optional<std::string> LogicAgentEntry::read(const std::string& clazzName, const std::string& member) {
    auto c = getClazz(clazzName);
    return c ? c->get(member) : std::nullopt;
}

bool LogicAgentEntry::write(const std::string& clazzName, const std::string& member, const std::string& value) {
    auto c = getClazz(clazzName);
    if (!c) return false;
    // An absent member is traced on writing, while read reports it just by its empty result.
    if (c->set(member, value)) return true;
    runtime::Console::write("member not found, clazzName:" + clazzName + " member:" + member);
    return false;
}

void LogicAgentEntry::resetForTests() {
    // Both are reset together, since cached entries would still answer for classes of the old
    // space. A reference taken from space() earlier is no longer valid after this.
    cache().clear();
    spacePtr() = std::make_unique<runtime::ClassSpace>();
}

}  // namespace vt
