#pragma once
// amf::Value: the any-value of the client, 16 bytes. It holds every AMF3 kind; objects, arrays, byte arrays,
// vectors and dictionaries are reference kinds (shared), so one object read twice by reference stays one object,
// and a callback that writes into a context object is seen by everyone holding it. Scalars never allocate.
//
// Strings are immutable and shared (Str.h): asString() gives a view that stays valid as long as any value or Str
// holding that string is alive (the value it came from, a copy of it, or the container holding either), so
// keeping a value keeps its views. Code that keeps the text past that copies it (toString(), std::string(view)).
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/amf/Node.h"
#include "platform/amf/Seq.h"
#include "platform/amf/Str.h"

namespace vt::amf {

struct Undefined {
    bool operator==(const Undefined&) const { return true; }
};
struct Null {
    bool operator==(const Null&) const { return true; }
};
struct Date {
    double ms = 0;  // milliseconds since 1970, UTC
    bool operator==(const Date& o) const { return ms == o.ms; }
};
// XML text: `document` true for the legacy XML document marker, false for the E4X XML marker.
struct Xml {
    std::string text;
    bool document = false;
    bool operator==(const Xml& o) const { return text == o.text && document == o.document; }
};

class Value;
struct Array;
struct Object;
struct ByteArray;
struct Dictionary;
template <class T>
struct Vector;
using VectorInt = Vector<int32_t>;
using VectorUInt = Vector<uint32_t>;
using VectorDouble = Vector<double>;
using VectorObject = Vector<Value>;
class Typed;  // an instance of a registered C++ class (Typed.h)

struct ObjectTraits;
// Arrays and objects, the kinds a decoded tree is made of, are counted blocks (Node.h); the rest of the client
// keeps the other reference kinds in shared_ptrs, which a value holds in a box.
using ArrayPtr = Ref<Array>;
using ObjectPtr = Ref<Object>;
using ByteArrayPtr = std::shared_ptr<ByteArray>;
using DictionaryPtr = std::shared_ptr<Dictionary>;
using VectorIntPtr = std::shared_ptr<VectorInt>;
using VectorUIntPtr = std::shared_ptr<VectorUInt>;
using VectorDoublePtr = std::shared_ptr<VectorDouble>;
using VectorObjectPtr = std::shared_ptr<VectorObject>;
using TypedPtr = std::shared_ptr<Typed>;

// Scalars (to Double) come before the kinds a value owns (String on, but for Date).
enum class Type : uint8_t {
    Undefined, Null, Bool, Int, Double, String, Date, Xml,
    Array, Object, ByteArray, VectorInt, VectorUInt, VectorDouble, VectorObject, Dictionary, Typed
};

class Value {
public:
    Value() = default;
    Value(Undefined) {}
    Value(Null) : type_(Type::Null) {}
    Value(std::nullptr_t) : type_(Type::Null) {}
    Value(bool b) : type_(Type::Bool) { u_.b = b; }
    Value(int32_t i) : type_(Type::Int) { u_.i = i; }
    Value(uint32_t u) { setNumber(static_cast<double>(u)); }
    Value(int64_t i) { setNumber(static_cast<double>(i)); }
    Value(double d) : type_(Type::Double) { u_.d = d; }
    Value(const char* s) : Value(Str(s)) {}
    Value(std::string_view s) : Value(Str(s)) {}
    Value(const std::string& s) : Value(Str(s)) {}
    Value(Str s) : type_(Type::String) { new (&u_.s) Str(std::move(s)); }
    Value(Date d) : type_(Type::Date) { u_.date = d; }
    Value(Xml x) : type_(Type::Xml) { new (&u_.xml) Ref<Box<Xml>>(makeNodeIn<Box<Xml>>(nullptr, std::move(x))); }
    Value(ArrayPtr p);  // below, where arrays and objects are complete
    Value(ObjectPtr p);
    Value(ByteArrayPtr p) { setBox(u_.bytes, std::move(p), Type::ByteArray); }
    Value(VectorIntPtr p) { setBox(u_.vint, std::move(p), Type::VectorInt); }
    Value(VectorUIntPtr p) { setBox(u_.vuint, std::move(p), Type::VectorUInt); }
    Value(VectorDoublePtr p) { setBox(u_.vdouble, std::move(p), Type::VectorDouble); }
    Value(VectorObjectPtr p) { setBox(u_.vobject, std::move(p), Type::VectorObject); }
    Value(DictionaryPtr p) { setBox(u_.dict, std::move(p), Type::Dictionary); }
    Value(TypedPtr p) { setBox(u_.typed, std::move(p), Type::Typed); }
    template <class T, std::enable_if_t<std::is_base_of_v<Typed, T> && !std::is_same_v<T, Typed>, int> = 0>
    Value(std::shared_ptr<T> p) : Value(std::static_pointer_cast<Typed>(std::move(p))) {}

    Value(const Value& o) { copyFrom(o); }
    Value(Value&& o) noexcept { moveFrom(o); }
    // Safe when `o` lives inside this value (v = v.get("child")): it is taken before this value is dropped.
    Value& operator=(const Value& o) {
        if (this != &o) {
            Value keep(o);
            release();
            moveFrom(keep);
        }
        return *this;
    }
    Value& operator=(Value&& o) noexcept {
        if (this != &o) {
            Value keep(std::move(o));
            release();
            moveFrom(keep);
        }
        return *this;
    }
    ~Value() { release(); }

    Type type() const { return type_; }
    bool isUndefined() const { return type() == Type::Undefined; }
    bool isNull() const { return type() == Type::Null; }
    // Undefined or null: "no value".
    bool isNil() const { return isUndefined() || isNull(); }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isDouble() const { return type() == Type::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }
    bool isTyped() const { return type() == Type::Typed; }

    // The value as the kind asked; raises std::bad_variant_access when it is another kind.
    bool asBool() const { return check(Type::Bool), u_.b; }
    int32_t asInt() const { return check(Type::Int), u_.i; }
    double asDouble() const { return check(Type::Double), u_.d; }
    // Valid while this value, a copy of it or a Str of it lives (see the top of this file).
    std::string_view asString() const { return check(Type::String), u_.s.view(); }
    // The shared string itself, to keep it without a copy.
    const Str& asStr() const { return check(Type::String), u_.s; }
    const Date& asDate() const { return check(Type::Date), u_.date; }
    const Xml& asXml() const { return check(Type::Xml), u_.xml->item; }
    const ArrayPtr& asArray() const { return check(Type::Array), u_.array; }
    const ObjectPtr& asObject() const { return check(Type::Object), u_.object; }
    const ByteArrayPtr& asByteArray() const { return check(Type::ByteArray), u_.bytes->item; }
    const VectorIntPtr& asVectorInt() const { return check(Type::VectorInt), u_.vint->item; }
    const VectorUIntPtr& asVectorUInt() const { return check(Type::VectorUInt), u_.vuint->item; }
    const VectorDoublePtr& asVectorDouble() const { return check(Type::VectorDouble), u_.vdouble->item; }
    const VectorObjectPtr& asVectorObject() const { return check(Type::VectorObject), u_.vobject->item; }
    const DictionaryPtr& asDictionary() const { return check(Type::Dictionary), u_.dict->item; }
    const TypedPtr& asTyped() const { return check(Type::Typed), u_.typed->item; }
    // The typed instance as T, or null when it is something else.
    template <class T>
    std::shared_ptr<T> as() const {
        if (!isTyped()) return nullptr;
        return std::dynamic_pointer_cast<T>(u_.typed->item);
    }

    // Numbers read as either int or double; anything else gives the fallback.
    double toNumber(double fallback = 0) const {
        if (isInt()) return u_.i;
        if (isDouble()) return u_.d;
        return fallback;
    }
    // Truncates toward zero, clamped to the int range; NaN gives 0.
    int32_t toInt(int32_t fallback = 0) const;
    // A copy of the text, or the fallback when this is no string.
    std::string toString(std::string_view fallback = {}) const {
        return std::string(isString() ? u_.s.view() : fallback);
    }

    // Members of an object or the associative part of an array (undefined when absent or not such a value).
    const Value& get(std::string_view key) const;
    // Writes a member of an object (dynamic member unless sealed) or of an array's associative part; false otherwise.
    bool set(std::string_view key, Value v);
    bool has(std::string_view key) const { return !get(key).isUndefined(); }

    // Deep structural comparison (reference kinds by content; typed instances by identity).
    bool equals(const Value& o) const;
    // For a reference kind: whether this value is the only holder of what it refers to (so it cannot be met
    // again elsewhere in a tree).
    bool soleHolder() const;

private:
    friend class Reader;
    // One tag and a union of one word: copying, moving and dropping the scalars of a decoded tree stay inline,
    // and every value is 16 bytes.
    union Payload {
        bool b;
        int32_t i;
        double d;
        Date date;
        Str s;
        Ref<Box<Xml>> xml;
        ArrayPtr array;
        ObjectPtr object;
        Ref<Box<ByteArrayPtr>> bytes;
        Ref<Box<VectorIntPtr>> vint;
        Ref<Box<VectorUIntPtr>> vuint;
        Ref<Box<VectorDoublePtr>> vdouble;
        Ref<Box<VectorObjectPtr>> vobject;
        Ref<Box<DictionaryPtr>> dict;
        Ref<Box<TypedPtr>> typed;
        Payload() : d(0) {}
        ~Payload() {}
    };
    static_assert(sizeof(Date) == sizeof(double));
    static_assert(sizeof(Payload) == sizeof(double));

    void check(Type t) const {
        if (type_ != t) throwKind();
    }
    [[noreturn]] static void throwKind();
    template <class P>
    void setRef(Ref<P>& slot, Ref<P> p, Type t) {
        if (p) {
            new (&slot) Ref<P>(std::move(p));
            type_ = t;
        } else {
            type_ = Type::Null;
        }
    }
    template <class P>
    void setBox(Ref<Box<P>>& slot, P p, Type t) {
        if (p) {
            new (&slot) Ref<Box<P>>(makeNodeIn<Box<P>>(nullptr, std::move(p)));
            type_ = t;
        } else {
            type_ = Type::Null;
        }
    }
    // A reference kind held in a box made by the Reader (in its chunks).
    template <class P>
    Value(Ref<Box<P>> box, Type t) : type_(t) {
        new (&u_) Ref<Box<P>>(std::move(box));
    }
    void setNumber(double d);
    // A string block whose count this value takes over (null: the empty string), on a value that holds nothing.
    void setString(StringNode* n) {
        type_ = Type::String;
        new (&u_.s) Str(Ref<StringNode>::adopt(n));
    }
    // Scalars are plain bytes; strings and reference kinds hold a count of their block.
    bool owns() const { return type_ >= Type::String && type_ != Type::Date; }
    void copyFrom(const Value& o) {
        type_ = o.type_;
        if (o.owns()) copyOwned(o);
        else std::memcpy(static_cast<void*>(&u_), &o.u_, sizeof(double));
    }
    // Every kind of the union is one pointer, and moving one is taking its bits.
    void moveFrom(Value& o) noexcept {
        type_ = o.type_;
        std::memcpy(static_cast<void*>(&u_), &o.u_, sizeof(double));
        o.type_ = Type::Undefined;
    }
    void release() noexcept {
        if (owns()) releaseOwned();
        type_ = Type::Undefined;
    }
    void copyOwned(const Value& o);
    void releaseOwned() noexcept;
    // For a Reader whose tree no other thread can reach yet (Node::retainAlone): a copy, and a drop that leaves
    // this value undefined, whose counts are taken without locked instructions.
    Value copyAlone() const;
    void releaseAlone() noexcept;
    // The same bits without a count of their own, for a Reader's table (Reader::addContainerSlot): never
    // released, and copied out only while its block lives.
    Value uncountedCopy() const {
        Value r;
        r.type_ = type_;
        std::memcpy(static_cast<void*>(&r.u_), &u_, sizeof(double));
        return r;
    }
    // The counted block of a kind this value owns (its count is the first thing a copy or drop touches).
    const void* ownedBlock() const {
        if (!owns()) return nullptr;
        const void* p;
        std::memcpy(&p, &u_, sizeof p);
        return p;
    }

    Payload u_;
    Type type_ = Type::Undefined;
};
static_assert(sizeof(Value) == 16);

// A member: its name and its value.
using Member = std::pair<Str, Value>;
// Members in order of insertion; lookups are linear, which is what small records want.
using Members = Seq<Member>;
const Value* findMember(const Members& m, std::string_view key);
Value* findMember(Members& m, std::string_view key);
void setMember(Members& m, std::string_view key, Value v);

struct Array : Node {
    Seq<Value> dense;
    Members assoc;
    const Value* find(std::string_view key) const { return findMember(assoc, key); }
    void set(std::string_view key, Value v) { setMember(assoc, key, std::move(v)); }
};

// The class name and sealed member names of objects: one for each traits a Reader meets, shared by the objects
// read with them, so that no object holds a copy of its names. Shared traits are not changed (Object copies
// them before it adds a sealed member).
struct ObjectTraits : Node {
    Str className;
    bool dynamic = true;
    Seq<Str> names;
};
using ObjectTraitsPtr = Ref<ObjectTraits>;

// A generic object: an anonymous object (empty className) or an instance of a class that is not registered.
// Its sealed members are named by its traits, in trait order; `members` are the dynamic ones.
struct Object : Node {
    explicit Object(std::string_view className = {}, bool dynamic = true);
    explicit Object(ObjectTraitsPtr traits) : traits_(std::move(traits)) {}

    std::string_view className() const { return traits_->className; }
    bool dynamic() const { return traits_->dynamic; }
    void setDynamic(bool on);
    void setClassName(std::string_view name);
    const ObjectTraits& traits() const { return *traits_; }
    const ObjectTraitsPtr& traitsPtr() const { return traits_; }

    size_t sealedCount() const { return sealed_.size(); }
    std::string_view sealedName(size_t i) const { return traits_->names[i]; }
    const Value& sealedValue(size_t i) const { return sealed_[i]; }
    Value& sealedValue(size_t i) { return sealed_[i]; }
    // A sealed member after the last one.
    void addSealed(Str name, Value v);
    Members members;  // dynamic members

    // Sealed and dynamic members.
    size_t size() const { return sealed_.size() + members.size(); }
    // Each member as f(name, value): the sealed ones in trait order, then the dynamic ones.
    template <class F>
    void forEach(F&& f) const {
        for (size_t i = 0; i < sealed_.size(); ++i) f(std::string_view(traits_->names[i]), sealed_[i]);
        for (const auto& [k, v] : members) f(std::string_view(k), v);
    }
    template <class F>
    void forEach(F&& f) {
        for (size_t i = 0; i < sealed_.size(); ++i) f(std::string_view(traits_->names[i]), sealed_[i]);
        for (auto& [k, v] : members) f(std::string_view(k), v);
    }
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key) { return const_cast<Value*>(std::as_const(*this).find(key)); }
    void set(std::string_view key, Value v);
    // Takes out the first member called `key` (sealed or dynamic); false when there is none.
    bool remove(std::string_view key);
    // Drops every member's value (sealed members become undefined), which cuts the cycles through them.
    void clearValues();

private:
    friend class Reader;
    friend ObjectPtr makeObject(std::string_view, Members, Members);
    ObjectTraitsPtr traits_;
    Seq<Value> sealed_;  // one for each of traits_->names
};

struct ByteArray {
    std::vector<uint8_t> data;
};

template <class T>
struct Vector {
    bool fixed = false;
    std::string typeName;  // element class name; VectorObject only
    std::vector<T> items;
};

struct Dictionary {
    bool weakKeys = false;
    std::vector<std::pair<Value, Value>> entries;
};

inline Value::Value(ArrayPtr p) { setRef(u_.array, std::move(p), Type::Array); }
inline Value::Value(ObjectPtr p) { setRef(u_.object, std::move(p), Type::Object); }

// An object with these sealed members (in this order) and dynamic ones.
ObjectPtr makeObject(std::string_view className = {}, Members sealed = {}, Members dynamic = {});
ArrayPtr makeArray(std::vector<Value> dense = {});

}  // namespace vt::amf
