/*
 * Checks how Utility reads resource lists, picks and compares versions, and decides whether a
 * device needs small resources. List and version cases are tables of plain input and expected
 * output. The device cases steer static fields of Utility instead, so they hold a DeviceGuard that
 * puts those fields back. The memory size is kept after a successful read, which is why it must be
 * set to -1 before another source can be read.
 */
#include <gtest/gtest.h>

#include "core/base/Utility.h"
#include "support/LogCapture.h"
#include "support/TempRoots.h"

using namespace vt;
using Lines = std::vector<std::string>;

// A carriage return, a line feed or the pair ends a line, and empty lines are dropped. Nothing
// else is trimmed: a line counts as a comment only if # is its very first character, so " #kept"
// stays, and so does a line of blanks. Bytes that aren't valid UTF-8 pass through unchanged.
TEST(UtilityLists, LineBreaksCommentsAndBlanks) {
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"crlf, comment, empty line, leading blank", "# header\r\nversions/a.png\r\n\r\n data_bin/x",
         {"versions/a.png", " data_bin/x"}},
        {"lf alone gives the same lines", "# header\nversions/a.png\n\n data_bin/x", {"versions/a.png", " data_bin/x"}},
        {"lone cr ends a line", "a\rb\r", {"a", "b"}},
        {"no break at all", "only", {"only"}},
        {"empty file", "", {}},
        {"single comment without break", "#nothing", {}},
        {"blank then # is content", " #kept\t", {" #kept\t"}},
        {"line of blanks stays", "   \n", {"   "}},
        {"repeated lines stay repeated", "x\nx\n", {"x", "x"}},
        {"utf-8 and stray bytes are lines too", "中文\n\xff\xfe", {"中文", "\xff\xfe"}},
    };
    // The case name is added to the failure text, because the raw bytes hold line breaks and would
    // be hard to tell apart.
    for (auto& c : cases) EXPECT_EQ(Utility::splitResList(c.bytes), c.lines) << c.name;
}

TEST(UtilityLists, ResolveResListReadsTheFileAndLogsItsPath) {
    test::TempRoots roots;
    roots.putInstall("data_bin/list.txt", "a.amf3\r\n#skip\r\nb.amf3\r\n");
    test::LogCapture log;
    auto file = Utility::loadFile(std::string("data_bin/list.txt"));
    // The file must exist before it is dereferenced below, so this check ends the test at once.
    ASSERT_TRUE(file);
    EXPECT_EQ(Utility::resolveResList(*file), (Lines{"a.amf3", "b.amf3"}));
    EXPECT_TRUE(log.has("Utility:resolveResList file:" + roots.install + "/data_bin/list.txt"));
    // A file that vanished gives no lines rather than failing.
    EXPECT_TRUE(Utility::resolveResList(FileRef{runtime::Root::Install, "missing.txt", false}).empty());
}

// A line without = sets the default and a line key=version sets that key; in both cases the last
// one wins. An absent key falls back to the default, but a key with an empty version does not:
// "a=" gives an empty text although "9.9" is there. Without key and default there is no version.
TEST(UtilityLists, ResolveLatestVersion) {
    using V = std::optional<std::string>;
    struct Case {
        const char* name;
        Lines list;
        V platform, expected;
    } cases[] = {
        {"keyed line wins for its key", {"1.0.2", "appstore=1.0.3"}, "appstore", "1.0.3"},
        {"other key takes the default", {"1.0.2", "appstore=1.0.3"}, "android", "1.0.2"},
        {"no key takes the default", {"1.0.2", "appstore=1.0.3"}, std::nullopt, "1.0.2"},
        {"only keyed lines, key missing", {"a=1", "b=2"}, "c", std::nullopt},
        {"only keyed lines, no key", {"a=1"}, std::nullopt, std::nullopt},
        {"text after a second = is ignored", {"a=b=c"}, "a", "b"},
        {"empty version keeps the default away", {"9.9", "a="}, "a", ""},
        {"later default wins", {"1.0", "2.0"}, std::nullopt, "2.0"},
        {"later keyed line wins", {"a=1", "a=2"}, "a", "2"},
        {"NULL_PLATFORM_KEY sets the default", {"1.0", "NULL_PLATFORM_KEY=3.0"}, "x", "3.0"},
        {"empty list", {}, "a", std::nullopt},
    };
    for (auto& c : cases) EXPECT_EQ(Utility::resolveLatestVersion(c.list, c.platform), c.expected) << c.name;
}

// Parts are compared as numbers from left to right, so 1.2 is older than 1.10 although it sorts
// after it as text. Missing, empty or unreadable parts count as 0: "1.0" equals "1.0.0", and
// "1..2" is read as 1.0.2. A missing local version is old as soon as the server names one; a
// missing server version never makes the local one old.
TEST(UtilityLists, IsLocalVersionOld) {
    struct Case {
        std::optional<std::string> local, server;
        bool old;
    } cases[] = {
        {"1.2", "1.10", true},      {"1.10", "1.2", false},   {"1.0", "1.0.0", false},  {"1.0.1", "1.1", true},
        {"2.0", "1.9.9", false},    {"1.0.3", "1.0.3", false}, {"1.0", "1.0.0.1", true}, {"1.0.0.1", "1.0", false},
        {"1.a", "1.0", false},      {"1.", "1.1", true},      {"1..2", "1.0.3", true},   {"", "0.0.1", true},
        {"1.9", "1. 10", true},     {std::nullopt, "1.0", true}, {"1.0", std::nullopt, false},
        {std::nullopt, std::nullopt, false},
    };
    for (auto& c : cases)
        EXPECT_EQ(Utility::isLocalVersionOld(c.local, c.server), c.old)
            << c.local.value_or("null") << " vs " << c.server.value_or("null");
    // The separator decides what a part is: split at "_", these are 1, 2 and 1, 10.
    EXPECT_TRUE(Utility::isLocalVersionOld("1_2", "1_10", "_"));
    EXPECT_FALSE(Utility::isLocalVersionOld("1_2", "1.10", "_"));  // "1.10" is one part, 1.1 cut to 1
}

namespace {
// Saves the static device fields and restores them when the test leaves, also after a failed
// ASSERT. The memory size is set to -1, meaning not read yet, rather than to its former value, so
// the next user measures again.
struct DeviceGuard {
    DeviceGuard() : version(Utility::runtimeVersion), os(Utility::osDescription), src(Utility::memInfoSource) {}
    ~DeviceGuard() {
        Utility::runtimeVersion = version;
        Utility::osDescription = os;
        Utility::memInfoSource = src;
        Utility::totalMemoryMb = -1;
    }
    std::string version, os, src;
};
}  // namespace

// The limit of 512 MB is inclusive: 524288 kB / 1024 is exactly 512 and counts as small, one
// kilobyte more doesn't. A total of 0 or a text without MemTotal counts as unknown and gives
// false.
TEST(UtilityLists, NeedSmallResOnAndroidReadsMemTotalFromTheStoredCopy) {
    struct Case {
        const char* meminfo;
        bool small;
    } cases[] = {
        {"MemFree:  1 kB\nMemTotal:       524288 kB\n", true},   // exactly 512 MB
        {"MemTotal:       524289 kB\n", false},                  // one kilobyte more
        {"MemTotal:  0 kB\n", false},
        {"Nothing here\n", false},
    };
    for (auto& c : cases) {
        // Fresh folders for each case: a stored copy left by the case before would be read instead
        // of this case's source.
        test::TempRoots roots;
        DeviceGuard guard;
        Utility::runtimeVersion = "AND 1,0,0";
        roots.putInstall("proc_meminfo", c.meminfo);
        Utility::memInfoSource = roots.install + "/proc_meminfo";
        EXPECT_EQ(Utility::needSmallRes(), c.small) << c.meminfo;
        EXPECT_TRUE(runtime::Files::exists(runtime::Root::Storage, "meminfo.txt"));
    }
}

TEST(UtilityLists, NeedSmallResPrefersAnExistingCopyAndRetriesWhenUnread) {
    test::TempRoots roots;
    DeviceGuard guard;
    Utility::runtimeVersion = "AND 1,0,0";
    roots.putStorage("meminfo.txt", "MemTotal: 262144 kB\n");
    roots.putInstall("proc_meminfo", "MemTotal: 4000000 kB\n");
    Utility::memInfoSource = roots.install + "/proc_meminfo";
    // The stored copy says 262144 / 1024 = 256 MB and the source nearly 4 GB, so true proves that
    // the copy was read.
    EXPECT_TRUE(Utility::needSmallRes());
    EXPECT_DOUBLE_EQ(Utility::totalMemoryMb, 256);

    // Unreadable: false, the memory stays unknown, and the next call tries again.
    Utility::totalMemoryMb = -1;
    // The copy has to go too, or it would answer again and the unreadable source would never be
    // tried.
    runtime::Files::remove("meminfo.txt");
    Utility::memInfoSource = roots.install + "/no_such_file";
    EXPECT_FALSE(Utility::needSmallRes());
    EXPECT_LT(Utility::totalMemoryMb, 0);
    Utility::memInfoSource = roots.install + "/proc_meminfo";
    EXPECT_FALSE(Utility::needSmallRes());
    // 4000000 / 1024 = 3906.25, so this value comes from the source that has just become readable.
    EXPECT_NEAR(Utility::totalMemoryMb, 3906.25, 1e-9);
}

// The model is the text after the system version, and small models end at iPad2,7 and iPhone4,1 in
// these cases. An empty model gives false although the description itself starts with "iPhone". On
// another platform the model isn't considered at all, as the last check shows.
TEST(UtilityLists, NeedSmallResOnIosByModelAndFalseElsewhere) {
    DeviceGuard guard;
    Utility::runtimeVersion = "IOS 1,0,0";
    for (const char* m : {"iPhone1,1", "iPad2,1", "iPad2,7", "iPod5,1", "iPhone4,1"}) {
        Utility::osDescription = std::string("iPhone OS 9.3 ") + m;
        EXPECT_TRUE(Utility::needSmallRes()) << m;
    }
    for (const char* m : {"iPad2,8", "iPhone5,1", "iPad3,1", ""}) {
        Utility::osDescription = std::string("iPhone OS 9.3 ") + m;
        EXPECT_FALSE(Utility::needSmallRes()) << m;
    }
    Utility::runtimeVersion = "LNX 1,0,0";
    Utility::osDescription = "x iPhone1,1";
    EXPECT_FALSE(Utility::needSmallRes());
}
