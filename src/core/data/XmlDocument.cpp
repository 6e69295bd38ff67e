#include "core/data/XmlDocument.h"

#include <cstring>
#include <string>

namespace vt {

std::shared_ptr<XmlDocument> XmlDocument::parse(const std::string& text) {
    auto d = std::make_shared<XmlDocument>();
    // pugixml's defaults: CDATA, escapes, attribute white-space conversion and end-of-line handling; no
    // comments, processing instructions, declarations, doctype or white-space-only text.
    pugi::xml_parse_result r = d->doc_.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) throw XmlError(std::string("malformed XML: ") + r.description() + " at offset " + std::to_string(r.offset));
    if (!d->doc_.document_element()) throw XmlError("malformed XML: no root element");
    // Depth first without recursion: the parser itself does not recurse, and neither may this check.
    int depth = 0;
    for (pugi::xml_node n = d->doc_.first_child(); n;) {
        if (depth >= kMaxDepth) throw XmlError("malformed XML: nested deeper than " + std::to_string(kMaxDepth) + " levels");
        if (pugi::xml_node c = n.first_child()) {
            n = c;
            ++depth;
            continue;
        }
        while (n && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (n) n = n.next_sibling();
    }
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
