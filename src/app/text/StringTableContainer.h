#pragma once
// The design table of per-language words (one StringTableData per language code, and maybe an "all" record).
// The design-data loader reads it from the language's own data folder first, so each language can ship its own.
#include <memory>
#include <optional>
#include <string>

#include "app/text/StringTableData.h"
#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"

namespace vt {

class StringTableContainer : public DesignDataContainer, public ISingletonManager {
public:
    static constexpr const char* ALL = "all";

    // The shared table; an empty one (no map) until the file is read.
    static std::shared_ptr<StringTableContainer> instance();
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override;

    // The record of the language (blanks around the code ignored), else the "all" record; null when the file
    // was not read or neither record exists.
    std::shared_ptr<StringTableData> readStringTableData(const std::optional<std::string>& language) const;

    // Registers both classes under their serialization names; the framework module does it before design data
    // is read.
    static void registerClassAliases();
    // Tests: back to an empty shared table.
    static void resetForTests();
};

}  // namespace vt
