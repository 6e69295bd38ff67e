#pragma once
// Sprite-sheet JSON (the "frames" array form that sheet packers export) to the atlas XML the texture manager reads.
#include <stdexcept>
#include <string>

namespace vt::atlas {

class AtlasToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonToGpuXml {
public:
    // What imagePath carries after the base name. The program pairs image and XML by file name and never reads
    // imagePath; the sheets it loads are PNG files.
    static inline const std::string DEFAULT_IMAGE_EXTENSION = ".png";

    // The JSON file's name up to its first dot: "a.b.json" -> "a".
    static std::string baseName(const std::string& jsonFileName);

    // The atlas XML for one sheet description. Throws AtlasToolError on anything that is not a usable sheet.
    static std::string toXml(const std::string& jsonText, const std::string& imageBaseName,
                             const std::string& imageExtension = DEFAULT_IMAGE_EXTENSION);

    // Reads baseDir/jsonFileName and writes baseDir/<base name>.xml, replacing it; returns the XML's path.
    // On any error nothing is written (the file is written beside the target and renamed over it).
    static std::string convert(const std::string& baseDir, const std::string& jsonFileName,
                               const std::string& imageExtension = DEFAULT_IMAGE_EXTENSION);
};

}  // namespace vt::atlas
