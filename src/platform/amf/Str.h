#pragma once
// amf::Str: an immutable shared string, one pointer wide. The empty string holds nothing. A Reader makes one per
// string of the input's string table that becomes a value or a member name, in its chunks, and every value that
// repeats it shares it, so a decoded tree holds each string once; views of it (view(), string_view conversion)
// stay valid while any Str or value holding it is alive. Code that keeps a string past that copies it: str().
#include <cstdint>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/amf/Node.h"

namespace vt::amf {

// The bytes follow the header.
struct StringNode : Node {
    uint32_t size = 0;
    const char* data() const { return reinterpret_cast<const char*>(this + 1); }
};

class Str {
public:
    Str() = default;
    Str(std::string_view s) : node_(make(nullptr, s)) {}
    Str(const char* s) : Str(std::string_view(s)) {}
    Str(const std::string& s) : Str(std::string_view(s)) {}
    // A copy of `s` in `arena` (a Reader's chunks; heap without one).
    static Str in(NodeArena* arena, std::string_view s) {
        Str r;
        r.node_ = make(arena, s);
        return r;
    }

    std::string_view view() const { return node_ ? std::string_view(node_->data(), node_->size) : std::string_view(); }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    const char* data() const { return view().data(); }
    size_t size() const { return node_ ? node_->size : 0; }
    bool empty() const { return size() == 0; }
    // The same block (not only the same bytes).
    bool sameAs(const Str& o) const { return node_ == o.node_; }

    friend bool operator==(const Str& a, const Str& b) { return a.node_ == b.node_ || a.view() == b.view(); }
    friend bool operator==(const Str& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const Str& a, const char* b) { return a.view() == b; }
    friend bool operator==(const Str& a, const std::string& b) { return a.view() == b; }
    friend auto operator<=>(const Str& a, const Str& b) { return a.view() <=> b.view(); }
    friend std::ostream& operator<<(std::ostream& o, const Str& s) { return o << s.view(); }

private:
    friend class Reader;
    friend class Value;
    explicit Str(Ref<StringNode> n) : node_(std::move(n)) {}
    static Ref<StringNode> make(NodeArena* arena, std::string_view s) {
        if (s.empty()) return nullptr;
        if (s.size() > UINT32_MAX - sizeof(StringNode)) throw std::length_error("amf::Str: string too long");
        void* p = NodeArena::block(arena, sizeof(StringNode) + s.size());
        auto* n = new (p) StringNode();
        n->size = static_cast<uint32_t>(s.size());
        std::memcpy(static_cast<char*>(p) + sizeof(StringNode), s.data(), s.size());
        return Ref<StringNode>::adopt(n);
    }

    Ref<StringNode> node_;
};

}  // namespace vt::amf
