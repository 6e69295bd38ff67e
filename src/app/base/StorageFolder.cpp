/*
 * Guards and performs writes and clearing in the storage folder. A downloaded path passes a check
 * of its text, then a walk over the entries on disk, and only then is the file written. Clearing
 * first proves that the root is a folder it may empty, then deletes the top-level entries one by
 * one.
 */
#include "app/base/StorageFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/base/Utility.h"
#include "platform/runtime/Files.h"

namespace vt {

namespace fs = std::filesystem;

namespace {
const std::string kClass = "vt::StorageFolder";

// symlink_status describes the link itself; plain status would follow it and report the target.
bool isLink(const fs::path& p) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(p, ec));
}
}  // namespace

bool StorageFolder::isSafeRelativePath(const std::string& rel) {
    if (rel.empty() || rel.front() == '/') return false;
    for (unsigned char c : rel)
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    size_t start = 0;
    // The "<=" lets a trailing slash produce one last empty part: for "a/", start reaches 2, equal
    // to the size, and the path is refused.
    while (start <= rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string::npos) end = rel.size();
        std::string part = rel.substr(start, end - start);
        // Empty parts ("a//b", a trailing "/") and "." name no file of their own.
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return runtime::Files::isSafeRelative(rel);
}

bool StorageFolder::isWritablePath(const std::string& rel) {
    if (!isSafeRelativePath(rel)) return false;
    fs::path root(runtime::Folders::storageDir());
    if (isLink(root)) return false;
    fs::path at = root;
    for (const auto& part : fs::path(rel)) {
        at /= part;
        std::error_code ec;
        auto st = fs::symlink_status(at, ec);
        // Nothing can exist below a missing entry, so no further links need looking for.
        if (ec || st.type() == fs::file_type::not_found) return true;  // the rest is created by the write
        if (fs::is_symlink(st)) return false;
    }
    return true;
}

bool StorageFolder::writeDownloaded(const std::string& rel, const std::vector<uint8_t>& data) {
    std::set<std::string> folders;
    // A single file flushes its folder at once; a failed write skips the flush.
    return writeDownloaded(rel, data, folders) && runtime::Files::syncFolders(folders);
}

bool StorageFolder::writeDownloaded(const std::string& rel, const std::vector<uint8_t>& data, std::set<std::string>& folders) {
    if (!isWritablePath(rel)) {
        Utility::error(kClass, "拒绝写入不安全的更新文件路径：" + rel);
        return false;
    }
    if (!runtime::Files::write(rel, data, folders)) {
        Utility::error(kClass, "更新文件写入失败：" + rel);
        return false;
    }
    return true;
}

std::vector<std::string> StorageFolder::clear() {
    std::vector<std::string> deleted;
    const std::string rootText = runtime::Folders::storageDir();
    fs::path root(rootText);
    std::error_code ec;
    bool unexpected = rootText.empty() || !root.is_absolute() || root == root.root_path();
    if (!unexpected) {
        fs::path norm = root.lexically_normal();
        // A trailing slash leaves an empty filename after normalising; dropping it lets "/data/x/"
        // compare as "/data/x".
        if (norm.filename().empty()) norm = norm.parent_path();
        if (const char* home = std::getenv("HOME"); home && *home && norm == fs::path(home).lexically_normal())
            unexpected = true;
        // Repeated after normalising, because a root such as "/data/.." passes the first test yet
        // resolves to "/".
        if (norm == norm.root_path()) unexpected = true;
    }
    if (!unexpected && (isLink(root) || !fs::is_directory(fs::symlink_status(root, ec)))) unexpected = true;
    if (unexpected) {
        Utility::error(kClass, "存储目录不可清空：" + rootText);
        return deleted;
    }
    // The entries are collected before any is deleted, since removing files during a directory
    // iteration leaves it unspecified what the iterator still sees. Sorting then fixes the order
    // of the result.
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    std::sort(entries.begin(), entries.end());
    for (const auto& p : entries) {
        std::string name = p.filename().string();
        if (name == KEEP_NAME) continue;
        // remove_all deletes a link itself, never what it points to.
        std::error_code rec;
        fs::remove_all(p, rec);
        // One failed entry does not stop the rest; its name is logged and left out of the result,
        // though part of its contents may already be gone.
        if (rec) {
            Utility::error(kClass, "删除失败：" + name + " " + rec.message());
            continue;
        }
        Utility::debug(kClass, "删除缓存：" + name);
        deleted.push_back(name);
    }
    return deleted;
}

}  // namespace vt
