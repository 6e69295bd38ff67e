// AMF3 bytes into typed records by the member rules: a record with a member of every kind, and the framework's
// own records that outside files fill (schedules, random boxes, XML infos, movie descriptions, the motion
// cache). The first byte picks the type. What was read is written again and must read back.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/base/OptionalField.h"
#include "core/base/RandomBox.h"
#include "core/base/TimeRange.h"
#include "core/data/XMLInfo.h"
#include "display/anim/InfoMultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"

using namespace vt;
using namespace vt::amf;

namespace {

// Leaf and Open vouch for their member lists (read through a plan per traits), Everything does not (its list
// is made for every record).
struct Leaf : Typed {
    int32_t id = 0;
    std::string name;
    void fields(Fields& f) override {
        f("id", id);
        f("name", name);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

struct Open : Typed {
    int32_t a = 0;
    void fields(Fields& f) override { f("a", a); }
    bool amfDynamic() const override { return true; }
    size_t amfSameFields() const override { return sizeof(*this); }
};

struct Everything : Typed {
    bool flag = false;
    uint32_t u = 0;
    int64_t big = 0;
    double amount = 0;
    std::string name;
    Value any;
    amf::Date when;
    std::vector<int32_t> list;
    std::vector<std::vector<std::string>> grid;
    std::shared_ptr<Leaf> leaf;
    std::shared_ptr<Everything> child;
    std::shared_ptr<Open> open;
    std::vector<std::shared_ptr<Leaf>> leaves;
    std::map<std::string, int32_t> counts;
    std::map<int32_t, std::shared_ptr<Leaf>> byId;
    ByteArrayPtr blob;
    std::optional<std::map<std::string, std::shared_ptr<Leaf>>> maybe;
    void fields(Fields& f) override {
        f("flag", flag);
        f("u", u);
        f("big", big);
        f("amount", amount);
        f("name", name);
        f("any", any);
        f("when", when);
        f("list", list);
        f("grid", grid);
        f("leaf", leaf);
        f("child", child);
        f("open", open);
        f("leaves", leaves);
        f("counts", counts);
        f("byId", byId);
        f("blob", blob);
        f("maybe", maybe);
    }
};

template <class T>
void roundTrip(std::span<const uint8_t> bytes) {
    std::shared_ptr<T> got;
    try {
        got = decodeAs<T>(bytes);
    } catch (const DecodeError&) {
        return;
    }
    if (!got) return;
    std::vector<uint8_t> again;
    try {
        again = encodeAs(got);
    } catch (const EncodeError&) {
        return;
    }
    try {
        (void)decodeAs<T>(again);
    } catch (const DecodeError&) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vt::fuzz::quietConsole();
    registerClass<Leaf>("fuzz.Leaf");
    registerClass<Open>("fuzz.Open");
    registerClass<Everything>("fuzz.Everything");
    RandomBox::registerClassAlias();
    TimeRange::registerClassAlias();
    UIXmlInfoManager::init(false);  // registers the motion cache's aliases
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::span<const uint8_t> bytes(data + 1, size - 1);
    switch (data[0] % 6) {
        case 0: roundTrip<Everything>(bytes); break;
        case 1: roundTrip<TimeRange>(bytes); break;
        case 2: roundTrip<RandomBox>(bytes); break;
        case 3: roundTrip<XMLInfo>(bytes); break;
        case 4: roundTrip<InfoMultiLayerMc>(bytes); break;
        default: roundTrip<UIXmlInfoManager>(bytes); break;
    }
    return 0;
}
