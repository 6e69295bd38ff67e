/*
 * Points the shared install and storage folder settings at a new directory under /tmp while the
 * object lives, then restores the old ones and deletes the directory.
 */
#pragma once
// Fresh install and storage folders for one test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/runtime/Files.h"

namespace vt::test {

class TempRoots {
public:
    TempRoots() {
        namespace fs = std::filesystem;
        // A writable array, since mkdtemp replaces the X's in place.
        char tmpl[] = "/tmp/vantor-test-XXXXXX";
        base = mkdtemp(tmpl);
        install = base + "/install";
        storage = base + "/storage";
        fs::create_directories(install);
        fs::create_directories(storage);
        // Read before the setters below overwrite them; nested instances must therefore end in
        // reverse order.
        oldInstall = runtime::Folders::installDir();
        oldStorage = runtime::Folders::storageDir();
        runtime::Folders::setInstallDir(install);
        runtime::Folders::setStorageDir(storage);
    }
    ~TempRoots() {
        runtime::Folders::setInstallDir(oldInstall);
        runtime::Folders::setStorageDir(oldStorage);
        // With ec a failed delete is not thrown, which would end the program from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
    }
    void putInstall(const std::string& rel, const std::string& content) { put(install, rel, content); }
    void putStorage(const std::string& rel, const std::string& content) { put(storage, rel, content); }

    std::string base, install, storage;

private:
    static void put(const std::string& root, const std::string& rel, const std::string& content) {
        std::filesystem::path p = std::filesystem::path(root) / rel;
        // ofstream creates no folders, so for "a/b.xml" the "a" must exist first.
        std::filesystem::create_directories(p.parent_path());
        // Replaces an existing file; the temporary stream closes at the end of this statement, so
        // the content can be read once put returns.
        std::ofstream(p, std::ios::binary) << content;
    }
    std::string oldInstall, oldStorage;
};

}  // namespace vt::test
