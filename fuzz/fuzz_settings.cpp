// The settings file as it lies in the storage folder: read at first use, queried, changed and written back,
// then read again.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/base/Properties.h"
#include "support/TempRoots.h"

using namespace vt;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto* roots = new test::TempRoots();  // kept for the process: libFuzzer exits without unwinding
    roots->putStorage(Properties::FILE_NAME, std::string(reinterpret_cast<const char*>(data), size));
    Properties::resetForTests();
    Properties& p = Properties::instance();
    (void)p.getProperty("music", true);
    p.accountId = "10001";
    (void)p.getAccountProperty("lastZone");
    p.setAccountProperty("lastZone", amf::Value(std::string("zone_101")), false);
    p.setProperty("music", amf::Value(false), true);
    Properties::resetForTests();
    (void)Properties::instance().containsAccountProperty("lastZone");
    Properties::resetForTests();
    return 0;
}
