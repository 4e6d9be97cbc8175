// TextView's selection: made by the mouse or by calls, copied, shared and
// dragged out.

#include "framework/TextView.h"

#include "framework/QtBridge.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <new>
#include <tuple>

namespace fw::internal {

QString TextView::SelectedText() const {
    return DisplayLineBreaks(Characters(std::min(anchor_, cursor_), std::max(anchor_, cursor_)));
}

void TextView::SelectAll() {
    Select(0, Length());
    ShareSelection();
}

void TextView::Copy() const {
    if (!HasSelection()) return;
    try {
        QApplication::clipboard()->setText(SelectedText());
    } catch (const std::bad_alloc&) {
        // Too big to copy: the clipboard keeps what it had.
    }
}

void TextView::ShareSelection() const {
    QClipboard* clipboard = QApplication::clipboard();
    if (!HasSelection() || !clipboard->supportsSelection()) return;
    try {
        clipboard->setText(SelectedText(), QClipboard::Selection);
    } catch (const std::bad_alloc&) {
        // Too big: the primary selection stays what it was.
    }
}

void TextView::Select(int64_t anchor, int64_t cursor) {
    anchor = std::clamp<int64_t>(anchor, 0, Length());
    cursor = std::clamp<int64_t>(cursor, 0, Length());
    if (anchor == anchor_ && cursor == cursor_) return;
    anchor_ = anchor;
    cursor_ = cursor;
    viewport()->update();
}

std::pair<int64_t, int64_t> TextView::UnitAround(Unit unit, int64_t offset) const {
    int first = RowOf(offset);
    if (unit == Unit::Line) {
        // A line cut into rows is one line; its break goes with it.
        int last = first;
        while (first > 0 && RowEnd(first - 1) == RowStart(first)) --first;
        while (last < RowCount() - 1 && RowEnd(last) == rowStarts_[size_t(last) + 1]) ++last;
        return {RowStart(first), rowStarts_[size_t(last) + 1]};
    }
    if (unit == Unit::Character) return {offset, offset};
    const int64_t start = RowStart(first);
    const QString text = RowText(first);
    auto isWord = [&text](qsizetype i) { return text.at(i).isLetterOrNumber() || text.at(i) == u'_'; };
    qsizetype from = std::min<qsizetype>(offset - start, text.size());
    if (from == text.size() || !isWord(from)) {
        if (from == 0 || !isWord(from - 1)) return {offset, offset};
        --from;
    }
    qsizetype to = from;
    while (from > 0 && isWord(from - 1)) --from;
    while (to < text.size() && isWord(to)) ++to;
    return {start + from, start + to};
}

void TextView::SelectUnit(Unit unit, int64_t offset) {
    unit_ = unit;
    std::tie(unitStart_, unitEnd_) = UnitAround(unit, offset);
    Select(unitStart_, unitEnd_);
}

void TextView::ExtendSelection(int64_t offset) {
    if (unit_ == Unit::Character) return Select(anchor_, offset);
    // Whole words or lines, from the one first selected.
    const auto [start, end] = UnitAround(unit_, offset);
    if (start < unitStart_)
        Select(unitEnd_, start);
    else
        Select(unitStart_, std::max(end, unitEnd_));
}

void TextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    const QPoint point = event->position().toPoint();
    autoScroll_.stop();
    selecting_ = true;
    dragPending_ = false;
    // A press soon after a double click, near it, selects the line.
    if (tripleClick_.isActive() &&
        (point - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
        tripleClick_.stop();
        return SelectUnit(Unit::Line, OffsetAt(point));
    }
    tripleClick_.stop();
    bool onText = false;
    const int64_t offset = OffsetAt(point, &onText);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // A press on the selection may start a drag of it.
    if (!shift && HasSelection() && onText && offset >= std::min(anchor_, cursor_) &&
        offset <= std::max(anchor_, cursor_)) {
        selecting_ = false;
        dragPending_ = true;
        pressPoint_ = point;
        return;
    }
    unit_ = Unit::Character;
    Select(shift ? anchor_ : offset, offset);
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPoint point = event->position().toPoint();
    if (dragPending_) {
        if ((point - pressPoint_).manhattanLength() > QApplication::startDragDistance()) {
            dragPending_ = false;
            StartDrag();
        }
        return;
    }
    if (!selecting_) return;
    dragPoint_ = point;
    // Outside the viewport the text scrolls under the mouse, on a timer,
    // so that it goes on while the mouse stands still.
    if (dragPoint_.y() >= 0 && dragPoint_.y() < viewport()->height()) {
        autoScroll_.stop();
    } else if (!autoScroll_.isActive()) {
        autoScroll_.start(50, this);
    }
    ExtendSelection(OffsetAt(dragPoint_));
}

void TextView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
    autoScroll_.stop();
    if (dragPending_) {
        // A click on the selection that did not drag places the click there.
        dragPending_ = false;
        unit_ = Unit::Character;
        const int64_t offset = OffsetAt(event->position().toPoint());
        Select(offset, offset);
    } else if (selecting_) {
        // Only now, not at every move: the selection may be huge.
        ShareSelection();
    }
    selecting_ = false;
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
    const QPoint point = event->position().toPoint();
    dragPending_ = false;
    selecting_ = true;
    SelectUnit(Unit::Word, OffsetAt(point));
    tripleClick_.start(QApplication::doubleClickInterval(), this);
    tripleClickPoint_ = point;
}

void TextView::StartDrag() {
    auto* data = new QMimeData;
    try {
        data->setText(SelectedText());
    } catch (const std::bad_alloc&) {
        delete data;
        return;
    }
    // Qt deletes the drag when it is over.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

void TextView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == tripleClick_.timerId()) return tripleClick_.stop();
    if (event->timerId() != autoScroll_.timerId()) return QAbstractScrollArea::timerEvent(event);
    verticalScrollBar()->triggerAction(dragPoint_.y() < 0 ? QAbstractSlider::SliderSingleStepSub
                                                          : QAbstractSlider::SliderSingleStepAdd);
    ExtendSelection(OffsetAt(dragPoint_));
}

void TextView::contextMenuEvent(QContextMenuEvent* event) {
    // A read-only QPlainTextEdit's menu, its shortcuts shown as Qt shows them.
    auto text = [](const char* source, QKeySequence::StandardKey key) {
        return QApplication::translate("QWidgetTextControl", source) + QLatin1Char('\t') +
               QKeySequence(key).toString(QKeySequence::NativeText);
    };
    QMenu menu(this);
    QAction* copy = menu.addAction(text("&Copy", QKeySequence::Copy), this, [this] { Copy(); });
    copy->setEnabled(HasSelection());
    copy->setObjectName(QStringLiteral("edit-copy"));
    menu.addSeparator();
    QAction* all = menu.addAction(text("Select All", QKeySequence::SelectAll), this, [this] { SelectAll(); });
    all->setEnabled(Length() > 0);
    all->setObjectName(QStringLiteral("select-all"));
    menu.exec(event->globalPos());
}

}  // namespace fw::internal
