#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/Console.h"
#include "platform/runtime/Files.h"
#include "support/TempRoots.h"

using namespace vt::runtime;

TEST(Files, RefusesPathsOutsideTheRoots) {
    vt::test::TempRoots roots;
    std::vector<std::string> lines;
    auto old = Console::setSink([&](const std::string& l) { lines.push_back(l); });
    struct Case { const char* path; bool safe; };
    for (Case c : {Case{"a/b.txt", true}, Case{"a/./b", true}, Case{"/etc/passwd", false},
                   Case{"../x", false}, Case{"a/../../x", false}, Case{"a/..", false}, Case{"..", false}}) {
        EXPECT_EQ(Files::isSafeRelative(c.path), c.safe) << c.path;
    }
    EXPECT_FALSE(Files::writeText("../escape.txt", "x"));
    EXPECT_FALSE(Files::read(Root::Install, "/etc/hostname"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(roots.storage).parent_path() / "escape.txt"));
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
    EXPECT_EQ(e[0].name, "a.txt");
    EXPECT_TRUE(e[2].isDirectory);
    ASSERT_TRUE(Files::copy(Root::Install, "pack/a.txt", "copied/a.txt"));
    EXPECT_EQ(*Files::readText(Root::Storage, "copied/a.txt"), "A");
    EXPECT_TRUE(Files::remove("copied"));
    EXPECT_FALSE(Files::exists(Root::Storage, "copied/a.txt"));
    EXPECT_FALSE(Files::remove("copied"));
    EXPECT_TRUE(Files::list(Root::Install, "nothing").empty());
}
