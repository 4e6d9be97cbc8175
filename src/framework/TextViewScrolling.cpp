// TextView's scrolling: by screen lines, the bar kept in line with the top.

#include "framework/TextView.h"

#include "framework/TextViewGeometry.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace fw::internal {

double TextView::TopRowY() const {
    const QTextLayout& layout = Layout(topRow_);
    return kMargin - layout.lineAt(std::min(topLine_, layout.lineCount() - 1)).y();
}

void TextView::Walk(int64_t lines) {
    int row = topRow_;
    int64_t line = topLine_ + lines;
    while (line < 0 && row > 0) line += LinesOf(--row);
    while (row < RowCount() - 1 && line >= LinesOf(row)) line -= LinesOf(row++);
    topRow_ = row;
    topLine_ = int(std::clamp<int64_t>(line, 0, LinesOf(row) - 1));
}

void TextView::ScrollAction(int action) {
    // The bar has taken its step by the estimates; the step is taken again,
    // counting the lines passed exactly, so that no line is skipped or shown
    // twice. Moves of the thumb and far jumps go by the estimates.
    QScrollBar* bar = verticalScrollBar();
    int64_t lines = 0;
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: lines = bar->singleStep(); break;
        case QAbstractSlider::SliderSingleStepSub: lines = -bar->singleStep(); break;
        case QAbstractSlider::SliderPageStepAdd: lines = bar->pageStep(); break;
        case QAbstractSlider::SliderPageStepSub: lines = -bar->pageStep(); break;
        case QAbstractSlider::SliderMove:  // the wheel's, unless the thumb is held
            if (bar->isSliderDown()) return;
            lines = int64_t(bar->sliderPosition()) - bar->value();
            break;
        default: return;
    }
    if (lines == 0 || std::abs(lines) > 16 * int64_t(pageLines_)) return;
    Walk(lines);
    Settle();
}

void TextView::MeasureLastPage() {
    // The last rows are laid out, so that the end is where the text ends.
    const double height = viewport()->height() - 2 * kMargin;
    double used = 0;
    double lineHeight = 0;
    int lines = 0;
    for (int row = RowCount() - 1; row >= 0 && used <= height; --row) {
        const QTextLayout& layout = Layout(row);
        for (int i = layout.lineCount() - 1; i >= 0; --i) {
            const double h = layout.lineAt(i).height();
            if (lineHeight == 0) lineHeight = h;
            used += h;
            if (used > height) break;
            ++lines;
        }
    }
    if (lineHeight <= 0) lineHeight = QFontMetricsF(font()).height();
    lastPageLines_ = std::max(1, lines);
    pageLines_ = std::max(1, int(height / lineHeight));
    measured_ = viewport()->size();
}

void TextView::Settle() {
    if (viewport()->size() != measured_) MeasureLastPage();
    const int64_t last = std::max<int64_t>(0, lines_.Total() - lastPageLines_);
    topLine_ = std::min(topLine_, LinesOf(topRow_) - 1);
    if (TopLine() > last) {
        const auto [row, line] = lines_.Find(last);
        topRow_ = row;
        topLine_ = int(std::min<int64_t>(line, LinesOf(row) - 1));
    }
    // The rows on screen are counted before they are painted.
    double y = TopRowY();
    for (int row = topRow_; row < RowCount() && y < viewport()->height(); ++row) {
        y += Height(Layout(row));
    }
    topOffset_ = RowStart(topRow_) + Layout(topRow_).lineAt(topLine_).textStart();

    // The bar's range may show or hide it, resizing the viewport and
    // settling the view again within this.
    QScrollBar* bar = verticalScrollBar();
    const bool wasSyncing = std::exchange(syncing_, true);
    bar->setRange(0, int(std::min<int64_t>(last, INT_MAX)));
    bar->setPageStep(pageLines_);
    bar->setValue(int(std::min<int64_t>(TopLine(), INT_MAX)));
    syncing_ = wasSyncing;
    viewport()->update();
}

void TextView::ScrollToOffset(int64_t offset) {
    offset = std::clamp<int64_t>(offset, 0, Length());
    const int row = RowOf(offset);
    const QTextLine line = Layout(row).lineForTextPosition(int(std::min(offset, RowEnd(row)) - RowStart(row)));
    topRow_ = row;
    topLine_ = line.isValid() ? line.lineNumber() : 0;
    Settle();
}

void TextView::EnsureVisible(int64_t offset) {
    const QRect r = CharacterRect(offset);
    if (r.isNull() || r.bottom() >= viewport()->height()) ScrollToOffset(offset);
}

void TextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (viewport()->width() != layoutWidth_) Rewrap();
    Settle();
}

void TextView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        Rewrap();
        Settle();
    }
}

void TextView::scrollContentsBy(int, int) {
    if (!syncing_) {
        // Moved from outside (the thumb, a jump): the line there by the counts as they stand.
        const auto [row, line] = lines_.Find(verticalScrollBar()->value());
        topRow_ = row;
        topLine_ = int(std::min<int64_t>(line, LinesOf(row) - 1));
        Settle();
    }
    viewport()->update();
}

}  // namespace fw::internal
