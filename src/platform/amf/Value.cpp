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
bool membersEqual(const Members& a, const Members& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].first != b[i].first || !a[i].second.equals(b[i].second)) return false;
    return true;
}
// Each kind a value owns, once: `op` gets the member of the union for the kind `t`.
template <class U, class Op>
void withOwned(Type t, U& u, Op&& op) {
    switch (t) {
        case Type::String: op(u.s); break;
        case Type::Xml: op(u.xml); break;
        case Type::Array: op(u.array); break;
        case Type::Object: op(u.object); break;
        case Type::ByteArray: op(u.bytes); break;
        case Type::VectorInt: op(u.vint); break;
        case Type::VectorUInt: op(u.vuint); break;
        case Type::VectorDouble: op(u.vdouble); break;
        case Type::VectorObject: op(u.vobject); break;
        case Type::Dictionary: op(u.dict); break;
        case Type::Typed: op(u.typed); break;
        default: break;
    }
}
}  // namespace

const Value* findMember(const Members& m, std::string_view key) {
    for (const auto& [k, v] : m)
        if (k == key) return &v;
    return nullptr;
}
Value* findMember(Members& m, std::string_view key) {
    return const_cast<Value*>(findMember(std::as_const(m), key));
}
void setMember(Members& m, std::string_view key, Value v) {
    if (Value* old = findMember(m, key)) *old = std::move(v);
    else m.emplace_back(Str(key), std::move(v));
}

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
    withOwned(o.type_, o.u_, [&](const auto& member) {
        using T = std::remove_cvref_t<decltype(member)>;
        new (&u_) T(member);
    });
}

void Value::releaseOwned() noexcept {
    withOwned(type_, u_, [](auto& member) {
        using T = std::remove_cvref_t<decltype(member)>;
        member.~T();
    });
}

namespace {
template <class N>
Node* nodeOf(const Ref<N>& r) {
    return r.get();
}
template <class N>
void dropAlone(Ref<N>& r) noexcept {
    if (N* p = r.get(); p && p->dropAlone()) Ref<N>::destroy(p);
}
}  // namespace

Value Value::copyAlone() const {
    Value r;
    r.type_ = type_;
    std::memcpy(static_cast<void*>(&r.u_), &u_, sizeof(double));
    if (owns())
        withOwned(type_, r.u_, [](const auto& member) {
            using T = std::remove_cvref_t<decltype(member)>;
            const Node* n;
            if constexpr (std::is_same_v<T, Str>) n = member.node_.get();
            else n = nodeOf(member);
            if (n) n->retainAlone();
        });
    return r;
}

void Value::releaseAlone() noexcept {
    if (owns())
        withOwned(type_, u_, [](auto& member) {
            using T = std::remove_cvref_t<decltype(member)>;
            if constexpr (std::is_same_v<T, Str>) dropAlone(member.node_);
            else dropAlone(member);
        });
    // The payload's count went above: it is not dropped again.
    type_ = Type::Undefined;
}

bool Value::soleHolder() const {
    bool sole = true;
    withOwned(type_, u_, [&](const auto& member) {
        using T = std::remove_cvref_t<decltype(member)>;
        if constexpr (std::is_same_v<T, Str>) sole = false;
        else if constexpr (requires { member->item.use_count(); })
            sole = member.use_count() <= 1 && member->item.use_count() <= 1;
        else sole = member.use_count() <= 1;
    });
    return sole;
}

int32_t Value::toInt(int32_t fallback) const {
    if (isInt()) return asInt();
    if (!isDouble()) return fallback;
    return runtime::cutToInt32(asDouble());
}

Object::Object(std::string_view className, bool dynamic) : traits_(makeNodeIn<ObjectTraits>(nullptr)) {
    traits_->className = Str(className);
    traits_->dynamic = dynamic;
}

void Object::setDynamic(bool on) {
    if (traits_->dynamic == on) return;
    auto own = makeNodeIn<ObjectTraits>(nullptr, *traits_);
    own->dynamic = on;
    traits_ = std::move(own);
}

void Object::setClassName(std::string_view name) {
    auto own = makeNodeIn<ObjectTraits>(nullptr, *traits_);
    own->className = Str(name);
    traits_ = std::move(own);
}

void Object::addSealed(Str name, Value v) {
    // The traits may be shared with other objects of the same decode: this object takes a copy of its own.
    if (traits_.use_count() > 1) traits_ = makeNodeIn<ObjectTraits>(nullptr, *traits_);
    traits_->names.push_back(std::move(name));
    sealed_.push_back(std::move(v));
}

const Value* Object::find(std::string_view key) const {
    const Seq<Str>& names = traits_->names;
    for (size_t i = 0; i < sealed_.size(); ++i)
        if (names[i] == key) return &sealed_[i];
    return findMember(members, key);
}

void Object::set(std::string_view key, Value v) {
    const Seq<Str>& names = traits_->names;
    for (size_t i = 0; i < sealed_.size(); ++i)
        if (names[i] == key) {
            sealed_[i] = std::move(v);
            return;
        }
    setMember(members, key, std::move(v));
}

bool Object::remove(std::string_view key) {
    for (size_t i = 0; i < sealed_.size(); ++i)
        if (traits_->names[i] == key) {
            traits_ = makeNodeIn<ObjectTraits>(nullptr, *traits_);  // no longer the shape it was read with
            traits_->names.erase(traits_->names.begin() + i);
            sealed_.erase(sealed_.begin() + i);
            return true;
        }
    for (auto it = members.begin(); it != members.end(); ++it)
        if (it->first == key) {
            members.erase(it);
            return true;
        }
    return false;
}

void Object::clearValues() {
    for (Value& v : sealed_) v = Value();
    members.clear();
}

ObjectPtr makeObject(std::string_view className, Members sealed, Members dynamic) {
    auto o = makeNodeIn<Object>(nullptr, className);
    if (!sealed.empty()) {
        o->traits_->names.reserve(sealed.size());
        o->sealed_.reserve(sealed.size());
        for (auto& [k, v] : sealed) {
            o->traits_->names.push_back(std::move(k));
            o->sealed_.push_back(std::move(v));
        }
    }
    o->members = std::move(dynamic);
    return o;
}

ArrayPtr makeArray(std::vector<Value> dense) {
    auto a = makeNodeIn<Array>(nullptr);
    a->dense.reserve(dense.size());
    for (Value& v : dense) a->dense.push_back(std::move(v));
    return a;
}

const Value& Value::get(std::string_view key) const {
    const Value* r = nullptr;
    if (isObject())
        r = asObject()->find(key);
    else if (isArray())
        r = asArray()->find(key);
    return r ? *r : undefinedValue();
}

bool Value::set(std::string_view key, Value v) {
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
            if (a.className() != b.className() || a.dynamic() != b.dynamic() || a.sealedCount() != b.sealedCount())
                return false;
            for (size_t i = 0; i < a.sealedCount(); ++i)
                if (a.sealedName(i) != b.sealedName(i) || !a.sealedValue(i).equals(b.sealedValue(i))) return false;
            return membersEqual(a.members, b.members);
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
