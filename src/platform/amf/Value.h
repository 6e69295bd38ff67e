#pragma once
// amf::Value: the any-value of the client. It holds every AMF3 kind; objects, arrays, byte arrays, vectors and
// dictionaries are reference kinds (shared), so one object read twice by reference stays one object, and a
// callback that writes into a context object is seen by everyone holding it.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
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

enum class Type {
    Undefined, Null, Bool, Int, Double, String, Date, Xml,
    Array, Object, ByteArray, VectorInt, VectorUInt, VectorDouble, VectorObject, Dictionary, Typed
};

class Value {
public:
    using Storage = std::variant<Undefined, Null, bool, int32_t, double, std::string, Date, Xml, ArrayPtr, ObjectPtr,
                                 ByteArrayPtr, VectorIntPtr, VectorUIntPtr, VectorDoublePtr, VectorObjectPtr,
                                 DictionaryPtr, TypedPtr>;

    Value() = default;
    Value(Undefined) {}
    Value(Null) : v_(Null{}) {}
    Value(std::nullptr_t) : v_(Null{}) {}
    Value(bool b) : v_(b) {}
    Value(int32_t i) : v_(i) {}
    Value(uint32_t u) { setNumber(static_cast<double>(u)); }
    Value(int64_t i) { setNumber(static_cast<double>(i)); }
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(Date d) : v_(d) {}
    Value(Xml x) : v_(std::move(x)) {}
    Value(ArrayPtr p) { setPtr(std::move(p)); }
    Value(ObjectPtr p) { setPtr(std::move(p)); }
    Value(ByteArrayPtr p) { setPtr(std::move(p)); }
    Value(VectorIntPtr p) { setPtr(std::move(p)); }
    Value(VectorUIntPtr p) { setPtr(std::move(p)); }
    Value(VectorDoublePtr p) { setPtr(std::move(p)); }
    Value(VectorObjectPtr p) { setPtr(std::move(p)); }
    Value(DictionaryPtr p) { setPtr(std::move(p)); }
    Value(TypedPtr p) { setPtr(std::move(p)); }
    template <class T, std::enable_if_t<std::is_base_of_v<Typed, T> && !std::is_same_v<T, Typed>, int> = 0>
    Value(std::shared_ptr<T> p) : Value(std::static_pointer_cast<Typed>(std::move(p))) {}

    Type type() const { return static_cast<Type>(v_.index()); }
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

    bool asBool() const { return std::get<bool>(v_); }
    int32_t asInt() const { return std::get<int32_t>(v_); }
    double asDouble() const { return std::get<double>(v_); }
    const std::string& asString() const { return std::get<std::string>(v_); }
    const Date& asDate() const { return std::get<Date>(v_); }
    const Xml& asXml() const { return std::get<Xml>(v_); }
    const ArrayPtr& asArray() const { return std::get<ArrayPtr>(v_); }
    const ObjectPtr& asObject() const { return std::get<ObjectPtr>(v_); }
    const ByteArrayPtr& asByteArray() const { return std::get<ByteArrayPtr>(v_); }
    const VectorIntPtr& asVectorInt() const { return std::get<VectorIntPtr>(v_); }
    const VectorUIntPtr& asVectorUInt() const { return std::get<VectorUIntPtr>(v_); }
    const VectorDoublePtr& asVectorDouble() const { return std::get<VectorDoublePtr>(v_); }
    const VectorObjectPtr& asVectorObject() const { return std::get<VectorObjectPtr>(v_); }
    const DictionaryPtr& asDictionary() const { return std::get<DictionaryPtr>(v_); }
    const TypedPtr& asTyped() const { return std::get<TypedPtr>(v_); }
    // The typed instance as T, or null when it is something else.
    template <class T>
    std::shared_ptr<T> as() const {
        if (!isTyped()) return nullptr;
        return std::dynamic_pointer_cast<T>(asTyped());
    }

    // Numbers read as either int or double; anything else gives the fallback.
    double toNumber(double fallback = 0) const {
        if (isInt()) return asInt();
        if (isDouble()) return asDouble();
        return fallback;
    }
    // Truncates toward zero, clamped to the int range; NaN gives 0.
    int32_t toInt(int32_t fallback = 0) const;
    std::string toString(const std::string& fallback = "") const { return isString() ? asString() : fallback; }

    // Members of an object or the associative part of an array (undefined when absent or not such a value).
    const Value& get(const std::string& key) const;
    // Writes a member of an object (dynamic member unless sealed) or of an array's associative part; false otherwise.
    bool set(const std::string& key, Value v);
    bool has(const std::string& key) const { return !get(key).isUndefined(); }

    // Deep structural comparison (reference kinds by content; typed instances by identity).
    bool equals(const Value& o) const;
    const Storage& storage() const { return v_; }

private:
    template <class P>
    void setPtr(P p) {
        if (p)
            v_ = std::move(p);
        else
            v_ = Null{};
    }
    void setNumber(double d);
    Storage v_;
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
