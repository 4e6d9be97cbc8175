#pragma once

// The screen lines of a TextView's rows: plain counting, apart from Qt.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace fw::internal {

// The screen lines of each row, with their running sums: a count a row, and
// the sums of blocks of rows in a Fenwick tree, so that a count changes and a
// line's row is found in log time.
class RowLines {
public:
    // One pass: it runs over millions of rows at every new text and width.
    template <class CountOf>
    void Reset(int rows, CountOf countOf) {
        counts_.resize(size_t(rows));
        tree_.assign(size_t((rows + kBlock - 1) / kBlock + 1), 0);
        for (int row = 0; row < rows; ++row) {
            counts_[size_t(row)] = countOf(row);
            tree_[size_t(row / kBlock + 1)] += counts_[size_t(row)];
        }
        BuildTree();
    }
    int Count(int row) const { return counts_[size_t(row)]; }
    void Set(int row, int count);
    // Lines of the rows before row.
    int64_t Before(int row) const;
    int64_t Total() const { return total_; }
    // The row that holds a line (the last row for lines past the end), and
    // the line's number within it.
    std::pair<int, int64_t> Find(int64_t line) const;

private:
    static constexpr int kBlock = 64;
    // Turns the blocks' sums into the tree.
    void BuildTree();
    int Blocks() const { return int(tree_.size()) - 1; }

    // A row holds at most TextView::kRowLength lines: 16 bits suffice.
    std::vector<uint16_t> counts_;
    // 1-based, over the blocks' sums.
    std::vector<int64_t> tree_;
    int64_t total_ = 0;
};

}  // namespace fw::internal
