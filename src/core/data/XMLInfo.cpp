/*
 * Turns an XML node into an info that answers attribute lookups by a path of child indexes, and
 * carries it through AMF. The constructor records the attributes of the whole subtree in nested
 * tables. generateChildren() later swaps the held node for one info per XML child, each with its
 * own table, and drops the nested tables, so lookups have to work on both forms. The table
 * conversions at the end define the layout that the codecs at the start read and write, so both
 * directions must change together.
 */
#include "core/data/XMLInfo.h"

#include <cstdlib>
#include <sstream>
#include <unordered_set>

#include "core/base/OptionalField.h"
#include "platform/amf/ClassRegistry.h"

namespace vt::amf {

// The attribute table travels as an AMF array (XMLInfo::tableToValue).
template <>
struct FieldCodec<XMLInfo::TablePtr> {
    // Hands on the reader's own context, so the cost of the table is charged there and not to a
    // fresh one.
    static void read(Reader& r, XMLInfo::TablePtr& v) { v = XMLInfo::tableFromValue(r.read(), r.convert()); }
    static void fromValue(const Value& x, XMLInfo::TablePtr& v, ConvertContext& cx) { v = XMLInfo::tableFromValue(x, cx); }
    static void write(Writer& w, const XMLInfo::TablePtr& v) { w.write(XMLInfo::tableToValue(v)); }
};

// The held node travels as XML text and is parsed again when read.
template <>
struct FieldCodec<XmlNode> {
    static void read(Reader& r, XmlNode& v) {
        fromValue(r.read(), v, r.convert());
    }
    static void fromValue(const Value& x, XmlNode& v, ConvertContext&) {
        // Emptied first, so a value of another type or a text that fails to parse does not leave
        // the old node in place.
        v = XmlNode{};
        if (x.type() != Type::Xml) return;
        try {
            v = XmlDocument::parse(x.asXml().text)->root();
        } catch (const XmlError&) {
            // A node that does not parse is simply not held.
        }
    }
    static void write(Writer& w, const XmlNode& v) {
        if (!v) {
            w.writeNull();
            return;
        }
        std::ostringstream out;
        // Raw format adds no indentation or line breaks, which keeps the text as close as possible
        // to the held node.
        v.node.print(out, "", pugi::format_raw);
        w.write(Value(Xml{out.str(), false}));
    }
};

template <>
struct FieldCodec<std::shared_ptr<XMLInfoList>> {
    static void read(Reader& r, std::shared_ptr<XMLInfoList>& v) {
        fromValue(r.read(), v, r.convert());
    }
    static void fromValue(const Value& x, std::shared_ptr<XMLInfoList>& v, ConvertContext& cx) {
        // Null stands for children not built, which readChildren() treats differently from an
        // existing list.
        if (x.isNil()) {
            v = nullptr;
            return;
        }
        auto list = std::make_shared<XMLInfoList>();
        FieldCodec<XMLInfoList>::fromValue(x, *list, cx);
        v = std::move(list);
    }
    static void write(Writer& w, const std::shared_ptr<XMLInfoList>& v) {
        if (v)
            FieldCodec<XMLInfoList>::write(w, *v);
        else
            w.writeNull();
    }
};

}  // namespace vt::amf

namespace vt {

void XMLInfo::registerClassAlias() { amf::ClassRegistry::instance().add<XMLInfo>(ALIAS); }

void XMLInfo::fields(amf::Fields& f) {
    f("attributes", attributes);
    f("xml", xml);
    f("children", children);
    f("name", name);
}

namespace {

XMLInfo::Attributes ownAttributes(const pugi::xml_node& n) {
    XMLInfo::Attributes a;
    for (auto attr : n.attributes()) a[attr.name()] = attr.value();
    return a;
}

// Fills t with n's table; answers whether n's subtree holds an attribute. Parsed documents are at most
// XmlDocument::kMaxDepth deep; the bound is checked again here for nodes from anywhere else.
bool recordAttributes(const pugi::xml_node& n, XMLInfo::Table& t, int depth = 0) {
    bool childHolds = false;
    int32_t i = 0;
    // i counts every sibling, also those that get no table, so the keys may have gaps but match
    // the positions in the list that generateChildren() builds.
    for (auto c = n.first_child(); c && depth < XmlDocument::kMaxDepth; c = c.next_sibling(), ++i) {
        auto ct = std::make_shared<XMLInfo::Table>();
        if (recordAttributes(c, *ct, depth + 1)) {
            t.children[i] = std::move(ct);
            childHolds = true;
        }
    }
    auto own = ownAttributes(n);
    if (childHolds) {
        if (!own.empty()) t.self = std::move(own);
        return true;
    }
    // Must be taken before own is moved away on the next line.
    bool holds = !own.empty();
    t.named = std::move(own);
    return holds;
}

std::optional<std::string> lookup(const XMLInfo::Attributes& a, const std::string& key) {
    auto it = a.find(key);
    if (it == a.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> ownOf(const XMLInfo::Table& t, const std::string& key) {
    return t.self ? lookup(*t.self, key) : lookup(t.named, key);
}

amf::Value attributesToValue(const XMLInfo::Attributes& a) {
    auto arr = amf::makeArray();
    for (auto& [k, v] : a) arr->set(k, v);
    return arr;
}

// Nine digits at most keep n within int32_t: the largest is 999999999. Leading zeros are accepted,
// so "07" and "7" are the same index.
bool isIndex(std::string_view k, int32_t& out) {
    if (k.empty() || k.size() > 9) return false;
    int32_t n = 0;
    for (char c : k) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    out = n;
    return true;
}

// Members that are not strings are dropped, and a value that is neither array nor object gives an
// empty table.
XMLInfo::Attributes attributesFromValue(const amf::Value& v) {
    XMLInfo::Attributes a;
    const amf::Members* members = nullptr;
    if (v.isArray()) members = &v.asArray()->assoc;
    if (v.isObject()) members = &v.asObject()->members;
    if (members)
        for (auto& [k, val] : *members)
            if (val.isString()) a[k.str()] = val.asString();
    return a;
}

}  // namespace

// Empties the nested tables in place, so another holder of one of them sees it empty too.
void XMLInfo::Table::clear() {
    for (auto& [i, c] : children)
        if (c) c->clear();
    children.clear();
    self.reset();
    named.clear();
}

// With keepXml the node stays held and the children are built on the first readChildren(); without
// it they are built at once, one level deep. A null node leaves the info empty.
XMLInfo::XMLInfo(const XmlNode& node, bool keepXml) {
    if (!node) return;
    name = XmlDocument::localName(node.node);
    auto t = std::make_shared<Table>();
    // attributes stays null when nothing in the subtree has an attribute.
    if (recordAttributes(node.node, *t)) attributes = std::move(t);
    xml = node;
    if (!keepXml) generateChildren();
}

const XMLInfoPtr& XMLInfo::empty() {
    static const XMLInfoPtr e = std::make_shared<XMLInfo>();
    return e;
}

std::optional<std::string> XMLInfo::attribute(const std::string& attrName) const {
    if (!attributes) return std::nullopt;
    return ownOf(*attributes, attrName);
}

std::optional<std::string> XMLInfo::childAttribute(const std::string& attrName,
                                                   std::initializer_list<int32_t> path) const {
    return childAttribute(attrName, std::vector<int32_t>(path));
}

std::optional<std::string> XMLInfo::childAttribute(const std::string& attrName, const std::vector<int32_t>& path) const {
    // From each info on the way, the rest of the path is asked of its table first and only then of its built
    // child infos, so a path answers the same before and after readChildren() at any level.
    const XMLInfo* info = this;
    // For the path {0, 1}, the table of this info is asked for child 0 and its child 1. If that
    // fails, the walk moves to the built child 0 and asks its table for child 1 alone.
    for (size_t k = 0;; ++k) {
        if (info->attributes) {
            const Table* t = info->attributes.get();
            bool found = true;
            for (size_t j = k; j < path.size(); ++j) {
                auto it = t->children.find(path[j]);
                if (it == t->children.end() || !it->second) {
                    found = false;
                    break;
                }
                t = it->second.get();
            }
            // A table found at the end of the path settles the answer, even when it lacks the
            // attribute.
            if (found) return ownOf(*t, attrName);
        }
        // The path is used up and the info reached has no table.
        if (k == path.size()) return std::nullopt;
        const int32_t i = path[k];
        if (!info->children || i < 0 || static_cast<size_t>(i) >= info->children->size() || !(*info->children)[i])
            return std::nullopt;
        info = (*info->children)[static_cast<size_t>(i)].get();
    }
}

// Does nothing without a held node, so a second call is harmless. The new infos keep their own
// nodes, which puts off building the grandchildren until they are asked for.
void XMLInfo::generateChildren() {
    if (!xml) return;
    auto list = std::make_shared<XMLInfoList>();
    for (auto c = xml.node.first_child(); c; c = c.next_sibling())
        list->push_back(std::make_shared<XMLInfo>(XmlNode{xml.doc, c}, true));
    // Released before the check for an empty list, so a node without children is not walked again
    // by later calls.
    xml = XmlNode{};
    if (list->empty()) return;
    children = std::move(list);
    // Each child info has recorded its own table by now, so the nested ones are no longer needed.
    // The own attributes of this info stay.
    if (attributes) {
        for (auto& [i, c] : attributes->children)
            if (c) c->clear();
        attributes->children.clear();
    }
}

// Without a filter the caller gets the info's own list, so changes to it change this info. With a
// filter it is a new list that shares the child infos, matched by exact name. An info without
// children gives a new empty list.
std::shared_ptr<XMLInfoList> XMLInfo::readChildren(const std::optional<std::string>& filter) {
    if (!children) generateChildren();
    if (!children) return std::make_shared<XMLInfoList>();
    if (!filter) return children;
    auto out = std::make_shared<XMLInfoList>();
    for (auto& c : *children)
        if (c && c->name && *c->name == *filter) out->push_back(c);
    return out;
}

void XMLInfo::dispose() {
    // Without recursion, and each info once: decoded infos may share children or hold themselves.
    std::vector<XMLInfo*> pending{this};
    std::unordered_set<XMLInfo*> seen{this};
    std::vector<XMLInfoPtr> keep;  // children stay alive until visited, whoever else let go of them
    while (!pending.empty()) {
        XMLInfo* info = pending.back();
        pending.pop_back();
        if (info->attributes) info->attributes->clear();
        info->attributes.reset();
        if (auto list = std::move(info->children)) {
            info->children.reset();
            for (auto& c : *list)
                if (c && seen.insert(c.get()).second) {
                    pending.push_back(c.get());
                    keep.push_back(c);
                }
        }
        info->xml = XmlNode{};
    }
}

// Children are stored under their index as text, self under "-1", and named attributes under their
// own names. The example at recordAttributes() becomes {"0": {"y": "2"}, "-1": {"x": "1"}}.
amf::Value XMLInfo::tableToValue(const TablePtr& t) {
    if (!t) return amf::Null{};
    auto arr = amf::makeArray();
    for (auto& [i, c] : t->children) arr->set(std::to_string(i), tableToValue(c));
    if (t->self) arr->set("-1", attributesToValue(*t->self));
    for (auto& [k, v] : t->named) arr->set(k, v);
    return arr;
}

XMLInfo::TablePtr XMLInfo::tableFromValue(const amf::Value& v) {
    amf::ConvertContext cx(size_t{1} << 22);
    return tableFromValue(v, cx);
}

XMLInfo::TablePtr XMLInfo::tableFromValue(const amf::Value& v, amf::ConvertContext& cx) {
    if (!v.isArray() && !v.isObject()) return nullptr;
    const amf::Members& members = v.isArray() ? v.asArray()->assoc : v.asObject()->members;
    // Charged before the table is built: an array with 3 dense entries and 2 named members costs 1
    // + 2 + 3 = 6.
    cx.spend(1 + members.size() + (v.isArray() ? v.asArray()->dense.size() : 0));
    // Paired with leave() below around the recursion; a new return in between would have to call
    // leave() as well.
    cx.enter();
    auto t = std::make_shared<Table>();
    if (v.isArray()) {
        // Children numbered from 0 may arrive in the dense part instead of as named members.
        // Entries that are no table are skipped and leave a gap.
        const auto& dense = v.asArray()->dense;
        for (size_t i = 0; i < dense.size(); ++i)
            if (auto c = tableFromValue(dense[i], cx)) t->children[static_cast<int32_t>(i)] = c;
    }
    for (auto& [k, val] : members) {
        int32_t idx;
        if (k == "-1") {
            if (val.isArray()) cx.spend(val.asArray()->assoc.size());
            if (val.isObject()) cx.spend(val.asObject()->members.size());
            t->self = attributesFromValue(val);
        } else if (isIndex(k, idx)) {
            if (auto c = tableFromValue(val, cx)) t->children[idx] = c;
        } else if (val.isString())
            t->named[k.str()] = val.asString();
    }
    cx.leave();
    return t;
}

}  // namespace vt
