#pragma once
// Reading battle art files (storage folder first, then install folder): XML documents, motions with their XML
// dropped, texts, and zlib-compressed AMF3 objects with a bound on the inflated size.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "core/data/XMLInfo.h"
#include "core/data/XmlDocument.h"

namespace vt {

class ArtFiles {
public:
    // Null when missing (the resource cache logs it) or not well-formed (logged).
    static std::shared_ptr<XmlDocument> readXml(const std::string& path);
    // The motion of a file with its XML dropped; an empty info when the file is missing or malformed.
    static XMLInfoPtr readMotion(const std::string& path);
    static bool exists(const std::string& path);
    static std::optional<std::string> readText(const std::string& path);
    // The inflated bytes of a zlib file; nothing when missing, corrupt or larger than maxBytes (logged).
    static std::optional<std::vector<uint8_t>> readInflated(const std::string& path, size_t maxBytes);
};

}  // namespace vt
