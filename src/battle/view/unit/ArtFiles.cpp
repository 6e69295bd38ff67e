/*
 * Turns missing or broken art files into empty results, so that callers test a return value
 * instead of catching exceptions. XML comes through the resource manager, while texts and
 * compressed files are read as raw bytes through Utility::loadFile.
 */
#include "battle/view/unit/ArtFiles.h"

#include "core/base/Utility.h"
#include "core/res/ResManager.h"
#include "platform/zip/Zip.h"

namespace vt {

namespace {
const std::string kClass = "vt::ArtFiles";
}

std::shared_ptr<XmlDocument> ArtFiles::readXml(const std::string& path) {
    try {
        return ResManager::instance().getXMLRes(path);
    } catch (const std::exception& e) {
        Utility::debugStatic(kClass, "XML解析失败：" + path + " " + e.what());
        return nullptr;
    }
}

XMLInfoPtr ArtFiles::readMotion(const std::string& path) {
    auto doc = readXml(path);
    // A fresh empty info instead of null, so callers can use the result without a test.
    if (!doc) return std::make_shared<XMLInfo>();
    auto info = std::make_shared<XMLInfo>(doc->root());
    info->xml = XmlNode{};
    return info;
}

bool ArtFiles::exists(const std::string& path) {
    auto f = Utility::loadFile(path);
    return f && !f->directory;
}

std::optional<std::string> ArtFiles::readText(const std::string& path) {
    auto f = Utility::loadFile(path);
    if (!f || f->directory) return std::nullopt;
    auto bytes = f->read();
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<uint8_t>> ArtFiles::readInflated(const std::string& path, size_t maxBytes) {
    auto f = Utility::loadFile(path);
    if (!f || f->directory) return std::nullopt;
    auto bytes = f->read();
    if (!bytes) return std::nullopt;
    try {
        // The limit goes to the inflater itself, and its exception for corrupt data or too much
        // output ends in the same empty result as a missing file.
        return zip::uncompress(std::span<const uint8_t>(bytes->data(), bytes->size()), maxBytes);
    } catch (const std::exception& e) {
        Utility::error(kClass, "压缩文件无法解压：" + path + " " + e.what());
        return std::nullopt;
    }
}

}  // namespace vt
