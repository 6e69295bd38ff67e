#include "platform/amf/Writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

#include "platform/amf/ClassRegistry.h"
#include "platform/amf/DepthGuard.h"
#include "platform/amf/Fields.h"
#include "platform/amf/RegistryChanges.h"

namespace vt::amf {

namespace {
// The string table's first size, from the room the caller reserved for this writer's bytes (a caller that
// knows a record's size from its last encoding reserves it): a record of a few kilobytes would otherwise grow
// the table three or four times on the way. Bounded, so a large block reserved for another reason costs
// little to clear.
size_t firstSlots(const std::vector<uint8_t>& out) {
    const size_t room = out.capacity() - out.size();
    size_t slots = 64;
    while (slots < 1024 && slots * 8 < room) slots *= 2;
    return slots;
}

// The registry's alias of a class, as this thread last found it: the first instance of each class in every
// encode would otherwise take the registry's lock and find the class by its name's hash. The registry keeps
// every alias where it put it, so a view stays good; a change of the registry drops what the thread kept.
std::string_view aliasFor(const std::type_info& type) {
    thread_local std::unordered_map<const std::type_info*, const ClassInfo*> known;
    thread_local uint64_t asOf = ~uint64_t{0};
    if (const uint64_t now = registryChanges(); now != asOf) {
        known.clear();
        asOf = now;
    }
    auto [it, added] = known.try_emplace(&type, nullptr);
    if (added) it->second = ClassRegistry::instance().findType(type);
    return it->second ? std::string_view(it->second->alias) : std::string_view();
}

// Member lists the writers of this thread gave back, with their room: each encode's lists would otherwise grow
// again from nothing, member by member.
std::vector<std::unique_ptr<Fields>>& spareFields() {
    thread_local std::vector<std::unique_ptr<Fields>> spare;
    return spare;
}
std::unique_ptr<Fields> takeFields() {
    auto& spare = spareFields();
    if (spare.empty()) return std::make_unique<Fields>();
    auto f = std::move(spare.back());
    spare.pop_back();
    return f;
}
void giveBack(std::unique_ptr<Fields>& f) {
    auto& spare = spareFields();
    if (!f || spare.size() >= 64) return;
    f->clear();  // a list kept for one writer's instances is nobody else's
    spare.push_back(std::move(f));
}
}  // namespace

Writer::Writer(std::vector<uint8_t>& out) : out_(out) {
    rehash(firstSlots(out));
    objHash_.resize(64);
}

Writer::~Writer() {
    for (auto& f : fieldsPool_) giveBack(f);
    giveBack(aheadFields_);
}

void Writer::resume() {
    // `out` may have changed since the last call (it is the caller's between calls), and so may the records.
    cur_ = end_ = out_.data() + out_.size();
    next_ = aheadRecord_ = aheadPlanned_ = nullptr;
    hashedAt_ = hashedEnd_ = 0;
    fill_ = hashed_;
    fillEnd_ = &hashedEnd_;
    aim_ = 0;
}

void Writer::settle() {
    out_.resize(used());
    cur_ = end_ = out_.data() + out_.size();
}

void Writer::more(size_t n) {
    // The buffer is lengthened a step at a time, so that the zeros resize() writes are still in the cache
    // when the bytes overwrite them; it is moved to a larger block only when its capacity is used up (a
    // caller that reserved the right size keeps its block).
    const size_t at = used();
    const size_t step = std::max(n, std::clamp<size_t>(at / 2, 256, 64 * 1024));
    if (out_.capacity() - at < n)
        out_.reserve(aim_ > at + step ? aim_ : std::max(out_.capacity() * 2, at + step));
    out_.resize(std::min(out_.capacity(), at + step));
    cur_ = out_.data() + at;
    end_ = out_.data() + out_.size();
}

void Writer::putDouble(double d) {
    uint64_t bits = std::bit_cast<uint64_t>(d);
    if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
    putRaw(&bits, 8);
}

void Writer::tooLong(size_t n, const char* what) {
    throw EncodeError(std::string("AMF3: ") + what + " too long to encode (" + std::to_string(n) + ")");
}

void Writer::enter() {
    if (depth_ >= kMaxDepth) throw EncodeError("AMF3: values nested deeper than " + std::to_string(kMaxDepth) + " levels");
    ++depth_;
}

namespace {
uint64_t mix(uint64_t a, uint64_t b) {
    const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
    return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
}
}  // namespace

// A quick multiply-mix hash over 8-byte words, two lanes at a time so that long strings do not wait on one
// chain of multiplies; the table only needs a good spread, not a stable digest.
uint32_t Writer::stringHash(std::string_view s) {
    const char* p = s.data();
    size_t n = s.size();
    uint64_t h = 0x9e3779b97f4a7c15ull ^ n, g = 0x2545f4914f6cdd1dull;
    auto word = [](const char* at) {
        uint64_t w;
        std::memcpy(&w, at, 8);
        return w;
    };
    for (; n >= 16; p += 16, n -= 16) {
        h = mix(h ^ word(p), 0xbf58476d1ce4e5b9ull);
        g = mix(g ^ word(p + 8), 0xd6e8feb86659fd93ull);
    }
    // The last 0 to 15 bytes as whole words, which may overlap bytes already taken (the length is in the seed,
    // and strings of one length overlap alike); tails of short strings as overlapping halves.
    uint64_t w = 0, v = 0;
    if (n >= 8) {
        w = word(p);
        v = word(p + n - 8);
    } else if (n > 0 && s.size() >= 8) {
        w = word(p + n - 8);
    } else if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        w = uint64_t{a} << 32 | b;
    } else if (n > 0) {
        w = uint64_t(uint8_t(p[0])) << 16 | uint64_t(uint8_t(p[n / 2])) << 8 | uint8_t(p[n - 1]);
    }
    h = mix(h ^ w, 0xbf58476d1ce4e5b9ull);
    h = mix(h ^ v ^ (g << 1 | g >> 63), 0x94d049bb133111ebull);
    return static_cast<uint32_t>(h ^ (h >> 32));
}

namespace {
// A generic layout's key: each name goes in with its length in front, since names may hold any byte (NUL
// included) and a joined key would let two different layouts meet on one entry.
void appendTraitsKeyPart(std::string& key, std::string_view part) {
    const auto n = static_cast<uint32_t>(part.size());
    key.append(reinterpret_cast<const char*>(&n), sizeof n);
    key.append(part);
}
}  // namespace

namespace {
size_t hashOf(const void* p) {
    auto u = reinterpret_cast<uintptr_t>(p);
    return static_cast<size_t>((u >> 4) * 0x9e3779b97f4a7c15ull >> 20);
}
}  // namespace

namespace {
uint64_t load8(const void* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}
uint32_t load4(const void* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}
// Whether n bytes at a and b are equal: the short ones (strings sent again, member names) as two overlapping
// words in place, the others through memcmp. Reads only the n bytes of each.
bool sameBytes(const void* pa, const void* pb, size_t n) {
    const auto* a = static_cast<const uint8_t*>(pa);
    const auto* b = static_cast<const uint8_t*>(pb);
    if (n > 16) return std::memcmp(a, b, n) == 0;
    if (n >= 8) return ((load8(a) ^ load8(b)) | (load8(a + n - 8) ^ load8(b + n - 8))) == 0;
    if (n >= 4) return ((load4(a) ^ load4(b)) | (load4(a + n - 4) ^ load4(b + n - 4))) == 0;
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}
bool same(std::string_view a, std::string_view b) { return a.size() == b.size() && sameBytes(a.data(), b.data(), a.size()); }
}  // namespace

// The bytes of a string of 1 to 8 bytes in one word; for one length, different strings give different words
// (the parts read cover every byte).
uint64_t Writer::shortBody(const char* p, size_t n) {
    if (n == 8) return load8(p);
    if (n >= 4) return uint64_t{load4(p)} | uint64_t{load4(p + n - 4)} << 32;
    return uint64_t(uint8_t(p[0])) | uint64_t(uint8_t(p[n / 2])) << 8 | uint64_t(uint8_t(p[n - 1])) << 16;
}

void Writer::stringBody(std::string_view s) {
    const size_t n = s.size();
    if (!n) {
        put(0x01);
        return;
    }
    // The hash kept by the prefetch, when this is the string it was made for.
    uint32_t h;
    if (hashedAt_ < hashedEnd_ && hashed_[hashedAt_].data == s.data() && hashed_[hashedAt_].size == n)
        h = hashed_[hashedAt_++].hash;
    else
        h = stringHash(s);
    stringBody(s, h);
}

void Writer::stringBody(std::string_view s, uint32_t h) {
    const size_t n = s.size();
    if (!n) {
        put(0x01);
        return;
    }
    constexpr uint64_t kMatch = 0xffffffff0000000full;  // the hash and the length bits of a key
    const uint64_t want = uint64_t{h} << 32 | std::min<size_t>(n, 15);
    const bool inSlot = n <= 8;
    const uint64_t body = inSlot ? shortBody(s.data(), n) : 0;
    size_t i = h & strMask_;
    for (;; i = (i + 1) & strMask_) {
        const StrSlot& e = strHash_[i];
        if (!e.key) break;
        if ((e.key & kMatch) != want) continue;
        if (inSlot ? e.body == body
                   : static_cast<uint32_t>(e.body) == n && sameBytes(out_.data() + (e.body >> 32), s.data(), n)) {
            putU29((static_cast<uint32_t>(e.key >> 4 & 0x0fffffff) - 1) << 1);
            return;
        }
    }
    putU29(countHeader(n, "string"));
    const size_t off = used();
    putRaw(s.data(), n);
    // Table full (or offsets past 32 bits): later copies go inline.
    if (strCount_ >= kMaxLength || off > UINT32_MAX - n) return;
    ++strCount_;
    strHash_[i] = {want | uint64_t{strCount_} << 4, inSlot ? body : uint64_t{off} << 32 | n};
    if (size_t{strCount_} * 2 > strMask_ + 1) rehash((strMask_ + 1) * 2);
}

void Writer::rehash(size_t slots) {
    // The slots carry their hash, so nothing is hashed again. Zero is a free slot.
    auto now = std::make_unique_for_overwrite<StrSlot[]>(slots);
    std::memset(now.get(), 0, slots * sizeof(StrSlot));
    const size_t mask = slots - 1;
    if (strHash_)
        for (size_t i = 0; i <= strMask_; ++i) {
            const StrSlot& e = strHash_[i];
            if (!e.key) continue;
            size_t j = (e.key >> 32) & mask;
            while (now[j].key) j = (j + 1) & mask;
            now[j] = e;
        }
    strHash_ = std::move(now);
    strMask_ = mask;
}

void Writer::expectMore(const Mark& since, size_t done, size_t left) {
    if (!done) return;
    // Estimates from the first elements: a generous one costs memory only, so each is bounded (the string
    // table at 16 MB of slots, the output at 256 MB more); past that, and where an estimate was low, the table
    // and the output grow as they fill.
    constexpr size_t kMaxSlots = size_t{1} << 20;
    const size_t more = (strCount_ - since.strings) * left / done;
    const size_t want = strCount_ + more + more / 4;
    size_t slots = strMask_ + 1;
    while (slots < kMaxSlots && want * 3 / 2 > slots) slots *= 2;
    if (slots > strMask_ + 1) rehash(slots);
    // The output is not moved now (a caller may have reserved what it needs): when it runs out of room, it
    // moves once to a block of the estimated size instead of doubling again and again.
    Open open(*this);
    constexpr size_t kMaxBytes = size_t{256} << 20;
    const size_t bytes = std::min((used() - since.bytes) / done * left, kMaxBytes);
    aim_ = std::max(aim_, used() + bytes + bytes / 16);  // an array inside another ends before it
}

bool Writer::sharedRef(const void* key) {
    size_t mask = objHash_.size() - 1;
    size_t i = hashOf(key) & mask;
    for (;; i = (i + 1) & mask) {
        const auto& e = objHash_[i];
        if (!e.first) break;
        if (e.first == key) {
            putU29(e.second << 1);
            return true;
        }
    }
    objHash_[i] = {key, objectCount_++};
    if (++identities_ * 2 > objHash_.size()) {
        std::vector<std::pair<const void*, uint32_t>> old(objHash_.size() * 2);
        old.swap(objHash_);
        mask = objHash_.size() - 1;
        for (const auto& e : old) {
            if (!e.first) continue;
            size_t j = hashOf(e.first) & mask;
            while (objHash_[j].first) j = (j + 1) & mask;
            objHash_[j] = e;
        }
    }
    return false;
}

Fields& Writer::addFields(int depth) {
    while (fieldsPool_.size() <= static_cast<size_t>(depth)) fieldsPool_.push_back(takeFields());
    return *fieldsPool_[depth];
}

uint32_t Writer::traitsHeader(const std::string& key, uint32_t sealedCount, bool dynamic, std::string_view className,
                              const std::vector<std::string_view>& names) {
    auto [it, added] = genericTraits_.try_emplace(key, traitCount_);
    if (!added) {
        putU29(it->second << 2 | 1);
        return it->second;
    }
    ++traitCount_;
    if (sealedCount > (kMaxLength >> 3)) throw EncodeError("AMF3: too many sealed members");
    putU29(sealedCount << 4 | (dynamic ? 8u : 0u) | 3u);
    writeStringBody(className);
    for (std::string_view n : names) writeStringBody(n);
    return it->second;
}

const Writer::Known* Writer::findType(const std::type_info& type) {
    // By address only: comparing type_infos of different classes compares their names, and the map finds a
    // class whose type_info has another address (one from another library) all the same.
    for (const Known& k : recentTypes_)
        if (k.type == &type) return &k;
    Known found;
    if (auto a = byAddress_.find(&type); a != byAddress_.end()) {
        found = a->second;
    } else {
        auto it = typedTraits_.find(type);
        if (it == typedTraits_.end()) return nullptr;
        found = {&type, it->second.index, it->second.plan.get()};
        byAddress_.emplace(&type, found);
    }
    Known& k = recentTypes_[recentNext_++ & 3];
    k = found;
    return &k;
}

std::shared_ptr<const Writer::Plan>& Writer::threadPlan(const std::type_info& type) {
    // By address, as findType: a class has one type_info in the process that made its plan's offsets.
    thread_local std::unordered_map<const std::type_info*, std::shared_ptr<const Plan>> plans;
    return plans[&type];
}

const Writer::Known& Writer::sendTraits(const std::type_info& type, std::shared_ptr<const Plan> plan) {
    const std::vector<std::string>& names = plan->names;
    if (names.size() > (kMaxLength >> 3)) throw EncodeError("AMF3: too many sealed members");
    const uint32_t index = traitCount_++;
    const Plan* p = plan.get();
    typedTraits_.emplace(type, Traits{index, std::move(plan)});
    Known& k = recentTypes_[recentNext_++ & 3];
    k = {&type, index, p};
    byAddress_.emplace(&type, k);
    putU29(static_cast<uint32_t>(names.size()) << 4 | (p->dynamic ? 8u : 0u) | 3u);
    stringBody(aliasFor(type));
    for (size_t i = 0; i < names.size(); ++i) stringBody(names[i], p->nameHashes[i]);
    return k;
}

void Writer::prepare(const Typed& next, const std::type_info& type, const Plan* plan) {
    const std::type_info& nextType = typeid(next);
    if (&nextType != &type) {
        const Known* k = knownType(nextType);
        plan = k ? k->plan : threadPlan(nextType).get();
    } else if (!plan) {
        plan = threadPlan(type).get();
    }
    // The hashes go to the record made ready until it is done.
    aheadEnd_ = 0;
    fill_ = ahead_;
    fillEnd_ = &aheadEnd_;
    if (plan) {
        const char* base = reinterpret_cast<const char*>(&next);
        for (const Step& s : plan->warm) warm(s, base);
        aheadPlanned_ = &next;
        aheadRecord_ = nullptr;
    } else {
        if (!aheadFields_) aheadFields_ = takeFields();
        Fields& a = *aheadFields_;
        a.listOf(const_cast<Typed&>(next));
        for (size_t i = 0; i < a.size(); ++i) warm(a[i].ops->kind, a[i].ops->prefetch, a[i].addr);
        aheadRecord_ = &next;
        aheadPlanned_ = nullptr;
    }
    fill_ = hashed_;
    fillEnd_ = &hashedEnd_;
}

void Writer::writeTypedBody(const Typed& t) {
    enter();
    DepthGuard guard(depth_);
    // fields() only lists members; writing never changes them.
    const Typed* next = std::exchange(next_, nullptr);
    const std::type_info& type = typeid(t);
    const Known* known = knownType(type);
    const bool dyn = t.amfDynamic();
    size_t emptyNamed = 0;
    if (dyn)
        for (const auto& [k, v] : t.dynamicMembers) emptyNamed += k.empty();
    if (!emptyNamed) {
        // The class's first instance in this writer: its traits from the plan an earlier writer made.
        if (!known)
            if (const auto& mine = threadPlan(type); mine && mine->dynamic == dyn) {
                writePlanned(t, sendTraits(type, mine), next, true);
                return;
            }
        if (known && known->plan && known->plan->dynamic == dyn) {
            writePlanned(t, *known, next, false);
            return;
        }
    }
    const bool ready = &t == aheadRecord_;
    Fields& f = memberList(t, ready);
    if (emptyNamed) {
        writeWithEmptyNames(t, type, f, emptyNamed);
        return;
    }
    writeTraits(t, type, known, f, dyn);
    writeMembers(t, type, known, f, ready, next);
}

void Writer::writePlanned(const Typed& t, const Known& known, const Typed* next, bool traitsSent) {
    // A class with a plan: no member list at all. The plain kinds of members are written here, the others
    // through their codecs.
    const Plan& plan = *known.plan;
    if (!traitsSent) putU29(known.traits << 2 | 1);
    const char* base = reinterpret_cast<const char*>(&t);
    if (&t == aheadPlanned_) {
        aheadPlanned_ = nullptr;
        takeAhead();
    } else {
        // A record made ready with its member list (before its class's plan was found) takes the plan now.
        if (&t == aheadRecord_) aheadRecord_ = nullptr;
        hashedAt_ = hashedEnd_ = 0;
        for (const Step& s : plan.warm) warm(s, base);
    }
    if (next && next != &t) prepare(*next, typeid(t), &plan);
    for (const Step& s : plan.steps) {
        if (s.kind != MemberKind::Other) plainMember(s.kind, base + s.offset);
        else s.write(*this, base + s.offset);
    }
    if (plan.dynamic) {
        for (const auto& [k, v] : t.dynamicMembers) {
            stringBody(k);
            value(v);
        }
        put(0x01);
    }
}

Fields& Writer::memberList(const Typed& t, bool ready) {
    // The record made ready while the one before it was written brings its list along.
    if (ready) {
        aheadRecord_ = nullptr;
        fieldsAt(depth_);
        std::swap(fieldsPool_[depth_], aheadFields_);
    }
    Fields& f = fieldsAt(depth_);
    if (!ready) f.listOf(const_cast<Typed&>(t));
    return f;
}

void Writer::writeWithEmptyNames(const Typed& t, const std::type_info& type, Fields& f, size_t emptyNamed) {
    // Dynamic members named "" cannot be written as dynamic members (the empty name ends them): they become
    // extra sealed members of traits of their own, which the reader gives back as dynamic members.
    if (f.size() + emptyNamed > (kMaxLength >> 3)) throw EncodeError("AMF3: too many sealed members");
    ++traitCount_;
    putU29(static_cast<uint32_t>(f.size() + emptyNamed) << 4 | 8u | 3u);
    writeStringBody(aliasFor(type));
    for (size_t i = 0; i < f.size(); ++i) writeStringBody(f[i].name);
    for (size_t i = 0; i < emptyNamed; ++i) writeStringBody("");
    for (size_t i = 0; i < f.size(); ++i) f[i].write(*this, f[i].addr);
    for (const auto& [k, v] : t.dynamicMembers)
        if (k.empty()) value(v);
    for (const auto& [k, v] : t.dynamicMembers) {
        if (k.empty()) continue;
        stringBody(k);
        value(v);
    }
    put(0x01);
}

void Writer::writeTraits(const Typed& t, const std::type_info& type, const Known* known, const Fields& f, bool dyn) {
    if (known) {
        putU29(known->traits << 2 | 1);
        return;
    }
    if (f.size() > (kMaxLength >> 3)) throw EncodeError("AMF3: too many sealed members");
    const uint32_t index = traitCount_++;
    Traits& traits = typedTraits_.emplace(type, Traits{index, nullptr}).first->second;
    // A list that serves every instance of the class gives the plan for the later instances, of this writer
    // and of the thread's next ones.
    if (f.reusable()) {
        auto plan = std::make_shared<Plan>();
        const char* base = reinterpret_cast<const char*>(&t);
        for (size_t i = 0; i < f.size(); ++i) {
            const Fields::Entry& e = f[i];
            const Step s{static_cast<uint32_t>(static_cast<const char*>(e.addr) - base), e.ops->kind, e.ops->write,
                         e.ops->prefetch};
            plan->steps.push_back(s);
            if (s.kind == MemberKind::String || s.prefetch) plan->warm.push_back(s);
            plan->names.emplace_back(e.name);
            plan->nameHashes.push_back(stringHash(e.name));
        }
        plan->dynamic = dyn;
        threadPlan(type) = plan;
        traits.plan = std::move(plan);
    }
    recentTypes_[recentNext_++ & 3] = {&type, index, traits.plan.get()};
    byAddress_.emplace(&type, Known{&type, index, traits.plan.get()});
    putU29(static_cast<uint32_t>(f.size()) << 4 | (dyn ? 8u : 0u) | 3u);
    writeStringBody(aliasFor(type));
    for (size_t i = 0; i < f.size(); ++i) writeStringBody(f[i].name);
}

void Writer::writeMembers(const Typed& t, const std::type_info& type, const Known* known, const Fields& f, bool ready,
                          const Typed* next) {
    if (ready) {
        takeAhead();
    } else {
        hashedAt_ = hashedEnd_ = 0;
        for (size_t i = 0; i < f.size(); ++i) warm(f[i].ops->kind, f[i].ops->prefetch, f[i].addr);
    }
    if (next && next != &t) prepare(*next, type, known ? known->plan : nullptr);
    for (size_t i = 0; i < f.size(); ++i) {
        const Fields::Entry& e = f[i];
        if (e.ops->kind != MemberKind::Other) plainMember(e.ops->kind, e.addr);
        else e.ops->write(*this, e.addr);
    }
    if (t.amfDynamic()) {
        for (const auto& [k, v] : t.dynamicMembers) {
            stringBody(k);
            value(v);
        }
        put(0x01);
    }
}

void Writer::beginDenseArray(size_t count) {
    Open open(*this);
    put(marker::Array);
    ++objectCount_;
    putU29(countHeader(count, "array"));
    put(0x01);
}

void Writer::beginAnonymousObject(bool emptyName) {
    Open open(*this);
    put(marker::Object);
    ++objectCount_;
    static const std::string key = [] {
        std::string k(1, 'd');
        appendTraitsKeyPart(k, {});
        return k;
    }();
    static const std::string keyEmpty = [] {
        std::string k = key;
        appendTraitsKeyPart(k, {});
        return k;
    }();
    static const std::vector<std::string_view> emptyNames = {""};
    uint32_t& known = anonTraits_[emptyName ? 1 : 0];
    if (known != ~0u) {
        putU29(known << 2 | 1);
        return;
    }
    known = emptyName ? traitsHeader(keyEmpty, 1, true, {}, emptyNames) : traitsHeader(key, 0, true, {}, {});
}

void Writer::write(const Value& v) {
    Open open(*this);
    value(v);
}

void Writer::value(const Value& v) {
    switch (v.type()) {
        case Type::Undefined: put(marker::Undefined); break;
        case Type::Null: put(marker::Null); break;
        case Type::Bool: put(v.asBool() ? marker::True : marker::False); break;
        case Type::Int: intValue(v.asInt()); break;
        case Type::Double: doubleValue(v.asDouble()); break;
        case Type::String: stringValue(v.asString()); break;
        case Type::Date: writeDate(v.asDate()); break;
        case Type::Xml: writeXml(v.asXml()); break;
        case Type::Array: writeArray(v); break;
        case Type::Object: writeObject(v); break;
        case Type::ByteArray: writeByteArray(v); break;
        case Type::VectorInt: writeNumVector(marker::VectorInt, v, *v.asVectorInt()); break;
        case Type::VectorUInt: writeNumVector(marker::VectorUInt, v, *v.asVectorUInt()); break;
        case Type::VectorDouble: writeNumVector(marker::VectorDouble, v, *v.asVectorDouble()); break;
        case Type::VectorObject: writeVectorObject(v); break;
        case Type::Dictionary: writeDictionary(v); break;
        case Type::Typed: writeTyped(v.asTyped()); break;
    }
}

void Writer::writeDate(const Date& d) {
    put(marker::Date);
    ++objectCount_;
    put(0x01);
    putDouble(d.ms);
}

void Writer::writeXml(const Xml& x) {
    put(x.document ? marker::XmlDoc : marker::Xml);
    ++objectCount_;
    putU29(countHeader(x.text.size(), "XML text"));
    putRaw(x.text.data(), x.text.size());
}

void Writer::writeArray(const Value& v) {
    const Array& a = *v.asArray();
    put(marker::Array);
    if (objectRef(v, &a)) return;
    enter();
    DepthGuard guard(depth_);
    putU29(countHeader(a.dense.size(), "array"));
    for (const auto& [k, e] : a.assoc) {
        if (k.empty()) continue;  // the empty name ends the associative part
        stringBody(k);
        value(e);
    }
    put(0x01);
    for (const Value& e : a.dense) value(e);
}

void Writer::writeObject(const Value& v) {
    const Object& o = *v.asObject();
    put(marker::Object);
    if (objectRef(v, &o)) return;
    enter();
    DepthGuard guard(depth_);
    const bool dyn = o.dynamic() || !o.members.empty();
    // A dynamic member named "" cannot be written as one (the empty name ends them): it goes out as a sealed
    // member, which the reader accepts.
    size_t emptyNamed = 0;
    for (const auto& [k, e] : o.members) emptyNamed += k.empty();
    const ObjectTraits& traits = o.traits();
    const size_t sealed = o.sealedCount();
    auto sameShape = [&](const Shape& sh) {
        if (sh.dynamic != dyn || sh.emptyNamed != emptyNamed || sh.sealed != sealed) return false;
        if (sh.traits.get() == &traits) return true;
        if (!same(sh.traits->className, traits.className)) return false;
        for (size_t i = 0; i < sealed; ++i)
            if (!same(sh.traits->names[i], traits.names[i])) return false;
        return true;
    };
    const Shape* seen = nullptr;
    for (uint32_t i = 0; i < shapeCount_ && !seen; ++i)
        if (sameShape(shapes_[i])) seen = &shapes_[i];
    if (seen) {
        putU29(seen->index << 2 | 1);
    } else {
        std::string key(1, dyn ? 'd' : 's');
        appendTraitsKeyPart(key, traits.className.view());
        std::vector<std::string_view> names;
        names.reserve(sealed + emptyNamed);
        for (size_t i = 0; i < sealed; ++i) {
            appendTraitsKeyPart(key, traits.names[i].view());
            names.push_back(traits.names[i]);
        }
        for (size_t i = 0; i < emptyNamed; ++i) {
            appendTraitsKeyPart(key, {});
            names.push_back({});
        }
        const uint32_t index = traitsHeader(key, static_cast<uint32_t>(names.size()), dyn, traits.className, names);
        Shape& sh = shapes_[shapeNext_++ & 3];
        shapeCount_ = std::min<uint32_t>(shapeCount_ + 1, 4);
        sh.traits = o.traitsPtr();
        sh.sealed = sealed;
        sh.emptyNamed = emptyNamed;
        sh.dynamic = dyn;
        sh.index = index;
    }
    for (size_t i = 0; i < sealed; ++i) value(o.sealedValue(i));
    if (dyn) {
        if (emptyNamed)
            for (const auto& [k, e] : o.members)
                if (k.empty()) value(e);
        for (const auto& [k, e] : o.members) {
            if (k.empty()) continue;
            stringBody(k);
            value(e);
        }
        put(0x01);
    }
}

void Writer::writeByteArray(const Value& v) {
    const ByteArray& b = *v.asByteArray();
    put(marker::ByteArray);
    if (objectRef(v, &b)) return;
    putU29(countHeader(b.data.size(), "byte array"));
    putRaw(b.data.data(), b.data.size());
}

template <class V>
void Writer::writeNumVector(uint8_t m, const Value& v, const V& vec) {
    put(m);
    if (objectRef(v, &vec)) return;
    putU29(countHeader(vec.items.size(), "vector"));
    put(vec.fixed ? 1 : 0);
    for (auto item : vec.items) {
        if constexpr (std::is_same_v<decltype(item), double>) {
            putDouble(item);
        } else {
            uint32_t u = static_cast<uint32_t>(item);
            uint8_t b[4] = {uint8_t(u >> 24), uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u)};
            putRaw(b, 4);
        }
    }
}

void Writer::writeVectorObject(const Value& v) {
    const VectorObject& vec = *v.asVectorObject();
    put(marker::VectorObject);
    if (objectRef(v, &vec)) return;
    enter();
    DepthGuard guard(depth_);
    putU29(countHeader(vec.items.size(), "vector"));
    put(vec.fixed ? 1 : 0);
    stringBody(vec.typeName);
    for (const Value& item : vec.items) value(item);
}

void Writer::writeDictionary(const Value& v) {
    const Dictionary& d = *v.asDictionary();
    put(marker::Dictionary);
    if (objectRef(v, &d)) return;
    enter();
    DepthGuard guard(depth_);
    putU29(countHeader(d.entries.size(), "dictionary"));
    put(d.weakKeys ? 1 : 0);
    for (const auto& [k, e] : d.entries) {
        value(k);
        value(e);
    }
}

}  // namespace vt::amf
