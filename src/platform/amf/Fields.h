#pragma once
// amf::Fields: the member visitor of typed classes. A class lists its members once,
//     void fields(amf::Fields& f) override { Base::fields(f); f("code", code); f("rewards", rewards); }
// and the Reader and Writer use that list: the Writer sends the members as sealed traits members in this order,
// the Reader matches members by name (the wire order may differ; the mapping is worked out once per traits).
//
// Member types:
//   bool, int32_t, uint32_t, int64_t, double, float numbers read from either the int or the double marker;
//                                                  int32/uint32/int64 truncate and clamp, NaN gives 0.
//                                                  Written as int when they fit 29 bits (double and float
//                                                  members: always as double), otherwise as double.
//   std::string, amf::Date, amf::Value, amf::ByteArrayPtr
//   std::vector<T> of any member type              written as an array (dense part only); read from an array
//                                                  (the associative part is dropped) or a typed vector.
//   std::shared_ptr<T>, T derived from Typed       a nested record, null allowed. A registered class name builds
//                                                  the registered class (when it is a T); an anonymous or
//                                                  unregistered class name builds a T.
//   std::map<std::string, T>, std::map<int32_t, T> written as an anonymous dynamic object (int keys in decimal,
//                                                  the key "" as its one sealed member); read from an object's
//                                                  members, an array's associative and dense parts (index keys)
//                                                  or a dictionary.
// Reading is lenient, as the server is the authority on content: a member missing from the bytes keeps its
// value, and so does a member whose value has the wrong kind (a string for an int, null for a string or a
// vector); null does clear a shared_ptr or ByteArrayPtr member. Reading a record logs each field that was
// missing or had a value of the wrong kind (undefined and null are "no value", not a wrong kind), once per
// class and field per Reader. Wire members the class does not list are
// dropped, or kept in Typed::dynamicMembers when the class answers amfDynamic().
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/amf/Reader.h"
#include "platform/amf/Typed.h"
#include "platform/amf/Value.h"
#include "platform/amf/Writer.h"

namespace vt::amf {

// How one member type is read, converted from a Value and written. Unsupported types have no definition.
template <class T, class Enable = void>
struct FieldCodec;

class Fields {
public:
    // How one member type is read, converted and written (one static table per type).
    struct Ops {
        void (*read)(Reader&, void*);
        void (*fromValue)(const Value&, void*, ConvertContext&);
        void (*write)(Writer&, const void*);
        void (*reset)(void*);  // back to a default-made value
        // Before a record is written: warms what writing the member will look up (its strings' table
        // slots). Null for members that write no strings.
        void (*prefetch)(Writer&, const void*);
        // The plain kinds (numbers, bool, string) are written by the Writer in place, bytes as `write` gives.
        MemberKind kind;
    };
    struct Entry {
        std::string_view name;
        void* addr;
        const Ops* ops;
        void read(Reader& r, void* p) const { ops->read(r, p); }
        void fromValue(const Value& v, void* p, ConvertContext& cx) const { ops->fromValue(v, p, cx); }
        void write(Writer& w, const void* p) const { ops->write(w, p); }
        void reset(void* p) const { ops->reset(p); }
        void prefetch(Writer& w, const void* p) const {
            if (ops->prefetch) ops->prefetch(w, p);
        }
    };

    template <class T>
    void operator()(std::string_view name, T& member) {
        type_ = nullptr;  // a list added to is nobody's to reuse
        entries_.push_back(Entry{name, &member, &kOps<T>});
    }

    size_t size() const { return entries_.size(); }
    const Entry& operator[](size_t i) const { return entries_[i]; }
    void clear() {
        entries_.clear();
        type_ = nullptr;
    }
    // The members of `obj`: obj.fields(), or the list last made here for another instance of the same class
    // moved over to `obj`, when the class vouches for it (Typed::amfSameFields) and every member of that list
    // lay inside the instance.
    void listOf(Typed& obj) {
        const std::type_info* type = &typeid(obj);
        if (type == type_) {
            const std::ptrdiff_t by = reinterpret_cast<char*>(&obj) - static_cast<char*>(base_);
            for (Entry& e : entries_) e.addr = static_cast<char*>(e.addr) + by;
            base_ = &obj;
            return;
        }
        clear();
        obj.fields(*this);
        const size_t size = obj.amfSameFields();
        if (!size) return;
        const char* lo = reinterpret_cast<const char*>(&obj);
        for (const Entry& e : entries_)
            if (static_cast<const char*>(e.addr) < lo || static_cast<const char*>(e.addr) >= lo + size) return;
        type_ = type;
        base_ = &obj;
    }
    // Whether the list listOf made last may serve every instance of its class (the class vouches, and every
    // member lies inside the instance).
    bool reusable() const { return type_ != nullptr; }
    // The index of the member called `name`, searching from `hint` on (members usually come in list order);
    // -1 when there is none.
    int find(std::string_view name, size_t hint = 0) const {
        const size_t n = entries_.size();
        if (hint > n) hint = n;
        for (size_t i = hint; i < n; ++i)
            if (entries_[i].name == name) return static_cast<int>(i);
        for (size_t i = 0; i < hint; ++i)
            if (entries_[i].name == name) return static_cast<int>(i);
        return -1;
    }

private:
    template <class T>
    static void readThunk(Reader& r, void* p) {
        FieldCodec<T>::read(r, *static_cast<T*>(p));
    }
    template <class T>
    static void convertThunk(const Value& v, void* p, ConvertContext& cx) {
        FieldCodec<T>::fromValue(v, *static_cast<T*>(p), cx);
    }
    template <class T>
    static void writeThunk(Writer& w, const void* p) {
        FieldCodec<T>::write(w, *static_cast<const T*>(p));
    }
    template <class T>
    static void resetThunk(void* p) {
        *static_cast<T*>(p) = T{};
    }
    template <class T>
    static void prefetchThunk(Writer& w, const void* p) {
        FieldCodec<T>::prefetch(w, *static_cast<const T*>(p));
    }
    template <class T>
    static constexpr auto prefetchOf() -> void (*)(Writer&, const void*) {
        if constexpr (requires(Writer& w, const T& v) { FieldCodec<T>::prefetch(w, v); }) return &prefetchThunk<T>;
        else return nullptr;
    }
    template <class T>
    static constexpr MemberKind kindOf() {
        if constexpr (std::is_same_v<T, int32_t>) return MemberKind::Int32;
        else if constexpr (std::is_same_v<T, uint32_t>) return MemberKind::UInt32;
        else if constexpr (std::is_same_v<T, int64_t>) return MemberKind::Int64;
        else if constexpr (std::is_same_v<T, double>) return MemberKind::Double;
        else if constexpr (std::is_same_v<T, float>) return MemberKind::Float;
        else if constexpr (std::is_same_v<T, bool>) return MemberKind::Bool;
        else if constexpr (std::is_same_v<T, std::string>) return MemberKind::String;
        else return MemberKind::Other;
    }
    template <class T>
    static constexpr Ops kOps{&readThunk<T>, &convertThunk<T>, &writeThunk<T>, &resetThunk<T>, prefetchOf<T>(), kindOf<T>()};

    std::vector<Entry> entries_;
    // The class and instance the list was made for, when it may be reused (listOf).
    const std::type_info* type_ = nullptr;
    void* base_ = nullptr;
};

namespace detail {
template <class T>
constexpr bool isRecordPtr = false;
template <class T>
constexpr bool isRecordPtr<std::shared_ptr<T>> = std::is_base_of_v<Typed, T>;
template <class N>
N fromDouble(double d) {
    if constexpr (std::is_floating_point_v<N>) {
        return static_cast<N>(d);
    } else {
        if (std::isnan(d)) return 0;
        constexpr double lo = static_cast<double>(std::numeric_limits<N>::min());
        constexpr double hi = static_cast<double>(std::numeric_limits<N>::max());
        if (d <= lo) return std::numeric_limits<N>::min();
        if (d >= hi) return std::numeric_limits<N>::max();
        return static_cast<N>(d);
    }
}
template <class N>
N fromInt(int32_t i) {
    if constexpr (std::is_unsigned_v<N>) return i < 0 ? 0 : static_cast<N>(i);
    else return static_cast<N>(i);
}
// Fills a vector of n elements (std::vector<bool> has no element references).
template <class T, class F>
void fillVector(std::vector<T>& v, size_t n, F&& each) {
    v.clear();
    v.resize(n);
    if constexpr (std::is_same_v<T, bool>) {
        for (size_t i = 0; i < n; ++i) {
            bool b = false;
            each(i, b);
            v[i] = b;
        }
    } else {
        for (size_t i = 0; i < n; ++i) each(i, v[i]);
    }
}
inline bool parseKey(std::string_view s, std::string& k) {
    k.assign(s);
    return true;
}
inline bool parseKey(std::string_view s, int32_t& k) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), k);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}
}  // namespace detail

template <class N>
struct NumberCodec {
    static void read(Reader& r, N& v) {
        switch (r.peekMarker()) {
            case marker::Integer: v = detail::fromInt<N>(r.takeInt()); break;
            case marker::Double: v = detail::fromDouble<N>(r.takeDouble()); break;
            default: r.skipWrongKind();
        }
    }
    static void fromValue(const Value& x, N& v, ConvertContext& cx) {
        if (x.isInt()) v = detail::fromInt<N>(x.asInt());
        else if (x.isDouble()) v = detail::fromDouble<N>(x.asDouble());
        else if (!x.isNil()) cx.wrongKind();
    }
    static void write(Writer& w, N v) {
        if constexpr (std::is_floating_point_v<N>) w.writeDouble(v);
        else if constexpr (std::is_same_v<N, uint64_t>) {
            if (v <= static_cast<uint64_t>(marker::IntMax)) w.writeInt(static_cast<int64_t>(v));
            else w.writeDouble(static_cast<double>(v));
        } else w.writeInt(static_cast<int64_t>(v));
    }
};
template <> struct FieldCodec<int32_t> : NumberCodec<int32_t> {};
template <> struct FieldCodec<uint32_t> : NumberCodec<uint32_t> {};
template <> struct FieldCodec<int64_t> : NumberCodec<int64_t> {};
template <> struct FieldCodec<double> : NumberCodec<double> {};
template <> struct FieldCodec<float> : NumberCodec<float> {};

template <>
struct FieldCodec<bool> {
    static void read(Reader& r, bool& v) {
        uint8_t m = r.peekMarker();
        if (m == marker::False || m == marker::True) v = r.takeBool();
        else r.skipWrongKind();
    }
    static void fromValue(const Value& x, bool& v, ConvertContext& cx) {
        if (x.isBool()) v = x.asBool();
        else if (!x.isNil()) cx.wrongKind();
    }
    static void write(Writer& w, bool v) { w.writeBool(v); }
};

template <>
struct FieldCodec<std::string> {
    static void read(Reader& r, std::string& v) {
        if (r.peekMarker() != marker::String) return r.skipWrongKind();
        const std::string_view s = r.takeString();
        // A record's member is usually still empty: appending skips assign's overlap handling.
        if (v.empty()) v.append(s);
        else v.assign(s);
    }
    static void fromValue(const Value& x, std::string& v, ConvertContext& cx) {
        if (x.isString()) v = x.asString();
        else if (!x.isNil()) cx.wrongKind();
    }
    static void write(Writer& w, const std::string& v) { w.writeString(v); }
    static void prefetch(Writer& w, const std::string& v) { w.prefetchString(v); }
};

template <>
struct FieldCodec<Value> {
    static void read(Reader& r, Value& v) { v = r.read(); }
    static void fromValue(const Value& x, Value& v, ConvertContext&) { v = x; }
    static void write(Writer& w, const Value& v) { w.write(v); }
};

template <>
struct FieldCodec<Date> {
    static void read(Reader& r, Date& v) { fromValue(r.read(), v, r.convert()); }
    static void fromValue(const Value& x, Date& v, ConvertContext& cx) {
        if (x.type() == Type::Date) v = x.asDate();
        else if (!x.isNil()) cx.wrongKind();
    }
    static void write(Writer& w, const Date& v) { w.write(Value(v)); }
};

template <>
struct FieldCodec<ByteArrayPtr> {
    static void read(Reader& r, ByteArrayPtr& v) { fromValue(r.read(), v, r.convert()); }
    static void fromValue(const Value& x, ByteArrayPtr& v, ConvertContext& cx) {
        if (x.isNull()) v = nullptr;
        else if (x.type() == Type::ByteArray) v = x.asByteArray();
        else if (!x.isUndefined()) cx.wrongKind();
    }
    static void write(Writer& w, const ByteArrayPtr& v) {
        if (v) w.write(Value(v));
        else w.writeNull();
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(Reader& r, std::vector<T>& v) {
        if (r.peekMarker() != marker::Array) {
            fromValue(r.read(), v, r.convert());
            return;
        }
        Reader::ArrayStart a = r.beginArray();
        if (a.isRef) {
            fromValue(a.ref, v, r.convert());
            return;
        }
        if constexpr (std::is_same_v<T, std::string>) {
            // Each string made straight from the bytes.
            v.clear();
            v.reserve(a.count);
            for (size_t i = 0; i < a.count; ++i) {
                if (r.peekMarker() == marker::String) v.emplace_back(r.takeString());
                else FieldCodec<T>::read(r, v.emplace_back());
            }
        } else {
            detail::fillVector(v, a.count, [&](size_t, auto& e) { FieldCodec<T>::read(r, e); });
        }
        r.endArray(a);
    }
    static void fromValue(const Value& x, std::vector<T>& v, ConvertContext& cx) {
        auto from = [&](const auto& items) {
            cx.spend(items.size());
            cx.enter();
            detail::fillVector(v, items.size(), [&](size_t i, auto& e) { FieldCodec<T>::fromValue(Value(items[i]), e, cx); });
            cx.leave();
        };
        switch (x.type()) {
            case Type::Array: from(x.asArray()->dense); break;
            case Type::VectorInt: from(x.asVectorInt()->items); break;
            case Type::VectorUInt: from(x.asVectorUInt()->items); break;
            case Type::VectorDouble: from(x.asVectorDouble()->items); break;
            case Type::VectorObject: from(x.asVectorObject()->items); break;
            default:
                if (!x.isNil()) cx.wrongKind();
                break;
        }
    }
    static void write(Writer& w, const std::vector<T>& v) {
        w.beginDenseArray(v.size());
        // A long array (a design table) sizes the string table and the output from its first elements.
        constexpr size_t kProbe = 32;
        const Writer::Mark mark = w.mark();
        for (size_t i = 0; i < v.size(); ++i) {
            if (i == kProbe && v.size() >= 4 * kProbe) w.expectMore(mark, i, v.size() - i);
            if constexpr (detail::isRecordPtr<T>) {
                if (i + 1 < v.size()) w.nextRecord(v[i + 1].get());
                if (i + 3 < v.size()) w.prefetchRecord(v[i + 3].get());
            }
            FieldCodec<T>::write(w, v[i]);
        }
    }
    static void prefetch(Writer& w, const std::vector<T>& v)
        requires std::is_same_v<T, std::string>
    {
        for (size_t i = 0; i < v.size() && i < 8; ++i) w.prefetchString(v[i]);
    }
};

template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Typed, T>>> {
    // In a Reader's chunks when it gives its arena.
    static TypedPtr make(NodeArena* arena) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            if (arena) return std::allocate_shared<T>(NodeAllocator<T>(*arena));
            return std::make_shared<T>();
        } else {
            return nullptr;
        }
    }
    static bool fits(const Typed& t) { return dynamic_cast<const T*>(&t) != nullptr; }
    static void read(Reader& r, std::shared_ptr<T>& v) {
        uint8_t m = r.peekMarker();
        if (m == marker::Object) {
            if (TypedPtr p = r.takeTyped(&make, &fits, typeid(T))) v = std::static_pointer_cast<T>(std::move(p));
            else r.convert().wrongKind();
            return;
        }
        fromValue(r.read(), v, r.convert());
    }
    static void fromValue(const Value& x, std::shared_ptr<T>& v, ConvertContext& cx) {
        if (x.isNull()) {
            v = nullptr;
        } else if (x.isTyped()) {
            if (fits(*x.asTyped())) v = std::static_pointer_cast<T>(x.asTyped());
            else cx.wrongKind();
        } else if (x.isObject()) {
            TypedPtr p = make(nullptr);
            if (!p) {
                cx.wrongKind();
                return;
            }
            cx.spend(1);
            cx.enter();
            Reader::fillFromObject(*p, *x.asObject(), cx);
            cx.leave();
            v = std::static_pointer_cast<T>(std::move(p));
        } else if (!x.isUndefined()) {
            cx.wrongKind();
        }
    }
    static void write(Writer& w, const std::shared_ptr<T>& v) {
        if (v) w.writeTyped(v);
        else w.writeNull();
    }
    static void prefetch(Writer& w, const std::shared_ptr<T>& v) {
        if (v) w.prefetchRecord(v.get());
    }
};

template <class K, class T>
struct MapCodec {
    // An anonymous object is read member by member straight into the map; any other shape (references
    // included) as a value, then converted. The map is replaced only once the whole object was read.
    static void read(Reader& r, std::map<K, T>& v) {
        if (r.peekMarker() != marker::Object) {
            fromValue(r.read(), v, r.convert());
            return;
        }
        Reader::ObjectStart o = r.beginObject();
        if (o.isValue) {
            fromValue(o.value, v, r.convert());
            return;
        }
        std::map<K, T> m;
        try {
            std::string_view name;
            while (r.nextMember(o, name)) {
                K k{};
                if (!detail::parseKey(name, k)) {
                    r.skip();
                    continue;
                }
                // Written maps come in key order: the hint makes each insertion constant time.
                FieldCodec<T>::read(r, m.try_emplace(m.end(), std::move(k))->second);
            }
        } catch (...) {
            r.dropObject(o);
            throw;
        }
        r.endObject(o);
        v.swap(m);
    }
    static void fromValue(const Value& x, std::map<K, T>& v, ConvertContext& cx) {
        auto put = [&](std::string_view name, const Value& val) {
            K k{};
            if (detail::parseKey(name, k)) FieldCodec<T>::fromValue(val, v[k], cx);
        };
        auto members = [&](const Members& m) {
            for (const auto& [name, val] : m) put(name, val);
        };
        switch (x.type()) {
            case Type::Object: {
                const Object& o = *x.asObject();
                cx.spend(o.size());
                cx.enter();
                v.clear();
                o.forEach(put);
                cx.leave();
                break;
            }
            case Type::Array: {
                const Array& a = *x.asArray();
                cx.spend(a.dense.size() + a.assoc.size());
                cx.enter();
                v.clear();
                for (size_t i = 0; i < a.dense.size(); ++i) put(std::to_string(i), a.dense[i]);
                members(a.assoc);
                cx.leave();
                break;
            }
            case Type::Dictionary: {
                const Dictionary& d = *x.asDictionary();
                cx.spend(d.entries.size());
                cx.enter();
                v.clear();
                for (const auto& [key, val] : d.entries) {
                    if (key.isString()) put(key.asString(), val);
                    else if constexpr (std::is_same_v<K, int32_t>) {
                        if (key.isInt()) FieldCodec<T>::fromValue(val, v[key.asInt()], cx);
                    }
                }
                cx.leave();
                break;
            }
            default:
                if (!x.isNil()) cx.wrongKind();
                break;
        }
    }
    static void write(Writer& w, const std::map<K, T>& v) {
        // The key "" sorts first; it goes out as the object's one sealed member (it cannot be a dynamic one).
        const bool emptyKey = [&] {
            if constexpr (std::is_same_v<K, std::string>) return !v.empty() && v.begin()->first.empty();
            else return false;
        }();
        w.beginAnonymousObject(emptyKey);
        for (const auto& [k, val] : v) {
            if constexpr (std::is_same_v<K, std::string>) {
                if (!k.empty()) w.writeStringBody(k);
            } else {
                w.writeStringBody(std::to_string(k));
            }
            FieldCodec<T>::write(w, val);
        }
        w.endDynamicMembers();
    }
};
template <class T> struct FieldCodec<std::map<std::string, T>> : MapCodec<std::string, T> {};
template <class T> struct FieldCodec<std::map<int32_t, T>> : MapCodec<int32_t, T> {};

template <class T>
void Reader::readInto(T& out) {
    DecodeHeap::Scope scope(blocks_, size_);
    const size_t mark = objectCount();
    try {
        FieldCodec<T>::read(*this, out);
    } catch (...) {
        abandon(mark);
        throw;
    }
}
template <class T>
void Writer::writeAs(const T& v) {
    Open open(*this);
    FieldCodec<T>::write(*this, v);
}

}  // namespace vt::amf
