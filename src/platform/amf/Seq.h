#pragma once
// amf::Seq<T>: the vector of the generic tree's containers (an array's elements, members of objects), 16 bytes.
// A Reader sizes it from the counts in the bytes and carves its block from its chunks, or puts its elements in the
// block of the container that holds it (useRoom); growing it later moves it to the heap. The usual vector operations, with the usual rules: growing invalidates references and iterators.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "platform/amf/NodeArena.h"

namespace vt::amf {

template <class T>
class Seq {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    using size_type = size_t;
    using reference = T&;
    using const_reference = const T&;

    Seq() = default;
    Seq(std::initializer_list<T> items) { assign(items.begin(), items.end()); }
    template <class It>
    Seq(It first, It last) {
        assign(first, last);
    }
    Seq(const Seq& o) { assign(o.begin(), o.end()); }
    Seq(Seq&& o) noexcept {
        if (o.cap_ & kBorrowed) {  // the room stays with its owner: the elements move
            assign(std::make_move_iterator(o.begin()), std::make_move_iterator(o.end()));
            o.clear();
        } else {
            data_ = std::exchange(o.data_, nullptr);
            size_ = std::exchange(o.size_, 0);
            cap_ = std::exchange(o.cap_, 0);
        }
    }
    Seq& operator=(const Seq& o) {
        if (this != &o) Seq(o).swap(*this);
        return *this;
    }
    Seq& operator=(Seq&& o) noexcept {
        if (this != &o) {
            Seq taken(std::move(o));
            clear();
            if (cap_ & kBorrowed && taken.size() <= capacity()) {
                for (T& e : taken) new (data_ + size_++) T(std::move(e));
            } else {
                free();
                data_ = std::exchange(taken.data_, nullptr);
                size_ = std::exchange(taken.size_, 0);
                cap_ = std::exchange(taken.cap_, 0);
            }
        }
        return *this;
    }
    Seq& operator=(std::initializer_list<T> items) {
        assign(items.begin(), items.end());
        return *this;
    }
    ~Seq() { free(); }

    template <class It>
    void assign(It first, It last) {
        clear();
        const auto n = static_cast<size_t>(std::distance(first, last));
        if (n > capacity()) regrow(n);
        for (; first != last; ++first) new (data_ + size_++) T(*first);
    }
    void swap(Seq& o) noexcept {
        Seq t(std::move(o));
        o = std::move(*this);
        *this = std::move(t);
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t capacity() const { return cap_ & ~kBorrowed; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    T& at(size_t i) {
        if (i >= size_) throw std::out_of_range("amf::Seq::at");
        return data_[i];
    }
    const T& at(size_t i) const { return const_cast<Seq&>(*this).at(i); }
    T& front() { return data_[0]; }
    T& back() { return data_[size_ - 1]; }
    const T& front() const { return data_[0]; }
    const T& back() const { return data_[size_ - 1]; }

    void reserve(size_t n) {
        if (n > capacity()) regrow(n);
    }
    // Room for n elements in `arena`'s chunks (heap when it has none or the block is large), on an empty Seq.
    void reserveIn(NodeArena* arena, size_t n) {
        if (n <= capacity()) return;
        free();
        data_ = static_cast<T*>(NodeArena::block(arena, bytesFor(n)));
        cap_ = static_cast<uint32_t>(n);
    }
    // Room for n elements that the owner of this Seq holds (in its own block), on an empty Seq: it is used
    // until the Seq grows past it, and never freed here.
    void useRoom(T* room, size_t n) {
        free();
        (void)bytesFor(n);
        if (n >= kBorrowed) throw std::length_error("amf::Seq: too many elements");
        data_ = room;
        cap_ = static_cast<uint32_t>(n) | kBorrowed;
    }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (size_ < (cap_ & ~kBorrowed)) [[likely]]
            return *new (data_ + size_++) T(std::forward<Args>(args)...);
        return growAndEmplace(std::forward<Args>(args)...);
    }
    void push_back(const T& v) { emplace_back(v); }
    void push_back(T&& v) { emplace_back(std::move(v)); }
    void pop_back() { data_[--size_].~T(); }
    void clear() {
        std::destroy(data_, data_ + size_);
        size_ = 0;
    }
    void resize(size_t n) {
        while (size_ > n) pop_back();
        reserve(n);
        while (size_ < n) emplace_back();
    }
    T* erase(const T* at) { return erase(at, at + 1); }
    T* erase(const T* first, const T* last) {
        T* f = data_ + (first - data_);
        T* l = data_ + (last - data_);
        T* e = std::move(l, end(), f);
        std::destroy(e, end());
        size_ = static_cast<uint32_t>(e - data_);
        return f;
    }

    friend bool operator==(const Seq& a, const Seq& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

private:
    static constexpr uint32_t kBorrowed = uint32_t{1} << 31;
    static size_t bytesFor(size_t n) {
        if (n > UINT32_MAX || n > SIZE_MAX / sizeof(T)) throw std::length_error("amf::Seq: too many elements");
        return n * sizeof(T);
    }
    void regrow(size_t n) {
        T* grown = static_cast<T*>(NodeArena::block(nullptr, bytesFor(n)));
        for (uint32_t i = 0; i < size_; ++i) {
            new (grown + i) T(std::move(data_[i]));
            data_[i].~T();
        }
        releaseStorage();
        data_ = grown;
        cap_ = static_cast<uint32_t>(n);
    }
    void releaseStorage() {
        if (data_ && !(cap_ & kBorrowed)) NodeArena::releaseBlock(data_);
    }
    // The new element is made before the old ones move, as it may be made from one of them.
    template <class... Args>
    T& growAndEmplace(Args&&... args) {
        const size_t n = std::max<size_t>(4, capacity() * 2);
        T* grown = static_cast<T*>(NodeArena::block(nullptr, bytesFor(n)));
        try {
            new (grown + size_) T(std::forward<Args>(args)...);
        } catch (...) {
            NodeArena::releaseBlock(grown);
            throw;
        }
        for (uint32_t i = 0; i < size_; ++i) {
            new (grown + i) T(std::move(data_[i]));
            data_[i].~T();
        }
        releaseStorage();
        data_ = grown;
        cap_ = static_cast<uint32_t>(n);
        return data_[size_++];
    }
    void free() {
        clear();
        releaseStorage();
        data_ = nullptr;
        cap_ = 0;
    }

    T* data_ = nullptr;
    uint32_t size_ = 0, cap_ = 0;
};

}  // namespace vt::amf
