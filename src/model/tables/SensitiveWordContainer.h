#pragma once
// The forbidden-word table: one list of words, read from its design file. There is no shared instance before
// the file has been read. The words are indexed at the first check (again when the list has changed size).
#include <memory>
#include <string>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignInstance.h"
#include "model/tables/SensitiveWordIndex.h"
#include "platform/amf/Fields.h"

namespace vt {

class SensitiveWordContainer : public amf::Typed, public ISingletonManager {
public:
    static constexpr const char* ALIAS = "vt.sensitive.SensitiveWordContainer";

    std::vector<std::string> words;
    void fields(amf::Fields& f) override { f("words", words); }

    static std::shared_ptr<SensitiveWordContainer> instance() { return DesignInstance<SensitiveWordContainer>::current(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override {
        return DesignInstance<SensitiveWordContainer>::take(inst);
    }
    static void registerClassAliases();
    static void resetForTests() { DesignInstance<SensitiveWordContainer>::resetForTests(); }

    const SensitiveWordIndex& index() const;

private:
    mutable std::shared_ptr<const SensitiveWordIndex> index_;
};

}  // namespace vt
