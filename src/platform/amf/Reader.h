#pragma once
// AMF3 reader over untrusted bytes. One read() takes one value and leaves the bytes after it unread;
// position() tells where it stopped. Consecutive reads on one Reader share the string, traits and object
// reference tables, as the values of one message body do.
//
// Every length, count and reference is checked against the remaining bytes and the tables, nesting is bounded
// (kMaxDepth), and nothing is allocated beyond what the remaining bytes can hold (a count of N needs N bytes).
// Any fault raises DecodeError; the Reader is not usable after that. The Reader keeps views into the bytes:
// they must outlive it. Strings read through takeString are views into the bytes or into the Reader's string
// table, valid while both are. The values it makes do not: their strings are copied, once per string of the
// input's string table, into blocks shared by every value that repeats them.
//
// A reference to a container whose reading has not finished (a value that would hold itself) is refused unless
// acceptCycles(true) was called: such graphs are reference cycles that nothing frees, and no message, table or
// setting of the client needs one.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/amf/ChunkTable.h"
#include "platform/amf/DecodeError.h"
#include "platform/amf/DecodeHeap.h"
#include "platform/amf/Markers.h"
#include "platform/amf/NodeArena.h"
#include "platform/amf/Value.h"

namespace vt::amf {

class Fields;
struct ClassInfo;

// State shared by conversions from an already-read Value into C++ members (references, generic objects read
// into typed classes): nesting depth and a budget of elements copied, so that a small buffer of references to
// references cannot expand into an enormous tree of copies.
class ConvertContext {
public:
    static constexpr int kMaxDepth = 256;
    explicit ConvertContext(size_t budget) : budget_(budget) {}
    void spend(size_t n);
    void enter();
    void leave() { --depth_; }
    int depth() const { return depth_; }
    // A member codec met a value of another kind than its member's (not undefined or null); the member keeps
    // its value, and the reader of the record logs the field.
    void wrongKind() { wrong_ = true; }
    bool takeWrongKind() { return std::exchange(wrong_, false); }
    bool wrongKindSeen() const { return wrong_; }

private:
    size_t budget_;
    int depth_ = 0;
    bool wrong_ = false;
};

class Reader {
public:
    static constexpr int kMaxDepth = ConvertContext::kMaxDepth;

    explicit Reader(std::span<const uint8_t> bytes, size_t pos = 0);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // One complete value. Objects of registered classes come back as typed instances (Value::as<T>()),
    // others as generic objects.
    Value read();
    // One value into a C++ member type (see Fields.h for the types and rules).
    template <class T>
    void readInto(T& out);

    size_t position() const { return pos_; }
    bool atEnd() const { return pos_ >= size_; }
    // The caller's promise that nothing this Reader reads reaches another thread before the Reader ends (one
    // read whose value stays in the caller's hands meanwhile, as in decode()). The counts the Reader keeps on its
    // own (its object table's, its shared strings') are then taken and dropped without locked instructions.
    // Such a Reader reads one value (a second read throws std::logic_error): until it meets a record, it keeps
    // the containers of that value in its object table without a count of their own, as nothing drops a
    // container of a generic tree before its read ends.
    void keepToThisThread() { alone_ = uncounted_ = true; }
    // Reads values that refer back to a container that holds them; the caller must break the cycles.
    void acceptCycles(bool on) { cycles_ = on; }

    // ---- for member codecs (Fields.h) ----
    // The next marker, not consumed.
    uint8_t peekMarker() {
        if (pos_ >= size_) failEnd();
        return data_[pos_];
    }
    void skip() {  // one value dropped; the tables stay in step
        uncounted_ = false;
        (void)read();
    }
    // A value that does not fit the member being read: dropped, and the member is logged unless the value is
    // undefined or null ("no value").
    void skipWrongKind();  // out of line, so that the codecs' usual paths need no room for a value
    bool takeBool() { return data_[pos_++] == marker::True; }  // after peek: False or True
    int32_t takeInt() {                                          // after peek: Integer
        ++pos_;
        return static_cast<int32_t>(u29() << 3) >> 3;
    }
    double takeDouble() {  // after peek: Double
        ++pos_;
        return rawDouble();
    }
    std::string_view takeString() {  // after peek: String; the view is valid while the input and the Reader are
        ++pos_;
        return stringBody();
    }
    // After peek: Array. Inline arrays drop their associative part and give the dense count; the caller reads
    // `count` values, then calls endArray. A reference gives the referenced value instead (isRef).
    struct ArrayStart {
        bool isRef = false;
        Value ref;
        size_t count = 0;
        uint32_t slot = 0;
    };
    ArrayStart beginArray();
    void endArray(const ArrayStart& a);
    // After peek: Object, for a member read straight into a C++ container (a map). An object of no registered
    // class gives its members one by one: nextMember names each (sealed ones first, then the dynamic ones) and
    // the caller reads or skips its value, then calls endObject (or dropObject when a fault leaves it
    // unfinished). A reference, an object of a registered class, or any object while cycles are accepted gives
    // its value instead (isValue), read as read() would.
    struct ObjectStart {
        bool isValue = false;
        Value value;
        const std::string_view* sealed = nullptr;  // the traits' names, valid until endObject
        uint32_t sealedCount = 0, next = 0;
        bool dynamic = false;
        uint32_t slot = 0;
    };
    ObjectStart beginObject();
    // The next member's name; false after the last member.
    bool nextMember(ObjectStart& o, std::string_view& name) {
        if (o.next < o.sealedCount) {
            name = o.sealed[o.next++];
            return true;
        }
        if (!o.dynamic) return false;
        name = stringBody();
        if (!name.empty()) return true;
        o.dynamic = false;
        return false;
    }
    void endObject(const ObjectStart& o) { closeLazySlot(o.slot); }
    void dropObject(const ObjectStart&) { leave(); }
    // After peek: Object, for a member declared as shared_ptr<T>. `make` builds a T for anonymous and
    // unregistered class names (null when T is abstract); `fits` tells whether an instance is a T. Null when the
    // value does not fit the member (it is still read).
    TypedPtr takeTyped(TypedPtr (*make)(NodeArena*), bool (*fits)(const Typed&), const std::type_info& want);
    // After peek: Object. A reference to a record that is still being read (a member pointing back to the
    // record that holds it) is consumed without a value and answers true; kept, it would be a cycle. Anything
    // else is left unread (false).
    bool takeBackReference();
    ConvertContext& convert() { return convert_; }

    // Fills a typed instance from a generic object (members by name).
    static void fillFromObject(Typed& t, const Object& o, ConvertContext& cx);
    size_t objectCount() const { return objects_.size(); }
    // After a failed read: empties the values it made (from object slot `mark` on), so that references back
    // into them cannot leave reference cycles behind.
    void abandon(uint32_t mark);

private:
    // How the sealed members of one traits go into the records of one class: for member i on the wire, the
    // reading function of its field and the field's offset in the instance (no function: not a field).
    struct Step {
        void (*read)(Reader&, void*);
        uint32_t offset;
    };
    struct Plan {
        const std::type_info* type = nullptr;
        bool usable = false;  // false: the class lists its members for every instance, the mapping is per record
        std::vector<Step> steps;
        std::vector<std::pair<uint32_t, std::string_view>> missing;  // fields no sealed member gives
    };
    struct Traits {
        std::string_view className;
        std::vector<std::string_view> names;
        bool dynamic = false;
        // How many dynamic members the last generic object of these traits had: the next one gets room for as
        // many in its own block (objects of one layout mostly carry the same members).
        uint32_t dynamicRoom = 0;
        static constexpr size_t kMaxDynamicRoom = 8;
        // The names as the generic objects read with these traits share them (made for the first such object).
        ObjectTraitsPtr generic;
        bool resolved = false;
        const ClassInfo* cls = nullptr;
        // Per class: sealed member i on the wire -> field index (-1: not a field).
        const std::type_info* mappedType = nullptr;
        size_t mappedFields = 0;
        std::vector<int16_t> map;
        // Fields of the mapped class that no sealed member gives (they may still come as dynamic members).
        std::vector<int16_t> missing;
        // Per class that vouches for its member list (Typed::amfSameFields): where each sealed member goes.
        // Kept until the Reader ends, as a record being read holds on to its plan while a record read inside it
        // may add another.
        std::vector<std::unique_ptr<Plan>> plans;
        const Plan* last = nullptr;
    };
    // Reading: a container whose members are still being read (a reference to it would make a cycle).
    enum class SlotState : uint8_t { Ready, Reading, LazyOpen, LazyDone };
    // An object-table entry: the value (a container, a date or XML text), or a typed record in `typed` (kept
    // as it is, without a box: most records are never referred to). Arrays and objects read straight into C++
    // members are not kept as values; they are read again from where they started (`lazy_[aux]`, with the
    // tables as they stood then) only if something refers to them.
    struct Slot {
        union {
            Value value;     // type != Typed
            TypedPtr typed;  // type == Typed
        };
        uint32_t aux = 0;
        Type type = Type::Undefined;
        SlotState state = SlotState::Ready;
        // False: `value` holds an array or object of the tree being read without a count (addContainerSlot).
        bool counted = true;
        // An entry with no value yet (a lazily read container).
        Slot(uint32_t aux, SlotState state) : value(), aux(aux), state(state) {}
        Slot(Value v, Type type, SlotState state) : value(std::move(v)), type(type), state(state) {}
        Slot(TypedPtr t, SlotState state) : typed(std::move(t)), type(Type::Typed), state(state) {}
        Slot(Slot&& o) noexcept : aux(o.aux), type(o.type), state(o.state), counted(o.counted) {
            if (type == Type::Typed) new (&typed) TypedPtr(std::move(o.typed));
            else new (&value) Value(std::move(o.value));
        }
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot() {
            if (type == Type::Typed) typed.~TypedPtr();
            else if (counted) value.~Value();
        }
        // An uncounted container whose last holder dropped it (its block stays in the Reader's chunks).
        bool dead() const {
            if (counted) return false;
            return (type == Type::Array ? value.asArray().use_count() : value.asObject().use_count()) == 0;
        }
        // The entry's value as `v` (a replay filling a lazily read container).
        void fill(const Value& v) {
            this->~Slot();
            if (v.isTyped()) new (&typed) TypedPtr(v.asTyped());
            else new (&value) Value(v);
            type = v.type();
            counted = true;
        }
    };
    struct LazyMark {
        uint32_t offset, strMark, traitMark;
    };

    [[noreturn]] void fail(const char* what) const;
    [[noreturn]] void fail(const std::string& what) const;
    void need(size_t n) const {
        if (n > size_ - pos_) failShort(n);
    }
    [[noreturn]] void failShort(size_t n) const;
    uint8_t byte() {
        need(1);
        return data_[pos_++];
    }
    [[noreturn]] void failEnd() const;
    [[gnu::always_inline]] uint32_t u29() {
        if (pos_ < size_ && data_[pos_] < 0x80) return data_[pos_++];
        if (size_ - pos_ >= 2 && data_[pos_ + 1] < 0x80) {  // lengths of 64 to 8191 bytes
            uint32_t v = uint32_t(data_[pos_] & 0x7f) << 7 | data_[pos_ + 1];
            pos_ += 2;
            return v;
        }
        return u29Long();
    }
    uint32_t u29Long();
    // A slot for a container read straight into a C++ member, whose value is built only if something refers
    // to it; `at` is the offset of its marker.
    uint32_t openLazySlot(size_t at, uint32_t strMark, uint32_t traitMark);
    void closeLazySlot(uint32_t slot);
    double rawDouble() {
        need(8);
        uint64_t bits;
        std::memcpy(&bits, data_ + pos_, 8);
        pos_ += 8;
        if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
        return std::bit_cast<double>(bits);
    }
    size_t remaining() const { return size_ - pos_; }
    void checkCount(uint64_t count, uint64_t bytesEach, const char* what) const {
        if (count > remaining() / bytesEach) [[unlikely]]
            failCount(count, what);
    }
    [[noreturn]] void failCount(uint64_t count, const char* what) const;
    [[noreturn]] void failStringRef(uint32_t i) const;
    [[noreturn]] void failStringLength(uint32_t len) const;

    // A string (its header and bytes) or a string reference: inline, as every member name and string value
    // comes here; the rare paths are calls.
    [[gnu::always_inline]] std::string_view stringBody() {
        const uint32_t h = u29();
        if (!(h & 1)) {
            const uint32_t i = h >> 1;
            if (i >= strLimit()) [[unlikely]]
                failStringRef(i);
            return stringAt(i);
        }
        const uint32_t len = h >> 1;
        if (len > remaining()) [[unlikely]]
            failStringLength(len);
        std::string_view s(reinterpret_cast<const char*>(data_ + pos_), len);
        if (len) {
            if (replay_) ++strCursor_;
            else if (strings_.size() < strings_.capacity()) [[likely]] strings_.emplace_back().set(s, remaining());
            else addString(s);
        }
        pos_ += len;
        return s;
    }
    // One entry of the string table. A short string's bytes are kept in the entry itself, so that a reference
    // to it reads the table alone and not the input far back (a large table's repeated tags refer back
    // megabytes, and the entries are far denser than the bytes); a longer one is a place in the input, whose
    // bytes are read for the copy anyway.
    struct StringEntry {
        static constexpr uint32_t kInPlace = 15;
        // raw[15]: the size of a string kept in place (1-15); 0: the string's address and size in the input.
        alignas(8) char raw[16];
        std::string_view view() const {
            if (const auto n = static_cast<uint8_t>(raw[15])) [[likely]]
                return std::string_view(raw, n);
            const char* p;
            uint32_t size;
            std::memcpy(&p, raw, sizeof p);
            std::memcpy(&size, raw + 8, sizeof size);
            return std::string_view(p, size);
        }
        // `s` (not empty) lies in the input with `readable` bytes from its start on.
        void set(std::string_view s, size_t readable) {
            if (s.size() <= kInPlace && readable >= sizeof raw) [[likely]] {
                std::memcpy(raw, s.data(), sizeof raw);
                raw[15] = static_cast<char>(s.size());
                return;
            }
            setOther(s);
        }
        void setOther(std::string_view s);
    };
    std::string_view stringAt(uint32_t i) { return strings_[i].view(); }
    // A string of the table past its capacity: a new segment, unless the table is full (false: not kept).
    bool addString(std::string_view s);
    // A string or a string reference as a shared string: the one made for its table entry when it came before
    // as a value or member name, else one made now (and kept in the table for the strings that repeat it).
    Str stringValue() { return Str(Ref<StringNode>::adopt(stringNode())); }
    // The same as a block whose count the caller takes over (null: the empty string). A reference to a string
    // whose counts were taken ahead (most of a large table's repeated texts) is taken inline; the rest are calls,
    // which return the block in a register rather than a Str through memory.
    [[gnu::always_inline]] StringNode* stringNode() {
        const uint32_t h = u29();
        if (!(h & 1)) {
            const uint32_t i = h >> 1;
            if (strNodes_ && i < strLimit()) [[likely]] {
                SharedString& e = strNodes_[i];
                if (e.prepaid) [[likely]] {
                    --e.prepaid;
                    return e.node;
                }
            }
            return sharedString(i);
        }
        return newStringNode(h >> 1);
    }
    // A string of `len` bytes at the read position (after its header).
    StringNode* newStringNode(uint32_t len);
    // The shared string last made for a string table entry (a block of arena_).
    struct SharedString {
        StringNode* node;
        uint32_t prepaid;  // counts taken on it for values still to come (keepToThisThread)
    };
    StringNode* sharedString(uint32_t i);
    // keepToThisThread: the string of entry i, its count just taken, with kPrepaid more counts for the values
    // that repeat it later, so that those do not fetch its block (a large table's repeated tags refer to
    // strings far back, whose blocks are out of the cache). The counts not used go at the end of the Reader.
    static constexpr uint32_t kPrepaid = uint32_t{1} << 16;
    StringNode* prepay(SharedString& e, uint32_t i);
    // Gives back the counts of entry e that no value took.
    static void settle(SharedString& e) noexcept;
    // Entry i's string, made now. A Reader kept to its thread points at it without a count: it is in the chunks,
    // whose bytes stay until the Reader ends, so that the table can tell whether every value of it was dropped
    // already (and make it again).
    StringNode* newSharedString(uint32_t i, std::string_view s);
    // Takes the empty name that ends a list of names (an array's associative part) when it comes next: most
    // arrays have none, and this spares them the string table.
    bool takeEndOfNames() {
        if (pos_ < size_ && data_[pos_] == 0x01) {
            ++pos_;
            return true;
        }
        return false;
    }
    // The traits of an object header: a reference to traits already read (the common case) is taken inline.
    Traits& traitsFor(uint32_t header) {
        const uint32_t i = header >> 2;
        if (!(header & 2) && !replay_ && i < traits_.size()) [[likely]]
            return *traits_[i];
        return readTraits(header);
    }
    Traits& readTraits(uint32_t header);
    void resolve(Traits& t);
    // A value's slot (a container, a date or XML text), shared with the caller, marked as being read until
    // closeSlot when `reading`. A replay that finds the slot already filled keeps the value first read, and
    // the caller's is a throwaway copy.
    uint32_t addSlot(const Value& v, bool reading = false) {
        if (replay_) return replaySlot(v);
        if (objects_.size() >= 0x0fffffff) [[unlikely]]
            fail("object table full");
        const SlotState state = reading ? SlotState::Reading : SlotState::Ready;
        if (alone_) objects_.emplace_back(v.copyAlone(), v.type(), state);
        else objects_.emplace_back(v, v.type(), state);
        return objects_.size() - 1;
    }
    uint32_t replaySlot(const Value& v);
    // uncounted_: an array or object of the tree, in the table without a count (the tree holds it until the
    // read ends), marked as being read until closeSlot. `inChunk`: its block is one of the Reader's chunks, which
    // stay until the Reader ends (a heap block of its own is counted, as addSlot does).
    uint32_t addContainerSlot(const Value& v, bool inChunk) {
        if (!uncounted_ || !inChunk || replay_) return addSlot(v, true);
        if (objects_.size() >= 0x0fffffff) [[unlikely]]
            fail("object table full");
        objects_.emplace_back(v.uncountedCopy(), v.type(), SlotState::Reading).counted = false;
        return objects_.size() - 1;
    }
    // A typed record's slot, marked as being read until closeSlot, in the same way.
    uint32_t openTypedSlot(const TypedPtr& p) {
        if (replay_) return replaySlot(boxed(p));
        if (objects_.size() >= 0x0fffffff) [[unlikely]]
            fail("object table full");
        objects_.emplace_back(TypedPtr(p), SlotState::Reading);
        return objects_.size() - 1;
    }
    void closeSlot(uint32_t i) {
        if (objects_[i].state == SlotState::Reading) objects_[i].state = SlotState::Ready;
    }
    // The container read into `out`, which holds it already: in a replay, the one the slot keeps instead.
    void closeSlot(uint32_t i, Value& out) {
        closeSlot(i);
        if (replay_) out = slotValue(i);
    }
    // A container of the decoded tree, in this Reader's chunks.
    template <class T>
    std::shared_ptr<T> make() {
        return std::allocate_shared<T>(NodeAllocator<T>(arena_));
    }
    // A reference kind of the rest of the client as a value, its box in this Reader's chunks.
    template <class P>
    Value boxed(P p, Type type) {
        return Value(makeNodeIn<Box<P>>(&arena_, std::move(p)), type);
    }
    Value boxed(const TypedPtr& p) { return boxed(p, Type::Typed); }
    Value slotValue(uint32_t i);
    Value referenced(uint32_t header, Type want, const char* what);
    uint32_t strLimit() const { return replay_ ? strCursor_ : strings_.size(); }
    uint32_t objLimit() const { return replay_ ? objCursor_ : objects_.size(); }
    Value materialise(uint32_t index);

    // The value is built in `out`, which holds no value yet (an element just added to its container), so that
    // a decoded tree is not moved about on its way up.
    // Inside a container or a replay: a failure is cleaned up by the outermost read().
    void readTo(Value& out) {
        if (pos_ >= size_) [[unlikely]]
            failEnd();
        readValueTo(data_[pos_++], out);
    }
    void readValueTo(uint8_t m, Value& out);
    void readOtherTo(uint8_t m, Value& out);
    void readStringTo(Value& out) { out.setString(stringNode()); }
    // An element or member value: the scalars and strings a table's rows are made of are taken here, at the
    // loop that reads them (each loop's own branch learns its column's kinds), the rest through readValueTo.
    [[gnu::always_inline]] void readElementTo(Value& out) {
        if (pos_ >= size_) [[unlikely]]
            failEnd();
        const uint8_t m = data_[pos_++];
        if (m == marker::Double) {
            new (&out) Value(rawDouble());
        } else if (m == marker::String) {
            out.setString(stringNode());
        } else if (m == marker::Integer) {
            new (&out) Value(static_cast<int32_t>(u29() << 3) >> 3);
        } else {
            readValueTo(m, out);
        }
    }
    Value readXml(bool document);
    Value readDate();
    // Named members up to the empty name that ends them (an array's associative part, an object's dynamic
    // members), each added to `m` before its value is read into it.
    [[gnu::always_inline]] void readMembers(Members& m) {
        while (!takeEndOfNames()) {
            StringNode* k = stringNode();
            if (!k) break;  // the empty name in a longer form
            readElementTo(m.emplace_back(Str(Ref<StringNode>::adopt(k)), Value()).second);
        }
    }
    void readArray(Value& out);
    void readObject(Value& out);
    void readObjectBody(Traits& t, Value& out);
    ObjectTraitsPtr genericTraits(const Traits& t);
    Value readByteArray();
    Value readVectorInt(bool isUnsigned);
    Value readVectorDouble();
    Value readVectorObject();
    Value readDictionary();
    void readTypedBody(Typed& obj, Traits& t);
    const Plan& planFor(Traits& t, Typed& obj);
    void readListedBody(Typed& obj, Traits& t);
    void readDynamicMembers(Typed& obj, const Traits& t, Fields& f, uint64_t (&came)[4]);
    const std::vector<int16_t>& mapping(Traits& t, const Typed& obj, const Fields& f);
    // The pooled member list of a depth (made on first use).
    Fields& fieldsAt(int depth) {
        if (static_cast<size_t>(depth) < fieldsPool_.size()) [[likely]]
            return *fieldsPool_[static_cast<size_t>(depth)];
        return addFields(depth);
    }
    Fields& addFields(int depth);
    // Logs a field of a record that was missing or had the wrong kind, once per class and field per Reader.
    void reportField(const Traits& t, const Typed& obj, std::string_view field, const char* what);

    void enter() {
        if (depth_ >= kMaxDepth) [[unlikely]]
            failDepth();
        ++depth_;
    }
    [[noreturn]] void failDepth() const;
    void leave() { --depth_; }

    const uint8_t* data_;
    size_t size_;
    size_t pos_;
    int depth_ = 0;
    // The strings read so far. Their segments never move, so that views of strings kept in place stay valid
    // while the Reader lives (traits keep their names as views).
    static constexpr uint32_t kMaxStrings = uint32_t{1} << 28;  // a reference's index has 28 bits
    ChunkTable<StringEntry, 12> strings_;
    // The shared string last made for each entry (null before); made with the first.
    SharedString* strNodes_ = nullptr;
    std::vector<uint32_t> prepaidEntries_;
    std::vector<std::unique_ptr<Traits>> traits_;
    ChunkTable<Slot, 11> objects_;
    ChunkTable<LazyMark, 12> lazy_;
    std::vector<std::unique_ptr<Fields>> fieldsPool_;
    // Re-reading a lazy slot: table indexes are replayed instead of appended.
    bool replay_ = false;
    bool cycles_ = false;
    bool alone_ = false;  // keepToThisThread
    bool uncounted_ = false;  // keepToThisThread, until a record is read
    bool readOnce_ = false;
    uint32_t strCursor_ = 0, traitCursor_ = 0, objCursor_ = 0;
    ConvertContext convert_;
    NodeArena arena_;
    // The buffers of the strings and vectors of the records read here (DecodeHeap.h).
    NodeArena blocks_;
    std::vector<std::pair<const std::type_info*, std::string>> reported_;
};

}  // namespace vt::amf
