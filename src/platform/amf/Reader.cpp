#include "platform/amf/Reader.h"

#include <bit>
#include <cstring>
#include <string>

#include "platform/amf/ClassRegistry.h"
#include "platform/amf/DepthGuard.h"
#include "platform/amf/Fields.h"
#include "platform/runtime/Console.h"

namespace vt::amf {

namespace {
int32_t int29(uint32_t u) { return static_cast<int32_t>(u << 3) >> 3; }

void setMember(Members& m, std::string_view key, Value v) {
    for (auto& [k, old] : m)
        if (k == key) {
            old = std::move(v);
            return;
        }
    m.emplace_back(std::string(key), std::move(v));
}
}  // namespace

void ConvertContext::spend(size_t n) {
    if (n > budget_) throw DecodeError("AMF3: references expand into more values than the input can justify");
    budget_ -= n;
}

void ConvertContext::enter() {
    if (depth_ >= kMaxDepth) throw DecodeError("AMF3: values nested deeper than " + std::to_string(kMaxDepth) + " levels");
    ++depth_;
}

Reader::Reader(std::span<const uint8_t> bytes, size_t pos)
    : data_(bytes.data()), size_(bytes.size()), pos_(pos < bytes.size() ? pos : bytes.size()),
      convert_(bytes.size() * 8 + 4096) {
    // Tables in proportion to the input (a design table averages a slot per ~100 bytes, a string per ~50),
    // so large inputs do not spend their time regrowing them.
    objects_.reserve(remaining() / 64);
    strings_.reserve(remaining() / 32);
}

Reader::~Reader() = default;

void Reader::fail(const char* what) const { fail(std::string(what)); }

void Reader::fail(const std::string& what) const {
    throw DecodeError("AMF3: " + what + " (at byte " + std::to_string(pos_) + ")");
}

void Reader::failShort(size_t n) const {
    fail("truncated input: " + std::to_string(n) + " bytes needed, " + std::to_string(remaining()) + " left");
}

void Reader::checkCount(uint64_t count, uint64_t bytesEach, const char* what) const {
    if (count > remaining() / bytesEach)
        fail(std::to_string(count) + " " + what + "s announced, but only " + std::to_string(remaining()) +
             " bytes remain");
}

void Reader::enter() {
    if (depth_ >= kMaxDepth) fail("values nested deeper than " + std::to_string(kMaxDepth) + " levels");
    ++depth_;
}

void Reader::failEnd() const { fail("truncated input: value expected"); }

uint32_t Reader::u29Long() {
    uint32_t v = 0;
    for (int i = 0; i < 3; ++i) {
        uint8_t b = byte();
        if (!(b & 0x80)) return (v << 7) | b;
        v = (v << 7) | (b & 0x7f);
    }
    return (v << 8) | byte();
}

uint32_t Reader::strLimit() const { return replay_ ? strCursor_ : static_cast<uint32_t>(strings_.size()); }
uint32_t Reader::objLimit() const { return replay_ ? objCursor_ : static_cast<uint32_t>(objects_.size()); }

std::string_view Reader::stringBody() {
    uint32_t h = u29();
    if (!(h & 1)) {
        uint32_t i = h >> 1;
        if (i >= strLimit())
            fail("string reference " + std::to_string(i) + " past the table of " + std::to_string(strLimit()));
        return strings_[i];
    }
    uint32_t len = h >> 1;
    if (len > remaining()) fail("string of " + std::to_string(len) + " bytes, but only " + std::to_string(remaining()) + " remain");
    std::string_view s(reinterpret_cast<const char*>(data_ + pos_), len);
    pos_ += len;
    if (len) {
        if (replay_) ++strCursor_;
        else strings_.push_back(s);
    }
    return s;
}

Reader::Traits& Reader::traitsFor(uint32_t h) {
    if (!(h & 2)) {
        uint32_t i = h >> 2;
        uint32_t limit = replay_ ? traitCursor_ : static_cast<uint32_t>(traits_.size());
        if (i >= limit) fail("traits reference " + std::to_string(i) + " past the table of " + std::to_string(limit));
        return *traits_[i];
    }
    if (h & 4) {
        std::string name(stringBody());
        fail("externalizable class '" + name + "' is not supported");
    }
    uint32_t n = h >> 4;
    checkCount(n, 2, "sealed member");  // a name and a value, at least a byte each
    std::string_view className = stringBody();
    if (replay_) {
        if (traitCursor_ >= traits_.size()) fail("traits table out of step");
        Traits& t = *traits_[traitCursor_++];
        for (uint32_t i = 0; i < n; ++i) (void)stringBody();
        return t;
    }
    auto t = std::make_unique<Traits>();
    t->className = className;
    t->dynamic = (h & 8) != 0;
    t->names.reserve(n);
    for (uint32_t i = 0; i < n; ++i) t->names.push_back(stringBody());
    traits_.push_back(std::move(t));
    return *traits_.back();
}

void Reader::resolve(Traits& t) {
    if (t.resolved) return;
    t.resolved = true;
    if (!t.className.empty()) t.cls = ClassRegistry::instance().find(t.className);
}

uint32_t Reader::addSlot(Value v) {
    if (replay_) {
        uint32_t i = objCursor_++;
        if (i >= objects_.size()) fail("object table out of step");
        Slot& s = objects_[i];
        if (s.state != SlotState::Ready) {
            s.value = std::move(v);
            s.state = SlotState::Ready;
        }
        return i;
    }
    if (objects_.size() >= 0x0fffffff) fail("object table full");
    objects_.push_back(Slot{std::move(v)});
    return static_cast<uint32_t>(objects_.size() - 1);
}

const Value& Reader::materialise(uint32_t i) {
    Slot& s = objects_[i];
    if (s.state == SlotState::Ready) return s.value;
    if (s.state == SlotState::Reading) {
        if (cycles_) return s.value;
        fail("reference to object " + std::to_string(i) + " whose reading has not finished (a cycle)");
    }
    if (s.state == SlotState::LazyOpen) fail("reference to an array that is still being read into a member");
    // Read the array again from where it started, with the tables as they stood then.
    const size_t pos = pos_;
    const bool replay = replay_;
    const uint32_t sc = strCursor_, tc = traitCursor_, oc = objCursor_;
    pos_ = s.offset;
    replay_ = true;
    strCursor_ = s.strMark;
    traitCursor_ = s.traitMark;
    objCursor_ = i;
    (void)read();
    pos_ = pos;
    replay_ = replay;
    strCursor_ = sc;
    traitCursor_ = tc;
    objCursor_ = oc;
    return objects_[i].value;
}

const Value& Reader::referenced(uint32_t h, Type want, const char* what) {
    uint32_t i = h >> 1;
    if (i >= objLimit())
        fail(std::string(what) + " reference " + std::to_string(i) + " past the object table of " +
             std::to_string(objLimit()));
    const Value& v = materialise(i);
    if (v.type() != want && !(want == Type::Object && v.type() == Type::Typed))
        fail(std::string(what) + " reference " + std::to_string(i) + " points at a value of another kind");
    return v;
}

Value Reader::read() {
    if (pos_ >= size_) fail("truncated input: value expected");
    if (depth_ > 0 || replay_) return readValue(data_[pos_++]);
    const size_t mark = objects_.size();
    try {
        return readValue(data_[pos_++]);
    } catch (...) {
        abandon(mark);
        throw;
    }
}

void Reader::abandon(size_t mark) {
    for (size_t i = mark; i < objects_.size(); ++i) {
        const Value& v = objects_[i].value;
        switch (v.type()) {
            case Type::Array:
                v.asArray()->dense.clear();
                v.asArray()->assoc.clear();
                break;
            case Type::Object:
                v.asObject()->sealed.clear();
                v.asObject()->members.clear();
                break;
            case Type::VectorObject: v.asVectorObject()->items.clear(); break;
            case Type::Dictionary: v.asDictionary()->entries.clear(); break;
            case Type::Typed: {
                Typed& t = *v.asTyped();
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

Value Reader::readValue(uint8_t m) {
    switch (m) {
        case marker::Undefined: return {};
        case marker::Null: return Null{};
        case marker::False: return false;
        case marker::True: return true;
        case marker::Integer: return int29(u29());
        case marker::Double: return rawDouble();
        case marker::String: return std::string(stringBody());
        case marker::XmlDoc: return readXml(true);
        case marker::Date: return readDate();
        case marker::Array: return readArray();
        case marker::Object: return readObject();
        case marker::Xml: return readXml(false);
        case marker::ByteArray: return readByteArray();
        case marker::VectorInt: return readVectorInt(false);
        case marker::VectorUInt: return readVectorInt(true);
        case marker::VectorDouble: return readVectorDouble();
        case marker::VectorObject: return readVectorObject();
        case marker::Dictionary: return readDictionary();
        default: {
            static const char hex[] = "0123456789abcdef";
            --pos_;
            fail(std::string("unknown marker 0x") + hex[m >> 4] + hex[m & 15]);
        }
    }
}

Value Reader::readXml(bool document) {
    uint32_t h = u29();
    if (!(h & 1)) return referenced(h, Type::Xml, "XML");
    uint32_t len = h >> 1;
    if (len > remaining()) fail("XML of " + std::to_string(len) + " bytes, but only " + std::to_string(remaining()) + " remain");
    Xml x{std::string(reinterpret_cast<const char*>(data_ + pos_), len), document};
    pos_ += len;
    uint32_t slot = addSlot(Value(std::move(x)));
    return objects_[slot].value;
}

Value Reader::readDate() {
    uint32_t h = u29();
    if (!(h & 1)) return referenced(h, Type::Date, "date");
    Date d{rawDouble()};
    uint32_t slot = addSlot(Value(d));
    return objects_[slot].value;
}

Value Reader::readArray() {
    uint32_t h = u29();
    if (!(h & 1)) return referenced(h, Type::Array, "array");
    enter();
    DepthGuard guard(depth_);
    auto a = std::make_shared<Array>();
    uint32_t slot = openSlot(Value(a));
    for (;;) {
        std::string_view k = stringBody();
        if (k.empty()) break;
        Value v = read();
        a->assoc.emplace_back(std::string(k), std::move(v));
    }
    uint32_t n = h >> 1;
    checkCount(n, 1, "array element");
    a->dense.reserve(n);
    for (uint32_t i = 0; i < n; ++i) a->dense.push_back(read());
    closeSlot(slot);
    return objects_[slot].value;
}

Value Reader::readObject() {
    uint32_t h = u29();
    if (!(h & 1)) return referenced(h, Type::Object, "object");
    Traits& t = traitsFor(h);
    resolve(t);
    return readObjectBody(t);
}

Value Reader::readObjectBody(Traits& t) {
    enter();
    DepthGuard guard(depth_);
    if (t.cls) {
        TypedPtr inst = t.cls->make();
        uint32_t slot = openSlot(Value(inst));
        readTypedBody(*inst, t);
        closeSlot(slot);
        return objects_[slot].value;
    }
    auto o = makeObject(std::string(t.className));
    o->dynamic = t.dynamic;
    uint32_t slot = openSlot(Value(o));
    checkCount(t.names.size(), 1, "sealed value");
    o->sealed.reserve(t.names.size());
    for (std::string_view name : t.names) {
        Value v = read();
        o->sealed.emplace_back(std::string(name), std::move(v));
    }
    if (t.dynamic)
        for (;;) {
            std::string_view k = stringBody();
            if (k.empty()) break;
            Value v = read();
            o->members.emplace_back(std::string(k), std::move(v));
        }
    closeSlot(slot);
    return objects_[slot].value;
}

Fields& Reader::fieldsAt(int depth) {
    while (fieldsPool_.size() <= static_cast<size_t>(depth)) fieldsPool_.push_back(std::make_unique<Fields>());
    return *fieldsPool_[depth];
}

const std::vector<int16_t>& Reader::mapping(Traits& t, const Typed& obj, const Fields& f) {
    const std::type_info& type = typeid(obj);
    if (t.mappedType && *t.mappedType == type && t.mappedFields == f.size()) return t.map;
    t.map.assign(t.names.size(), -1);
    std::vector<bool> given(f.size());
    for (size_t i = 0; i < t.names.size(); ++i) {
        int fi = f.find(t.names[i], i);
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

void Reader::readTypedBody(Typed& obj, Traits& t) {
    Fields& f = fieldsAt(depth_);
    f.clear();
    obj.fields(f);
    const std::vector<int16_t>& map = mapping(t, obj, f);
    Members* dyn = obj.amfDynamic() ? &obj.dynamicMembers : nullptr;
    checkCount(t.names.size(), 1, "sealed value");
    // A field of the enclosing record may be half read (a vector of these records): its mark waits.
    const bool outerWrong = convert_.takeWrongKind();
    auto readField = [&](int fi) {
        f[fi].read(*this, f[fi].addr);
        if (convert_.takeWrongKind()) [[unlikely]]
            reportField(t, obj, f[fi].name, "has a value of the wrong type");
    };
    for (size_t i = 0; i < t.names.size(); ++i) {
        int fi = map[i];
        if (fi >= 0) readField(fi);
        else if (dyn) setMember(*dyn, t.names[i], read());
        else skip();
    }
    if (!t.dynamic) {
        for (int16_t fi : t.missing) reportField(t, obj, f[fi].name, "is missing");
        if (outerWrong) convert_.wrongKind();
        return;
    }
    // Fields may come as dynamic members; those of the first 256 that came are marked.
    uint64_t came[4] = {};
    size_t hint = 0;
    for (;;) {
        std::string_view k = stringBody();
        if (k.empty()) break;
        int fi = f.find(k, hint);
        if (fi >= 0) {
            readField(fi);
            hint = static_cast<size_t>(fi) + 1;
            if (fi < 256) came[fi >> 6] |= uint64_t{1} << (fi & 63);
        } else if (dyn) {
            setMember(*dyn, k, read());
        } else {
            skip();
        }
    }
    for (int16_t fi : t.missing)
        if (fi >= 256 || !(came[fi >> 6] >> (fi & 63) & 1)) reportField(t, obj, f[fi].name, "is missing");
    if (outerWrong) convert_.wrongKind();
}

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

void Reader::fillFromObject(Typed& t, const Object& o, ConvertContext& cx) {
    Fields f;
    t.fields(f);
    Members* dyn = t.amfDynamic() ? &t.dynamicMembers : nullptr;
    cx.spend(o.sealed.size() + o.members.size());
    size_t hint = 0;
    auto take = [&](const std::string& k, const Value& v) {
        int fi = f.find(k, hint);
        if (fi >= 0) {
            f[fi].fromValue(v, f[fi].addr, cx);
            hint = static_cast<size_t>(fi) + 1;
        } else if (dyn) {
            setMember(*dyn, k, v);
        }
    };
    for (const auto& [k, v] : o.sealed) take(k, v);
    for (const auto& [k, v] : o.members) take(k, v);
}

TypedPtr Reader::takeTyped(TypedPtr (*make)(), bool (*fits)(const Typed&), const std::type_info& want) {
    ++pos_;
    uint32_t h = u29();
    if (!(h & 1)) {
        Value v = referenced(h, Type::Object, "object");
        if (v.isTyped()) return fits(*v.asTyped()) ? v.asTyped() : nullptr;
        TypedPtr p = make ? make() : nullptr;
        if (!p) return nullptr;
        convert_.spend(1);
        convert_.enter();
        fillFromObject(*p, *v.asObject(), convert_);
        convert_.leave();
        return p;
    }
    Traits& t = traitsFor(h);
    resolve(t);
    TypedPtr inst;
    if (t.cls) {
        if (t.cls->type == std::type_index(want)) inst = t.cls->make();
    } else if (make) {
        inst = make();
    }
    if (!inst) {
        // Another registered class (or T cannot be built): read the object as what it is and, when it is a
        // T after all (a subclass), use it.
        Value v = readObjectBody(t);
        return v.isTyped() && fits(*v.asTyped()) ? v.asTyped() : nullptr;
    }
    enter();
    DepthGuard guard(depth_);
    uint32_t slot = openSlot(Value(inst));
    readTypedBody(*inst, t);
    closeSlot(slot);
    return inst;
}

Reader::ArrayStart Reader::beginArray() {
    const size_t at = pos_++;
    uint32_t h = u29();
    ArrayStart a;
    if (!(h & 1)) {
        a.isRef = true;
        a.ref = referenced(h, Type::Array, "array");
        return a;
    }
    enter();
    if (objects_.size() >= 0x0fffffff) fail("object table full");
    Slot s;
    s.offset = static_cast<uint32_t>(at);
    s.strMark = static_cast<uint32_t>(strings_.size());
    s.traitMark = static_cast<uint32_t>(traits_.size());
    s.state = SlotState::LazyOpen;
    objects_.push_back(std::move(s));
    a.slot = static_cast<uint32_t>(objects_.size() - 1);
    for (;;) {
        std::string_view k = stringBody();
        if (k.empty()) break;
        skip();
    }
    uint32_t n = h >> 1;
    checkCount(n, 1, "array element");
    a.count = n;
    return a;
}

void Reader::endArray(const ArrayStart& a) {
    objects_[a.slot].state = SlotState::LazyDone;
    leave();
}

Value Reader::readByteArray() {
    uint32_t h = u29();
    if (!(h & 1)) return referenced(h, Type::ByteArray, "byte array");
    uint32_t len = h >> 1;
    if (len > remaining()) fail("byte array of " + std::to_string(len) + " bytes, but only " + std::to_string(remaining()) + " remain");
    auto b = std::make_shared<ByteArray>();
    b->data.assign(data_ + pos_, data_ + pos_ + len);
    pos_ += len;
    uint32_t slot = addSlot(Value(b));
    return objects_[slot].value;
}

Value Reader::readVectorInt(bool isUnsigned) {
    uint32_t h = u29();
    if (!(h & 1)) return referenced(h, isUnsigned ? Type::VectorUInt : Type::VectorInt, "vector");
    uint32_t n = h >> 1;
    bool fixed = byte() != 0;
    checkCount(n, 4, "vector item");
    auto fill = [&](auto& v) {
        v->fixed = fixed;
        v->items.resize(n);
        for (uint32_t i = 0; i < n; ++i) {
            const uint8_t* p = data_ + pos_ + 4 * i;
            uint32_t u = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
            v->items[i] = static_cast<typename std::decay_t<decltype(v->items)>::value_type>(u);
        }
        pos_ += 4 * size_t{n};
    };
    if (isUnsigned) {
        auto v = std::make_shared<VectorUInt>();
        uint32_t slot = addSlot(Value(v));
        fill(v);
        return objects_[slot].value;
    }
    auto v = std::make_shared<VectorInt>();
    uint32_t slot = addSlot(Value(v));
    fill(v);
    return objects_[slot].value;
}

Value Reader::readVectorDouble() {
    uint32_t h = u29();
    if (!(h & 1)) return referenced(h, Type::VectorDouble, "vector");
    uint32_t n = h >> 1;
    bool fixed = byte() != 0;
    checkCount(n, 8, "vector item");
    auto v = std::make_shared<VectorDouble>();
    v->fixed = fixed;
    uint32_t slot = addSlot(Value(v));
    v->items.resize(n);
    for (uint32_t i = 0; i < n; ++i) v->items[i] = rawDouble();
    return objects_[slot].value;
}

Value Reader::readVectorObject() {
    uint32_t h = u29();
    if (!(h & 1)) return referenced(h, Type::VectorObject, "vector");
    uint32_t n = h >> 1;
    bool fixed = byte() != 0;
    enter();
    DepthGuard guard(depth_);
    auto v = std::make_shared<VectorObject>();
    v->fixed = fixed;
    uint32_t slot = openSlot(Value(v));
    v->typeName = std::string(stringBody());
    checkCount(n, 1, "vector item");
    v->items.reserve(n);
    for (uint32_t i = 0; i < n; ++i) v->items.push_back(read());
    closeSlot(slot);
    return objects_[slot].value;
}

Value Reader::readDictionary() {
    uint32_t h = u29();
    if (!(h & 1)) return referenced(h, Type::Dictionary, "dictionary");
    uint32_t n = h >> 1;
    bool weak = byte() != 0;
    checkCount(n, 2, "dictionary entrie");
    enter();
    DepthGuard guard(depth_);
    auto d = std::make_shared<Dictionary>();
    d->weakKeys = weak;
    uint32_t slot = openSlot(Value(d));
    d->entries.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        Value k = read();
        Value v = read();
        d->entries.emplace_back(std::move(k), std::move(v));
    }
    closeSlot(slot);
    return objects_[slot].value;
}

}  // namespace vt::amf
