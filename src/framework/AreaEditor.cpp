/*
 * An editor widget built on QPlainTextEdit that keeps very long text workable. When text holds a
 * run of more than kLongLine non-blank characters, it wraps anywhere instead of at word
 * boundaries, and longWordsInHistory_ records that undo or redo may bring such a run back. Text
 * with long lines goes in through InsertInPieces, which sets pieces_; copying, Enter and the
 * cursor keys then treat the pieces as one line. A file drop of an accepted type is remembered
 * from drag enter to drop. Every drop is reported to the owning TextArea by a queued call, once
 * the drop event has returned.
 */
#include "framework/AreaEditor.h"

#include "framework/FileType.h"
#include "framework/Internal.h"
#include "framework/QtBridge.h"
#include "framework/Runtime.h"
#include "framework/TextArea.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>

namespace fw {

using internal::ContinuesLine;
using internal::HasLongLine;
using internal::HasLongWord;
using internal::InsertInPieces;
using internal::IsBlockBreak;
using internal::JoinedText;
using internal::LineFormat;
using internal::QuietScope;

namespace {

// Words longer than this are broken at any character, and lines longer than
// this keep their layout (see TextArea.h).
constexpr qsizetype kLongLine = 10000;

// Lines longer than kLongLine among [position, position + added) keep their
// layout.
void KeepLongLayouts(QTextDocument* doc, int position, int added) {
    // The block holding the end of the change is found first so that the loop stops after handling
    // it; past the document's end findBlock gives an invalid block, and the loop ends at isValid
    // instead.
    const QTextBlock last = doc->findBlock(position + added);
    for (QTextBlock b = doc->findBlock(position); b.isValid(); b = b.next()) {
        if (b.length() > kLongLine) b.layout()->setCacheEnabled(true);
        if (b == last) break;
    }
}

}  // namespace

namespace internal {

// run counts non-blank characters since the last blank and carries over between calls, so a word
// split across pieces counts whole: with run 9998 coming in, "abc" ends at 10001 and returns true.
// The whole text is always scanned, so run leaves with the trailing count.
bool HasLongWord(QStringView text, qsizetype& run) {
    bool found = false;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        found = found || run > kLongLine;
    }
    return found;
}

bool HasLongWord(QStringView text) {
    qsizetype run = 0;
    return HasLongWord(text, run);
}

}  // namespace internal

// Word-boundary wrapping still falls back to breaking anywhere, but only for a word wider than the
// view.
void AreaEditor::BreakLongWords(bool anywhere) {
    setWordWrapMode(anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

// Wrapping is switched before the insert so the new text is laid out with it. The undoable path
// replaces a whole-document selection in one edit block, so one Undo restores the old text. The
// other path inserts with undo off and resets pieces_.
void AreaEditor::Replace(const QString& shown, bool undoable) {
    const bool longWords = HasLongWord(shown);
    if (longWords) BreakLongWords(true);
    if (undoable) {
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        Insert(cursor, shown);
        cursor.endEditBlock();
    } else {
        setPlainText(QString());
        pieces_ = false;
        document()->setUndoRedoEnabled(false);
        QTextCursor cursor(document());
        Insert(cursor, shown);
        document()->setUndoRedoEnabled(true);
        setTextCursor(QTextCursor(document()));
    }
    // An undoable replace keeps an earlier flag because the old text can come back by Undo; a
    // non-undoable one leaves no history, so only the new text counts.
    longWordsInHistory_ = longWords || (undoable && longWordsInHistory_);
    if (!longWords) BreakLongWords(false);
}

void AreaEditor::StartOver() {
    clear();
    BreakLongWords(false);
    longWordsInHistory_ = false;
    pieces_ = false;
}

// pieces_ is set only when InsertInPieces reports that it split the text, and it is not cleared
// here.
void AreaEditor::Insert(QTextCursor& cursor, QStringView text) {
    if (!NeedsPieces(cursor, text))
        cursor.insertText(text.toString());
    else if (InsertInPieces(cursor, text))
        pieces_ = true;
}

// Once pieces exist, a block break typed or pasted into a block that ContinuesLine also goes in
// pieces, even when the text itself has no long line.
bool AreaEditor::NeedsPieces(const QTextCursor& cursor, QStringView text) const {
    return HasLongLine(text) || (pieces_ && ContinuesLine(document()->findBlock(cursor.selectionStart())) &&
                                 std::any_of(text.begin(), text.end(), IsBlockBreak));
}

// Break-anywhere is set before Undo or Redo so that a long word they restore is laid out that way.
// Afterwards it is dropped only if no block still holds such a word; the history flag itself stays
// set.
void AreaEditor::UndoOrRedo(bool redo) {
    if (longWordsInHistory_) BreakLongWords(true);
    if (redo)
        QPlainTextEdit::redo();
    else
        QPlainTextEdit::undo();
    if (longWordsInHistory_ && !HoldsLongWord()) BreakLongWords(false);
}

// GotFocus is not raised while the owner's switching_ flag is set.
void AreaEditor::focusInEvent(QFocusEvent* e) {
    QPlainTextEdit::focusInEvent(e);
    if (owner_->GotFocus && !owner_->switching_) RaiseEvent(owner_->GotFocus);
}

// Wrapping and the flag change even when the base class does the insertion. Otherwise one edit
// block makes the paste a single undo step.
void AreaEditor::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText() && HasLongWord(source->text())) {
        BreakLongWords(true);
        longWordsInHistory_ = true;
    }
    QTextCursor cursor = textCursor();
    if (isReadOnly() || !source || !source->hasText() || !NeedsPieces(cursor, source->text()))
        return QPlainTextEdit::insertFromMimeData(source);
    cursor.beginEditBlock();
    Insert(cursor, source->text());
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

// Only blocks after the one where the selection starts are checked, since a block that continues a
// line joins onto the block before it. selectedText marks block breaks with U+2029, so these
// become newlines.
QMimeData* AreaEditor::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    const int from = cursor.selectionStart(), to = cursor.selectionEnd();
    bool joins = false;
    if (pieces_)
        for (QTextBlock b = document()->findBlock(from).next(); b.isValid() && b.position() <= to; b = b.next())
            joins = joins || ContinuesLine(b);
    if (!joins) return QPlainTextEdit::createMimeDataFromSelection();
    QString text = JoinedText(document(), cursor.selectedText(), from, true);
    text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

// Undo and Redo keys go through UndoOrRedo so the wrap mode follows the restored text.
void AreaEditor::keyPressEvent(QKeyEvent* e) {
    const bool undo = e->matches(QKeySequence::Undo), redo = e->matches(QKeySequence::Redo);
    if ((undo || redo) && !isReadOnly()) {
        UndoOrRedo(redo);
        e->accept();
        return;
    }
    if (pieces_ && !isReadOnly() && KeyAtPieces(e)) {
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

// The standard Undo and Redo actions are found by their object names, and their own connections
// are swapped for UndoOrRedo, so the menu behaves like the keys. WA_DeleteOnClose frees the menu
// after the popup closes.
void AreaEditor::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu(e->pos());
    for (QAction* action : menu->actions()) {
        const bool redo = action->objectName() == QLatin1String("edit-redo");
        if (!redo && action->objectName() != QLatin1String("edit-undo")) continue;
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QObject::connect(action, &QAction::triggered, this, [this, redo] { UndoOrRedo(redo); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

// The file chosen here is kept through drag moves, cleared on leave and taken by the drop.
void AreaEditor::dragEnterEvent(QDragEnterEvent* e) {
    dragFile_ = FirstAcceptedFile(e->mimeData());
    if (!TakeFileDrag(e)) QPlainTextEdit::dragEnterEvent(e);
}

void AreaEditor::dragMoveEvent(QDragMoveEvent* e) {
    if (!TakeFileDrag(e)) QPlainTextEdit::dragMoveEvent(e);
}

void AreaEditor::dragLeaveEvent(QDragLeaveEvent* e) {
    dragFile_.reset();
    QPlainTextEdit::dragLeaveEvent(e);
}

// An accepted file becomes the DragItem. Other URLs, and anything dropped on a read-only editor,
// are refused. Text is inserted by the base class.
void AreaEditor::dropEvent(QDropEvent* e) {
    DragItem item;
    if (FolderItemPtr file = std::exchange(dragFile_, nullptr)) {
        e->acceptProposedAction();
        item = DragItem(std::move(file));
    } else if (e->mimeData()->hasUrls() || isReadOnly()) {
        e->ignore();
        return;
    } else {
        // The insertion is heard of once, below, after the drop.
        if (owner_->DropObject) {
            QuietScope quiet(owner_->quiet_);
            QPlainTextEdit::dropEvent(e);
        } else {
            QPlainTextEdit::dropEvent(e);
        }
    }
    // What the drop brings is handled once the drop has ended.
    const int action = int(e->proposedAction());
    // The queued call may run after the editor is deleted, for instance when its window closes;
    // the QPointer then reads null.
    QPointer<AreaEditor> self(this);
    // Without a DropObject handler, a text drop raises TextChange; a file drop then raises
    // nothing.
    QMetaObject::invokeMethod(
        this,
        [self, item, action] {
            if (!self) return;
            TextArea* owner = self->owner_;
            if (owner->DropObject)
                RaiseEvent([owner, item, action] { owner->DropObject(item, action); });
            else if (!item.FolderItemAvailable())
                owner->RaiseTextChange();
        },
        Qt::QueuedConnection);
}

// Enter inside a continued line starts a block with LineFormat(cursor, false) and consumes the
// key. Other keys only move the cursor across piece boundaries and return false, so the base class
// still does the edit on real characters.
bool AreaEditor::KeyAtPieces(QKeyEvent* e) {
    QTextCursor cursor = textCursor();
    const auto atContinuation = [&cursor] { return cursor.atBlockStart() && ContinuesLine(cursor.block()); };
    const auto beforeContinuation = [&cursor] {
        return cursor.atBlockEnd() && ContinuesLine(cursor.block().next());
    };
    if (e->matches(QKeySequence::InsertParagraphSeparator)) {
        if (!ContinuesLine(document()->findBlock(cursor.selectionStart()))) return false;
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        cursor.insertBlock(LineFormat(cursor, false));
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        return true;
    }
    const bool backward = (e->key() == Qt::Key_Backspace && !(e->modifiers() & ~Qt::ShiftModifier)) ||
                          e->matches(QKeySequence::DeleteStartOfWord);
    const bool forward = e->matches(QKeySequence::Delete) || e->matches(QKeySequence::DeleteEndOfWord) ||
                         e->matches(QKeySequence::DeleteEndOfLine);
    const bool select = e->matches(QKeySequence::SelectPreviousChar) || e->matches(QKeySequence::SelectNextChar);
    const bool left = e->matches(QKeySequence::MoveToPreviousChar) ||
                      e->matches(QKeySequence::SelectPreviousChar) || (backward && !cursor.hasSelection());
    const bool right = e->matches(QKeySequence::MoveToNextChar) || e->matches(QKeySequence::SelectNextChar) ||
                       (forward && !cursor.hasSelection());
    const auto mode = select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    // Emptied pieces make several such breaks one place.
    const int was = cursor.position();
    while (left && atContinuation()) cursor.setPosition(cursor.position() - 1, mode);
    while (right && beforeContinuation()) cursor.setPosition(cursor.position() + 1, mode);
    if (cursor.position() != was) setTextCursor(cursor);
    return false;
}

// Each block starts with a fresh count, so runs in neighbouring blocks are never added together.
bool AreaEditor::HoldsLongWord() const {
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        if (HasLongWord(b.text())) return true;
    return false;
}

void AreaEditor::WatchLongLines() {
    QTextDocument* doc = document();
    QObject::connect(doc, &QTextDocument::contentsChange, doc,
                     [doc](int position, int, int added) { KeepLongLayouts(doc, position, added); });
}

// Returns true when the event was decided here: an accepted file is taken and other URLs are
// refused. Plain text returns false, so the base class handles it.
bool AreaEditor::TakeFileDrag(QDragMoveEvent* e) const {
    if (dragFile_)
        e->acceptProposedAction();
    else if (e->mimeData()->hasUrls())
        e->ignore();
    else
        return false;
    return true;
}

// Only local files are tried. The first file that matches any type the owner accepts is returned,
// or null when none does.
FolderItemPtr AreaEditor::FirstAcceptedFile(const QMimeData* data) const {
    if (!data || !data->hasUrls()) return nullptr;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const String path = FromQString(QDir::toNativeSeparators(url.toLocalFile()));
        auto file = std::make_shared<FolderItem>(path);
        for (const std::string& name : owner_->AcceptedFileTypes()) {
            const FileType* type = RegisteredFileType(String(name));
            if (type && type->Matches(*file)) return file;
        }
    }
    return nullptr;
}

}  // namespace fw
