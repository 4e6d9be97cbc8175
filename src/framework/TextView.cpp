// TextView's construction, painting, where things are on screen, keys and
// focus; its rows, scrolling, selection and screen readers' view are in the
// TextView*.cpp beside this.

#include "framework/TextView.h"

#include "framework/TextViewGeometry.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace fw::internal {

namespace {

// Laid-out rows kept: several screens' worth.
constexpr int kCachedRows = 1000;

}  // namespace

// Screen readers' view of a TextView (TextViewAccessible.cpp).
QAccessibleInterface* AccessibleFor(const QString& className, QObject* object);

TextView::TextView(QWidget* parent) : QAbstractScrollArea(parent), layouts_(kCachedRows) {
    static const bool accessible = (QAccessible::installFactory(AccessibleFor), true);
    (void)accessible;
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setSingleStep(1);
    // Steps, pages and the wheel move by lines counted on the way.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) { ScrollAction(action); });
    DropLayouts();
    EstimateLines();
}

TextView::~TextView() = default;

void TextView::SetAlignment(Qt::Alignment horizontal) {
    alignment_ = horizontal & Qt::AlignHorizontal_Mask;
    // Lines break where they did: the counts hold.
    layouts_.clear();
    viewport()->update();
}

void TextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    // Lines above the first shown would reach into the top margin.
    const QRectF area(0, kMargin, viewport()->width(), viewport()->height() - kMargin);
    painter.setClipRect(area);
    // As in text editors, the selection shows only while the view has the focus.
    const bool selection = HasSelection() && hasFocus();
    const int64_t selStart = std::min(anchor_, cursor_);
    const int64_t selEnd = std::max(anchor_, cursor_);
    QTextCharFormat selected;
    selected.setBackground(palette().brush(QPalette::Highlight));
    selected.setForeground(palette().brush(QPalette::HighlightedText));
    double y = TopRowY();
    for (int row = topRow_; row < RowCount() && y < viewport()->height(); ++row) {
        const QTextLayout& layout = Layout(row);
        QList<QTextLayout::FormatRange> selections;
        const int64_t start = RowStart(row), end = RowEnd(row), next = rowStarts_[size_t(row) + 1];
        if (selection && selStart <= end && selEnd > start) {
            const int64_t from = std::max(selStart, start);
            // A selected line break shows past the line's end, as Qt shows a paragraph's.
            const int64_t length = std::min(selEnd, end) - from + (selEnd > end && end < next ? 1 : 0);
            if (length > 0) selections.append({int(from - start), int(length), selected});
        }
        layout.draw(&painter, QPointF(kMargin, y), selections, area);
        y += Height(layout);
    }
}

int64_t TextView::OffsetAt(QPoint point, bool* onText) const {
    const QRect area = viewport()->rect();
    const double x = std::clamp(point.x(), area.left(), area.right()) - kMargin;
    // The top margin belongs to the first line shown.
    const double pointY = std::max<double>(kMargin, std::min(point.y(), area.bottom()));
    int row = topRow_;
    double y = TopRowY();
    for (; row < RowCount() - 1; ++row) {
        const double height = Height(Layout(row));
        if (pointY < y + height) break;
        y += height;
    }
    const QTextLayout& layout = Layout(row);
    int i = 0;
    while (i + 1 < layout.lineCount() && layout.lineAt(i + 1).y() <= pointY - y) ++i;
    const QTextLine line = layout.lineAt(i);
    if (onText) *onText = line.naturalTextRect().contains(x, pointY - y);
    return RowStart(row) + line.xToCursor(x);
}

QRect TextView::CharacterRect(int64_t offset) const {
    const int target = RowOf(offset);
    if (target < topRow_) return {};
    double y = TopRowY();
    for (int row = topRow_; row < target; ++row) {
        y += Height(Layout(row));
        if (y >= viewport()->height()) return {};
    }
    const QTextLayout& layout = Layout(target);
    const int pos = int(offset - RowStart(target));
    const QTextLine line = layout.lineForTextPosition(pos);
    if (!line.isValid() || (target == topRow_ && line.lineNumber() < topLine_) || y + line.y() >= viewport()->height())
        return {};
    const double left = line.cursorToX(pos), right = line.cursorToX(pos + 1);
    return QRectF(kMargin + left, y + line.y(), std::max(1.0, right - left), line.height()).toAlignedRect();
}

void TextView::keyPressEvent(QKeyEvent* event) {
    // The keys of a read-only QPlainTextEdit.
    QScrollBar* bar = verticalScrollBar();
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (event->key() == Qt::Key_Space) {
        bar->triggerAction(event->modifiers() & Qt::ShiftModifier ? QAbstractSlider::SliderPageStepSub
                                                                   : QAbstractSlider::SliderPageStepAdd);
    } else if (event->key() == Qt::Key_Home && event->modifiers() == Qt::NoModifier) {
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event->key() == Qt::Key_End && event->modifiers() == Qt::NoModifier) {
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
    } else {
        // Lines and pages; other keys are ignored and go on to the parent.
        return QAbstractScrollArea::keyPressEvent(event);
    }
    event->accept();
}

void TextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    if (FocusEntered) FocusEntered(event->reason());
}

void TextView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

}  // namespace fw::internal
