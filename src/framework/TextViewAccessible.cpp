/*
 * Exposes a TextView to screen readers as read-only, multi-line, selectable text. The accessible
 * object reads the view's selection, cursor, rows and geometry directly from the view. It narrows
 * the view's 64-bit offsets to the interface's int, and hands out text only for a requested range
 * or row. AccessibleFor builds one for a TextView object and returns null for any other object.
 */
#include "framework/TextView.h"

#include <QAccessibleWidget>

#include <algorithm>
#include <climits>

namespace fw::internal {

// What screen readers see: read-only editable text, read through the text
// interface a range at a time, never whole.
class AccessibleTextView : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleTextView(TextView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}
    using QAccessibleWidget::text;

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Qt asks for the text interface through this cast; without it, a screen reader would get
        // no ranged text access.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // There is at most one selection, index 0. Both bounds are zeroed first, so any other index,
    // or no selection, reads as the empty range 0 to 0.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !View()->HasSelection()) return;
        *start = Clamp(std::min(View()->anchor_, View()->cursor_));
        *end = Clamp(std::max(View()->anchor_, View()->cursor_));
    }
    int selectionCount() const override { return View()->HasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { View()->Select(View()->cursor_, View()->cursor_); }
    // The index is ignored, as only one selection exists. Bounds are clamped to the text, so on a
    // 7-character text, setSelection(0, -5, 10) selects 0 to 7.
    void setSelection(int, int start, int end) override {
        const int n = characterCount();
        View()->Select(std::clamp(start, 0, n), std::clamp(end, 0, n));
    }
    int cursorPosition() const override { return Clamp(View()->cursor_); }
    void setCursorPosition(int position) override { setSelection(0, position, position); }

    QString text(int start, int end) const override {
        start = std::clamp(start, 0, characterCount());
        // The end is clamped to at least the start, so a reversed range reads as empty.
        end = std::clamp(end, start, characterCount());
        QString s = View()->Characters(start, end);
        s.replace(QLatin1Char('\r'), QLatin1Char('\n'));  // offsets stay those of the text
        return s;
    }
    // Lines are the view's rows, their line breaks included; every other
    // unit is read a character at a time.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        // A missing neighbouring row, such as the one before row 0, gives -1 bounds and empty
        // text.
        if (type == QAccessible::LineBoundary) return Row(View()->RowOf(offset) - 1, start, end);
        return Range(offset - 1, offset, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        if (type == QAccessible::LineBoundary) return Row(View()->RowOf(offset) + 1, start, end);
        // Units other than lines go a character at a time: offset 5 gives [6, 7).
        return Range(offset + 1, offset + 2, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        if (type == QAccessible::LineBoundary) return Row(View()->RowOf(offset), start, end);
        return Range(offset, offset + 1, start, end);
    }
    int characterCount() const override { return Clamp(View()->Length()); }

    QRect characterRect(int offset) const override {
        const QRect r = View()->CharacterRect(offset);
        // A null rectangle is passed on unmapped. Any other rectangle is moved from viewport to
        // global coordinates.
        return r.isNull() ? r : QRect(View()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint p = View()->viewport()->mapFromGlobal(point);
        // Points outside the viewport give -1.
        return View()->viewport()->rect().contains(p) ? Clamp(View()->OffsetAt(p)) : -1;
    }
    void scrollToSubstring(int start, int) override { View()->EnsureVisible(start); }
    // Every attribute request reports one run that covers the whole text, with no attributes.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    TextView* View() const { return static_cast<TextView*>(widget()); }
    // Caps a 64-bit offset at INT_MAX for the int-based interface: 3,000,000,000 reads as
    // 2,147,483,647.
    static int Clamp(int64_t offset) { return int(std::min<int64_t>(offset, INT_MAX)); }
    QString Row(int row, int* start, int* end) const {
        if (row < 0 || row >= View()->RowCount()) return Range(-1, -1, start, end);
        // The row runs up to the next row's start, so a row that ends a line includes its line
        // break, unlike RowEnd.
        return Range(Clamp(View()->RowStart(row)), Clamp(View()->rowStarts_[size_t(row) + 1]), start, end);
    }
    // The text [from, to) within the text, with its bounds; empty outside it.
    QString Range(int from, int to, int* start, int* end) const {
        if (from < 0 || from >= characterCount()) {
            *start = *end = -1;
            return {};
        }
        *start = from;
        *end = std::min(to, characterCount());
        // text() clamps again and turns CR into LF, keeping the string's length equal to end minus
        // start.
        return text(*start, *end);
    }
};

QAccessibleInterface* AccessibleFor(const QString&, QObject* object) {
    // Returning null for other objects lets Qt look for another factory for them.
    auto* view = dynamic_cast<TextView*>(object);
    return view ? new AccessibleTextView(view) : nullptr;
}

}  // namespace fw::internal
