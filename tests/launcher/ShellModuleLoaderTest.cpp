#include "launcher/core/ShellModuleLoader.h"

#include <gtest/gtest.h>

#include "support/FileBytes.h"

using namespace vt;

TEST(ShellModuleLoaderTest, EachLoadMapsItsOwnBytesWhateverWasLoadedBefore) {
    const auto module = test::readWholeFile(VT_FAKE_MODULE);
    ASSERT_FALSE(module.empty());
    std::string why;
    const LoadedModule first = ShellModuleLoader::load(module, &why);
    ASSERT_TRUE(first) << why;
    EXPECT_EQ(first.api->abiVersion, VT_LOGIC_ABI_VERSION);
    // Bytes that are no module fail, also right after a module loaded from the same kind of in-memory file.
    const std::vector<uint8_t> junk(4096, 0x5a);
    const LoadedModule bad = ShellModuleLoader::load(junk, &why);
    EXPECT_FALSE(bad);
    EXPECT_NE(why.find("dlopen"), std::string::npos) << why;
    // A second load is a module of its own, not the first one answered again.
    const LoadedModule second = ShellModuleLoader::load(module, &why);
    ASSERT_TRUE(second) << why;
    EXPECT_NE(second.handle, first.handle);
    const std::vector<uint8_t> empty;
    EXPECT_FALSE(ShellModuleLoader::load(empty, &why));
}
