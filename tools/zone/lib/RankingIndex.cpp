/*
 * Keeps each board as a sorted sequence of keys cut into blocks, beside a map from player to
 * current score and time. A change looks up the player's old key in the map, takes it out of the
 * blocks and inserts the new one, so both structures must change together under the one mutex.
 * Pages and ranks add up the sizes of whole blocks and look inside only the blocks they need. The
 * public calls take the lock; blockOf(), insert() and erase() take none and rely on their caller
 * holding it.
 */
#include "RankingIndex.h"

#include <algorithm>
#include <iterator>

namespace vt::zone {

// The user id breaks the last tie, so two players never have equal keys and a binary search finds
// exactly one. It compares as text: at equal score and time "10" comes before "9".
bool RankingIndex::before(int64_t score, int64_t at, const std::string& userId, int64_t otherScore, int64_t otherAt,
                          const std::string& otherUserId) {
    if (score != otherScore) return score > otherScore;
    if (at != otherAt) return at < otherAt;
    return userId < otherUserId;
}

bool RankingIndex::Key::operator<(const Key& o) const { return before(score, at, userId, o.score, o.at, o.userId); }

// The first block whose last key is not before k, or blocks.size() when k comes after everything.
// Calling back() needs every block to be non-empty.
size_t RankingIndex::blockOf(const Board& b, const Key& k) {
    auto it = std::lower_bound(b.blocks.begin(), b.blocks.end(), k,
                               [](const std::vector<Key>& block, const Key& key) { return block.back() < key; });
    return size_t(it - b.blocks.begin());
}

void RankingIndex::insert(Board& b, Key k) {
    if (b.blocks.empty()) {
        b.blocks.push_back({std::move(k)});
        return;
    }
    // A key after all others has no block of its own, so it goes to the end of the last one.
    size_t i = std::min(blockOf(b, k), b.blocks.size() - 1);
    auto& block = b.blocks[i];
    block.insert(std::lower_bound(block.begin(), block.end(), k), std::move(k));
    // Splitting at twice BLOCK leaves two blocks of BLOCK keys, the tail directly behind so the
    // order holds across blocks.
    if (block.size() >= 2 * BLOCK) {
        std::vector<Key> tail(std::make_move_iterator(block.begin() + BLOCK), std::make_move_iterator(block.end()));
        block.resize(BLOCK);
        b.blocks.insert(b.blocks.begin() + std::ptrdiff_t(i) + 1, std::move(tail));
    }
}

void RankingIndex::erase(Board& b, const Key& k) {
    size_t i = blockOf(b, k);
    if (i == b.blocks.size()) return;
    auto& block = b.blocks[i];
    auto it = std::lower_bound(block.begin(), block.end(), k);
    // The search may stop at a later key; then k is absent and nothing is removed.
    if (it == block.end() || k < *it) return;
    block.erase(it);
    // An emptied block must go, as blockOf() reads the last key of each block it probes.
    if (block.empty()) b.blocks.erase(b.blocks.begin() + std::ptrdiff_t(i));
}

void RankingIndex::put(const std::string& board, const std::string& userId, int64_t score, int64_t atMs) {
    std::lock_guard lock(m_);
    Board& b = boards_[board];
    auto [it, fresh] = b.scoreOf.try_emplace(userId, score, atMs);
    if (!fresh) {
        // The old key is rebuilt from the stored score and time, so this has to run before they
        // are overwritten.
        erase(b, {it->second.first, it->second.second, userId});
        it->second = {score, atMs};
    }
    insert(b, {score, atMs, userId});
}

void RankingIndex::remove(const std::string& board, const std::string& userId) {
    std::lock_guard lock(m_);
    auto bit = boards_.find(board);
    if (bit == boards_.end()) return;
    Board& b = bit->second;
    auto it = b.scoreOf.find(userId);
    if (it == b.scoreOf.end()) return;
    erase(b, {it->second.first, it->second.second, userId});
    b.scoreOf.erase(it);
    if (b.scoreOf.empty()) boards_.erase(bit);
}

std::vector<RankingIndex::Row> RankingIndex::page(const std::string& board, int64_t first, int64_t count) const {
    std::vector<Row> out;
    if (first < 0 || count <= 0) return out;
    std::lock_guard lock(m_);
    auto bit = boards_.find(board);
    if (bit == boards_.end()) return out;
    int64_t pos = 0;
    for (const auto& block : bit->second.blocks) {
        const int64_t n = int64_t(block.size());
        if (pos + n <= first) {
            pos += n;
            continue;
        }
        // With blocks of 4 and 6 rows, first 5 and count 3, the first block is skipped (pos 4) and
        // j starts at 1, giving ranks 6, 7 and 8. In later blocks first - pos is negative and j
        // starts at 0.
        for (int64_t j = std::max<int64_t>(first - pos, 0); j < n && int64_t(out.size()) < count; ++j)
            out.push_back({block[size_t(j)].userId, block[size_t(j)].score, pos + j + 1, block[size_t(j)].at});
        if (int64_t(out.size()) == count) break;
        pos += n;
    }
    return out;
}

int64_t RankingIndex::rankOf(const std::string& board, const std::string& userId) const {
    std::lock_guard lock(m_);
    auto bit = boards_.find(board);
    if (bit == boards_.end()) return 0;
    const Board& b = bit->second;
    auto it = b.scoreOf.find(userId);
    if (it == b.scoreOf.end()) return 0;
    const Key k{it->second.first, it->second.second, userId};
    const size_t i = blockOf(b, k);
    if (i == b.blocks.size()) return 0;
    int64_t pos = 0;
    for (size_t j = 0; j < i; ++j) pos += int64_t(b.blocks[j].size());
    const auto& block = b.blocks[i];
    return pos + int64_t(std::lower_bound(block.begin(), block.end(), k) - block.begin()) + 1;
}

// The key need not be on the board: the result plus one is the rank it would take. An entry the
// player already has is counted too if it sorts before.
int64_t RankingIndex::countBefore(const std::string& board, int64_t score, int64_t atMs, const std::string& userId) const {
    std::lock_guard lock(m_);
    auto bit = boards_.find(board);
    if (bit == boards_.end()) return 0;
    const Board& b = bit->second;
    const Key k{score, atMs, userId};
    const size_t i = blockOf(b, k);
    int64_t pos = 0;
    for (size_t j = 0; j < i; ++j) pos += int64_t(b.blocks[j].size());
    if (i == b.blocks.size()) return pos;
    const auto& block = b.blocks[i];
    return pos + int64_t(std::lower_bound(block.begin(), block.end(), k) - block.begin());
}

std::optional<std::pair<int64_t, int64_t>> RankingIndex::scoreOf(const std::string& board, const std::string& userId) const {
    std::lock_guard lock(m_);
    auto bit = boards_.find(board);
    if (bit == boards_.end()) return std::nullopt;
    auto it = bit->second.scoreOf.find(userId);
    if (it == bit->second.scoreOf.end()) return std::nullopt;
    return it->second;
}

size_t RankingIndex::size(const std::string& board) const {
    std::lock_guard lock(m_);
    auto bit = boards_.find(board);
    return bit == boards_.end() ? 0 : bit->second.scoreOf.size();
}

}  // namespace vt::zone
