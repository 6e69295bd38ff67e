/*
 * Builds the word automaton in three passes and then runs texts through it. The constructor grows
 * a trie from the words, packs the edges of all states into one array, and links the states
 * breadth first. child finds an edge in that array for both the linking and the search, so the
 * edges must be packed and sorted before either starts. With the words "bc" and "abcd", the state
 * for "abc" links to the one for "bc" and takes over its index 0, so firstIn("abc") answers 0.
 */
#include "model/tables/SensitiveWordIndex.h"

#include <algorithm>
#include <deque>

namespace vt {

SensitiveWordIndex::SensitiveWordIndex(std::vector<std::string> words) : words_(std::move(words)) {
    // The trie, with each state's edges in a list of its own while it grows.
    std::vector<std::vector<Edge>> out(1);
    // Runs parallel to out: own[s] is the index of the word that ends exactly at state s, kNone
    // when none does.
    std::vector<uint32_t> own(1, kNone);
    for (size_t i = 0; i < words_.size(); ++i) {
        uint32_t s = 0;
        for (char ch : words_[i]) {
            const auto b = static_cast<unsigned char>(ch);
            auto it = std::find_if(out[s].begin(), out[s].end(), [b](const Edge& e) { return e.byte == b; });
            if (it != out[s].end()) {
                s = it->to;
                continue;
            }
            const auto next = static_cast<uint32_t>(out.size());
            out[s].push_back({b, next});
            out.emplace_back();
            own.push_back(kNone);
            s = next;
        }
        // The first listed of equal words is the one to answer.
        own[s] = std::min(own[s], static_cast<uint32_t>(i));
    }
    states_.resize(out.size());
    for (size_t s = 0; s < out.size(); ++s) {
        // child searches by halving, which finds an edge only when the bytes are in order.
        std::sort(out[s].begin(), out[s].end(), [](const Edge& a, const Edge& b) { return a.byte < b.byte; });
        states_[s].firstEdge = static_cast<uint32_t>(edges_.size());
        states_[s].edgeCount = static_cast<uint32_t>(out[s].size());
        edges_.insert(edges_.end(), out[s].begin(), out[s].end());
        states_[s].best = own[s];
    }
    // Failure links breadth first: a state's links are known before its children's.
    std::deque<uint32_t> queue;
    // The root's children keep the default link 0; linked from the root like deeper states, they
    // would point to themselves.
    for (uint32_t e = 0; e < states_[0].edgeCount; ++e) queue.push_back(edges_[e].to);
    while (!queue.empty()) {
        const uint32_t s = queue.front();
        queue.pop_front();
        State& st = states_[s];
        // The link leads to a shorter state, already taken from the queue, so its best is final
        // here.
        st.best = std::min(st.best, states_[st.fail].best);
        for (uint32_t e = st.firstEdge; e < st.firstEdge + st.edgeCount; ++e) {
            const auto [b, to] = edges_[e];
            uint32_t f = st.fail;
            uint32_t link = child(f, b);
            while (link == kNone && f != 0) {
                f = states_[f].fail;
                link = child(f, b);
            }
            states_[to].fail = link == kNone ? 0 : link;
            queue.push_back(to);
        }
    }
}

uint32_t SensitiveWordIndex::child(uint32_t state, unsigned char byte) const {
    const State& st = states_[state];
    const auto* first = edges_.data() + st.firstEdge;
    const auto* last = first + st.edgeCount;
    const auto* it = std::lower_bound(first, last, byte, [](const Edge& e, unsigned char b) { return e.byte < b; });
    return it != last && it->byte == byte ? it->to : kNone;
}

std::optional<size_t> SensitiveWordIndex::firstIn(std::string_view text) const {
    // The root's best is the first empty word, which occurs in every text.
    uint32_t best = states_[0].best;
    uint32_t s = 0;
    // Index 0 cannot be beaten, so the rest of the text need not be read.
    for (size_t at = 0; at < text.size() && best != 0; ++at) {
        const auto b = static_cast<unsigned char>(text[at]);
        uint32_t next = child(s, b);
        while (next == kNone && s != 0) {
            s = states_[s].fail;
            next = child(s, b);
        }
        s = next == kNone ? 0 : next;
        best = std::min(best, states_[s].best);
    }
    if (best == kNone) return std::nullopt;
    return best;
}

}  // namespace vt
