// Design tables and snapshots. The first byte picks: a design table as the loaders read it (zlib-compressed
// AMF3, or plain AMF3) whose records carry random boxes, schedules and XML infos, every record then queried;
// or the UI motion cache's snapshot, every description then walked and disposed.
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "core/base/RandomBox.h"
#include "core/base/TimeRange.h"
#include "core/base/Utility.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/XMLInfo.h"
#include "display/anim/UIXmlInfoManager.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Clock.h"
#include "platform/zip/Zip.h"

using namespace vt;

namespace {

class EventData : public DesignData {
public:
    // These three pointers start null and stay so when the input gives them no value, which is why
    // query() tests each one before using it.
    std::shared_ptr<RandomBox> rewards;
    std::shared_ptr<TimeRange> openTime;
    std::shared_ptr<XMLInfo> layout;
    void fields(amf::Fields& f) override {
        // Lists the inherited members too; without this call a record would carry only the three
        // below.
        DesignData::fields(f);
        f("rewards", rewards);
        f("openTime", openTime);
        f("layout", layout);
    }
};

class EventContainer : public DesignDataContainer {
public:
    std::shared_ptr<EventData> read(const std::string& id) const { return readDesignDataAs<EventData>(id); }
};

// Looks every record up again by its id instead of using the mapped pointer, so that the
// container's own typed read runs as well. A container without a map, or an id whose read gives
// null, is passed over.
void query(const EventContainer& c) {
    if (!c.mapDesignData) return;
    for (const auto& [id, record] : *c.mapDesignData) {
        auto e = c.read(id);
        if (!e) continue;
        if (e->openTime) {
            (void)e->openTime->readNextFireTime();
            (void)e->openTime->readPrevFireTime();
            (void)e->openTime->readNextStopTime();
            (void)e->openTime->readPrevStopTime();
        }
        if (e->rewards) (void)e->rewards->random(3);
        if (e->layout) {
            (void)e->layout->childAttribute("v", {0, 1});
            // Disposed last, after the attribute query that needs the layout's content.
            e->layout->dispose();
        }
    }
}

// Reading and disposing are kept in separate loops, so no info is queried after this function has
// disposed it. Null entries are skipped in all three.
void walk(const UIXmlInfoManager& m) {
    for (const auto& [name, info] : m.mapCommonInfo)
        if (info) (void)info->childAttribute("alphaMultiplier", {1, 0, 0});
    for (const auto& [name, movie] : m.mapCommonInfoMulti)
        if (movie) movie->dispose();
    for (const auto& [name, info] : m.mapCommonInfo)
        if (info) info->dispose();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietConsole();
    // Fixed time makes the schedule queries give the same answers whenever an input is replayed;
    // static keeps the returned clock until the process ends.
    static auto clock = runtime::Clock::installManual(1436934840000);  // a fixed server time
    RandomBox::registerClassAlias();
    TimeRange::registerClassAlias();
    XMLInfo::registerClassAlias();
    // Saved inputs name their classes by these strings, so renaming one stops them from reaching
    // query().
    amf::ClassRegistry::instance().add<EventData>("fuzz.EventData");
    amf::ClassRegistry::instance().add<EventContainer>("fuzz.EventContainer");
    UIXmlInfoManager::init(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::vector<uint8_t> bytes(data + 1, data + size);
    try {
        // A first byte of 6 gives 0 and inflates, 7 gives 1 and decodes directly, 8 gives 2 and
        // reads the motion cache. A root object of another type makes as() yield null, and the
        // input ends there.
        switch (data[0] % 3) {
            case 0:
                if (auto c = Utility::decompressByteArrayToObj(bytes).as<EventContainer>()) query(*c);
                break;
            case 1:
                if (auto c = amf::decode(bytes).as<EventContainer>()) query(*c);
                break;
            default:
                if (auto m = amf::decode(bytes).as<UIXmlInfoManager>()) walk(*m);
                break;
        }
    } catch (const amf::DecodeError&) {
    } catch (const zip::ZipError&) {
    }
    return 0;
}
