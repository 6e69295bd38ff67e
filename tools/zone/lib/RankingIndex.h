#pragma once
// The committed ranking of every board, held in memory so that a page at any depth and a player's rank cost a
// few hundred steps instead of a walk over every row before them (SQLite counts no positions in its indexes).
// Order: score higher first, then the time it was reached earlier first, then the user id in byte order, as
// the ranking table's index orders it. The store loads it from the table at start and the writer changes it
// once a commit is on disk, so it shows exactly what is committed. Safe to call from two threads.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vt::zone {

class RankingIndex {
public:
    struct Row {
        std::string userId;
        int64_t score = 0;
        int64_t rank = 0;  // 1 for the first
        int64_t at = 0;    // when the score was reached
    };
    // The board's order: higher score first, then earlier, then the user id.
    static bool before(int64_t score, int64_t at, const std::string& userId, int64_t otherScore, int64_t otherAt,
                       const std::string& otherUserId);

    // Sets (or replaces) a player's score on a board.
    void put(const std::string& board, const std::string& userId, int64_t score, int64_t atMs);
    void remove(const std::string& board, const std::string& userId);
    // Rows rank first+1 ... first+count (fewer at the end of the board).
    std::vector<Row> page(const std::string& board, int64_t first, int64_t count) const;
    // 0 when the player has no score on the board.
    int64_t rankOf(const std::string& board, const std::string& userId) const;
    size_t size(const std::string& board) const;
    // The rows that stand before that score reached at that time by that player.
    int64_t countBefore(const std::string& board, int64_t score, int64_t atMs, const std::string& userId) const;
    // The player's score and its time, when he has one on the board.
    std::optional<std::pair<int64_t, int64_t>> scoreOf(const std::string& board, const std::string& userId) const;

private:
    struct Key {
        int64_t score = 0;
        int64_t at = 0;
        std::string userId;
        bool operator<(const Key& o) const;
    };
    // Rows in order, cut into blocks of a bounded size: a position is found by summing block sizes.
    struct Board {
        std::vector<std::vector<Key>> blocks;
        std::unordered_map<std::string, std::pair<int64_t, int64_t>> scoreOf;  // user id -> (score, at)
    };
    static constexpr size_t BLOCK = 256;

    static void insert(Board& b, Key k);
    static void erase(Board& b, const Key& k);
    // The first block whose last row is not before k (blocks.size() when none).
    static size_t blockOf(const Board& b, const Key& k);

    mutable std::mutex m_;
    std::map<std::string, Board> boards_;
};

}  // namespace vt::zone
