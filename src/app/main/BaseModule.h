#pragma once
// Base of every feature module. One kept instance per class (readModule), forgotten all at once at logout
// (clearAllModule), and the two registrations that connect a module to the zone-server link (message numbers)
// and to the UI root (UI event names). A module whose single instance lives in a static of its own class (the
// seven modules kept at logout) does not go through readModule and so survives clearAllModule.
//
// A module holds its registrations as owned bindings, so an instance leaves the link, the UI root and the
// panels' tables when it dies. Forgotten instances are released at the end of the frame of the logout (which
// runs inside a handler of one of them), after the new instances have registered.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/base/Module.h"
#include "core/base/Utility.h"
#include "core/events/Binding.h"

namespace vt {

class User;

class BaseModule : public Module {
public:
    BaseModule() { ++live_; }
    ~BaseModule() override { --live_; }
    BaseModule(const BaseModule&) = delete;
    BaseModule& operator=(const BaseModule&) = delete;

    // The kept instance of T, created (with no arguments) and kept on first use.
    template <class T>
    static std::shared_ptr<T> readModule() {
        static_assert(std::is_base_of_v<BaseModule, T>, "readModule is for feature modules");
        auto& kept = keptModules();
        if (auto it = kept.find(std::type_index(typeid(T))); it != kept.end())
            return std::static_pointer_cast<T>(it->second);
        auto inst = std::make_shared<T>();
        kept[std::type_index(typeid(T))] = inst;
        Utility::debug(std::string("vt::BaseModule"),
                       "readModule, create object by class:" + Utility::qualifiedClassName(typeid(T)));
        return inst;
    }
    // Whether T has a kept instance now.
    template <class T>
    static bool hasModule() {
        return keptModules().count(std::type_index(typeid(T))) > 0;
    }
    // Forgets every kept instance; the next readModule of each class creates a new one. The forgotten ones are
    // released at the end of the frame (or, with no stage, by the next clearAllModule or releaseRetired).
    static void clearAllModule();
    // Releases the instances forgotten so far now.
    static void releaseRetired();
    static size_t retiredCount() { return retired().size(); }
    // Instances of modules alive now, kept or not (a leak shows as a growing count).
    static size_t liveCount() { return live_; }
    static size_t keptCount() { return keptModules().size(); }

    // Tests: forget and release everything, retired instances included.
    static void resetForTests();

protected:
    // The logged-in player record (UserManager's), none before the first login. The data model lies above this
    // library, so the model defines it (model/user/BaseModuleUser.cpp): every feature links the model.
    static const std::shared_ptr<User>& user();

    // The typed form, for replies and pushes: registers the handler under M's number (M::MSG_NUM), and the
    // handler receives M itself. A message of another class under that number reaches no handler (logged).
    template <class M, class Self>
    void addGameNetCallback(void (Self::*handler)(const std::shared_ptr<M>&)) {
        static_assert(std::is_base_of_v<BaseModule, Self>, "a handler of this module's own class");
        Self* self = static_cast<Self*>(this);
        addGameNetCallback(M::MSG_NUM, MessageFn([self, handler](const MessagePtr& msg) {
                               if (auto typed = std::dynamic_pointer_cast<M>(msg)) {
                                   (self->*handler)(typed);
                                   return;
                               }
                               Utility::debug(self, "message " + std::to_string(M::MSG_NUM) +
                                                        " is not of the class its handler takes: dropped");
                           }));
    }
    // Registers this module on GameMain.link as the receiver of the number and stores the handler under the
    // number. The untyped form: avoid it for new handlers (the typed one above casts once, here).
    void addGameNetCallback(int32_t msgNum, const MessageFn& fn);
    // Registers this module on the UI root as the receiver of the event name and stores the handler.
    void bindGameUI(const std::string& eventName, const MessageFn& fn);
    // Takes every registration of this instance out of the link and the UI root now (the handlers stay).
    void unbindAll();

private:
    using Kept = std::unordered_map<std::type_index, std::shared_ptr<BaseModule>>;
    static Kept& keptModules();
    static std::vector<std::shared_ptr<BaseModule>>& retired();
    static inline size_t live_ = 0;
    // One binding per number and name: registering again replaces it.
    std::map<int32_t, Binding> netBindings_;
    std::map<std::string, Binding> uiBindings_;
};

}  // namespace vt
