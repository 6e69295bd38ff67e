/*
 * Checks file access under the install and storage roots: which paths are refused, and what a
 * write leaves behind when it succeeds or fails. The flush tests replace the sync call with
 * recordSync, which notes in g_seen what the target file held at each flush. It is steered by
 * g_target and g_failAt, so a test sets both before installing it and passes nullptr to take it
 * out again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/runtime/Console.h"
#include "platform/runtime/Files.h"
#include "support/TempRoots.h"

using namespace vt::runtime;

TEST(Files, RefusesPathsOutsideTheRoots) {
    vt::test::TempRoots roots;
    std::vector<std::string> lines;
    auto old = Console::setSink([&](const std::string& l) { lines.push_back(l); });
    struct Case { const char* path; bool safe; };
    // Even "a/..", which leads back to the root itself, counts as unsafe, while a single dot is
    // allowed.
    for (Case c : {Case{"a/b.txt", true}, Case{"a/./b", true}, Case{"/etc/passwd", false},
                   Case{"../x", false}, Case{"a/../../x", false}, Case{"a/..", false}, Case{"..", false}}) {
        EXPECT_EQ(Files::isSafeRelative(c.path), c.safe) << c.path;
    }
    EXPECT_FALSE(Files::writeText("../escape.txt", "x"));
    EXPECT_FALSE(Files::read(Root::Install, "/etc/hostname"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(roots.storage).parent_path() / "escape.txt"));
    // One line for the refused write and one for the refused read.
    EXPECT_EQ(lines.size(), 2u);
    Console::setSink(old);
}

TEST(Files, WriteIsAtomicAndReadable) {
    vt::test::TempRoots roots;
    ASSERT_TRUE(Files::writeText("dir/sub/f.bin", "hello"));
    ASSERT_TRUE(Files::writeText("dir/sub/f.bin", "world!"));
    EXPECT_EQ(*Files::readText(Root::Storage, "dir/sub/f.bin"), "world!");
    auto entries = Files::list(Root::Storage, "dir/sub");
    ASSERT_EQ(entries.size(), 1u);  // no temporary file left behind
    EXPECT_EQ(entries[0].name, "f.bin");
    EXPECT_FALSE(Files::read(Root::Storage, "dir/sub/missing"));
    EXPECT_FALSE(Files::read(Root::Storage, "dir"));  // a folder is not a file
}

TEST(Files, ListCopyRemove) {
    vt::test::TempRoots roots;
    roots.putInstall("pack/b.txt", "B");
    roots.putInstall("pack/a.txt", "A");
    roots.putInstall("pack/inner/c.txt", "C");
    auto e = Files::list(Root::Install, "pack");
    ASSERT_EQ(e.size(), 3u);
    // b.txt was put first, yet a.txt leads the list. The folder inner counts as one entry, and the
    // file within it is not listed.
    EXPECT_EQ(e[0].name, "a.txt");
    EXPECT_TRUE(e[2].isDirectory);
    ASSERT_TRUE(Files::copy(Root::Install, "pack/a.txt", "copied/a.txt"));
    EXPECT_EQ(*Files::readText(Root::Storage, "copied/a.txt"), "A");
    EXPECT_TRUE(Files::remove("copied"));
    EXPECT_FALSE(Files::exists(Root::Storage, "copied/a.txt"));
    // The first call took the folder with its content, so nothing is left to remove.
    EXPECT_FALSE(Files::remove("copied"));
    EXPECT_TRUE(Files::list(Root::Install, "nothing").empty());
}

namespace {
// What each flush saw: the path of the descriptor and the target's content at that moment.
struct SyncSeen {
    std::string path;
    std::string targetThen;
};
std::vector<SyncSeen> g_seen;
std::string g_target;
// Index, from 0, of the flush that shall fail; -1 lets them all succeed.
int g_failAt = -1;

int recordSync(int fd) {
    std::error_code ec;
    // Linux shows each open descriptor as a link to its file, which gives the path behind fd. With
    // ec a failed lookup yields an empty path instead of throwing.
    auto p = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
    // Read during the flush, the target tells whether the rename has happened yet.
    auto now = Files::readText(Root::Storage, g_target);
    g_seen.push_back({p, now ? *now : "<none>"});
    // The entry just added has index size() - 1: with g_failAt 0 the first call finds size 1,
    // index 0, and answers -1.
    return static_cast<int>(g_seen.size()) - 1 == g_failAt ? -1 : 0;
}
}  // namespace

TEST(Files, WriteFlushesTheDataBeforeTheRenameAndTheFolderAfterIt) {
    vt::test::TempRoots roots;
    g_target = "state/settings";
    // Written before the hook is in, this makes the folder and the old text without leaving
    // records.
    ASSERT_TRUE(Files::writeText(g_target, "old"));
    g_seen.clear();
    g_failAt = -1;
    Files::setSyncForTests(&recordSync);
    ASSERT_TRUE(Files::writeText(g_target, "new"));
    Files::setSyncForTests(nullptr);
    ASSERT_EQ(g_seen.size(), 2u);
    // First the temporary file, while the target still holds the old text...
    EXPECT_NE(g_seen[0].path.find("settings.tmp"), std::string::npos) << g_seen[0].path;
    EXPECT_EQ(g_seen[0].targetThen, "old");
    // ...then the folder, once the rename has put the new text in place.
    EXPECT_EQ(std::filesystem::path(g_seen[1].path).filename(), "state");
    EXPECT_EQ(g_seen[1].targetThen, "new");
}

// A batch flushes every file before its rename, and each folder once, when syncFolders is called.
TEST(Files, ABatchFlushesEachFileAndEachFolderOnceAtTheEnd) {
    vt::test::TempRoots roots;
    g_target = "res/a";
    g_seen.clear();
    g_failAt = -1;
    Files::setSyncForTests(&recordSync);
    std::set<std::string> folders;
    const Bytes data{'x'};
    // Makes res beforehand, so the batch has only "other" and "other/deep" to create; the records
    // of this write are then wiped.
    ASSERT_TRUE(Files::writeText("res/old", "o"));
    g_seen.clear();
    for (const char* rel : {"res/a", "res/b", "res/c", "other/deep/d"}) ASSERT_TRUE(Files::write(rel, data, folders));
    ASSERT_EQ(g_seen.size(), 4u) << "the four files, no folder yet";
    for (const auto& s : g_seen) EXPECT_NE(s.path.find(".tmp"), std::string::npos) << s.path;
    // The files' folders, and the storage root and "other", which hold the folders made for "other/deep/d".
    EXPECT_EQ(folders.size(), 4u);
    EXPECT_TRUE(Files::syncFolders(folders));
    Files::setSyncForTests(nullptr);
    ASSERT_EQ(g_seen.size(), 8u);
    std::set<std::string> synced;
    // Entries 0 to 3 are the files, 4 to 7 the folders. The storage root is the fourth folder, and
    // only the count vouches for it.
    for (size_t i = 4; i < g_seen.size(); ++i) synced.insert(std::filesystem::path(g_seen[i].path).filename().string());
    EXPECT_EQ(synced.size(), 4u);
    EXPECT_TRUE(synced.count("deep") && synced.count("other") && synced.count("res"));
    EXPECT_EQ(*Files::readText(Root::Storage, "other/deep/d"), "x");
}

TEST(Files, AFailedFlushKeepsTheOldFileAndLeavesNoTemporary) {
    vt::test::TempRoots roots;
    g_target = "state/settings";
    ASSERT_TRUE(Files::writeText(g_target, "old"));
    g_seen.clear();
    // The first flush is the temporary file's, so the write breaks off before the rename can touch
    // the old text.
    g_failAt = 0;
    Files::setSyncForTests(&recordSync);
    EXPECT_FALSE(Files::writeText(g_target, "new"));
    Files::setSyncForTests(nullptr);
    EXPECT_EQ(*Files::readText(Root::Storage, g_target), "old");
    auto entries = Files::list(Root::Storage, "state");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "settings");
}

TEST(Files, WriteDurablyServesAnyFolder) {
    vt::test::TempRoots roots;
    auto dir = std::filesystem::path(roots.storage).parent_path() / "elsewhere";
    auto file = (dir / "players" / "a.bin").string();
    // Takes a full path instead of one relative to a root, and makes the missing folders on the
    // way.
    ASSERT_TRUE(Files::writeDurably(file, reinterpret_cast<const uint8_t*>("xyz"), 3));
    std::ifstream in(file, std::ios::binary);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "xyz");
    EXPECT_FALSE(Files::writeDurably("", nullptr, 0));
    // The folder lies beside the storage root, not in it, so the test removes it itself.
    std::filesystem::remove_all(dir);
}
