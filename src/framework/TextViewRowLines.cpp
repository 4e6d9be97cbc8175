/*
 * Counts screen lines per row with a Fenwick tree over blocks of 64 rows. Set adds a change to
 * every tree node that covers its block. Before sums tree prefixes plus the partial block's rows.
 * Find descends the tree, then walks at most one block.
 */
#include "framework/TextViewRowLines.h"

#include <algorithm>

namespace fw::internal {

void RowLines::BuildTree() {
    total_ = 0;
    for (int i = 1; i <= Blocks(); ++i) total_ += tree_[size_t(i)];
    for (int i = 1; i <= Blocks(); ++i) {
        // Each node adds itself once to its parent, the next node that covers it. For i = 6
        // (lowest bit 2), the parent is 8.
        const int parent = i + (i & -i);
        if (parent <= Blocks()) tree_[size_t(parent)] += tree_[size_t(i)];
    }
}

void RowLines::Set(int row, int count) {
    const int delta = count - Count(row);
    if (delta == 0) return;
    counts_[size_t(row)] = uint16_t(count);
    total_ += delta;
    for (int i = row / kBlock + 1; i <= Blocks(); i += i & -i) tree_[size_t(i)] += delta;
}

int64_t RowLines::Before(int row) const {
    int64_t sum = 0;
    for (int i = row / kBlock; i > 0; i -= i & -i) sum += tree_[size_t(i)];
    // The rows of the row's own block that come before it, at most 63, are added one by one.
    for (int r = row / kBlock * kBlock; r < row; ++r) sum += counts_[size_t(r)];
    return sum;
}

std::pair<int, int64_t> RowLines::Find(int64_t line) const {
    const int rows = int(counts_.size());
    // The whole blocks before the line, by descent, then its row within the next.
    int blocks = 0;
    int64_t rest = std::max<int64_t>(0, line);
    int step = 1;
    while (step * 2 <= Blocks()) step *= 2;
    for (; step > 0; step /= 2) {
        if (blocks + step <= Blocks() && tree_[size_t(blocks + step)] <= rest) {
            blocks += step;
            rest -= tree_[size_t(blocks)];
        }
    }
    // If every block fits within rest, the line lies past the end, so it maps to the last row.
    if (blocks * kBlock >= rows) return {rows - 1, std::max<int64_t>(0, line) - Before(rows - 1)};
    int row = blocks * kBlock;
    while (row < rows - 1 && rest >= counts_[size_t(row)]) rest -= counts_[size_t(row++)];
    return {row, rest};
}

}  // namespace fw::internal
