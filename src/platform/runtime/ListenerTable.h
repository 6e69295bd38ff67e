#pragma once
// Listeners by event type, for the event sources of both display trees. A listener is a vt::Fn, so the same
// (object, method) added twice is one listener, and making the same Fn again finds it for removal. Calls go in
// order of registration; a listener added during a call waits for the next event, one removed during it is not
// called any more (even when added again at once), and the table may change or go while a listener runs.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/InlineList.h"

namespace vt::runtime {

template <class Listener>
class ListenerTable {
public:
    // False for a null listener or one already there.
    bool add(const std::string& type, const Listener& l) {
        if (!l) return false;
        auto& list = table_[type];
        for (const auto& e : list)
            if (e->fn == l) return false;
        list.push_back(std::make_shared<Entry>(Entry{l, false}));
        return true;
    }

    void remove(std::string_view type, const Listener& l) {
        auto it = table_.find(type);
        if (it == table_.end()) return;
        auto& list = it->second;
        for (auto e = list.begin(); e != list.end(); ++e)
            if ((*e)->fn == l) {
                (*e)->removed = true;
                list.erase(e);
                break;
            }
        if (list.empty()) table_.erase(it);
    }

    // The listeners of one type; of every type when the type is empty.
    void removeAll(std::string_view type = {}) {
        if (type.empty()) {
            for (auto& [t, list] : table_) mark(list);
            table_.clear();
            return;
        }
        auto it = table_.find(type);
        if (it == table_.end()) return;
        mark(it->second);
        table_.erase(it);
    }

    bool has(std::string_view type) const {
        if (table_.empty()) return false;
        auto it = table_.find(type);
        return it != table_.end() && !it->second.empty();
    }

    // Calls each listener of the type with args, until stop() answers true after a call.
    template <class Stop, class... A>
    void call(std::string_view type, Stop&& stop, A&&... args) {
        auto it = table_.find(type);
        if (it == table_.end()) return;
        // Listeners may change the table, or the table's owner may go: the call walks a snapshot, whose holds
        // also keep each entry (and so its function) alive while its listener runs. Held in place for the
        // usual few listeners, so a delivery does not allocate.
        InlineList<std::shared_ptr<Entry>, 8> snapshot;
        for (const auto& e : it->second) snapshot.push_back(e);
        for (size_t i = 0; i < snapshot.size(); ++i) {
            const Entry& e = *snapshot[i];
            if (e.removed) continue;
            e.fn(args...);
            if (stop()) break;
        }
    }

private:
    struct Entry {
        Listener fn;
        bool removed;
    };
    using List = std::vector<std::shared_ptr<Entry>>;
    static void mark(List& list) {
        for (auto& e : list) e->removed = true;
    }
    std::map<std::string, List, std::less<>> table_;
};

}  // namespace vt::runtime
