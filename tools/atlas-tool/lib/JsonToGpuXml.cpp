#include "JsonToGpuXml.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace vt::atlas {

namespace {

using nlohmann::json;

const json& member(const json& obj, const char* key, const std::string& where) {
    if (!obj.is_object()) throw AtlasToolError(where + " is not an object");
    auto it = obj.find(key);
    if (it == obj.end()) throw AtlasToolError(where + " has no \"" + key + "\"");
    return *it;
}

// Numbers become 32-bit integers with the fraction dropped; values beyond the range are clamped rather than
// left to an undefined conversion.
int32_t toInt(const json& v, const std::string& where) {
    if (!v.is_number()) throw AtlasToolError(where + " is not a number");
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            uint64_t u = v.get<uint64_t>();
            return u > uint64_t(INT32_MAX) ? INT32_MAX : int32_t(u);
        }
        int64_t i = v.get<int64_t>();
        if (i > INT32_MAX) return INT32_MAX;
        if (i < INT32_MIN) return INT32_MIN;
        return int32_t(i);
    }
    double d = std::trunc(v.get<double>());
    if (std::isnan(d)) throw AtlasToolError(where + " is not a number");
    if (d >= double(INT32_MAX)) return INT32_MAX;
    if (d <= double(INT32_MIN)) return INT32_MIN;
    return int32_t(d);
}

int32_t intMember(const json& obj, const char* key, const std::string& where) {
    return toInt(member(obj, key, where), where + "." + key);
}

// Attribute text inside double quotes. Tab, line feed and carriage return are written as references so that a
// reader's attribute normalisation does not turn them into blanks; other control characters cannot appear in
// XML 1.0 at all.
std::string attr(const std::string& s, const std::string& where) {
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\t': out += "&#9;"; break;
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            default:
                if (c < 0x20) throw AtlasToolError(where + " holds a control character that XML cannot carry");
                out += char(c);
        }
    }
    return out;
}

}  // namespace

std::string JsonToGpuXml::baseName(const std::string& jsonFileName) {
    std::string file = std::filesystem::path(jsonFileName).filename().string();
    return file.substr(0, file.find('.'));
}

std::string JsonToGpuXml::toXml(const std::string& jsonText, const std::string& imageBaseName,
                                const std::string& imageExtension) {
    json doc;
    try {
        doc = json::parse(jsonText);
    } catch (const json::exception& e) {
        throw AtlasToolError(std::string("not JSON: ") + e.what());
    }
    const json& frames = member(doc, "frames", "the file");
    if (!frames.is_array()) throw AtlasToolError("\"frames\" is not an array");

    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    out << "<TextureAtlas imagePath=\"" << attr(imageBaseName + imageExtension, "imagePath") << "\">\r\n";
    size_t index = 0;
    for (const json& sprite : frames) {
        std::string where = "frames[" + std::to_string(index++) + "]";
        const json& nameValue = member(sprite, "filename", where);
        if (!nameValue.is_string()) throw AtlasToolError(where + ".filename is not text");
        const std::string name = nameValue.get<std::string>();

        bool rotated = false;
        if (auto it = sprite.find("rotated"); it != sprite.end()) {
            if (!it->is_boolean()) throw AtlasToolError(where + ".rotated is not a boolean");
            rotated = it->get<bool>();
        }
        const json& frame = member(sprite, "frame", where);
        const int32_t x = intMember(frame, "x", where + ".frame");
        const int32_t y = intMember(frame, "y", where + ".frame");
        const json& source = member(sprite, "sourceSize", where);
        const int32_t sourceW = intMember(source, "w", where + ".sourceSize");
        const int32_t sourceH = intMember(source, "h", where + ".sourceSize");

        // A packer that trims transparent borders stores a region smaller than the sprite: the region's own size
        // is the frame's, and its place inside the untrimmed sprite is "spriteSourceSize". Cutting the untrimmed
        // size at the trimmed position would take in the neighbours' pixels, so the region is cut at its own size
        // and the trim is written as frameX/frameY (minus the offset) and frameWidth/frameHeight (untrimmed size).
        int32_t regionW = sourceW, regionH = sourceH;
        if (frame.contains("w") && frame.contains("h")) {
            regionW = intMember(frame, "w", where + ".frame");
            regionH = intMember(frame, "h", where + ".frame");
        }
        int32_t offsetX = 0, offsetY = 0;
        if (auto it = sprite.find("spriteSourceSize"); it != sprite.end() && it->is_object() &&
                                                         it->contains("x") && it->contains("y")) {
            offsetX = intMember(*it, "x", where + ".spriteSourceSize");
            offsetY = intMember(*it, "y", where + ".spriteSourceSize");
        }
        const bool trimmed = regionW != sourceW || regionH != sourceH || offsetX != 0 || offsetY != 0;

        // Sizes describe the region as it lies in the sheet, so a turned sprite has them swapped.
        const int32_t width = rotated ? regionH : regionW;
        const int32_t height = rotated ? regionW : regionH;

        out << "\t<SubTexture name=\"" << attr(name, where + ".filename") << "\" x=\"" << x << "\" y=\"" << y
            << "\" width=\"" << width << "\" height=\"" << height << "\"";
        if (trimmed) {
            out << " frameX=\"" << -int64_t(offsetX) << "\" frameY=\"" << -int64_t(offsetY) << "\" frameWidth=\""
                << sourceW << "\" frameHeight=\"" << sourceH << "\"";
        }
        if (rotated) out << " rotated=\"true\"";
        out << " />\r\n";
    }
    out << "</TextureAtlas>";
    return out.str();
}

std::string JsonToGpuXml::convert(const std::string& baseDir, const std::string& jsonFileName,
                                  const std::string& imageExtension) {
    namespace fs = std::filesystem;
    const fs::path input = fs::path(baseDir) / jsonFileName;
    std::ifstream in(input, std::ios::binary);
    if (!in) throw AtlasToolError("cannot read " + input.string());
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw AtlasToolError("cannot read " + input.string());

    const std::string base = baseName(jsonFileName);
    const std::string xml = toXml(text.str(), base, imageExtension);

    const fs::path target = fs::path(baseDir) / (base + ".xml");
    fs::path temp = target;
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(xml.data(), std::streamsize(xml.size()));
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            throw AtlasToolError("cannot write " + target.string());
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw AtlasToolError("cannot write " + target.string());
    }
    return target.string();
}

}  // namespace vt::atlas
