#include "core/XmlDocument.h"

#include <cstring>

namespace vt {

std::shared_ptr<XmlDocument> XmlDocument::parse(const std::string& text) {
    auto d = std::make_shared<XmlDocument>();
    // pugixml's defaults: CDATA, escapes, attribute white-space conversion and end-of-line handling; no
    // comments, processing instructions, declarations, doctype or white-space-only text.
    pugi::xml_parse_result r = d->doc_.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) throw XmlError(std::string("malformed XML: ") + r.description() + " at offset " + std::to_string(r.offset));
    if (!d->doc_.document_element()) throw XmlError("malformed XML: no root element");
    return d;
}

XmlNode XmlDocument::root() const { return XmlNode{shared_from_this(), doc_.document_element()}; }

std::optional<std::string> XmlDocument::localName(const pugi::xml_node& n) {
    if (n.type() != pugi::node_element) return std::nullopt;
    const char* name = n.name();
    const char* colon = std::strrchr(name, ':');
    return std::string(colon ? colon + 1 : name);
}

}  // namespace vt
