// TextView's rows: the text's lines found in one pass, and the rows laid out
// at the view's width, cached.

#include "framework/TextView.h"

#include "framework/QtBridge.h"
#include "framework/TextViewGeometry.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace fw::internal {

namespace {

// Every byte's character in MacRoman (raw bytes read as MacRoman too), taken
// from the framework's own decoding. Each is one UTF-16 unit.
const std::array<char16_t, 256>& MacRomanUnits() {
    static const std::array<char16_t, 256> units = [] {
        std::array<char16_t, 256> t{};
        for (int i = 0; i < 256; ++i) t[size_t(i)] = ToQString(Chr(i)).at(0).unicode();
        return t;
    }();
    return units;
}

// Whether the view may keep the text as its bytes: one byte a character, in
// MacRoman or a superset of ASCII.
bool IsByteText(const String& text) {
    const TextEncoding enc = text.Encoding();
    if (enc.IsNil() || enc == Encodings::MacRoman()) return true;
    if (enc != Encodings::UTF8()) return false;
    const std::string& b = text.Bytes();
    return std::all_of(b.begin(), b.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The first c in t[from, n), or n.
int64_t Find(const char* t, int64_t from, int64_t n, char c) {
    const void* p = std::memchr(t + from, c, size_t(n - from));
    return p ? static_cast<const char*>(p) - t : n;
}
int64_t Find(const char16_t* t, int64_t from, int64_t n, char16_t c) { return std::find(t + from, t + n, c) - t; }

// Row starts of a text of n units: a row ends at a line break (CR, LF or
// CR LF) or after TextView::kRowLength units, never inside a surrogate pair.
// The text's length follows the last row.
template <class Unit>
std::vector<int64_t> IndexRows(const Unit* t, int64_t n) {
    std::vector<int64_t> starts{0};
    int64_t cr = Find(t, 0, n, Unit('\r'));
    int64_t lf = Find(t, 0, n, Unit('\n'));
    int64_t line = 0;
    for (;;) {
        const int64_t lineEnd = std::min(cr, lf);
        for (int64_t s = line + TextView::kRowLength; s < lineEnd; s += TextView::kRowLength) {
            if constexpr (sizeof(Unit) == 2) {
                if (QChar::isHighSurrogate(t[s - 1])) --s;
            }
            starts.push_back(s);
        }
        if (lineEnd == n) break;
        line = lineEnd + (t[lineEnd] == '\r' && lineEnd + 1 < n && t[lineEnd + 1] == '\n' ? 2 : 1);
        starts.push_back(line);
        if (cr < line) cr = Find(t, line, n, Unit('\r'));
        if (lf < line) lf = Find(t, line, n, Unit('\n'));
    }
    starts.push_back(n);
    starts.shrink_to_fit();
    return starts;
}

}  // namespace

void TextView::SetText(String text) {
    text_ = std::move(text);
    bytes_ = IsByteText(text_);
    wide_ = bytes_ ? QString() : ToQString(text_);
    rowStarts_ = bytes_ ? IndexRows(text_.Bytes().data(), int64_t(text_.Bytes().size()))
                        : IndexRows(reinterpret_cast<const char16_t*>(wide_.constData()), wide_.size());
    anchor_ = cursor_ = 0;
    dragPending_ = selecting_ = false;
    DropLayouts();
    EstimateLines();
    topRow_ = topLine_ = 0;
    measured_ = QSize();
    Settle();
}

int64_t TextView::Length() const { return bytes_ ? int64_t(text_.Bytes().size()) : wide_.size(); }

QString TextView::Characters(int64_t start, int64_t end) const {
    if (!bytes_) return wide_.mid(start, end - start);
    QString s(end - start, Qt::Uninitialized);
    const auto& units = MacRomanUnits();
    const char* b = text_.Bytes().data();
    std::transform(b + start, b + end, reinterpret_cast<char16_t*>(s.data()),
                   [&units](char c) { return units[static_cast<unsigned char>(c)]; });
    return s;
}

int64_t TextView::RowEnd(int row) const {
    // Only a row that ends a line has a break, and it is the row's last unit
    // or units; rows hold no other breaks.
    const int64_t start = RowStart(row);
    int64_t end = rowStarts_[size_t(row) + 1];
    auto unit = [this](int64_t i) { return bytes_ ? char16_t(text_.Bytes()[size_t(i)]) : wide_.at(i).unicode(); };
    if (end > start && unit(end - 1) == '\n') --end;
    if (end > start && unit(end - 1) == '\r') --end;
    return end;
}

int TextView::RowOf(int64_t offset) const {
    const auto it = std::upper_bound(rowStarts_.begin(), rowStarts_.end() - 1, offset);
    return std::max(0, int(it - rowStarts_.begin()) - 1);
}

QString TextView::RowText(int row) const { return Characters(RowStart(row), RowEnd(row)); }

const QTextLayout& TextView::Layout(int row) const {
    if (QTextLayout* cached = layouts_.object(row)) return *cached;
    auto* layout = new QTextLayout(RowText(row), font(), viewport());
    QTextOption option(alignment_);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    const double width = std::max(1, layoutWidth_ - 2 * kMargin);
    double y = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    lines_.Set(row, std::max(1, layout->lineCount()));
    layouts_.insert(row, layout);
    return *layout;
}

int TextView::LinesOf(int row) const {
    Layout(row);
    return lines_.Count(row);
}

void TextView::DropLayouts() {
    layouts_.clear();
    layoutWidth_ = viewport()->width();
}

void TextView::EstimateLines() {
    // As many characters a line as the font's average width gives. Rows
    // shorter than a cut one end in a break, counted as one character.
    const double width = std::max(1, layoutWidth_ - 2 * kMargin);
    const double charWidth = std::max(1.0, QFontMetricsF(font()).averageCharWidth());
    const int64_t perLine = std::max<int64_t>(1, int64_t(width / charWidth));
    const int64_t* starts = rowStarts_.data();
    lines_.Reset(RowCount(), [starts, perLine](int row) {
        int64_t n = starts[row + 1] - starts[row];
        if (n < kRowLength) --n;
        return uint16_t(n <= perLine ? 1 : (n + perLine - 1) / perLine);
    });
}

void TextView::Rewrap() {
    DropLayouts();
    EstimateLines();
    const int64_t start = RowStart(topRow_);
    const QTextLayout& layout = Layout(topRow_);
    const int64_t position = std::clamp<int64_t>(topOffset_ - start, 0, RowEnd(topRow_) - start);
    const QTextLine line = layout.lineForTextPosition(int(position));
    topLine_ = line.isValid() ? line.lineNumber() : 0;
    measured_ = QSize();
}

}  // namespace fw::internal
