#pragma once
// The content-server part of the server list: base addresses in order of preference and the store page of a
// new version per platform key ("all" serves every key without its own). Serialized as "vt.server.CDNData".
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/amf/Typed.h"

namespace vt {

class CDNData : public amf::Typed {
public:
    static constexpr const char* ALIAS = "vt.server.CDNData";

    std::vector<std::string> cdnList;
    std::optional<std::map<std::string, std::string>> platformUpdates;

    // The store page for Constant::CLIENT_CURRENT_PLATFORM (given here as the key), else the "all" one.
    std::optional<std::string> updateUrl(const std::string& platformKey) const;

    void fields(amf::Fields& f) override {
        amf::Typed::fields(f);
        f("cdnList", cdnList);
        f("platformUpdates", platformUpdates);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
