#pragma once
// Registered AMF3 classes: alias -> factory for reading, C++ type -> alias for writing.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/amf/NodeArena.h"
#include "platform/amf/Typed.h"

namespace vt::amf {

struct ClassInfo {
    std::string alias;
    std::type_index type;
    TypedPtr (*make)();
    // The same in a Reader's chunks (NodeArena.h).
    TypedPtr (*makeIn)(NodeArena&);
    // The alias read as a decimal number when it is one (message classes travel under their numbers), else -1:
    // read once here, so nothing downstream turns the name back into a number.
    int32_t number = -1;
};

class ClassRegistry {
public:
    static ClassRegistry& instance();

    // Registering the same alias again is harmless; when it names another class the latest registration wins.
    template <class T>
    void add(std::string alias) {
        static_assert(std::is_base_of_v<Typed, T>, "registered classes derive from amf::Typed");
        addInfo(std::move(alias), typeid(T), [] { return TypedPtr(std::make_shared<T>()); },
                [](NodeArena& a) { return TypedPtr(std::allocate_shared<T>(NodeAllocator<T>(a))); });
    }
    // Null when the alias is not registered.
    const ClassInfo* find(std::string_view alias) const;
    const ClassInfo* findType(const std::type_info& type) const;
    // Empty when the type is not registered.
    std::string aliasOf(const std::type_info& type) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void addInfo(std::string alias, const std::type_info& type, TypedPtr (*make)(), TypedPtr (*makeIn)(NodeArena&));

    mutable std::mutex mutex_;
    std::deque<ClassInfo> infos_;  // never shrinks, so readers may keep pointers for the length of a read
    std::unordered_map<std::string, const ClassInfo*, Hash, std::equal_to<>> byAlias_;
    std::unordered_map<std::type_index, const ClassInfo*> byType_;
};

template <class T>
void registerClass(std::string alias) {
    ClassRegistry::instance().add<T>(std::move(alias));
}

}  // namespace vt::amf
