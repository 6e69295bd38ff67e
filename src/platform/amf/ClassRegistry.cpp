/*
 * Keeps two lookup maps, by alias and by C++ type, pointing into one deque of class records.
 * Registration and lookups take the same mutex, and each registration that alters the maps raises
 * a counter that can be read without it.
 */
#include "platform/amf/ClassRegistry.h"

#include <atomic>
#include <charconv>

#include "platform/amf/RegistryChanges.h"

namespace vt::amf {

namespace {
std::atomic<uint64_t> changes{0};

// The whole alias must parse: "1003001" gives 1003001, while "12a", "-5" and a number past int32_t
// give -1.
int32_t numberOf(std::string_view alias) {
    int32_t n = -1;
    auto [p, ec] = std::from_chars(alias.data(), alias.data() + alias.size(), n);
    if (alias.empty() || ec != std::errc() || p != alias.data() + alias.size() || n < 0) return -1;
    return n;
}
}  // namespace

ClassRegistry& ClassRegistry::instance() {
    static ClassRegistry r;
    return r;
}

void ClassRegistry::addInfo(std::string alias, const std::type_info& type, TypedPtr (*make)(),
                            TypedPtr (*makeIn)(NodeArena&)) {
    std::lock_guard lock(mutex_);
    auto it = byAlias_.find(alias);
    if (it != byAlias_.end() && it->second->type == std::type_index(type)) return;
    // Appending to a deque moves no element, so pointers handed out earlier stay valid even when
    // their alias is replaced.
    const ClassInfo* info = &infos_.emplace_back(ClassInfo{alias, std::type_index(type), make, makeIn, numberOf(alias)});
    byAlias_[std::move(alias)] = info;
    // A type registered under two aliases is written under the later one.
    byType_[std::type_index(type)] = info;
    changes.fetch_add(1, std::memory_order_release);
}

uint64_t registryChanges() { return changes.load(std::memory_order_acquire); }

const ClassInfo* ClassRegistry::find(std::string_view alias) const {
    std::lock_guard lock(mutex_);
    auto it = byAlias_.find(alias);
    return it == byAlias_.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::findType(const std::type_info& type) const {
    std::lock_guard lock(mutex_);
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

std::string ClassRegistry::aliasOf(const std::type_info& type) const {
    const ClassInfo* c = findType(type);
    return c ? c->alias : std::string();
}

}  // namespace vt::amf
