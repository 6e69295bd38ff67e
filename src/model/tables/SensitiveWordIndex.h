#pragma once
// The forbidden words as one byte automaton (a trie with failure links), so a check reads a text once, whatever
// the number of words, and still answers by the plain rule: the first word in list order that occurs in the text
// as an exact, case-sensitive run of bytes, wherever in the text it stands. Each state knows the smallest list
// index of the words that end there (itself or through its failure links); the answer is the smallest met.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class SensitiveWordIndex {
public:
    explicit SensitiveWordIndex(std::vector<std::string> words);

    // The list index of the first listed word found in text; none when no word occurs.
    std::optional<size_t> firstIn(std::string_view text) const;
    const std::string& word(size_t i) const { return words_[i]; }
    // The length of the list it was built from (its owner builds it again when that changes).
    size_t size() const { return words_.size(); }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Edge {
        unsigned char byte;
        uint32_t to;
    };
    struct State {
        uint32_t firstEdge = 0, edgeCount = 0;  // its edges in edges_, sorted by byte
        uint32_t fail = 0;
        uint32_t best = kNone;  // smallest list index of a word ending here or along the failure links
    };
    uint32_t child(uint32_t state, unsigned char byte) const;

    std::vector<std::string> words_;
    std::vector<State> states_;
    std::vector<Edge> edges_;
};

}  // namespace vt
