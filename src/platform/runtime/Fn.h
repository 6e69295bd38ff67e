#pragma once
// A callable with identity: the scheduler and the callback tables find and remove "the same function", so two
// Fn made from the same method of the same object compare equal, and a lambda compares equal to its copies (or,
// when given an explicit key, to every Fn made with that key).
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace vt {

struct FnKey {
    const void* object = nullptr;
    std::array<unsigned char, 16> method{};  // member-pointer bytes, or a serial for lambdas
    const std::type_info* type = nullptr;

    bool operator==(const FnKey& o) const {
        return object == o.object && method == o.method &&
               (type == o.type || (type && o.type && *type == *o.type));
    }
};

struct FnKeyHash {
    size_t operator()(const FnKey& k) const noexcept {
        size_t h = std::hash<const void*>()(k.object);
        for (unsigned char c : k.method) h = h * 131 + c;
        return h;
    }
};

template <class Sig>
class Fn;

template <class R, class... A>
class Fn<R(A...)> {
public:
    Fn() = default;
    Fn(std::nullptr_t) {}

    // A method of an object. Methods that take none of the call's arguments are accepted too and called bare,
    // since many scheduled methods ignore the scheduler's context.
    template <class T, class M, std::enable_if_t<std::is_member_function_pointer_v<M>, int> = 0>
    Fn(T* obj, M method) {
        static_assert(sizeof(M) <= 16, "member pointer too large");
        key_.object = obj;
        std::memcpy(key_.method.data(), &method, sizeof(M));
        key_.type = &typeid(M);
        if constexpr (std::is_invocable_v<M, T*, A...>) {
            fn_ = [obj, method](A... a) -> R { return (obj->*method)(std::forward<A>(a)...); };
        } else {
            static_assert(std::is_invocable_v<M, T*>, "method takes arguments the call does not give");
            fn_ = [obj, method](A...) -> R { return (obj->*method)(); };
        }
    }

    // A lambda or other callable: unique identity shared by its copies.
    template <class F, std::enable_if_t<!std::is_member_function_pointer_v<std::decay_t<F>> &&
                                            !std::is_same_v<std::decay_t<F>, Fn> &&
                                            !std::is_same_v<std::decay_t<F>, std::nullptr_t>,
                                        int> = 0>
    Fn(F&& f) {
        assignCallable(std::forward<F>(f));
        uint64_t serial = nextSerial();
        std::memcpy(key_.method.data(), &serial, sizeof serial);
        key_.type = &typeid(Fn);
    }

    // A lambda with an explicit key: every Fn made with the same (object, tag) is "the same function".
    template <class F>
    static Fn keyed(const void* object, uint64_t tag, F&& f) {
        Fn r;
        r.assignCallable(std::forward<F>(f));
        r.key_.object = object;
        std::memcpy(r.key_.method.data() + 8, &tag, sizeof tag);
        r.key_.type = &typeid(Fn);
        return r;
    }

    R operator()(A... a) const { return fn_(std::forward<A>(a)...); }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool operator==(const Fn& o) const { return static_cast<bool>(fn_) == static_cast<bool>(o.fn_) && key_ == o.key_; }
    bool operator==(std::nullptr_t) const { return !fn_; }
    const FnKey& key() const { return key_; }
    const void* object() const { return key_.object; }

    struct Hash {
        size_t operator()(const Fn& f) const noexcept { return FnKeyHash()(f.key_); }
    };

private:
    template <class F>
    void assignCallable(F&& f) {
        if constexpr (std::is_invocable_v<F, A...>) {
            fn_ = std::forward<F>(f);
        } else {
            static_assert(std::is_invocable_v<F>, "callable takes arguments the call does not give");
            fn_ = [g = std::forward<F>(f)](A...) mutable -> R { return g(); };
        }
    }
    static uint64_t nextSerial() {
        static std::atomic<uint64_t> serial{1};
        return serial++;
    }

    std::function<R(A...)> fn_;
    FnKey key_;
};

}  // namespace vt
