#pragma once
// Owns one registration in a callback table (a link's receiver or event list, the UI root's event bindings):
// destroying or resetting the binding takes that registration out again, so a receiver that holds its bindings
// as members leaves no pointer to itself behind when it dies. Move-only. A binding whose table has gone first
// lets go without touching it. Tables hand bindings out through their BindingAnchor.
#include <functional>
#include <memory>
#include <utility>

namespace vt {

class Binding {
public:
    Binding() = default;
    Binding(Binding&& o) noexcept : table_(std::move(o.table_)), undo_(std::move(o.undo_)) { o.undo_ = nullptr; }
    Binding& operator=(Binding&& o) noexcept {
        if (this != &o) {
            reset();
            table_ = std::move(o.table_);
            undo_ = std::move(o.undo_);
            o.undo_ = nullptr;
        }
        return *this;
    }
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;
    ~Binding() { reset(); }

    // Takes the registration out now (once); the binding is empty afterwards.
    void reset() {
        auto undo = std::move(undo_);
        undo_ = nullptr;
        auto table = std::move(table_);
        if (undo && !table.expired()) undo();
    }
    // Gives the registration up without taking it out (another binding now answers for it).
    void release() {
        undo_ = nullptr;
        table_.reset();
    }
    explicit operator bool() const { return static_cast<bool>(undo_); }

private:
    friend class BindingAnchor;
    Binding(std::weak_ptr<void> table, std::function<void()> undo) : table_(std::move(table)), undo_(std::move(undo)) {}
    std::weak_ptr<void> table_;
    std::function<void()> undo_;
};

// The table's side: a member of the table whose life the bindings watch. A copied table gets an anchor of its
// own (bindings name the table they were made by).
class BindingAnchor {
public:
    BindingAnchor() : life_(std::make_shared<char>()) {}
    BindingAnchor(const BindingAnchor&) : BindingAnchor() {}
    BindingAnchor& operator=(const BindingAnchor&) { return *this; }

    // A binding that runs undo when it is dropped, as long as this anchor lives.
    [[nodiscard]] Binding bind(std::function<void()> undo) const { return Binding(life_, std::move(undo)); }

private:
    std::shared_ptr<char> life_;
};

}  // namespace vt
