/*
 * Looks up C functions by name in shared libraries and checks that a Library object, once a lookup
 * has failed, stays failed whatever it finds later.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/runtime/Library.h"

using namespace vt::runtime;

TEST(LibraryTest, LoadsFunctionsByNameAndKeepsTheFirstFailure) {
    struct Case {
        const char* soname;
        const char* symbol;
        bool ok;
        const char* errorHas;
    };
    const Case cases[] = {
        {"libc.so.6", "strlen", true, ""},
        {"libc.so.6", "vt_no_such_function", false, "libc.so.6 has no vt_no_such_function"},
        {"libvt-no-such-library.so.0", "strlen", false, "libvt-no-such-library.so.0"},
    };
    for (const auto& c : cases) {
        Library lib(c.soname);
        // Starts null, so a failed bind shows as a pointer that is still null.
        decltype(&std::strlen) fn = nullptr;
        lib.bind(fn, c.symbol);
        EXPECT_EQ(lib.ok(), c.ok) << c.soname << " " << c.symbol;
        EXPECT_EQ(fn != nullptr, c.ok) << c.soname << " " << c.symbol;
        EXPECT_NE(lib.error().find(c.errorHas), std::string::npos) << lib.error();
        if (fn) {
            EXPECT_EQ(fn("four"), 4u);
        }
        // A later lookup that works does not clear an earlier failure.
        lib.bind(fn, "strlen");
        // In the second case this strlen does exist in libc.so.6, yet ok() must remain false.
        EXPECT_EQ(lib.ok(), c.ok) << c.soname;
    }
}
