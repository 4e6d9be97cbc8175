#pragma once

// The editor behind a text area: a QPlainTextEdit that holds long lines in
// pieces, breaks long words anywhere, and hands dropped files of accepted
// types to its area.

#include "framework/EditorPieces.h"
#include "framework/FolderItem.h"

#include <QPlainTextEdit>
#include <QString>
#include <QStringView>
#include <QTextDocument>

#include <cstdint>

class QMimeData;

namespace fw {

class TextArea;

namespace internal {

// Keeps what an area does meanwhile (moving its text between its widgets,
// inserting a drop) from being heard of as a change.
class QuietScope {
public:
    explicit QuietScope(bool& quiet) : quiet_(quiet), was_(quiet) { quiet = true; }
    ~QuietScope() { quiet_ = was_; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    bool& quiet_;
    bool was_;
};

// Whether text holds a word longer than 10000 characters; run carries the
// length of the word under way from one slice of a text to the next.
bool HasLongWord(QStringView text, qsizetype& run);
bool HasLongWord(QStringView text);

}  // namespace internal

// The editor behind an area.
class AreaEditor : public QPlainTextEdit {
public:
    explicit AreaEditor(TextArea* owner) : owner_(owner) { WatchLongLines(); }

    void BreakLongWords(bool anywhere);

    // Puts text in place of the whole text, as one edit that Undo takes back
    // (undoable), or with the undo history starting over.
    //
    // A change of how words break lays out the whole text again. Breaking
    // them only between words lays a long word out in time that grows with
    // the square of its length, so that waits until a long word has gone;
    // breaking them anywhere comes before a long word does.
    void Replace(const QString& shown, bool undoable);

    // Starts an empty text without undo history, breaking words between words.
    void StartOver();

    // Inserts display text at the cursor, long lines in pieces.
    void Insert(QTextCursor& cursor, QStringView text);

    // Whether text must go in piece by piece: it holds a long line, or it
    // breaks a line already in pieces, where the editor's own insertion
    // would make every line it starts go on from the one before.
    bool NeedsPieces(const QTextCursor& cursor, QStringView text) const;

    // The text as its lines read.
    QString Text() const { return internal::JoinedText(document(), document()->toRawText(), 0, pieces_); }

    // Document positions and offsets into the text.
    int64_t OffsetOf(int position) const { return internal::OffsetOf(document(), position, pieces_); }
    int PositionOf(int64_t offset) const { return internal::PositionOf(document(), offset, pieces_); }

    // Undo and Redo may bring a long word back: words break anywhere
    // meanwhile, and between words again once no long word is left.
    void UndoOrRedo(bool redo);

    // The document position shown at the top.
    int TopPosition() const { return firstVisibleBlock().position(); }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

    // A selection that joins pieces of a line goes out as its line reads.
    QMimeData* createMimeDataFromSelection() const override;

    // Undo and Redo as UndoOrRedo; keys at the pieces of a line as KeyAtPieces.
    void keyPressEvent(QKeyEvent* e) override;

    // The editor's own menu, its Undo and Redo going the way the keys go.
    void contextMenuEvent(QContextMenuEvent* e) override;

    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    // Where a line goes on in a block of its own, its end and the next
    // block's start are one place in the text: keys that move by a character
    // or delete one step over the break between the two, and a line break
    // typed there starts a line of its own. True when the key was handled
    // here; otherwise it goes on to the editor, the cursor perhaps moved.
    bool KeyAtPieces(QKeyEvent* e);

    bool HoldsLongWord() const;

    // A line is laid out anew at every repaint (each blink of the caret),
    // unless its layout is kept: long lines keep theirs, or an idle area with
    // a line of megabytes would keep a core busy.
    void WatchLongLines();

    // Accepts a drag of an accepted file and refuses one of other files;
    // text is left to the editor (false).
    bool TakeFileDrag(QDragMoveEvent* e) const;

    // The first dropped local file of an accepted type.
    FolderItemPtr FirstAcceptedFile(const QMimeData* data) const;

    TextArea* owner_;
    // The accepted file of the drag under way, decided once as it enters.
    FolderItemPtr dragFile_;
    // Whether a long word came into the text since its undo history began.
    bool longWordsInHistory_ = false;
    // Whether a line went in as pieces since the undo history began.
    bool pieces_ = false;
};

}  // namespace fw
