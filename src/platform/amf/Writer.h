#pragma once
// AMF3 writer: appends values to a byte buffer. Strings are sent once and then by reference (by content);
// objects, arrays, byte arrays, vectors, dictionaries and typed instances by identity; traits once per class.
// Integers outside the 29-bit range go out as doubles. Consecutive writes share the tables, like the values
// of one message body.
//
// The bytes go straight into the buffer through a cursor: while a call runs, `out` may be longer than what was
// written (the rest is room for the next bytes); when the outermost call returns it holds exactly what was
// written. Between calls `out` may be read; writing to it meanwhile leaves the tables pointing at bytes that
// are gone, as before.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/amf/DecodeError.h"
#include "platform/amf/Markers.h"
#include "platform/amf/Typed.h"
#include "platform/amf/Value.h"

namespace vt::amf {

class Fields;

// How a record's member is written: the plain kinds in place by the Writer, the others through their codec.
enum class MemberKind : uint8_t { Other, Int32, UInt32, Int64, Double, Float, Bool, String };

class Writer {
public:
    static constexpr int kMaxDepth = 256;

    explicit Writer(std::vector<uint8_t>& out);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void write(const Value& v);
    // One C++ member type (see Fields.h).
    template <class T>
    void writeAs(const T& v);

    // ---- for member codecs (Fields.h) ----
    void writeUndefined() {
        Open open(*this);
        put(marker::Undefined);
    }
    void writeNull() {
        Open open(*this);
        put(marker::Null);
    }
    void writeBool(bool b) {
        Open open(*this);
        put(b ? marker::True : marker::False);
    }
    void writeInt(int64_t i) {
        Open open(*this);
        intValue(i);
    }
    void writeDouble(double d) {
        Open open(*this);
        doubleValue(d);
    }
    void writeString(std::string_view s) {
        Open open(*this);
        put(marker::String);
        stringBody(s);
    }
    // A string without marker (member names, keys): a reference when sent before.
    void writeStringBody(std::string_view s) {
        Open open(*this);
        stringBody(s);
    }
    // For a long array: after its first `done` elements (written since `mark()` answered `since`), the string
    // table and the output are made ready for `left` more elements like them, so that neither regrows again
    // and again on the way.
    struct Mark {
        size_t strings, bytes;
    };
    Mark mark() {
        Open open(*this);
        return {strCount_, used()};
    }
    void expectMore(const Mark& since, size_t done, size_t left);

    // Before a record's strings are written: starts loading their string-table slots, so that the lookups of
    // one record overlap; the hashes are kept for the writes that follow.
    void prefetchString(std::string_view s) {
        if (s.empty() || *fillEnd_ == std::size(hashedBuf_[0])) return;
        const uint32_t h = stringHash(s);
        __builtin_prefetch(&strHash_[h & strMask_]);
        fill_[(*fillEnd_)++] = {s.data(), s.size(), h};
    }
    // Before a record's nested record is written, or a few records ahead in an array: starts loading it.
    void prefetchRecord(const Typed* t) { __builtin_prefetch(t); }
    template <class T>
    void writeTyped(const std::shared_ptr<T>& t) {
        static_assert(std::is_base_of_v<Typed, T>, "typed instances derive from amf::Typed");
        Open open(*this);
        put(marker::Object);
        const Typed* key = t.get();  // one key for an instance whatever pointer type it arrives as
        if (t.use_count() <= 1) {
            ++objectCount_;
            writeTypedBody(*key);
        } else if (!sharedRef(key)) {
            keep_.push_back(t);
            writeTypedBody(*key);
        }
    }
    // Writing an array of records: the one after the record about to be written, so that its member list and
    // its strings' table slots are ready one record ahead.
    void nextRecord(const Typed* next) { next_ = next; }
    // An array with an empty associative part; the caller writes `count` values after it.
    void beginDenseArray(size_t count);
    // An anonymous dynamic object; the caller writes name/value pairs (writeStringBody, then the value) and
    // closes with endDynamicMembers. The empty name cannot be a dynamic member (it ends them): with
    // `emptyName` the object gets one sealed member named "", whose value the caller writes first.
    void beginAnonymousObject(bool emptyName = false);
    void endDynamicMembers() {
        Open open(*this);
        put(0x01);
    }

private:
    static constexpr size_t kMaxLength = 0x0fffffff;  // what a U29 header with its flag bit can carry
    // Held by every public call: the outermost one takes the cursor from `out` and gives `out` its true size
    // back when it returns (or throws).
    struct Open {
        Writer& w;
        explicit Open(Writer& writer) : w(writer) {
            if (!w.open_++) w.resume();
        }
        ~Open() {
            if (!--w.open_) w.settle();
        }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;
    };
    void resume();
    void settle();
    // Room for n more bytes at cur_.
    uint8_t* room(size_t n) {
        if (static_cast<size_t>(end_ - cur_) < n) [[unlikely]]
            more(n);
        return cur_;
    }
    void more(size_t n);
    void stringBody(std::string_view s);  // writeStringBody, inside an open call
    void stringBody(std::string_view s, uint32_t hash);  // s's stringHash known
    void value(const Value& v);           // write, inside an open call
    // The values of the public calls, inside an open call.
    void intValue(int64_t i) {
        if (i >= marker::IntMin && i <= marker::IntMax) {
            put(marker::Integer);
            putU29(static_cast<uint32_t>(i) & 0x1fffffff);
        } else {
            doubleValue(static_cast<double>(i));
        }
    }
    void doubleValue(double d) {
        uint8_t* b = room(9);
        b[0] = marker::Double;
        uint64_t bits = std::bit_cast<uint64_t>(d);
        if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
        std::memcpy(b + 1, &bits, 8);
        cur_ += 9;
    }
    void stringValue(std::string_view s) {
        put(marker::String);
        stringBody(s);
    }
    // A record's member of a plain kind (the kind's codec writes the same bytes through the public calls).
    void plainMember(MemberKind kind, const void* p) {
        switch (kind) {
            case MemberKind::Int32: intValue(*static_cast<const int32_t*>(p)); break;
            case MemberKind::UInt32: intValue(*static_cast<const uint32_t*>(p)); break;
            case MemberKind::Int64: intValue(*static_cast<const int64_t*>(p)); break;
            case MemberKind::Double: doubleValue(*static_cast<const double*>(p)); break;
            case MemberKind::Float: doubleValue(*static_cast<const float*>(p)); break;
            case MemberKind::Bool: put(*static_cast<const bool*>(p) ? marker::True : marker::False); break;
            case MemberKind::String: stringValue(*static_cast<const std::string*>(p)); break;
            case MemberKind::Other: break;
        }
    }
    static uint32_t stringHash(std::string_view s);
    void rehash(size_t slots);
    void put(uint8_t b) { *room(1) = b, ++cur_; }
    // In place when four bytes are free; near the end of the room through a copy, so that no more room is
    // taken than the bytes written (a caller's block reserved to the byte stays where it is).
    void putU29(uint32_t v) {
        if (end_ - cur_ >= 4) [[likely]] {
            cur_ += u29To(cur_, v);
        } else {
            uint8_t b[4];
            putRaw(b, u29To(b, v));
        }
    }
    static size_t u29To(uint8_t* b, uint32_t v) {
        if (v < 0x80) {
            b[0] = static_cast<uint8_t>(v);
            return 1;
        }
        if (v < 0x4000) {
            b[0] = uint8_t(0x80 | (v >> 7));
            b[1] = uint8_t(v & 0x7f);
            return 2;
        }
        if (v < 0x200000) {
            b[0] = uint8_t(0x80 | (v >> 14));
            b[1] = uint8_t(0x80 | ((v >> 7) & 0x7f));
            b[2] = uint8_t(v & 0x7f);
            return 3;
        }
        b[0] = uint8_t(0x80 | ((v >> 22) & 0x7f));
        b[1] = uint8_t(0x80 | ((v >> 15) & 0x7f));
        b[2] = uint8_t(0x80 | ((v >> 8) & 0x7f));
        b[3] = uint8_t(v & 0xff);
        return 4;
    }
    // Up to 16 bytes copied in place (as two overlapping words), when the room holds them.
    void putRaw(const void* p, size_t n) {
        const auto* c = static_cast<const uint8_t*>(p);
        if (n <= 16 && static_cast<size_t>(end_ - cur_) >= n) {
            if (n >= 8) {
                uint64_t a, b;
                std::memcpy(&a, c, 8);
                std::memcpy(&b, c + n - 8, 8);
                std::memcpy(cur_, &a, 8);
                std::memcpy(cur_ + n - 8, &b, 8);
            } else if (n >= 4) {
                uint32_t a, b;
                std::memcpy(&a, c, 4);
                std::memcpy(&b, c + n - 4, 4);
                std::memcpy(cur_, &a, 4);
                std::memcpy(cur_ + n - 4, &b, 4);
            } else if (n) {
                cur_[0] = c[0];
                cur_[n / 2] = c[n / 2];
                cur_[n - 1] = c[n - 1];
            }
        } else if (n) {
            std::memcpy(room(n), p, n);
        }
        cur_ += n;
    }
    void putDouble(double d);
    // Bytes written so far (the string table's offsets count from the buffer's start).
    size_t used() const { return static_cast<size_t>(cur_ - out_.data()); }
    // Writes the object-table reference for the reference kind `v` (its container at `key`), or registers it
    // (writing nothing) and answers false. Registered values are kept alive until the Writer goes, so a freed
    // address is never mistaken for a written value. A value nobody else holds cannot turn up again and takes
    // its slot without being registered.
    bool objectRef(const Value& v, const void* key) {
        if (v.soleHolder()) {
            ++objectCount_;
            return false;
        }
        if (sharedRef(key)) return true;
        keepValues_.push_back(v);
        return false;
    }
    // Writes the reference for `key` when it was registered, else registers it (the caller keeps it alive).
    bool sharedRef(const void* key);
    // A typed record's body, in the steps below: a class with a plan goes by its plan; else its member list,
    // then the traits (sent once per class, when the plan is made), then the members.
    void writeTypedBody(const Typed& t);
    // How the records of a class that vouches for its member list (Typed::amfSameFields) are written, made
    // from the list of its first instance: each member's offset in the instance and how it is written, and
    // the members whose strings or records are requested before a record is written.
    struct Step {
        uint32_t offset;
        MemberKind kind;
        void (*write)(Writer&, const void*);     // MemberKind::Other
        void (*prefetch)(Writer&, const void*);  // in `warm`, for the kinds other than String
    };
    struct Plan {
        std::vector<Step> steps;
        std::vector<Step> warm;
        // The traits it is sent with: the members' names and whether the class takes dynamic members after them
        // (an instance holding one named "" is written without the plan, with traits of its own).
        std::vector<std::string> names;
        std::vector<uint32_t> nameHashes;  // stringHash of each name, so its traits hash none
        bool dynamic = false;
    };
    // The plans this thread made, by class: a plan depends on the class alone, so a writer takes the one an
    // earlier writer made and its first instance of each class lists no members either.
    static std::shared_ptr<const Plan>& threadPlan(const std::type_info& type);
    // A class whose traits were sent: their index, and its plan (null: the class lists its members anew for
    // every instance, or its first instance was dynamic).
    struct Known {
        const std::type_info* type = nullptr;
        uint32_t traits = 0;
        const Plan* plan = nullptr;
    };
    const Known* knownType(const std::type_info& type) {
        if (recentTypes_[0].type == &type) [[likely]]
            return &recentTypes_[0];
        return findType(type);
    }
    const Known* findType(const std::type_info& type);
    // The class's traits sent from its plan (its first instance in this writer), and the class known from then.
    const Known& sendTraits(const std::type_info& type, std::shared_ptr<const Plan> plan);
    // traitsSent: its traits went out just before (the class's first instance in this writer), else a reference.
    void writePlanned(const Typed& t, const Known& known, const Typed* next, bool traitsSent);
    Fields& memberList(const Typed& t, bool ready);
    // A dynamic record with members named "": traits of its own, which those members join as sealed ones.
    void writeWithEmptyNames(const Typed& t, const std::type_info& type, Fields& f, size_t emptyNamed);
    void writeTraits(const Typed& t, const std::type_info& type, const Known* known, const Fields& f, bool dyn);
    void writeMembers(const Typed& t, const std::type_info& type, const Known* known, const Fields& f, bool ready,
                      const Typed* next);
    // Before a record is written: its member's strings' table slots and nested records requested.
    void warm(MemberKind kind, void (*prefetch)(Writer&, const void*), const void* p) {
        if (kind == MemberKind::String) prefetchString(*static_cast<const std::string*>(p));
        else if (prefetch) prefetch(*this, p);
    }
    void warm(const Step& s, const char* base) { warm(s.kind, s.prefetch, base + s.offset); }
    // Makes the next record of an array ready while the one before it is written (`plan`: that of the record
    // being written, whose class the next one usually shares).
    void prepare(const Typed& next, const std::type_info& type, const Plan* plan);
    // The record made ready comes: its hashes become the ones in use.
    void takeAhead() {
        std::swap(hashed_, ahead_);
        hashedAt_ = 0;
        hashedEnd_ = aheadEnd_;
        fill_ = hashed_;
    }
    uint32_t countHeader(size_t n, const char* what) {
        if (n > kMaxLength) [[unlikely]]
            tooLong(n, what);
        return static_cast<uint32_t>(n << 1 | 1);
    }
    [[noreturn]] static void tooLong(size_t n, const char* what);
    // Answers the traits' index.
    uint32_t traitsHeader(const std::string& key, uint32_t sealedCount, bool dynamic, std::string_view className,
                      const std::vector<std::string_view>& names);
    void writeArray(const Value& v);
    void writeObject(const Value& v);
    void writeByteArray(const Value& v);
    void writeDate(const Date& d);
    void writeXml(const Xml& x);
    template <class V>
    void writeNumVector(uint8_t m, const Value& v, const V& vec);
    void writeVectorObject(const Value& v);
    void writeDictionary(const Value& v);
    void enter();
    void leave() { --depth_; }
    // The pooled member list of a depth (made on first use).
    Fields& fieldsAt(int depth) {
        if (static_cast<size_t>(depth) < fieldsPool_.size()) [[likely]]
            return *fieldsPool_[static_cast<size_t>(depth)];
        return addFields(depth);
    }
    Fields& addFields(int depth);

    std::vector<uint8_t>& out_;
    uint8_t* cur_ = nullptr;  // the next byte; [cur_, end_) is room, while a call is open
    uint8_t* end_ = nullptr;
    int open_ = 0;
    size_t aim_ = 0;  // the output's expected size (expectMore), while a call is open; 0: none
    int depth_ = 0;
    // String table: strings are found by content, through an open-addressed hash. A slot holds the hash, the
    // index + 1 (0: free) and the length up to 15 (15: longer), and the string itself when it has at most 8
    // bytes (so a short string sent again is matched in its slot alone), else where its first copy lies in the
    // bytes already written (offset, length).
    struct StrSlot {
        uint64_t key;   // hash << 32 | (index + 1) << 4 | min(length, 15)
        uint64_t body;  // shortBody() up to 8 bytes; else offset << 32 | length
    };
    static uint64_t shortBody(const char* p, size_t n);
    std::unique_ptr<StrSlot[]> strHash_;  // strMask_ + 1 slots, a power of two
    size_t strMask_ = 0;
    uint32_t strCount_ = 0;
    // The hashes of the strings of the record being written, in the order they were prefetched, which is the
    // order they are written in (a nested record's own strings take over; later ones are hashed again).
    struct Hashed {
        const char* data = nullptr;
        size_t size = 0;
        uint32_t hash = 0;
    };
    Hashed hashedBuf_[2][16];
    Hashed* hashed_ = hashedBuf_[0];
    uint32_t hashedAt_ = 0, hashedEnd_ = 0;
    // Where prefetchString puts the hashes: hashed_, or ahead_ while the next record is made ready.
    Hashed* fill_ = hashed_;
    uint32_t* fillEnd_ = &hashedEnd_;
    // The next record of an array (nextRecord), made ready while the one before it is written: its member list
    // and its strings' hashes. Valid during the outermost call only (the caller's records stay put meanwhile).
    const Typed* next_ = nullptr;
    const Typed* aheadRecord_ = nullptr;  // made ready with its member list in aheadFields_
    std::unique_ptr<Fields> aheadFields_;
    const Typed* aheadPlanned_ = nullptr;  // made ready through its class's plan (its hashes only)
    Hashed* ahead_ = hashedBuf_[1];  // the next record's hashes (the two arrays swap when it comes)
    uint32_t aheadEnd_ = 0;
    // Object table by identity: open-addressed (address, index); null address: free.
    std::vector<std::pair<const void*, uint32_t>> objHash_;
    std::vector<std::shared_ptr<const void>> keep_;
    std::vector<Value> keepValues_;
    uint32_t objectCount_ = 0;
    uint32_t identities_ = 0;
    uint32_t traitCount_ = 0;
    struct Traits {
        uint32_t index;
        std::shared_ptr<const Plan> plan;
    };
    std::unordered_map<std::type_index, Traits> typedTraits_;
    // The classes met, by their type_info's address: the name-keyed map above hashes the whole mangled name,
    // for every class of a record at least once per encode.
    std::unordered_map<const std::type_info*, Known> byAddress_;
    // The traits index of the anonymous dynamic objects (without, with the member named ""), once sent.
    uint32_t anonTraits_[2] = {~0u, ~0u};
    std::unordered_map<std::string, uint32_t> genericTraits_;
    // The traits of the last few generic objects, compared in place, so that objects of a few shapes in turn
    // (a table's rows and their nested objects) make no key each.
    // An object's shape is its traits' class name and first `sealed` names (kept alive here, and so left
    // unchanged: a shared traits block is copied before it changes), so objects that share their traits block
    // (read with the same traits) match it by identity.
    struct Shape {
        ObjectTraitsPtr traits;
        size_t sealed = 0;
        size_t emptyNamed = 0;  // dynamic members named "" (they go out as sealed members)
        bool dynamic = false;
        uint32_t index = 0;
    };
    Shape shapes_[4];
    uint32_t shapeNext_ = 0, shapeCount_ = 0;
    Known recentTypes_[4] = {};  // a few classes in turn skip the map
    uint32_t recentNext_ = 0;
    std::vector<std::unique_ptr<Fields>> fieldsPool_;
};

}  // namespace vt::amf
