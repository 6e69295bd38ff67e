#pragma once
// Parsed XML as the framework reads it: comments, processing instructions, declarations and blank text are not
// nodes; text and CDATA are child nodes; entities are decoded. Names are read without their namespace prefix.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <pugixml.hpp>

namespace vt {

class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XmlDocument;

// A node together with the document that keeps it alive.
struct XmlNode {
    std::shared_ptr<const XmlDocument> doc;
    pugi::xml_node node;
    explicit operator bool() const { return doc && node; }
};

class XmlDocument : public std::enable_shared_from_this<XmlDocument> {
public:
    // Deeper nesting is refused, so that every walk over a parsed document is bounded.
    static constexpr int kMaxDepth = 256;

    // Raises XmlError with the parser's reason and offset on malformed text, an empty document or elements
    // nested deeper than kMaxDepth.
    static std::shared_ptr<XmlDocument> parse(const std::string& text);
    // The root element.
    XmlNode root() const;
    // The local name of an element (the part after the last ':'); nothing for text and CDATA.
    static std::optional<std::string> localName(const pugi::xml_node& n);
    const pugi::xml_document& document() const { return doc_; }

private:
    pugi::xml_document doc_;
};

}  // namespace vt
