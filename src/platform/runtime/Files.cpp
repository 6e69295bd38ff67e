/*
 * Turns relative paths into native ones under one of two root folders, and does the file work
 * there. Relative paths go through resolve, whose empty result means refused and ends the call
 * before the disk is touched. Writing ends in writeFile, which fills a temporary file and renames
 * it over the target. The root folders are shared behind one mutex. After batch writes the caller
 * passes the collected folders to syncFolders, or the new names may not outlive a power loss.
 */
#include "platform/runtime/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/runtime/Console.h"

namespace fs = std::filesystem;

namespace vt::runtime {

namespace {
std::mutex g_mu;
std::string g_install;
std::string g_storage;

std::atomic<Files::SyncFn> g_sync{&::fsync};

// Writes every byte, retrying short writes and interruptions.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    // A size of zero makes no call and succeeds, so data may then be null. With 10 bytes and a
    // first write of 4, data moves on by 4 and 6 remain.
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string exeDir() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path().string() : p.parent_path().string();
}
}  // namespace

std::string Folders::installDir() {
    std::lock_guard<std::mutex> l(g_mu);
    // Worked out on first use and kept; setting an empty folder brings the default back at the
    // next call.
    if (g_install.empty()) g_install = (fs::path(exeDir()) / "assets").string();
    return g_install;
}

std::string Folders::storageDir() {
    std::lock_guard<std::mutex> l(g_mu);
    if (g_storage.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg)
            g_storage = (fs::path(xdg) / "vantor").string();
        else
            g_storage = (fs::path(home && *home ? home : "/tmp") / ".local/share/vantor").string();
    }
    return g_storage;
}

void Folders::setInstallDir(const std::string& dir) {
    std::lock_guard<std::mutex> l(g_mu);
    g_install = dir;
}
void Folders::setStorageDir(const std::string& dir) {
    std::lock_guard<std::mutex> l(g_mu);
    g_storage = dir;
}

bool Files::isSafeRelative(const std::string& rel) {
    if (rel.find('\0') != std::string::npos) return false;
    if (!rel.empty() && (rel[0] == '/' || rel[0] == '\\')) return false;
    fs::path p(rel);
    if (p.is_absolute() || p.has_root_name()) return false;
    // Parts are compared whole: "a..b" passes, while "a/../b" is refused although it would end
    // inside the root.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::string Files::resolve(Root root, const std::string& rel) {
    if (!isSafeRelative(rel)) {
        Console::write("[Files] refused path outside its root: " + rel);
        return {};
    }
    fs::path base(Folders::dir(root));
    // An empty path names the root itself, which write and remove turn away on their own.
    return rel.empty() ? base.string() : (base / rel).string();
}

bool Files::exists(Root root, const std::string& rel) {
    std::string p = resolve(root, rel);
    std::error_code ec;
    return !p.empty() && fs::exists(p, ec);
}

bool Files::isDirectory(Root root, const std::string& rel) {
    std::string p = resolve(root, rel);
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

std::optional<Bytes> Files::read(Root root, const std::string& rel) {
    std::string p = resolve(root, rel);
    if (p.empty()) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes b;
    in.seekg(0, std::ios::end);
    auto n = in.tellg();
    if (n < 0) return std::nullopt;
    b.resize(static_cast<size_t>(n));
    in.seekg(0);
    // An empty file gives an empty buffer, not nullopt; one that shrank since it was measured
    // fails the read instead of coming back padded with zeros.
    if (n > 0 && !in.read(reinterpret_cast<char*>(b.data()), n)) return std::nullopt;
    return b;
}

std::optional<std::string> Files::readText(Root root, const std::string& rel) {
    auto b = read(root, rel);
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}

bool Files::write(const std::string& rel, const uint8_t* data, size_t size) {
    std::string p = resolve(Root::Storage, rel);
    if (p.empty() || rel.empty()) return false;
    return writeDurably(p, data, size);
}

namespace {
bool syncFolder(const fs::path& dir, Files::SyncFn sync) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    const bool ok = sync(dfd) == 0;
    ::close(dfd);
    return ok;
}
}  // namespace

bool Files::write(const std::string& rel, const Bytes& data, std::set<std::string>& folders) {
    std::string p = resolve(Root::Storage, rel);
    if (p.empty() || rel.empty()) return false;
    return writeFile(p, data.data(), data.size(), &folders);
}

bool Files::syncFolders(const std::set<std::string>& folders) {
    bool ok = true;
    // The flush stands before `&& ok`, so one failure does not keep the remaining folders from
    // being flushed.
    for (const auto& f : folders) ok = syncFolder(f, g_sync.load()) && ok;
    return ok;
}

bool Files::writeDurably(const std::string& nativePath, const uint8_t* data, size_t size) {
    return writeFile(nativePath, data, size, nullptr);
}

bool Files::writeFile(const std::string& nativePath, const uint8_t* data, size_t size, std::set<std::string>* folders) {
    if (nativePath.empty()) return false;
    std::error_code ec;
    fs::path target(nativePath);
    // The folders made for the file live in their parents: those are flushed too (with the file's own folder),
    // or a power loss could take a new folder and its files away after the write was answered.
    std::vector<fs::path> made;
    // Must run before the folders are created, while the missing ones can still be told. For
    // /s/a/b/f with only /s there, it collects /s/a and /s; the file's own folder /s/a/b is added
    // further down.
    for (fs::path d = target.parent_path(); !d.empty() && !fs::exists(d, ec); d = d.parent_path()) {
        made.push_back(d.parent_path());
        // The root is its own parent, so the climb would never end there.
        if (d == d.parent_path()) break;
    }
    fs::create_directories(target.parent_path(), ec);
    static std::atomic<unsigned> serial{0};
    fs::path tmp = target;
    // Process id and serial keep two writers of the same target, in one process or several, from
    // sharing a temporary file. It sits beside the target because a rename cannot cross file
    // systems.
    tmp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(serial++);
    SyncFn sync = g_sync.load();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The data must be on the disk before the rename makes it the file, or a power loss after the rename can
    // leave an empty or partial file under the target's name.
    bool ok = writeAll(fd, data, size) && sync(fd) == 0;
    // Close comes first so the descriptor is released even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    // The rename itself lives in the folder: flush it so the new name survives a power loss too.
    fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // In a batch, a hundred files in one existing folder leave one entry here and so cost one
    // folder flush.
    if (folders) {
        folders->insert(dir.string());
        for (const auto& m : made) folders->insert(m.string());
    } else {
        syncFolder(dir, sync);
        for (const auto& m : made) syncFolder(m, sync);
    }
    return true;
}

void Files::setSyncForTests(SyncFn fn) { g_sync.store(fn ? fn : &::fsync); }

std::vector<DirEntry> Files::list(Root root, const std::string& rel) {
    std::vector<DirEntry> out;
    std::string p = resolve(root, rel);
    std::error_code ec;
    if (p.empty() || !fs::is_directory(p, ec)) return out;
    for (const auto& e : fs::directory_iterator(p, ec)) out.push_back({e.path().filename().string(), e.is_directory(ec)});
    // Compared byte by byte, so "B" comes before "a".
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return out;
}

bool Files::copy(Root from, const std::string& fromRel, const std::string& toRel) {
    // The source is held whole in memory, and an unreadable one returns before the target is
    // touched.
    auto b = read(from, fromRel);
    return b && write(toRel, *b);
}

bool Files::remove(const std::string& rel) {
    std::string p = resolve(Root::Storage, rel);
    if (p.empty() || rel.empty()) return false;
    std::error_code ec;
    // On an error remove_all returns the largest unsigned value, so the count alone would pass for
    // success. Finding nothing to delete gives false.
    return fs::remove_all(p, ec) > 0 && !ec;
}

bool Files::rename(const std::string& fromRel, const std::string& toRel) {
    std::string a = resolve(Root::Storage, fromRel), b = resolve(Root::Storage, toRel);
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    fs::create_directories(fs::path(b).parent_path(), ec);
    fs::rename(a, b, ec);
    return !ec;
}

}  // namespace vt::runtime
