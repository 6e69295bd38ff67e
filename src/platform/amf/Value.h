#pragma once
// amf::Value: the any-value of the client. It holds every AMF3 kind; objects, arrays, byte arrays, vectors and
// dictionaries are reference kinds (shared), so one object read twice by reference stays one object, and a
// callback that writes into a context object is seen by everyone holding it.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <new>
#include <type_traits>
#include <vector>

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

using ArrayPtr = std::shared_ptr<Array>;
using ObjectPtr = std::shared_ptr<Object>;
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
    Value(const char* s) : Value(std::string(s)) {}
    Value(std::string s) : type_(Type::String) { new (&u_.s) std::string(std::move(s)); }
    Value(Date d) : type_(Type::Date) { u_.date = d; }
    Value(Xml x) : type_(Type::Xml) { new (&u_.xml) XmlPtr(std::make_shared<const Xml>(std::move(x))); }
    Value(ArrayPtr p) { setPtr(u_.array, std::move(p), Type::Array); }
    Value(ObjectPtr p) { setPtr(u_.object, std::move(p), Type::Object); }
    Value(ByteArrayPtr p) { setPtr(u_.bytes, std::move(p), Type::ByteArray); }
    Value(VectorIntPtr p) { setPtr(u_.vint, std::move(p), Type::VectorInt); }
    Value(VectorUIntPtr p) { setPtr(u_.vuint, std::move(p), Type::VectorUInt); }
    Value(VectorDoublePtr p) { setPtr(u_.vdouble, std::move(p), Type::VectorDouble); }
    Value(VectorObjectPtr p) { setPtr(u_.vobject, std::move(p), Type::VectorObject); }
    Value(DictionaryPtr p) { setPtr(u_.dict, std::move(p), Type::Dictionary); }
    Value(TypedPtr p) { setPtr(u_.typed, std::move(p), Type::Typed); }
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
    const std::string& asString() const { return check(Type::String), u_.s; }
    const Date& asDate() const { return check(Type::Date), u_.date; }
    const Xml& asXml() const { return check(Type::Xml), *u_.xml; }
    const ArrayPtr& asArray() const { return check(Type::Array), u_.array; }
    const ObjectPtr& asObject() const { return check(Type::Object), u_.object; }
    const ByteArrayPtr& asByteArray() const { return check(Type::ByteArray), u_.bytes; }
    const VectorIntPtr& asVectorInt() const { return check(Type::VectorInt), u_.vint; }
    const VectorUIntPtr& asVectorUInt() const { return check(Type::VectorUInt), u_.vuint; }
    const VectorDoublePtr& asVectorDouble() const { return check(Type::VectorDouble), u_.vdouble; }
    const VectorObjectPtr& asVectorObject() const { return check(Type::VectorObject), u_.vobject; }
    const DictionaryPtr& asDictionary() const { return check(Type::Dictionary), u_.dict; }
    const TypedPtr& asTyped() const { return check(Type::Typed), u_.typed; }
    // The typed instance as T, or null when it is something else.
    template <class T>
    std::shared_ptr<T> as() const {
        if (!isTyped()) return nullptr;
        return std::dynamic_pointer_cast<T>(u_.typed);
    }

    // Numbers read as either int or double; anything else gives the fallback.
    double toNumber(double fallback = 0) const {
        if (isInt()) return u_.i;
        if (isDouble()) return u_.d;
        return fallback;
    }
    // Truncates toward zero, clamped to the int range; NaN gives 0.
    int32_t toInt(int32_t fallback = 0) const;
    std::string toString(const std::string& fallback = "") const { return isString() ? u_.s : fallback; }

    // Members of an object or the associative part of an array (undefined when absent or not such a value).
    const Value& get(const std::string& key) const;
    // Writes a member of an object (dynamic member unless sealed) or of an array's associative part; false otherwise.
    bool set(const std::string& key, Value v);
    bool has(const std::string& key) const { return !get(key).isUndefined(); }

    // Deep structural comparison (reference kinds by content; typed instances by identity).
    bool equals(const Value& o) const;

private:
    friend class Reader;
    // A string the reader copies straight from the bytes, without a temporary std::string.
    struct FromBytes {
        std::string_view bytes;
    };
    explicit Value(FromBytes s) {
        new (&u_.s) std::string(s.bytes);
        type_ = Type::String;
    }
    // XML text is a value kind, but rare: it is kept out of line (immutable, so sharing it is not observable).
    using XmlPtr = std::shared_ptr<const Xml>;
    // One tag and a union instead of std::variant: copying, moving and dropping the scalars of a decoded tree
    // stay inline, without a visit through a table per value.
    union Payload {
        bool b;
        int32_t i;
        double d;
        Date date;
        std::string s;
        XmlPtr xml;
        ArrayPtr array;
        ObjectPtr object;
        ByteArrayPtr bytes;
        VectorIntPtr vint;
        VectorUIntPtr vuint;
        VectorDoublePtr vdouble;
        VectorObjectPtr vobject;
        DictionaryPtr dict;
        TypedPtr typed;
        Payload() : d(0) {}
        ~Payload() {}
    };
    static_assert(sizeof(Date) == sizeof(double));

    void check(Type t) const {
        if (type_ != t) throwKind();
    }
    [[noreturn]] static void throwKind();
    template <class P>
    void setPtr(P& slot, P p, Type t) {
        if (p) {
            new (&slot) P(std::move(p));
            type_ = t;
        } else {
            type_ = Type::Null;
        }
    }
    void setNumber(double d);
    // Scalars are plain bytes; strings and pointers need their own copy, move and release.
    bool owns() const { return type_ >= Type::String && type_ != Type::Date; }
    void copyFrom(const Value& o) {
        type_ = o.type_;
        if (o.owns()) copyOwned(o);
        else std::memcpy(static_cast<void*>(&u_), &o.u_, sizeof(double));
    }
    void moveFrom(Value& o) noexcept {
        type_ = o.type_;
        if (o.owns()) moveOwned(o);
        else std::memcpy(static_cast<void*>(&u_), &o.u_, sizeof(double));
        o.type_ = Type::Undefined;
    }
    void release() noexcept {
        if (owns()) releaseOwned();
        type_ = Type::Undefined;
    }
    // Each kind a value owns, once: `op` gets the member of the union for the kind `t`.
    template <class Op>
    static void withOwned(Type t, Op&& op) {
        switch (t) {
            case Type::String: op(&Payload::s); break;
            case Type::Xml: op(&Payload::xml); break;
            case Type::Array: op(&Payload::array); break;
            case Type::Object: op(&Payload::object); break;
            case Type::ByteArray: op(&Payload::bytes); break;
            case Type::VectorInt: op(&Payload::vint); break;
            case Type::VectorUInt: op(&Payload::vuint); break;
            case Type::VectorDouble: op(&Payload::vdouble); break;
            case Type::VectorObject: op(&Payload::vobject); break;
            case Type::Dictionary: op(&Payload::dict); break;
            case Type::Typed: op(&Payload::typed); break;
            default: break;
        }
    }
    void copyOwned(const Value& o);
    void moveOwned(Value& o) noexcept {
        withOwned(o.type_, [&](auto member) {
            using T = std::remove_reference_t<decltype(u_.*member)>;
            new (&(u_.*member)) T(std::move(o.u_.*member));
            (o.u_.*member).~T();
        });
    }
    void releaseOwned() noexcept;

    Payload u_;
    Type type_ = Type::Undefined;
};

// Members in order of insertion; lookups are linear, which is what small records want.
using Members = std::vector<std::pair<std::string, Value>>;

struct Array {
    std::vector<Value> dense;
    Members assoc;
    const Value* find(const std::string& key) const;
    void set(const std::string& key, Value v);
};

// A generic object: an anonymous object (empty className) or an instance of a class that is not registered.
struct Object {
    std::string className;
    bool dynamic = true;
    Members sealed;   // sealed members in trait order
    Members members;  // dynamic members
    const Value* find(const std::string& key) const;
    void set(const std::string& key, Value v);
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

inline ObjectPtr makeObject(std::string className = {}) {
    auto o = std::make_shared<Object>();
    o->className = std::move(className);
    return o;
}
inline ArrayPtr makeArray(std::vector<Value> dense = {}) {
    auto a = std::make_shared<Array>();
    a->dense = std::move(dense);
    return a;
}

}  // namespace vt::amf
