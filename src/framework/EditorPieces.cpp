/*
 * Turns long lines into chains of blocks and maps between the chained document and the text as its
 * lines read. InsertInPieces is the only writer: it splits each line longer than kPiece into
 * blocks and marks every block after the first with kContinuesLine. JoinedText, OffsetOf and
 * PositionOf read that mark back, so a break before a marked block counts for nothing in the text.
 * When pieces is false, all three pass their input through unchanged.
 */
#include "framework/EditorPieces.h"

#include <QTextDocument>

#include <algorithm>

namespace fw::internal {

bool ContinuesLine(const QTextBlock& block) {
    return block.isValid() && block.blockFormat().boolProperty(kContinuesLine);
}

QTextBlockFormat LineFormat(const QTextCursor& cursor, bool continues) {
    QTextBlockFormat format = cursor.blockFormat();
    if (continues)
        format.setProperty(kContinuesLine, true);
    else
        format.clearProperty(kContinuesLine);
    return format;
}

bool IsBlockBreak(QChar c) { return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator; }

bool HasLongLine(QStringView text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        // The run restarts at each break, so only a single line of more than 4096 units counts;
        // 4096 units in one line do not.
        run = IsBlockBreak(c) ? 0 : run + 1;
        if (run > kPiece) return true;
    }
    return false;
}

bool InsertInPieces(QTextCursor& cursor, QStringView text) {
    cursor.removeSelectedText();
    // insertText gives the blocks it starts the format of the block at the
    // cursor: after a piece, the first line break starts a line explicitly.
    const auto insertLines = [&cursor](QStringView lines) {
        if (lines.isEmpty()) return;
        // After a piece, the first typed break must start a fresh line. A plain insertText would
        // copy the continuing mark into the new block. A CR LF pair counts as one break.
        if (ContinuesLine(cursor.block())) {
            qsizetype i = 0;
            while (i < lines.size() && !IsBlockBreak(lines[i])) ++i;
            if (i < lines.size()) {
                cursor.insertText(lines.first(i).toString());
                cursor.insertBlock(LineFormat(cursor, false));
                i += lines[i] == u'\r' && i + 1 < lines.size() && lines[i + 1] == u'\n' ? 2 : 1;
                lines = lines.sliced(i);
            }
        }
        if (!lines.isEmpty()) cursor.insertText(lines.toString());
    };
    bool pieces = false;
    qsizetype linesFrom = 0, lineStart = 0, before = cursor.positionInBlock();
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsBlockBreak(text[i])) continue;
        // Only the first line shares its block with text before the cursor, which is why before is
        // zeroed after it.
        if (before + (i - lineStart) > kPiece) {
            // Shorter lines before this one still wait, so they go in first. That leaves
            // positionInBlock true for the room left.
            insertLines(text.sliced(linesFrom, lineStart - linesFrom));
            qsizetype room = std::max<qsizetype>(0, kPiece - cursor.positionInBlock());
            for (qsizetype at = lineStart; at < i;) {
                qsizetype end = std::min(i, at + room);
                // Steps back so a surrogate pair never straddles two pieces. For example, 10000
                // units into an empty block go in as 4096, 4096 and 1808.
                if (end < i && end > at && text[end].isLowSurrogate()) --end;
                if (end > at) cursor.insertText(text.sliced(at, end - at).toString());
                at = end;
                if (at < i) {
                    cursor.insertBlock(LineFormat(cursor, true));
                    pieces = true;
                }
                room = kPiece;
            }
            // The break at i stays pending, so the next insertLines ends this line explicitly.
            linesFrom = i;
        }
        before = 0;
        lineStart = i + 1;
    }
    if (linesFrom < text.size()) insertLines(text.sliced(linesFrom));
    return pieces;
}

QString JoinedText(const QTextDocument* doc, QString raw, int from, bool pieces) {
    if (!pieces) return raw;
    const int to = from + int(raw.size());
    qsizetype kept = 0, next = 0;
    for (QTextBlock b = doc->findBlock(from + 1); b.isValid() && b.position() <= to; b = b.next()) {
        // The U+2029 that ends the previous block sits just before b in raw. For example, "ab"
        // then a marked "cd" gives separator 2 and the text "abcd".
        const qsizetype separator = b.position() - 1 - from;
        if (separator < next || separator >= raw.size() || !ContinuesLine(b)) continue;
        if (kept != next) std::copy(raw.cbegin() + next, raw.cbegin() + separator, raw.begin() + kept);
        kept += separator - next;
        next = separator + 1;
    }
    // No separator was dropped, so raw needs no compacting.
    if (next == 0) return raw;
    std::copy(raw.cbegin() + next, raw.cend(), raw.begin() + kept);
    raw.truncate(kept + (raw.size() - next));
    return raw;
}

int64_t OffsetOf(const QTextDocument* doc, int position, bool pieces) {
    if (!pieces) return position;
    int64_t separators = 0;
    for (QTextBlock b = doc->begin().next(); b.isValid() && b.position() <= position; b = b.next())
        separators += ContinuesLine(b);
    return position - separators;
}

int PositionOf(const QTextDocument* doc, int64_t offset, bool pieces) {
    const int64_t last = doc->characterCount() - 1;
    if (!pieces) return int(std::clamp<int64_t>(offset, 0, last));
    int64_t separators = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b != doc->begin()) separators += ContinuesLine(b);
        // Offset 2 in "ab|cd" maps to position 2, the end of "ab", rather than to the start of
        // "cd". Both name the same place in the text.
        if (offset <= b.position() + b.length() - 1 - separators) return int(std::max<int64_t>(0, offset + separators));
    }
    return int(last);
}

}  // namespace fw::internal
