/*
 * Checks how a signed module gets into storage and which copy is then picked for loading. The
 * fixture makes a fresh key pair for each test and sets its public half as the one to check
 * against, so files signed with the fixture's key pass and those of another key fail. Storage and
 * install roots are temporary. The tests follow storeVerified() through refusals, version rules
 * and an interrupted write, then choose() through the stored and installed copies.
 */
#include "launcher/core/ShellModuleFiles.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TempRoots.h"

using namespace vt;

namespace {

// The fill letter tells copies apart by their first byte, and 2048 is the size choose() has to
// report once the trailer is left out.
std::vector<uint8_t> moduleBytes(char fill) { return std::vector<uint8_t>(2048, static_cast<uint8_t>(fill)); }

struct ModuleFilesTest : ::testing::Test {
    void SetUp() override { ShellModuleFiles::setPublicKey(ModuleSignature::publicKeyOf(key)); }
    void TearDown() override {
        ShellModuleFiles::resetPublicKey();
        // Also runs after an ASSERT has ended a test early, so a flush hook cannot stay on for the
        // next test.
        runtime::Files::setSyncForTests(nullptr);
    }
    std::vector<uint8_t> signedModule(char fill, const std::string& version) {
        return ModuleSignature::sign(moduleBytes(fill), version, key);
    }
    // Reads the storage root alone, so an installed copy cannot hide a missing stored one.
    std::optional<std::vector<uint8_t>> stored() const {
        return runtime::Files::read(runtime::Root::Storage, ShellModuleFiles::MODULE_FILE);
    }
    void install(const std::vector<uint8_t>& file) {
        roots.putInstall(ShellModuleFiles::MODULE_FILE, std::string(file.begin(), file.end()));
    }
    test::TempRoots roots;
    test::LogCapture log;
    Ed25519PrivateKey key = ModuleSignature::generatePrivateKey();
};

}  // namespace

TEST_F(ModuleFilesTest, OnlyAValidDownloadReplacesTheStoredModule) {
    const auto good = signedModule('a', "1.1");
    ASSERT_TRUE(ShellModuleFiles::storeVerified(good, "1.1"));
    EXPECT_EQ(stored(), good);

    auto tampered = signedModule('b', "1.2");
    // Flips one bit of the module's body and leaves the trailer as it was, so the signature no
    // longer fits the bytes.
    tampered[10] ^= 0x40;
    auto cut = signedModule('c', "1.3");
    // Cuts into the trailer, which signing puts at the end of the file.
    cut.resize(cut.size() - 30);
    const auto foreign = ModuleSignature::sign(moduleBytes('d'), "1.4", ModuleSignature::generatePrivateKey());
    const std::vector<uint8_t>* bads[] = {&tampered, &cut, &foreign};
    for (const auto* bad : bads) {
        std::string why;
        EXPECT_FALSE(ShellModuleFiles::storeVerified(*bad, "1.2", &why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(stored(), good);  // the last good module stays
    }
}

TEST_F(ModuleFilesTest, AGenuineModuleIsStoredOnlyAsTheAskedVersionAndNeverOverANewerOne) {
    struct Case {
        const char* name;
        const char* signedAs;
        const char* asked;
        bool stored;
    };
    // The stored module is 1.5.0 before each case.
    const Case cases[] = {
        {"older than the stored one, though asked for", "1.2.0", "1.2.0", false},
        {"another version than the list asked for", "1.2.0", "2.0.0", false},
        {"newer, but not the asked one", "2.1.0", "2.0.0", false},
        {"the same version again", "1.5.0", "1.5.0", true},
        {"the asked newer version", "2.0.0", "2.0.0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = signedModule('s', "1.5.0");
        // Written directly, because storeVerified() would refuse to go back to 1.5.0 after a case
        // that stored a newer version.
        runtime::Files::write(ShellModuleFiles::MODULE_FILE, before);
        // The fill differs from the stored copy's, so in the case with 1.5.0 on both sides the
        // bytes still show whether the file was replaced.
        const auto download = signedModule('d', c.signedAs);
        std::string why;
        EXPECT_EQ(ShellModuleFiles::storeVerified(download, c.asked, &why), c.stored);
        EXPECT_EQ(stored(), c.stored ? download : before);
        EXPECT_EQ(why.empty(), c.stored);
    }
    // A stored copy that fails its check holds no version to keep: a good download replaces it.
    auto broken = signedModule('s', "9.0");
    // The damaged copy was signed as 9.0. If that version still counted, the 1.0 below would be
    // refused as older.
    broken[3] ^= 1;
    runtime::Files::write(ShellModuleFiles::MODULE_FILE, broken);
    EXPECT_TRUE(ShellModuleFiles::storeVerified(signedModule('d', "1.0"), "1.0"));
}

TEST_F(ModuleFilesTest, AKillAtAnyStepOfTheReplaceLeavesTheOldOrTheNewModuleWhole) {
    const auto oldFile = signedModule('o', "1.0");
    const auto newFile = signedModule('n', "2.0");
    ASSERT_TRUE(ShellModuleFiles::storeVerified(oldFile, "1.0"));
    // Every flush to the disk is a point where the process may die: what lies under the module's name then
    // must be one whole module, never a part.
    static std::vector<std::vector<uint8_t>> seen;
    // The hook is a plain function pointer and its lambda can capture nothing, so what it shares
    // with the test is static, and has to be cleared because statics outlive a run.
    static std::string path;
    seen.clear();
    path = roots.storage + "/" + ShellModuleFiles::MODULE_FILE;
    runtime::Files::setSyncForTests(+[](int fd) {
        // Reads the file under the module's final name, not the descriptor being flushed, which
        // may belong to a part file.
        std::ifstream in(path, std::ios::binary);
        seen.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return ::fsync(fd);
    });
    ASSERT_TRUE(ShellModuleFiles::storeVerified(newFile, "2.0"));
    // Without a single flush the loop below would pass having checked nothing.
    ASSERT_FALSE(seen.empty());
    for (const auto& s : seen) EXPECT_TRUE(s == oldFile || s == newFile);
    EXPECT_EQ(stored(), newFile);

    // A store that dies before its rename (the flush fails) keeps the old module, and a left-over part file
    // does not count as a module.
    runtime::Files::setSyncForTests(+[](int) { return -1; });
    EXPECT_FALSE(ShellModuleFiles::storeVerified(signedModule('x', "3.0"), "3.0"));
    runtime::Files::setSyncForTests(nullptr);
    EXPECT_EQ(stored(), newFile);
    // An older installed copy gives choose() something to fall back on, so getting 2.0 proves that
    // the stored file was found whole and passed its check.
    install(signedModule('i', "1.0"));
    auto chosen = ShellModuleFiles::choose(true);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->version, "2.0");
}

TEST_F(ModuleFilesTest, ChoosesTheCheckedStoredCopyUnlessTheInstalledOneIsNewer) {
    struct Case {
        const char* name;
        std::optional<std::string> storedVersion;  // none: no stored copy
        bool storedTampered;
        bool preferStored;
        runtime::Root expected;
    };
    // The installed copy is 1.2 throughout. A tie goes to the stored copy, and 1.1.9 counts as
    // older than 1.2 although it has more parts.
    const Case cases[] = {
        {"stored newer", "1.5", false, true, runtime::Root::Storage},
        {"stored equal", "1.2", false, true, runtime::Root::Storage},
        {"stored older: installed wins", "1.1.9", false, true, runtime::Root::Install},
        {"stored fails its check", "1.5", true, true, runtime::Root::Install},
        {"no stored copy", std::nullopt, false, true, runtime::Root::Install},
        {"stored copy not preferred", "1.5", false, false, runtime::Root::Install},
    };
    const auto installed = signedModule('i', "1.2");
    install(installed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before wrote; otherwise the case without a stored copy would find
        // one.
        runtime::Files::remove(ShellModuleFiles::MODULE_FILE);
        if (c.storedVersion) {
            auto f = signedModule('s', *c.storedVersion);
            if (c.storedTampered) f[5] ^= 1;
            runtime::Files::write(ShellModuleFiles::MODULE_FILE, f);
        }
        auto chosen = ShellModuleFiles::choose(c.preferStored);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->root, c.expected);
        // Whichever copy: the bytes handed to the loader are the module without its trailer.
        EXPECT_EQ(chosen->moduleSize, 2048u);
        // The first byte is the fill letter, so the bytes themselves, and not just the reported
        // root, come from the expected copy.
        EXPECT_EQ(chosen->file[0], c.expected == runtime::Root::Install ? 'i' : 's');
    }
}

TEST_F(ModuleFilesTest, NoInstalledModuleAndNoGoodStoredOneIsReported) {
    std::string why;
    // Nothing was installed or stored in this test, so both places come up empty and the reason
    // has to name the file.
    EXPECT_FALSE(ShellModuleFiles::choose(true, &why));
    EXPECT_NE(why.find(ShellModuleFiles::MODULE_FILE), std::string::npos);
}
