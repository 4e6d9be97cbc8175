#pragma once

// Long lines in a text area's editor, held in pieces.
//
// The editor lays out a block whole, at every showing and at every key typed
// into it, and a line of megabytes costs it a second or more each time. A
// line longer than kPiece units therefore goes into the editor as pieces of
// that many, each a block of its own. A block that goes on with the line of
// the block before it carries kContinuesLine in its block format, which the
// undo history keeps with it; the text reads the two as one line.

#include <QString>
#include <QStringView>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextFormat>

#include <cstdint>

class QTextDocument;

namespace fw::internal {

inline constexpr qsizetype kPiece = 4096;
inline constexpr int kContinuesLine = QTextFormat::UserProperty + 1;

bool ContinuesLine(const QTextBlock& block);

// The format for a block that starts a line (continues == false) or
// continues the one before it, otherwise that of the block at the cursor.
QTextBlockFormat LineFormat(const QTextCursor& cursor, bool continues);

// The characters the editor starts a block at.
bool IsBlockBreak(QChar c);

// Whether text holds a line longer than a piece.
bool HasLongLine(QStringView text);

// Inserts text at the cursor as QTextCursor::insertText does, a line longer
// than a piece (counting what its block holds before the cursor) as pieces;
// true when it made any.
bool InsertInPieces(QTextCursor& cursor, QStringView text);

// The text of a document's raw text from position from on (blocks ending in
// U+2029) as its lines read, the pieces of a line joined; pieces: whether the
// document may hold any.
QString JoinedText(const QTextDocument* doc, QString raw, int from, bool pieces);

// Document positions and offsets into the text, which has no breaks between
// pieces.
int64_t OffsetOf(const QTextDocument* doc, int position, bool pieces);
int PositionOf(const QTextDocument* doc, int64_t offset, bool pieces);

}  // namespace fw::internal
