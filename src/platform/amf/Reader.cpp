/*
 * Turns AMF3 bytes into Value trees, or reads them straight into the fields of registered record
 * classes. The outermost read() takes a marker, the marker picks a function per kind, and
 * containers come back through the same path for their contents. Strings, traits and objects enter
 * three tables in the order the bytes bring them, and references are indexes into those tables, so
 * a value that is skipped or not wanted must still be walked. Containers handed to a caller piece
 * by piece leave just a mark of where they began; when a reference names one, materialise() reads
 * those bytes again with cursors stepping through the tables instead of growing them. Damaged
 * input ends in a DecodeError, after which read() empties the containers it had begun.
 */
#include "platform/amf/Reader.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <tuple>

#include "platform/amf/ClassRegistry.h"
#include "platform/amf/DepthGuard.h"
#include "platform/amf/Fields.h"
#include "platform/runtime/Console.h"

namespace vt::amf {

namespace {
// Sign-extends a 29-bit number: bit 28 is moved up to bit 31 and the arithmetic shift copies it
// back down. 0x1fffffff becomes 0xfffffff8 and then -1, 0x10000000 becomes -268435456, and
// 0x0fffffff stays 268435455.
int32_t int29(uint32_t u) { return static_cast<int32_t>(u << 3) >> 3; }
// A large input's nodes and records go on the decode heap's huge pages; a small message's stay in small chunks.
NodeArena::Chunks nodeChunks(size_t inputSize) {
    return inputSize >= DecodeHeap::kMinInput && DecodeHeap::enabled() ? NodeArena::Chunks::DecodeHeap
                                                                       : NodeArena::Chunks::Heap;
}
}  // namespace

// Charges n values against the budget before they are made. The test comes before the subtraction,
// so the budget cannot wrap below zero, and a refused charge leaves it as it was. The Reader
// builds its context from eight times the input size plus 4096, which is 4896 for 100 bytes.
void ConvertContext::spend(size_t n) {
    if (n > budget_) throw DecodeError("AMF3: references expand into more values than the input can justify");
    budget_ -= n;
}

// Tests before counting, so a refused level leaves depth_ unchanged and needs no leave().
void ConvertContext::enter() {
    if (depth_ >= kMaxDepth) throw DecodeError("AMF3: values nested deeper than " + std::to_string(kMaxDepth) + " levels");
    ++depth_;
}

// A start position past the end is pulled back to the end, so that size_ - pos_ cannot wrap. The
// second arena gets an input size of 0 because that size matters just for heap chunks, and carve()
// refills from the decode heap alone.
Reader::Reader(std::span<const uint8_t> bytes, size_t pos)
    : data_(bytes.data()), size_(bytes.size()), pos_(pos < bytes.size() ? pos : bytes.size()),
      convert_(bytes.size() * 8 + 4096), arena_(bytes.size(), nodeChunks(bytes.size())), blocks_(0, NodeArena::Chunks::DecodeHeap) {
    static_assert(sizeof(StringEntry) * decltype(strings_)::kPerSegment == DecodeHeap::kChunk,
                  "a string segment fills its chunk");
}

// Gives back the counts the tables hold. A Reader kept to its thread has them on the slots marked
// counted and in the prepaid strings; one that shares its strings has one count per remembered
// string node.
Reader::~Reader() {
    if (alone_) {
        // The table's counts go in the order the blocks were made: each block's count is fetched some slots
        // ahead, so that the misses of a large tree (its blocks long out of the cache) overlap.
        constexpr uint32_t kAhead = 16;
        // With 20 slots, the steps for slots 0 to 3 prefetch slots 16 to 19 and the remaining
        // steps just release.
        const uint32_t n = objects_.size();
        for (uint32_t i = 0; i < n; ++i) {
            if (i + kAhead < n && objects_[i + kAhead].type != Type::Typed && objects_[i + kAhead].counted)
                if (const void* p = objects_[i + kAhead].value.ownedBlock()) __builtin_prefetch(p, 1);
            if (objects_[i].type != Type::Typed && objects_[i].counted) objects_[i].value.releaseAlone();
        }
        // An index may be listed more than once, since an entry is prepaid again whenever its
        // stock runs out. settle() zeroes the stock as it takes it, so the repeats do nothing.
        for (uint32_t i : prepaidEntries_) settle(strNodes_[i]);
    } else if (strNodes_) {
        // Entries whose string was not made, or was too long to keep, are null here. The others
        // hold the count taken in newSharedString().
        for (uint32_t i = 0; i < strings_.size(); ++i) Ref<StringNode>::adopt(strNodes_[i].node).reset();
    }
    // The table comes from calloc and realloc, hence free; it is null when no string node was
    // asked for.
    std::free(strNodes_);
}

// Makes the node for table entry i, remembers it in the entry if it is small enough, and returns
// it with one count that belongs to the caller. The table of nodes is allocated on first use,
// zeroed, with one entry per possible string of the current capacity.
StringNode* Reader::newSharedString(uint32_t i, std::string_view s) {
    if (!strNodes_) {
        strNodes_ = static_cast<SharedString*>(std::calloc(strings_.capacity(), sizeof(*strNodes_)));
        if (!strNodes_) throw std::bad_alloc();
    }
    // Made before the entry's former node is let go, so a failed allocation leaves the entry as it
    // was.
    StringNode* made = Str::make(&arena_, s).release();
    // A replay makes the entry's string again.
    SharedString& e = strNodes_[i];
    // The entry's claim on the former node ends here: leftover prepaid counts in a Reader kept to
    // its thread, the table's own count otherwise.
    if (alone_) settle(e);
    else Ref<StringNode>::adopt(std::exchange(e.node, nullptr)).reset();
    // A long string is a heap block, freed with its last value: it is not kept.
    if (sizeof(StringNode) + s.size() > NodeArena::kMaxBlock) return made;
    // The entry of a long string stays null, so each later reference to it makes another block. In
    // a Reader kept to its thread this pointer carries no count: the string may die while the
    // entry still points at it, which is why sharedString() asks before using it.
    e.node = made;
    // The table of a Reader that may share its strings with other threads holds a count of its own (a string
    // whose last value another thread drops cannot be revived here meanwhile); its block is one of the chunks,
    // which stay until the Reader ends anyway.
    if (!alone_) made->retain();
    return made;
}

// Takes kPrepaid counts on the node at once, so that the next kPrepaid references just lower a
// number in the entry. The caller must already hold a count on the node; that one goes out with
// the returned pointer and is not part of the stock.
StringNode* Reader::prepay(SharedString& e, uint32_t i) {
    prepaidEntries_.push_back(i);  // before the counts, which it must give back
    e.node->retainAlone(kPrepaid);
    e.prepaid = kPrepaid;
    return e.node;
}

// Returns the node of string i with a count for the caller. A prepaid count is used first, then a
// node that is still alive, and failing both the string is made anew from its bytes.
StringNode* Reader::sharedString(uint32_t i) {
    if (i >= strLimit()) [[unlikely]]
        failStringRef(i);
    if (strNodes_) {
        SharedString& e = strNodes_[i];
        // A stock above zero keeps the node alive by itself, so nothing has to be asked of it
        // here.
        if (e.prepaid) {
            --e.prepaid;
            return e.node;
        }
        if (StringNode* n = e.node) {
            if (alone_) {
                // Fails when the last value using the string is gone. The freed block can still be
                // looked at because the arena does not reuse its bytes; the code then falls
                // through and makes a new node.
                if (n->retainIfAliveAlone()) {
                    try {
                        return prepay(e, i);
                    } catch (...) {
                        n->dropAlone();  // the count just taken: the block stays with its other holders
                        throw;
                    }
                }
            } else {
                // The table's own count keeps this node alive, so a plain retain is enough even if
                // other threads are dropping theirs.
                n->retain();
                return n;
            }
        }
    }
    return newSharedString(i, stringAt(i));
}

// Reads a string of len bytes at pos_, enters it in the table and returns its node with a count
// for the caller. The length is tested before the view is built. An empty string gives null and
// takes no table entry, in a replay as in the first read, so the indexes of later strings agree.
StringNode* Reader::newStringNode(uint32_t len) {
    if (len > remaining()) [[unlikely]]
        failStringLength(len);
    const std::string_view s(reinterpret_cast<const char*>(data_ + pos_), len);
    if (!len) return nullptr;
    uint32_t i;
    if (replay_) {
        // The first read already entered this string, so a replay just steps to its entry.
        i = strCursor_++;
    } else if (strings_.size() < strings_.capacity()) [[likely]] {
        i = strings_.size();
        // pos_ has not moved yet, so remaining() counts the string's own bytes as well.
        strings_.emplace_back().set(s, remaining());
    } else {
        if (!addString(s)) {
            // No entry means no index, and no later reference can name this string; it still has
            // to be consumed and returned.
            pos_ += len;
            return Str::make(&arena_, s).release();  // table full
        }
        i = strings_.size() - 1;
    }
    pos_ += len;
    return newSharedString(i, s);
}

// Returns the unused prepaid counts of an entry. The stock is set to zero in the same step, so a
// second call finds nothing, and the node is destroyed here when those counts were its last.
void Reader::settle(SharedString& e) noexcept {
    if (!e.prepaid) return;
    if (e.node->dropAlone(std::exchange(e.prepaid, 0))) Ref<StringNode>::destroy(e.node);
}

void Reader::fail(const char* what) const { fail(std::string(what)); }

// The position reported is where the read stood when the test failed: for a length that is too
// large, that is just after the bytes of the length itself.
void Reader::fail(const std::string& what) const {
    throw DecodeError("AMF3: " + what + " (at byte " + std::to_string(pos_) + ")");
}

void Reader::failShort(size_t n) const {
    fail("truncated input: " + std::to_string(n) + " bytes needed, " + std::to_string(remaining()) + " left");
}

// An "s" is added to `what`, so callers pass the word without it: "dictionary entrie" prints as
// "dictionary entries".
void Reader::failCount(uint64_t count, const char* what) const {
    fail(std::to_string(count) + " " + what + "s announced, but only " + std::to_string(remaining()) + " bytes remain");
}

void Reader::failDepth() const { fail("values nested deeper than " + std::to_string(kMaxDepth) + " levels"); }

// Passes over a value that its destination cannot hold. Undefined and null are skipped without a
// mark, so a record leaves such a field alone silently; other kinds set the mark that the record
// readers turn into a report.
void Reader::skipWrongKind() {
    uncounted_ = false;
    const uint8_t m = peekMarker();
    if (m != marker::Undefined && m != marker::Null) convert_.wrongKind();
    skip();
}

void Reader::failEnd() const { fail("truncated input: value expected"); }

// Decodes the long forms of a U29: three bytes of seven bits, or three of seven and a fourth of
// all eight, 29 bits in total. 81 80 00 gives 1 << 14 = 16384, and ff ff ff ff gives 0x1fffffff.
uint32_t Reader::u29Long() {
    // Four bytes must be left even though the form may have three. Nearer the end the loop below
    // takes a byte at a time and so does not look past what the number needs.
    if (size_ - pos_ >= 4) {
        // Straight from the bytes: 3 or 4 of them (the shorter forms do not come here).
        const uint8_t* p = data_ + pos_;
        if (p[0] & 0x80 && p[1] & 0x80) {
            if (!(p[2] & 0x80)) {
                pos_ += 3;
                return uint32_t(p[0] & 0x7f) << 14 | uint32_t(p[1] & 0x7f) << 7 | p[2];
            }
            pos_ += 4;
            return uint32_t(p[0] & 0x7f) << 22 | uint32_t(p[1] & 0x7f) << 15 | uint32_t(p[2] & 0x7f) << 8 | p[3];
        }
    }
    uint32_t v = 0;
    for (int i = 0; i < 3; ++i) {
        uint8_t b = byte();
        if (!(b & 0x80)) return (v << 7) | b;
        v = (v << 7) | (b & 0x7f);
    }
    // Three bytes with the high bit set have gone in, so the fourth has no continuation flag and
    // gives all eight bits.
    return (v << 8) | byte();
}


void Reader::failStringRef(uint32_t i) const {
    fail("string reference " + std::to_string(i) + " past the table of " + std::to_string(strLimit()));
}

void Reader::failStringLength(uint32_t len) const {
    fail("string of " + std::to_string(len) + " bytes, but only " + std::to_string(remaining()) + " remain");
}

// Stores a string in one of two 16-byte forms that the last byte tells apart. A short one is
// copied in place with its length there, so "abc" has 3 in raw[15]; a longer one has zero there.
void Reader::StringEntry::setOther(std::string_view s) {
    const auto size = static_cast<uint32_t>(s.size());
    if (size <= kInPlace) {  // at the end of the input
        std::memcpy(raw, s.data(), size);
        raw[15] = static_cast<char>(size);
        return;
    }
    // The pointer takes bytes 0 to 7 and the length bytes 8 to 11. The characters are not copied,
    // so the input must outlive the entry.
    const char* p = s.data();
    std::memcpy(raw, &p, sizeof p);
    std::memcpy(raw + 8, &size, sizeof size);
    raw[15] = 0;
}

// Adds a segment to the string table and enters s in it. To be called when the table has no room
// left; false means that no more entries are taken and s was not entered.
bool Reader::addString(std::string_view s) {
    // A reference names an entry by a U29 (28 bits): entries past those are never referred to.
    if (strings_.capacity() >= kMaxStrings) return false;
    const uint32_t before = strings_.capacity();
    if (strNodes_) {
        // The shared strings' table follows, first, so that a failure leaves both as they were.
        const uint32_t capacity = before + strings_.kPerSegment;
        // When realloc fails, the old block stays valid and strNodes_ still points at it.
        void* nodes = std::realloc(strNodes_, capacity * sizeof(*strNodes_));
        if (!nodes) throw std::bad_alloc();
        strNodes_ = static_cast<SharedString*>(nodes);
        // The old entries keep their nodes; the added ones must start as null with no prepaid
        // counts, which is how sharedString() sees that a string has not been made.
        std::memset(strNodes_ + before, 0, (capacity - before) * sizeof(*strNodes_));
    }
    strings_.addSegment();
    strings_.emplace_back().set(s, remaining());
    return true;
}

// Decodes the header of a written object, whose lowest bit the callers have found set. Bit 1 clear
// means a reference to earlier traits, with the index above it; bit 2 marks an externalizable
// class, bit 3 dynamic members, and the rest counts the sealed names. 0x23 is new traits with two
// sealed names and no dynamic members; 0x0b has dynamic members and no sealed ones.
Reader::Traits& Reader::readTraits(uint32_t h) {
    if (!(h & 2)) {
        uint32_t i = h >> 2;
        // A replay sees just the traits that had come by this point of the bytes, not those the
        // first read added later.
        uint32_t limit = replay_ ? traitCursor_ : static_cast<uint32_t>(traits_.size());
        if (i >= limit) fail("traits reference " + std::to_string(i) + " past the table of " + std::to_string(limit));
        return *traits_[i];
    }
    if (h & 4) {
        std::string name(stringBody());
        fail("externalizable class '" + name + "' is not supported");
    }
    uint32_t n = h >> 4;
    // Tested before names are reserved, so a damaged count cannot ask for memory out of proportion
    // to the input.
    checkCount(n, 2, "sealed member");  // a name and a value, at least a byte each
    std::string_view className = stringBody();
    if (replay_) {
        if (traitCursor_ >= traits_.size()) fail("traits table out of step");
        // The traits of the first read are used again, with the class and the plans already worked
        // out for them. The names are read all the same, because that moves pos_ and the string
        // cursor on.
        Traits& t = *traits_[traitCursor_++];
        for (uint32_t i = 0; i < n; ++i) (void)stringBody();
        return t;
    }
    // Held by pointer, so the reference returned stays good when nested objects add more traits.
    auto t = std::make_unique<Traits>();
    t->className = className;
    t->dynamic = (h & 8) != 0;
    t->names.reserve(n);
    for (uint32_t i = 0; i < n; ++i) t->names.push_back(stringBody());
    traits_.push_back(std::move(t));
    return *traits_.back();
}

// Looks the class up once per traits. The flag is set before the lookup, so a name the registry
// does not know is not searched again for each object; an empty name leaves cls null without a
// search.
void Reader::resolve(Traits& t) {
    if (t.resolved) return;
    t.resolved = true;
    if (!t.className.empty()) t.cls = ClassRegistry::instance().find(t.className);
}

// Takes the next slot of a replay, in the order the first read made them. A slot that is ready and
// alive keeps its value and v is not stored, so earlier references and new ones go on meaning the
// same object; a slot with just a mark, or a dropped value, is filled with v.
uint32_t Reader::replaySlot(const Value& v) {
    uint32_t i = objCursor_++;
    if (i >= objects_.size()) fail("object table out of step");
    Slot& s = objects_[i];
    // A container still being read cannot come round again in step (only damaged bytes get here): its
    // slot owns it while it is filled.
    if (s.state == SlotState::Reading || s.state == SlotState::LazyOpen) fail("object table out of step");
    if (s.state != SlotState::Ready || s.dead()) {
        s.fill(v);
        s.state = SlotState::Ready;
    }
    return i;
}

// Hands out the slot's value whatever its state; callers must have made sure that it is filled.
Value Reader::slotValue(uint32_t i) {
    const Slot& s = objects_[i];
    if (s.type == Type::Typed) return boxed(s.typed);
    if (!s.counted) return s.value.copyAlone();
    return s.value;
}

// Returns the value of object i, first building it when the first read left just a mark. A ready
// slot answers at once, and a container still being read is given out half filled if cycles_
// allows it.
Value Reader::materialise(uint32_t i) {
    Slot& s = objects_[i];
    // Nothing drops an uncounted container while the read goes on (abandon empties them as it fails).
    if (s.dead()) [[unlikely]]
        fail("reference to object " + std::to_string(i) + " after it was dropped");
    if (s.state == SlotState::Ready) return slotValue(i);
    if (s.state == SlotState::Reading) {
        if (cycles_) return slotValue(i);
        fail("reference to object " + std::to_string(i) + " whose reading has not finished (a cycle)");
    }
    if (s.state == SlotState::LazyOpen) fail("reference to a container that is still being read into a member");
    // Read the array again from where it started, with the tables as they stood then.
    const LazyMark mark = lazy_[s.aux];
    // The five saved values include replay_ itself, because a replay may meet a reference that
    // starts another one.
    const size_t pos = pos_;
    const bool replay = replay_;
    const uint32_t sc = strCursor_, tc = traitCursor_, oc = objCursor_;
    pos_ = mark.offset;
    replay_ = true;
    strCursor_ = mark.strMark;
    traitCursor_ = mark.traitMark;
    // The container takes its own slot first, then its contents take the following ones. If it is
    // object 5 and holds two others, the cursor goes through 5, 6 and 7, and the result of the
    // read is picked up from slot 5 afterwards.
    objCursor_ = i;
    (void)read();
    pos_ = pos;
    replay_ = replay;
    strCursor_ = sc;
    traitCursor_ = tc;
    objCursor_ = oc;
    return slotValue(i);
}

// Follows a reference whose lowest bit is clear: h = 6 names object 3. The kind is tested here, so
// callers may cast the result without asking; a caller that wants an object must still expect a
// typed record.
Value Reader::referenced(uint32_t h, Type want, const char* what) {
    uint32_t i = h >> 1;
    if (i >= objLimit())
        fail(std::string(what) + " reference " + std::to_string(i) + " past the object table of " +
             std::to_string(objLimit()));
    Value v = materialise(i);
    if (v.type() != want && !(want == Type::Object && v.type() == Type::Typed))
        fail(std::string(what) + " reference " + std::to_string(i) + " points at a value of another kind");
    return v;
}

// Reads one value. Nested calls and replays go straight to readTo(); just the outermost call opens
// the decode heap for operator new and cleans up after a failure.
Value Reader::read() {
    Value v;
    if (depth_ > 0 || replay_) {
        readTo(v);
        return v;
    }
    if (alone_ && std::exchange(readOnce_, true))
        throw std::logic_error("amf::Reader: a Reader kept to its thread reads one value");
    DecodeHeap::Scope scope(blocks_, size_);
    // Slots below the mark belong to values read earlier, which a failure of this read must leave
    // whole.
    const uint32_t mark = objects_.size();
    try {
        readTo(v);
    } catch (...) {
        abandon(mark);
        throw;
    }
    return v;
}

// Empties the containers made since the mark when a read fails. Containers that refer to each
// other would otherwise keep each other alive, since their counts could not reach zero; clearing
// their contents breaks such rings.
void Reader::abandon(uint32_t mark) {
    for (uint32_t i = mark; i < objects_.size(); ++i) {
        if (objects_[i].dead()) continue;  // emptied with the container that held it
        // Copies: a container may hold the last reference to itself.
        const bool isTyped = objects_[i].type == Type::Typed;
        const Value v = isTyped ? Value() : objects_[i].value;
        const TypedPtr typed = isTyped ? objects_[i].typed : nullptr;
        switch (objects_[i].type) {
            case Type::Array:
                if (!v.isArray()) break;
                v.asArray()->dense.clear();
                v.asArray()->assoc.clear();
                break;
            case Type::Object:
                if (v.isObject()) v.asObject()->clearValues();
                break;
            case Type::VectorObject:
                if (v.type() == Type::VectorObject) v.asVectorObject()->items.clear();
                break;
            case Type::Dictionary:
                if (v.type() == Type::Dictionary) v.asDictionary()->entries.clear();
                break;
            case Type::Typed: {
                if (!typed) break;
                Typed& t = *typed;
                // A record is emptied through its list of fields, and its dynamic members
                // separately, as they are not in that list.
                Fields f;
                t.fields(f);
                for (size_t k = 0; k < f.size(); ++k) f[k].reset(f[k].addr);
                t.dynamicMembers.clear();
                break;
            }
            default: break;
        }
    }
}

void Reader::readValueTo(uint8_t m, Value& out) {
    // `out` holds no value yet: the value is built on it directly (from initialisers that cannot throw). The
    // kinds of every table row are handled here without a frame; the others, and strings (a call to make),
    // each in a function of their own.
    switch (m) {
        // Nothing is built: `out` already stands for undefined as it was handed in.
        case marker::Undefined: return;
        case marker::Null: new (&out) Value(Null{}); return;
        case marker::False: new (&out) Value(false); return;
        case marker::True: new (&out) Value(true); return;
        case marker::Integer: new (&out) Value(int29(u29())); return;
        case marker::Double: new (&out) Value(rawDouble()); return;
        case marker::String: return readStringTo(out);
        case marker::Array: return readArray(out);
        case marker::Object: return readObject(out);
        default: return readOtherTo(m, out);
    }
}

// Handles the rarer markers. Each function returns a finished Value, which is then constructed on
// `out`.
void Reader::readOtherTo(uint8_t m, Value& out) {
    auto put = [&out](auto&& v) { new (&out) Value(std::forward<decltype(v)>(v)); };
    switch (m) {
        case marker::XmlDoc: return put(readXml(true));
        case marker::Date: return put(readDate());
        case marker::Xml: return put(readXml(false));
        case marker::ByteArray: return put(readByteArray());
        case marker::VectorInt: return put(readVectorInt(false));
        case marker::VectorUInt: return put(readVectorInt(true));
        case marker::VectorDouble: return put(readVectorDouble());
        case marker::VectorObject: return put(readVectorObject());
        case marker::Dictionary: return put(readDictionary());
        default: {
            static const char hex[] = "0123456789abcdef";
            // Steps back onto the marker, so that the position in the message is that of the
            // offending byte.
            --pos_;
            fail(std::string("unknown marker 0x") + hex[m >> 4] + hex[m & 15]);
        }
    }
}

// Reads an XML text, with the kind of its marker kept as a flag. The slot is added after the text
// because nothing inside can take a slot before it. The returned value comes from the slot, so
// later references share its block.
Value Reader::readXml(bool document) {
    uint32_t h = u29();
    if (!(h & 1)) return referenced(h, Type::Xml, "XML");
    uint32_t len = h >> 1;
    if (len > remaining()) fail("XML of " + std::to_string(len) + " bytes, but only " + std::to_string(remaining()) + " remain");
    Xml x{std::string(reinterpret_cast<const char*>(data_ + pos_), len), document};
    pos_ += len;
    return slotValue(addSlot(boxed(std::move(x), Type::Xml)));
}

// Above the reference flag, a written date's header is ignored; the time follows as a double.
Value Reader::readDate() {
    uint32_t h = u29();
    if (!(h & 1)) return referenced(h, Type::Date, "date");
    Date d{rawDouble()};
    return slotValue(addSlot(Value(d)));
}

// Reads an array: named members first, then n elements. The slot is taken before either, so the
// array has a lower index than the objects inside it and can be referred to from within.
void Reader::readArray(Value& out) {
    uint32_t h = u29();
    if (!(h & 1)) {
        out = referenced(h, Type::Array, "array");
        return;
    }
    // Reads below this point count one level deeper until the guard goes out of scope, also when
    // one of them throws.
    enter();
    DepthGuard guard(depth_);
    uint32_t n = h >> 1;
    checkCount(n, 1, "array element");
    // The elements in the array's own block.
    auto p = makeNodeWithRoom<Array>(&arena_, n * sizeof(Value));
    Array& a = *p;
    a.dense.useRoom(roomOf<Value>(&a), n);
    // `out` owns the block from here on, and `a` stays a view into it.
    new (&out) Value(std::move(p));
    const uint32_t slot = addContainerSlot(out, NodeArena::carves(sizeof(Array) + n * sizeof(Value)));
    readMembers(a.assoc);
    // Tested again because the named members have used up bytes since: 10 elements with 12 bytes
    // left pass the first test, but not this one when the names took 5.
    checkCount(n, 1, "array element");
    for (uint32_t i = 0; i < n; ++i) readElementTo(a.dense.emplace_back());
    closeSlot(slot, out);
}

void Reader::readObject(Value& out) {
    uint32_t h = u29();
    if (!(h & 1)) {
        out = referenced(h, Type::Object, "object");
        return;
    }
    Traits& t = traitsFor(h);
    resolve(t);
    readObjectBody(t, out);
}

// Reads an object whose traits are known, into a record when its class is registered and into a
// generic object otherwise. Both take their slot before reading members, which lets a member refer
// back to the object.
void Reader::readObjectBody(Traits& t, Value& out) {
    enter();
    DepthGuard guard(depth_);
    if (t.cls) {
        uncounted_ = false;  // a record may drop what it reads
        TypedPtr inst = t.cls->makeIn(arena_);
        const uint32_t slot = openTypedSlot(inst);
        readTypedBody(*inst, t);
        closeSlot(slot);
        // In a replay the slot may hold the record of an earlier read, and that one has to be
        // returned for references to agree.
        new (&out) Value(replay_ ? slotValue(slot) : boxed(inst));
        return;
    }
    // Traits that came by reference were counted against the input at an earlier place: 50 sealed
    // names need at least 50 bytes here too.
    checkCount(t.names.size(), 1, "sealed value");
    if (!t.generic) [[unlikely]]
        t.generic = genericTraits(t);
    // The sealed values in the object's own block.
    const size_t n = t.names.size();
    ObjectTraitsPtr traits;
    if (alone_) {
        t.generic->retainAlone();  // every object of these traits counts on them
        traits = ObjectTraitsPtr::adopt(t.generic.get());
    } else {
        traits = t.generic;
    }
    // The dynamic members go in the same block, as many as the last object of these traits had (more move the
    // list to the heap), so that a row's small dynamic object is one block carved from the chunks.
    const size_t room = t.dynamic ? t.dynamicRoom : 0;
    const size_t bytes = n * sizeof(Value) + room * sizeof(Member);
    auto p = makeNodeWithRoom<Object>(&arena_, bytes, std::move(traits));
    Object& o = *p;
    o.sealed_.useRoom(roomOf<Value>(&o), n);
    // The members' room begins right after the n sealed values, which is how `bytes` was added up.
    if (room) o.members.useRoom(reinterpret_cast<Member*>(roomOf<Value>(&o) + n), room);
    new (&out) Value(std::move(p));
    const uint32_t slot = addContainerSlot(out, NodeArena::carves(sizeof(Object) + bytes));
    for (size_t i = 0; i < n; ++i) readElementTo(o.sealed_.emplace_back());
    if (t.dynamic) {
        readMembers(o.members);
        // The last object decides: below the cap, an object with 2 dynamic members after one with
        // 5 lowers the room to 2 for the next.
        t.dynamicRoom = static_cast<uint32_t>(std::min<size_t>(o.members.size(), Traits::kMaxDynamicRoom));
    }
    closeSlot(slot, out);
}

// Builds the class name and member names that generic objects of these traits share. They are made
// as strings of their own, so the objects do not depend on the Reader's tables.
ObjectTraitsPtr Reader::genericTraits(const Traits& t) {
    auto g = makeNodeIn<ObjectTraits>(&arena_);
    g->className = Str::in(&arena_, t.className);
    g->dynamic = t.dynamic;
    g->names.reserveIn(&arena_, t.names.size());
    for (std::string_view name : t.names) g->names.emplace_back(Str::in(&arena_, name));
    return g;
}

// One list per depth, because a record that is half read still uses its list while a nested record
// makes another. The lists are held by pointer, so growing the pool does not move one in use.
Fields& Reader::addFields(int depth) {
    while (fieldsPool_.size() <= static_cast<size_t>(depth)) fieldsPool_.push_back(std::make_unique<Fields>());
    return *fieldsPool_[depth];
}

// Maps each sealed name to the index of its field, or -1, and lists the fields that no name
// matched. Names a, b, c against fields a, c, d give 0, -1, 1 and the unmatched field 2. The
// result is kept until another class or another number of fields comes along.
const std::vector<int16_t>& Reader::mapping(Traits& t, const Typed& obj, const Fields& f) {
    const std::type_info& type = typeid(obj);
    if (t.mappedType && *t.mappedType == type && t.mappedFields == f.size()) return t.map;
    t.map.assign(t.names.size(), -1);
    std::vector<bool> given(f.size());
    for (size_t i = 0; i < t.names.size(); ++i) {
        int fi = f.find(t.names[i], i);
        // Indexes are stored in 16 bits, so a field at 0x7fff or beyond is treated as not found.
        t.map[i] = static_cast<int16_t>(fi < 0x7fff ? fi : -1);
        if (fi >= 0) given[static_cast<size_t>(fi)] = true;
    }
    t.missing.clear();
    for (size_t fi = 0; fi < f.size() && fi < 0x7fff; ++fi)
        if (!given[fi]) t.missing.push_back(static_cast<int16_t>(fi));
    t.mappedType = &type;
    t.mappedFields = f.size();
    return t.map;
}

// Finds or makes the plan that reads these traits into this class: for each sealed name a read
// function and the field's distance from the start of the record, so that the next record needs no
// list of fields. A class whose list cannot be reused gets a plan too, marked unusable, which
// saves asking again.
const Reader::Plan& Reader::planFor(Traits& t, Typed& obj) {
    const std::type_info* type = &typeid(obj);
    for (const auto& p : t.plans)
        if (p->type == type) return *(t.last = p.get());
    auto plan = std::make_unique<Plan>();
    plan->type = type;
    Fields& f = fieldsAt(depth_);
    f.listOf(obj);
    plan->usable = f.reusable();
    if (plan->usable) {
        const char* base = reinterpret_cast<const char*>(&obj);
        std::vector<bool> given(f.size());
        plan->steps.reserve(t.names.size());
        for (size_t i = 0; i < t.names.size(); ++i) {
            const int fi = f.find(t.names[i], i);
            if (fi < 0) {
                // A name without a field still gets a step, because steps and names must stay in
                // line.
                plan->steps.push_back(Step{nullptr, 0});
                continue;
            }
            const auto& e = f[static_cast<size_t>(fi)];
            plan->steps.push_back(Step{e.ops->read, static_cast<uint32_t>(static_cast<const char*>(e.addr) - base)});
            given[static_cast<size_t>(fi)] = true;
        }
        for (size_t fi = 0; fi < f.size(); ++fi)
            if (!given[fi]) plan->missing.emplace_back(static_cast<uint32_t>(fi), f[fi].name);
    }
    t.plans.push_back(std::move(plan));
    return *(t.last = t.plans.back().get());
}

// Fills a record from its sealed values and then its dynamic members. The plan last used is tried
// first; it must be compared with the class, since anonymous objects of different classes can
// share traits.
void Reader::readTypedBody(Typed& obj, Traits& t) {
    const Plan* plan = t.last;
    if (!plan || plan->type != &typeid(obj)) [[unlikely]]
        plan = &planFor(t, obj);
    if (!plan->usable) return readListedBody(obj, t);
    // The class vouches for its member list: each sealed member goes straight to its field's offset.
    checkCount(t.names.size(), 1, "sealed value");
    // A field of the enclosing record may be half read (a vector of these records): its mark waits.
    const bool outerWrong = convert_.takeWrongKind();
    // Offsets were measured from the same Typed address in planFor(), so they fit each object of
    // this class.
    char* const base = reinterpret_cast<char*>(&obj);
    const Step* const first = plan->steps.data();
    // There is one step per name, so the distance from the first step is the index of the name to
    // report.
    for (const Step *s = first, *end = first + t.names.size(); s != end; ++s) {
        if (s->read) [[likely]] {
            s->read(*this, base + s->offset);
            if (convert_.wrongKindSeen()) [[unlikely]] {
                convert_.takeWrongKind();
                reportField(t, obj, t.names[static_cast<size_t>(s - first)], "has a value of the wrong type");
            }
        } else if (obj.amfDynamic()) {
            setMember(obj.dynamicMembers, t.names[static_cast<size_t>(s - first)], read());
        } else {
            skip();
        }
    }
    // Without dynamic members the unmatched fields are known to be absent already. With them a
    // field may still come by name, so the report waits until they have been read.
    if (!t.dynamic) {
        for (const auto& [fi, name] : plan->missing) reportField(t, obj, name, "is missing");
    } else {
        // The same list every time, so its indexes are the plan's.
        Fields& f = fieldsAt(depth_);
        f.listOf(obj);
        // One bit per field index: field 70 is bit 6 of came[1].
        uint64_t came[4] = {};
        readDynamicMembers(obj, t, f, came);
        for (const auto& [fi, name] : plan->missing)
            if (fi >= 256 || !(came[fi >> 6] >> (fi & 63) & 1)) reportField(t, obj, name, "is missing");
    }
    if (outerWrong) convert_.wrongKind();
}

// The slower way for classes whose field list may differ between objects: the list is made from
// this very object and used while it is read.
void Reader::readListedBody(Typed& obj, Traits& t) {
    Fields& f = fieldsAt(depth_);
    f.listOf(obj);
    // A record read inside this one may come with the same traits and be of another class (anonymous objects
    // share traits): reading it maps the traits to its own fields, so they are mapped again before each use.
    const std::type_info* type = &typeid(obj);
    auto mapped = [&]() -> const Traits& {
        if (t.mappedType != type || t.mappedFields != f.size()) [[unlikely]]
            mapping(t, obj, f);
        return t;
    };
    mapped();
    Members* dyn = obj.amfDynamic() ? &obj.dynamicMembers : nullptr;
    checkCount(t.names.size(), 1, "sealed value");
    const bool outerWrong = convert_.takeWrongKind();
    for (size_t i = 0; i < t.names.size(); ++i) {
        int fi = mapped().map[i];
        if (fi >= 0) {
            f[fi].read(*this, f[fi].addr);
            if (convert_.takeWrongKind()) [[unlikely]]
                reportField(t, obj, f[fi].name, "has a value of the wrong type");
        } else if (dyn) {
            setMember(*dyn, t.names[i], read());
        } else {
            skip();
        }
    }
    // As with a plan, absent fields are reported at once just when no dynamic members can follow.
    if (!t.dynamic) {
        for (int16_t fi : mapped().missing) reportField(t, obj, f[fi].name, "is missing");
        if (outerWrong) convert_.wrongKind();
        return;
    }
    uint64_t came[4] = {};
    readDynamicMembers(obj, t, f, came);
    for (int16_t fi : mapped().missing)
        if (fi >= 256 || !(came[fi >> 6] >> (fi & 63) & 1)) reportField(t, obj, f[fi].name, "is missing");
    if (outerWrong) convert_.wrongKind();
}

// Reads name and value pairs up to the empty name that ends them. A name that matches a field
// fills it; others are kept if the record takes dynamic members and skipped if not.
void Reader::readDynamicMembers(Typed& obj, const Traits& t, Fields& f, uint64_t (&came)[4]) {
    // Fields may come as dynamic members; those of the first 256 that came are marked.
    Members* dyn = obj.amfDynamic() ? &obj.dynamicMembers : nullptr;
    // Where the next search starts: after field 4 the hint is 5, which fits members written in the
    // order of the fields.
    size_t hint = 0;
    for (;;) {
        std::string_view k = stringBody();
        if (k.empty()) break;
        int fi = f.find(k, hint);
        if (fi >= 0) {
            f[fi].read(*this, f[fi].addr);
            if (convert_.takeWrongKind()) [[unlikely]]
                reportField(t, obj, f[fi].name, "has a value of the wrong type");
            hint = static_cast<size_t>(fi) + 1;
            if (fi < 256) came[fi >> 6] |= uint64_t{1} << (fi & 63);
        } else if (dyn) {
            setMember(*dyn, k, read());
        } else {
            skip();
        }
    }
}

// Writes one line per class and field, however many records show the same problem. The name comes
// from the input, else from the registry, else a fixed text.
void Reader::reportField(const Traits& t, const Typed& obj, std::string_view field, const char* what) {
    const std::type_info* type = &typeid(obj);
    for (const auto& [seenType, seenField] : reported_)
        if (*seenType == *type && seenField == field) return;
    reported_.emplace_back(type, field);
    std::string cls(t.className);
    if (cls.empty()) cls = ClassRegistry::instance().aliasOf(*type);
    if (cls.empty()) cls = "(anonymous object)";
    runtime::Console::write("AMF3: record " + cls + ": field \"" + std::string(field) + "\" " + what +
                            ", read as its default");
}

// Copies a generic object into a record, for a reference that names an object where a record is
// wanted. Fields the object lacks are left as they are, without a report.
void Reader::fillFromObject(Typed& t, const Object& o, ConvertContext& cx) {
    Fields f;
    t.fields(f);
    Members* dyn = t.amfDynamic() ? &t.dynamicMembers : nullptr;
    // Each such reference makes another record from the same few bytes, so the members are paid
    // for on every copy.
    cx.spend(o.size());
    size_t hint = 0;
    auto take = [&](std::string_view k, const Value& v) {
        int fi = f.find(k, hint);
        if (fi >= 0) {
            f[fi].fromValue(v, f[fi].addr, cx);
            hint = static_cast<size_t>(fi) + 1;
        } else if (dyn) {
            setMember(*dyn, k, v);
        }
    };
    o.forEach(take);
}

// Tests for a reference to a typed record that is still being read, with pos_ on the object
// marker. On true the reference has been consumed; on false pos_ is back on the marker and the
// value can be read normally.
bool Reader::takeBackReference() {
    const size_t at = pos_;
    ++pos_;
    const uint32_t h = u29();
    const uint32_t i = h >> 1;
    if (!(h & 1) && i < objLimit() && objects_[i].type == Type::Typed && objects_[i].state == SlotState::Reading)
        return true;
    pos_ = at;
    return false;
}

// Reads an object as a record of the wanted class, with pos_ on its marker. Null means that the
// value was read but does not fit; the caller has nothing left to skip.
TypedPtr Reader::takeTyped(TypedPtr (*make)(NodeArena*), bool (*fits)(const Typed&), const std::type_info& want) {
    uncounted_ = false;
    ++pos_;
    uint32_t h = u29();
    if (!(h & 1)) {
        Value v = referenced(h, Type::Object, "object");
        if (v.isTyped()) return fits(*v.asTyped()) ? v.asTyped() : nullptr;
        TypedPtr p = make ? make(nullptr) : nullptr;
        if (!p) return nullptr;
        // Pays for the record itself, so that even references to an object without members are not
        // free.
        convert_.spend(1);
        convert_.enter();
        fillFromObject(*p, *v.asObject(), convert_);
        convert_.leave();
        return p;
    }
    Traits& t = traitsFor(h);
    resolve(t);
    // Made in place (not moved from a temporary the call has only just written).
    TypedPtr inst = t.cls ? (t.cls->type == std::type_index(want) ? t.cls->makeIn(arena_) : TypedPtr())
                          : (make ? make(&arena_) : TypedPtr());
    if (!inst) {
        // Another registered class (or T cannot be built): read the object as what it is and, when it is a
        // T after all (a subclass), use it.
        Value v;
        // Read in full even when the outcome is null, because its strings, traits and objects hold
        // table places that later references count on.
        readObjectBody(t, v);
        return v.isTyped() && fits(*v.asTyped()) ? v.asTyped() : nullptr;
    }
    enter();
    DepthGuard guard(depth_);
    Typed& obj = *inst;
    uint32_t slot = openTypedSlot(inst);
    readTypedBody(obj, t);
    closeSlot(slot);
    // A replay that found the slot filled gives the copy it read, as before.
    return inst;
}

// Takes an object slot that holds just a mark: where the container starts and how long the string
// and traits tables were then. materialise() needs exactly these to read it again.
uint32_t Reader::openLazySlot(size_t at, uint32_t strMark, uint32_t traitMark) {
    if (replay_) {
        // Read again (a record of an array being replayed): its slot was made the first time.
        const uint32_t i = objCursor_++;
        if (i >= objects_.size()) fail("object table out of step");
        const SlotState st = objects_[i].state;
        if (st == SlotState::Reading || st == SlotState::LazyOpen) fail("object table out of step");
        return i;
    }
    // An index is a 29-bit number without its flag bit, so 0x0fffffff is the largest a reference
    // can name.
    if (objects_.size() >= 0x0fffffff) fail("object table full");
    // The slot stores the index of the mark that the next line appends, so the two must stay in
    // this order.
    objects_.emplace_back(lazy_.size(), SlotState::LazyOpen);
    lazy_.emplace_back(LazyMark{static_cast<uint32_t>(at), strMark, traitMark});
    return objects_.size() - 1;
}

// Starts an array whose elements the caller reads itself. A reference comes back as a finished
// value, with no slot opened and no level entered, so endArray() belongs to written arrays alone.
Reader::ArrayStart Reader::beginArray() {
    uncounted_ = false;
    // The position of the marker is kept, since a replay starts by reading the marker again.
    const size_t at = pos_++;
    uint32_t h = u29();
    ArrayStart a;
    if (!(h & 1)) {
        a.isRef = true;
        a.ref = referenced(h, Type::Array, "array");
        return a;
    }
    enter();
    a.slot = openLazySlot(at, strings_.size(), static_cast<uint32_t>(traits_.size()));
    if (!takeEndOfNames())  // a written vector has no associative part
        for (;;) {
            // Named members are not passed to the caller, but their strings and objects still take
            // table places; a replay brings them back if the array is referred to.
            std::string_view k = stringBody();
            if (k.empty()) break;
            skip();
        }
    uint32_t n = h >> 1;
    checkCount(n, 1, "array element");
    a.count = n;
    return a;
}

void Reader::endArray(const ArrayStart& a) { closeLazySlot(a.slot); }

// In a replay the slot may be finished or filled already, and then its state must stay. The level
// entered when the container was begun is left in either case.
void Reader::closeLazySlot(uint32_t slot) {
    if (objects_[slot].state == SlotState::LazyOpen) objects_[slot].state = SlotState::LazyDone;
    leave();
}

// Starts an object whose members the caller reads itself. It comes back as a finished value
// instead when it is a reference, when its class is registered, or when cycles_ is set, because a
// slot with just a mark cannot be referred to before it is closed.
Reader::ObjectStart Reader::beginObject() {
    uncounted_ = false;
    const size_t at = pos_++;
    ObjectStart o;
    uint32_t h = u29();
    if (!(h & 1)) {
        o.isValue = true;
        o.value = referenced(h, Type::Object, "object");
        return o;
    }
    // The tables as they stand before the traits, for a replay from the marker on.
    const auto strMark = strings_.size();
    const auto traitMark = static_cast<uint32_t>(traits_.size());
    Traits& t = traitsFor(h);
    resolve(t);
    if (t.cls || cycles_) {
        o.isValue = true;
        readObjectBody(t, o.value);
        return o;
    }
    enter();
    o.slot = openLazySlot(at, strMark, traitMark);
    checkCount(t.names.size(), 1, "sealed value");
    // Points into the traits, which stay in place as long as the table holds them. The caller must
    // read sealedCount values in this order, then the named members if the object is dynamic.
    o.sealed = t.names.data();
    o.sealedCount = static_cast<uint32_t>(t.names.size());
    o.dynamic = t.dynamic;
    return o;
}

Value Reader::readByteArray() {
    uint32_t h = u29();
    if (!(h & 1)) return referenced(h, Type::ByteArray, "byte array");
    uint32_t len = h >> 1;
    // Tested before the copy, so neither the allocation nor the read goes past the input.
    if (len > remaining()) fail("byte array of " + std::to_string(len) + " bytes, but only " + std::to_string(remaining()) + " remain");
    auto b = make<ByteArray>();
    b->data.assign(data_ + pos_, data_ + pos_ + len);
    pos_ += len;
    return slotValue(addSlot(boxed(std::move(b), Type::ByteArray)));
}

// Reads a vector of 32-bit integers, most significant byte first: 00 00 01 02 is 258, and ff ff ff
// ff is -1 or 4294967295 depending on the kind.
Value Reader::readVectorInt(bool isUnsigned) {
    uint32_t h = u29();
    if (!(h & 1)) return referenced(h, isUnsigned ? Type::VectorUInt : Type::VectorInt, "vector");
    uint32_t n = h >> 1;
    bool fixed = byte() != 0;
    // Covers the whole loop below, which takes its bytes by index without testing each one. A
    // count has at most 28 bits, so 4 * i stays within 32.
    checkCount(n, 4, "vector item");
    auto fill = [&](auto v, Type type) {
        v->fixed = fixed;
        v->items.resize(n);
        for (uint32_t i = 0; i < n; ++i) {
            const uint8_t* p = data_ + pos_ + 4 * i;
            uint32_t u = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
            v->items[i] = static_cast<typename std::decay_t<decltype(v->items)>::value_type>(u);
        }
        pos_ += 4 * size_t{n};
        // Integers cannot hold references, so taking the slot after the items gives the same index
        // as taking it before.
        return slotValue(addSlot(boxed(std::move(v), type)));
    };
    if (isUnsigned) return fill(make<VectorUInt>(), Type::VectorUInt);
    return fill(make<VectorInt>(), Type::VectorInt);
}

Value Reader::readVectorDouble() {
    uint32_t h = u29();
    if (!(h & 1)) return referenced(h, Type::VectorDouble, "vector");
    uint32_t n = h >> 1;
    bool fixed = byte() != 0;
    // Eight bytes per item must be there before items is sized to n.
    checkCount(n, 8, "vector item");
    auto v = make<VectorDouble>();
    v->fixed = fixed;
    v->items.resize(n);
    for (uint32_t i = 0; i < n; ++i) v->items[i] = rawDouble();
    return slotValue(addSlot(boxed(std::move(v), Type::VectorDouble)));
}

Value Reader::readVectorObject() {
    uint32_t h = u29();
    if (!(h & 1)) return referenced(h, Type::VectorObject, "vector");
    uint32_t n = h >> 1;
    bool fixed = byte() != 0;
    enter();
    DepthGuard guard(depth_);
    auto p = make<VectorObject>();
    VectorObject& v = *p;  // held by the slot, or by `held` during a replay
    v.fixed = fixed;
    const Value held = boxed(std::move(p), Type::VectorObject);
    // Opened before the type name and the items, so that the vector's index comes before those of
    // the objects in it.
    const uint32_t slot = addSlot(held, true);
    v.typeName = stringBody();
    checkCount(n, 1, "vector item");
    // Room for all n items, so that adding one does not move those already read.
    v.items.reserve(n);
    for (uint32_t i = 0; i < n; ++i) readTo(v.items.emplace_back());
    closeSlot(slot);
    return slotValue(slot);
}

Value Reader::readDictionary() {
    uint32_t h = u29();
    if (!(h & 1)) return referenced(h, Type::Dictionary, "dictionary");
    uint32_t n = h >> 1;
    bool weak = byte() != 0;
    // A key and a value take at least a byte each, so 10 entries need 20 bytes.
    checkCount(n, 2, "dictionary entrie");
    enter();
    DepthGuard guard(depth_);
    auto p = make<Dictionary>();
    Dictionary& d = *p;  // held by the slot, or by `held` during a replay
    d.weakKeys = weak;
    const Value held = boxed(std::move(p), Type::Dictionary);
    const uint32_t slot = addSlot(held, true);
    d.entries.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        auto& [k, v] = d.entries.emplace_back();
        // The key must be read before the value: both may be containers, and the slots they take
        // follow the order of the bytes.
        readTo(k);
        readTo(v);
    }
    closeSlot(slot);
    return slotValue(slot);
}

}  // namespace vt::amf
