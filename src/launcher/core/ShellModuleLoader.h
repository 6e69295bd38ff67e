#pragma once
// Loads a logic module from bytes already in memory (the ones whose signature was checked), so the code that
// runs is the code that was checked, whatever happens to the file afterwards: the bytes go into an anonymous
// in-memory file that the dynamic loader maps. The module, and that file, stay to the end of the process.
#include <cstdint>
#include <span>
#include <string>

#include "platform/runtime/LogicModuleAbi.h"

namespace vt {

struct LoadedModule {
    void* handle = nullptr;
    const VtLogicApi* api = nullptr;
    explicit operator bool() const { return api != nullptr; }
};

class ShellModuleLoader {
public:
    // The module's entry table; an empty result with `why` set when the bytes do not load, lack the entry or
    // speak another version of the table.
    static LoadedModule load(std::span<const uint8_t> module, std::string* why = nullptr);
};

}  // namespace vt
