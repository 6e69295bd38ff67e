#pragma once
// One node of a parsed XML description, built for fast attribute queries by index path: every attribute of the
// node's subtree is copied into nested tables at construction; child infos are made only when asked for.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/XmlDocument.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Typed.h"
#include "platform/amf/Value.h"

namespace vt {

class XMLInfo;
using XMLInfoPtr = std::shared_ptr<XMLInfo>;
using XMLInfoList = std::vector<XMLInfoPtr>;

class XMLInfo : public amf::Typed {
public:
    using Attributes = std::map<std::string, std::string>;
    // An attribute table. Indexed form: `children` by child position (those whose subtree holds an attribute)
    // and, when the node has attributes of its own, `self` (entry -1). Direct form: the node's own attributes
    // in `named`. Lookups tell the forms apart by `self` alone.
    struct Table {
        std::map<int32_t, std::shared_ptr<Table>> children;
        std::optional<Attributes> self;
        Attributes named;
        void clear();
    };
    using TablePtr = std::shared_ptr<Table>;

    explicit XMLInfo(const XmlNode& node = {}, bool keepXml = true);

    TablePtr attributes;                          // null when no node of the subtree has an attribute
    XmlNode xml;                                  // dropped once children are built
    std::shared_ptr<XMLInfoList> children;        // null until built
    std::optional<std::string> name;              // local name; null for text

    std::optional<std::string> attribute(const std::string& attrName) const;
    std::optional<std::string> childAttribute(const std::string& attrName, std::initializer_list<int32_t> path = {}) const;
    std::optional<std::string> childAttribute(const std::string& attrName, const std::vector<int32_t>& path) const;
    // The children (built on first use); without a filter the list itself, with one a new list of the
    // children of that name.
    std::shared_ptr<XMLInfoList> readChildren(const std::optional<std::string>& filter = std::nullopt);
    void dispose();

    static constexpr const char* ALIAS = "ruvudoda.res.XMLInfo";
    static void registerClassAlias();
    void fields(amf::Fields& f) override;

    // The info with nothing in it, ending failed walks.
    static const XMLInfoPtr& empty();

    // The table in its stored form (an AMF array) and back; a reader finds index entries as elements or as
    // associative entries under their decimal text.
    static amf::Value tableToValue(const TablePtr& t);
    // Bounded in depth and in total work by `cx` (shared references must not expand into huge copies).
    static TablePtr tableFromValue(const amf::Value& v, amf::ConvertContext& cx);
    static TablePtr tableFromValue(const amf::Value& v);

private:
    void generateChildren();
};

}  // namespace vt
