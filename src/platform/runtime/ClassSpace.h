#pragma once
// Classes of the running program found by qualified name ("vt.game.Constant"). The launcher and the game-logic
// module it loads are built apart and share no symbols: each registers the classes the other may reach into the
// one space the launcher owns, and the other side reaches them only through it. Members cross as texts (a
// Boolean as "true"/"false", a number in decimal), instances as untyped shared pointers of an interface both
// sides compile from the same header. Header only: nothing here holds state of its own side.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vt::runtime {

class ClassRef {
public:
    virtual ~ClassRef() = default;
    virtual std::string name() const = 0;
    // A static member, or a member path below one ("instance.user.id"); none when the class has no such member
    // or the path ends at nothing (no player yet).
    virtual std::optional<std::string> get(const std::string& member) const { (void)member; return std::nullopt; }
    // Writes a static member; false when the class has none of that name.
    virtual bool set(const std::string& member, const std::string& value) { (void)member, (void)value; return false; }
    // Runs a static operation with text arguments; none when there is no such operation or it answers nothing.
    virtual std::optional<std::string> call(const std::string& op, const std::vector<std::string>& args) {
        (void)op, (void)args;
        return std::nullopt;
    }
    // A new instance made without arguments, or null for a class that makes none.
    virtual std::shared_ptr<void> create() const { return nullptr; }
    // A member path of an instance of this class that the other side handed over ("user.id"); none when absent.
    virtual std::optional<std::string> member(const std::shared_ptr<void>& instance, const std::string& path) const {
        (void)instance, (void)path;
        return std::nullopt;
    }
    // Writes a member of such an instance; false when the class has no member of that name.
    virtual bool setMember(const std::shared_ptr<void>& instance, const std::string& path, const std::string& value) {
        (void)instance, (void)path, (void)value;
        return false;
    }
};

// A class given as functions (the usual way to register one).
class FnClassRef : public ClassRef {
public:
    using Getter = std::function<std::optional<std::string>()>;
    using Setter = std::function<void(const std::string&)>;
    using Op = std::function<std::optional<std::string>(const std::vector<std::string>&)>;

    explicit FnClassRef(std::string name) : name_(std::move(name)) {}
    std::string name() const override { return name_; }
    std::optional<std::string> get(const std::string& member) const override {
        auto it = getters_.find(member);
        return it == getters_.end() ? std::nullopt : it->second();
    }
    bool set(const std::string& member, const std::string& value) override {
        auto it = setters_.find(member);
        if (it == setters_.end()) return false;
        it->second(value);
        return true;
    }
    std::optional<std::string> call(const std::string& op, const std::vector<std::string>& args) override {
        auto it = ops_.find(op);
        return it == ops_.end() ? std::nullopt : it->second(args);
    }
    std::shared_ptr<void> create() const override { return factory_ ? factory_() : nullptr; }
    std::optional<std::string> member(const std::shared_ptr<void>& instance, const std::string& path) const override {
        auto it = members_.find(path);
        return it == members_.end() || !instance ? std::nullopt : it->second(instance);
    }
    bool setMember(const std::shared_ptr<void>& instance, const std::string& path, const std::string& value) override {
        auto it = memberSetters_.find(path);
        if (it == memberSetters_.end() || !instance) return false;
        it->second(instance, value);
        return true;
    }
    FnClassRef& instanceSetter(const std::string& path, std::function<void(const std::shared_ptr<void>&, const std::string&)> s) {
        memberSetters_[path] = std::move(s);
        return *this;
    }
    FnClassRef& instanceGetter(const std::string& path,
                               std::function<std::optional<std::string>(const std::shared_ptr<void>&)> g) {
        members_[path] = std::move(g);
        return *this;
    }

    FnClassRef& getter(const std::string& member, Getter g) { getters_[member] = std::move(g); return *this; }
    FnClassRef& setter(const std::string& member, Setter s) { setters_[member] = std::move(s); return *this; }
    FnClassRef& op(const std::string& name, Op o) { ops_[name] = std::move(o); return *this; }
    FnClassRef& factory(std::function<std::shared_ptr<void>()> f) { factory_ = std::move(f); return *this; }
    // A text member read and written in place.
    FnClassRef& text(const std::string& member, std::string* field) {
        getters_[member] = [field] { return std::optional<std::string>(*field); };
        setters_[member] = [field](const std::string& v) { *field = v; };
        return *this;
    }
    FnClassRef& boolean(const std::string& member, bool* field) {
        getters_[member] = [field] { return std::optional<std::string>(*field ? "true" : "false"); };
        setters_[member] = [field](const std::string& v) { *field = v == "true"; };
        return *this;
    }

private:
    std::string name_;
    std::map<std::string, Getter> getters_;
    std::map<std::string, Setter> setters_;
    std::map<std::string, Op> ops_;
    std::function<std::shared_ptr<void>()> factory_;
    std::map<std::string, std::function<std::optional<std::string>(const std::shared_ptr<void>&)>> members_;
    std::map<std::string, std::function<void(const std::shared_ptr<void>&, const std::string&)>> memberSetters_;
};

class ClassSpace {
public:
    virtual ~ClassSpace() = default;
    // A later registration of the same name replaces the earlier one.
    virtual void define(std::shared_ptr<ClassRef> c) {
        const std::string n = c->name();
        classes_[n] = std::move(c);
    }
    virtual std::shared_ptr<ClassRef> find(const std::string& qualifiedName) const {
        auto it = classes_.find(qualifiedName);
        return it == classes_.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, std::shared_ptr<ClassRef>> classes_;
};

}  // namespace vt::runtime
