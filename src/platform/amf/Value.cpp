#include "platform/amf/Value.h"

#include <cmath>
#include <limits>
#include <variant>

#include "platform/amf/Typed.h"
#include "platform/runtime/IntCut.h"

namespace vt::amf {

namespace {
const Value& undefinedValue() {
    static const Value u;
    return u;
}
const Value* findIn(const Members& m, const std::string& key) {
    for (const auto& [k, v] : m)
        if (k == key) return &v;
    return nullptr;
}
void setIn(Members& m, const std::string& key, Value v) {
    for (auto& [k, old] : m)
        if (k == key) {
            old = std::move(v);
            return;
        }
    m.emplace_back(key, std::move(v));
}
bool membersEqual(const Members& a, const Members& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].first != b[i].first || !a[i].second.equals(b[i].second)) return false;
    return true;
}
}  // namespace

void Value::setNumber(double d) {
    if (d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max() && d == std::floor(d)) {
        type_ = Type::Int;
        u_.i = static_cast<int32_t>(d);
    } else {
        type_ = Type::Double;
        u_.d = d;
    }
}

void Value::throwKind() { throw std::bad_variant_access(); }

void Value::copyOwned(const Value& o) {
    withOwned(o.type_, [&](auto member) {
        using T = std::remove_reference_t<decltype(u_.*member)>;
        new (&(u_.*member)) T(o.u_.*member);
    });
}

void Value::releaseOwned() noexcept {
    withOwned(type_, [&](auto member) {
        using T = std::remove_reference_t<decltype(u_.*member)>;
        (u_.*member).~T();
    });
}

int32_t Value::toInt(int32_t fallback) const {
    if (isInt()) return asInt();
    if (!isDouble()) return fallback;
    return runtime::cutToInt32(asDouble());
}

const Value* Array::find(const std::string& key) const { return findIn(assoc, key); }
void Array::set(const std::string& key, Value v) { setIn(assoc, key, std::move(v)); }

const Value* Object::find(const std::string& key) const {
    if (const Value* v = findIn(sealed, key)) return v;
    return findIn(members, key);
}
void Object::set(const std::string& key, Value v) {
    for (auto& [k, old] : sealed)
        if (k == key) {
            old = std::move(v);
            return;
        }
    setIn(members, key, std::move(v));
}

const Value& Value::get(const std::string& key) const {
    const Value* r = nullptr;
    if (isObject())
        r = asObject()->find(key);
    else if (isArray())
        r = asArray()->find(key);
    return r ? *r : undefinedValue();
}

bool Value::set(const std::string& key, Value v) {
    if (isObject()) {
        asObject()->set(key, std::move(v));
        return true;
    }
    if (isArray()) {
        asArray()->set(key, std::move(v));
        return true;
    }
    return false;
}

bool Value::equals(const Value& o) const {
    if (isNumber() && o.isNumber()) return toNumber() == o.toNumber();
    if (type() != o.type()) return false;
    switch (type()) {
        case Type::Undefined:
        case Type::Null: return true;
        case Type::Bool: return asBool() == o.asBool();
        case Type::String: return asString() == o.asString();
        case Type::Date: return asDate() == o.asDate();
        case Type::Xml: return asXml() == o.asXml();
        case Type::Array: {
            const Array &a = *asArray(), &b = *o.asArray();
            if (&a == &b) return true;
            if (a.dense.size() != b.dense.size()) return false;
            for (size_t i = 0; i < a.dense.size(); ++i)
                if (!a.dense[i].equals(b.dense[i])) return false;
            return membersEqual(a.assoc, b.assoc);
        }
        case Type::Object: {
            const Object &a = *asObject(), &b = *o.asObject();
            if (&a == &b) return true;
            return a.className == b.className && a.dynamic == b.dynamic && membersEqual(a.sealed, b.sealed) &&
                   membersEqual(a.members, b.members);
        }
        case Type::ByteArray: return asByteArray()->data == o.asByteArray()->data;
        case Type::VectorInt: return asVectorInt()->fixed == o.asVectorInt()->fixed && asVectorInt()->items == o.asVectorInt()->items;
        case Type::VectorUInt: return asVectorUInt()->fixed == o.asVectorUInt()->fixed && asVectorUInt()->items == o.asVectorUInt()->items;
        case Type::VectorDouble: return asVectorDouble()->fixed == o.asVectorDouble()->fixed && asVectorDouble()->items == o.asVectorDouble()->items;
        case Type::VectorObject: {
            const auto &a = *asVectorObject(), &b = *o.asVectorObject();
            if (a.fixed != b.fixed || a.typeName != b.typeName || a.items.size() != b.items.size()) return false;
            for (size_t i = 0; i < a.items.size(); ++i)
                if (!a.items[i].equals(b.items[i])) return false;
            return true;
        }
        case Type::Dictionary: {
            const auto &a = *asDictionary(), &b = *o.asDictionary();
            if (a.weakKeys != b.weakKeys || a.entries.size() != b.entries.size()) return false;
            for (size_t i = 0; i < a.entries.size(); ++i)
                if (!a.entries[i].first.equals(b.entries[i].first) || !a.entries[i].second.equals(b.entries[i].second))
                    return false;
            return true;
        }
        case Type::Typed: return asTyped() == o.asTyped();
        default: return false;
    }
}

}  // namespace vt::amf
