#pragma once

// What TextView's sources share about where rows go on screen.

#include <QTextLayout>

namespace fw::internal {

// Space between the text and the viewport's edges, as text editors keep.
inline constexpr int kMargin = 4;

// A laid-out row's height: down to its last line's bottom.
inline double Height(const QTextLayout& layout) {
    const int lines = layout.lineCount();
    return lines ? layout.lineAt(lines - 1).rect().bottom() : 0;
}

}  // namespace fw::internal
