// Layer-name readers of motion descriptions.
#include "core/base/Utility.h"
#include "core/data/XMLInfo.h"
#include "core/data/XmlDocument.h"

namespace vt {

namespace {
// "a/b/c" gives "c", a text without a slash stays whole, and "a/" gives an empty text.
std::string afterLastSlash(const std::string& s) {
    size_t p = s.rfind('/');
    return p == std::string::npos ? s : s.substr(p + 1);
}
}  // namespace

std::optional<std::string> Utility::readSymbolName(const XmlNode& tweenXml) {
    if (!tweenXml) return std::nullopt;
    // first_child() takes a node of any kind, not just an element, so a leading text node would
    // count as the first child.
    pugi::xml_node first = tweenXml.node.first_child();
    if (!first) return std::nullopt;
    pugi::xml_node second = first.first_child();
    if (!second) return std::nullopt;
    return afterLastSlash(second.attribute("symbolName").value());
}

std::optional<std::string> Utility::readSymbolNameFromXmlInfo(const std::shared_ptr<XMLInfo>& tweenXml) {
    if (!tweenXml) return std::nullopt;
    // The path {0, 0} means child 0 of child 0, the same grandchild that readSymbolName() walks
    // to.
    auto name = tweenXml->childAttribute("symbolName", {0, 0});
    if (!name) return std::nullopt;
    return afterLastSlash(*name);
}

}  // namespace vt
