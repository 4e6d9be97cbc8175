#include "framework/TextArea.h"

#include "framework/FileType.h"
#include "framework/Internal.h"
#include "framework/QtBridge.h"
#include "framework/Runtime.h"
#include "framework/StandardEditing.h"
#include "framework/TextView.h"
#include "framework/Window.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>

namespace fw {

namespace {

// Words longer than this are broken at any character, and lines longer than
// this keep their layout (see TextArea.h).
constexpr qsizetype kLongLine = 10000;
// The editor takes a megabyte in some 70 ms: the program's longer writes go
// to the view, and text moves into the editor a slice of this size at a time.
constexpr size_t kEditorSlice = size_t(1) << 20;

// What the editor takes per byte of text it holds: the text as UTF-16 and
// its lines' layouts.
constexpr uint64_t kEditorBytesPerByte = 6;

bool IsByteText(const TextEncoding& enc) {
    return enc.IsNil() || enc == Encodings::MacRoman() || enc == Encodings::UTF8();
}

// Every line break (LF, CR LF, and in Unicode the line and paragraph
// separators) as one carriage return, as the editor reads its lines back.
String WithCarriageReturns(String text) {
    if (!IsByteText(text.Encoding())) return FromDisplayText(ToDisplayText(text));
    const std::string& bytes = text.Bytes();
    const bool utf8 = text.Encoding() == Encodings::UTF8();
    // U+2028 and U+2029 in UTF-8.
    const auto separatorAt = [&bytes](size_t i) {
        return i + 2 < bytes.size() && bytes[i] == '\xE2' && bytes[i + 1] == '\x80' &&
               (bytes[i + 2] == '\xA8' || bytes[i + 2] == '\xA9');
    };
    const bool separators = utf8 && (bytes.find("\xE2\x80\xA8") != std::string::npos ||
                                     bytes.find("\xE2\x80\xA9") != std::string::npos);
    if (!separators && bytes.find('\n') == std::string::npos) return text;
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        if (separators && separatorAt(i)) {
            out += '\r';
            i += 2;
            continue;
        }
        out += bytes[i] == '\n' ? '\r' : bytes[i];
    }
    return String::FromBytes(std::move(out), text.Encoding());
}

// Whether text holds a word longer than kLongLine; run carries the length
// of the word under way from one slice of a text to the next.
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

// The end of a slice of at most size units from at: just after the last
// line break (CR, or LF in display form) in it, or, within a line longer than
// that, at the start of the character (starts) that the size reaches.
template <class Units, class Starts>
size_t SliceEnd(const Units& units, size_t at, size_t size, char16_t lineBreak, Starts starts) {
    const size_t n = size_t(units.size());
    if (n - at <= size) return n;
    for (size_t i = at + size; i > at; --i)
        if (units[i - 1] == lineBreak) return i;
    size_t end = at + size;
    while (end > at + 1 && !starts(units[end])) --end;
    return end;
}

// Calls take with text in display form, a slice of at most sliceBytes at a
// time (see SliceEnd), until it returns false.
template <class Take>
void ForEachSlice(const String& text, size_t sliceBytes, Take take) {
    const std::string& b = text.Bytes();
    const TextEncoding enc = text.Encoding();
    if (!IsByteText(enc)) {
        // Other encodings are decoded whole and cut in display form.
        const QString all = ToDisplayText(text);
        const auto starts = [](QChar c) { return !c.isLowSurrogate(); };
        for (size_t at = 0; at < size_t(all.size());) {
            const size_t end = SliceEnd(all, at, sliceBytes, u'\n', starts);
            if (!take(all.mid(qsizetype(at), qsizetype(end - at)))) return;
            at = end;
        }
        return;
    }
    // A carriage return is a byte of its own in all three; a cut within a
    // line falls before a UTF-8 lead byte.
    const bool utf8 = enc == Encodings::UTF8();
    const auto starts = [utf8](char c) { return !utf8 || (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    for (size_t at = 0; at < b.size();) {
        const size_t end = SliceEnd(b, at, sliceBytes, u'\r', starts);
        if (!take(ToDisplayText(String::FromBytes(b.substr(at, end - at), enc)))) return;
        at = end;
    }
}

// Lines longer than kLongLine among [position, position + added) keep their
// layout.
void KeepLongLayouts(QTextDocument* doc, int position, int added) {
    const QTextBlock last = doc->findBlock(position + added);
    for (QTextBlock b = doc->findBlock(position); b.isValid(); b = b.next()) {
        if (b.length() > kLongLine) b.layout()->setCacheEnabled(true);
        if (b == last) break;
    }
}

// Lines longer than kPiece units go into the editor as pieces of that many,
// each a block of its own: the editor lays out a block whole, at every
// showing and at every key typed into it, and a line of megabytes costs it a
// second or more each time. A block that continues the line of the block
// before it carries kContinuesLine in its format; the text reads the two as
// one line.
constexpr qsizetype kPiece = 4096;
constexpr int kContinuesLine = QTextFormat::UserProperty + 1;

bool ContinuesLine(const QTextBlock& block) {
    return block.isValid() && block.blockFormat().boolProperty(kContinuesLine);
}

// The format for a block that starts a line (continues == false) or
// continues the one before it, otherwise that of the block at the cursor.
QTextBlockFormat LineFormat(const QTextCursor& cursor, bool continues) {
    QTextBlockFormat format = cursor.blockFormat();
    if (continues)
        format.setProperty(kContinuesLine, true);
    else
        format.clearProperty(kContinuesLine);
    return format;
}

// The characters the editor starts a block at.
bool IsBlockBreak(QChar c) { return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator; }

bool HasLongLine(QStringView text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        run = IsBlockBreak(c) ? 0 : run + 1;
        if (run > kPiece) return true;
    }
    return false;
}

// Inserts text at the cursor as QTextCursor::insertText does, a line longer
// than a piece (counting what its block holds before the cursor) as pieces;
// true when it made any.
bool InsertInPieces(QTextCursor& cursor, QStringView text) {
    cursor.removeSelectedText();
    // insertText gives the blocks it starts the format of the block at the
    // cursor: after a piece, the first line break starts a line explicitly.
    const auto insertLines = [&cursor](QStringView lines) {
        if (lines.isEmpty()) return;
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
        if (before + (i - lineStart) > kPiece) {
            insertLines(text.sliced(linesFrom, lineStart - linesFrom));
            qsizetype room = std::max<qsizetype>(0, kPiece - cursor.positionInBlock());
            for (qsizetype at = lineStart; at < i;) {
                qsizetype end = std::min(i, at + room);
                if (end < i && end > at && text[end].isLowSurrogate()) --end;
                if (end > at) cursor.insertText(text.sliced(at, end - at).toString());
                at = end;
                if (at < i) {
                    cursor.insertBlock(LineFormat(cursor, true));
                    pieces = true;
                }
                room = kPiece;
            }
            linesFrom = i;
        }
        before = 0;
        lineStart = i + 1;
    }
    if (linesFrom < text.size()) insertLines(text.sliced(linesFrom));
    return pieces;
}

// The text of [from, to) as its lines read (blocks ending in U+2029, the
// pieces of a line joined); pieces: whether the document may hold any.
QString JoinedText(const QTextDocument* doc, QString raw, int from, bool pieces) {
    if (!pieces) return raw;
    const int to = from + int(raw.size());
    qsizetype kept = 0, next = 0;
    for (QTextBlock b = doc->findBlock(from + 1); b.isValid() && b.position() <= to; b = b.next()) {
        const qsizetype separator = b.position() - 1 - from;
        if (separator < next || separator >= raw.size() || !ContinuesLine(b)) continue;
        if (kept != next) std::copy(raw.cbegin() + next, raw.cbegin() + separator, raw.begin() + kept);
        kept += separator - next;
        next = separator + 1;
    }
    if (next == 0) return raw;
    std::copy(raw.cbegin() + next, raw.cend(), raw.begin() + kept);
    raw.truncate(kept + (raw.size() - next));
    return raw;
}

// Document positions and offsets into the text, which has no separators
// between pieces.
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
        if (offset <= b.position() + b.length() - 1 - separators) return int(std::max<int64_t>(0, offset + separators));
    }
    return int(last);
}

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

}  // namespace

// The control's own widget: it shows the area's editor or its view, never
// both, each filling it.
class AreaBox : public QWidget {
public:
    AreaBox() : stack_(new QStackedLayout(this)) { stack_->setContentsMargins(0, 0, 0, 0); }
    QStackedLayout* Stack() const { return stack_; }

private:
    QStackedLayout* stack_;
};

namespace {

// Screen readers find the shown widget alone in the box: the hidden one has
// no place in the tree.
class AccessibleAreaBox : public QAccessibleWidget {
public:
    explicit AccessibleAreaBox(AreaBox* box) : QAccessibleWidget(box, QAccessible::Client) {}
    int childCount() const override { return Shown() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && Shown() ? QAccessible::queryAccessibleInterface(Shown()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && Shown() && child->object() == Shown() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* shown = child(0);
        return shown && shown->rect().contains(x, y) ? shown : nullptr;
    }

private:
    QWidget* Shown() const { return static_cast<AreaBox*>(widget())->Stack()->currentWidget(); }
};

QAccessibleInterface* AccessibleAreaFor(const QString&, QObject* object) {
    auto* box = dynamic_cast<AreaBox*>(object);
    return box ? new AccessibleAreaBox(box) : nullptr;
}

}  // namespace

// The editor behind an area.
class AreaEditor : public QPlainTextEdit {
public:
    explicit AreaEditor(TextArea* owner) : owner_(owner) { WatchLongLines(); }

    void BreakLongWords(bool anywhere) {
        setWordWrapMode(anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // Puts text in place of the whole text, as one edit that Undo takes back
    // (undoable), or with the undo history starting over.
    //
    // A change of how words break lays out the whole text again. Breaking
    // them only between words lays a long word out in time that grows with
    // the square of its length, so that waits until a long word has gone;
    // breaking them anywhere comes before a long word does.
    void Replace(const QString& shown, bool undoable) {
        const bool longWords = HasLongWord(shown);
        if (longWords) BreakLongWords(true);
        if (undoable) {
            QTextCursor cursor(document());
            cursor.beginEditBlock();
            cursor.select(QTextCursor::Document);
            Insert(cursor, shown);
            cursor.endEditBlock();
        } else if (!HasLongLine(shown)) {
            setPlainText(shown);
            pieces_ = false;
        } else {
            setPlainText(QString());
            pieces_ = false;
            document()->setUndoRedoEnabled(false);
            QTextCursor cursor(document());
            Insert(cursor, shown);
            document()->setUndoRedoEnabled(true);
            setTextCursor(QTextCursor(document()));
        }
        longWordsInHistory_ = longWords || (undoable && longWordsInHistory_);
        if (!longWords) BreakLongWords(false);
    }

    // Starts an empty text without undo history, breaking words between words.
    void StartOver() {
        clear();
        BreakLongWords(false);
        longWordsInHistory_ = false;
        pieces_ = false;
    }

    // Inserts display text at the cursor, long lines in pieces.
    void Insert(QTextCursor& cursor, QStringView text) {
        if (!NeedsPieces(cursor, text))
            cursor.insertText(text.toString());
        else if (InsertInPieces(cursor, text))
            pieces_ = true;
    }

    // Whether text must go in piece by piece: it holds a long line, or it
    // breaks a line already in pieces, where the editor's own insertion
    // would make every line it starts go on from the one before.
    bool NeedsPieces(const QTextCursor& cursor, QStringView text) const {
        return HasLongLine(text) || (pieces_ && ContinuesLine(document()->findBlock(cursor.selectionStart())) &&
                                     std::any_of(text.begin(), text.end(), IsBlockBreak));
    }

    // Whether the text, or its undo history, may hold lines in pieces.
    bool HoldsPieces() const { return pieces_; }

    // The text as its lines read.
    QString Text() const { return JoinedText(document(), document()->toRawText(), 0, pieces_); }

    // Document positions and offsets into the text.
    int64_t OffsetOf(int position) const { return fw::OffsetOf(document(), position, pieces_); }
    int PositionOf(int64_t offset) const { return fw::PositionOf(document(), offset, pieces_); }

    // Undo and Redo may bring a long word back: words break anywhere
    // meanwhile, and between words again once no long word is left.
    void UndoOrRedo(bool redo) {
        if (longWordsInHistory_) BreakLongWords(true);
        if (redo)
            QPlainTextEdit::redo();
        else
            QPlainTextEdit::undo();
        if (longWordsInHistory_ && !HoldsLongWord()) BreakLongWords(false);
    }

    // The document position shown at the top.
    int TopPosition() const { return firstVisibleBlock().position(); }

protected:
    void focusInEvent(QFocusEvent* e) override {
        QPlainTextEdit::focusInEvent(e);
        if (owner_->GotFocus && !owner_->switching_) RaiseEvent(owner_->GotFocus);
    }

    void insertFromMimeData(const QMimeData* source) override {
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

    // A selection that joins pieces of a line goes out as its line reads.
    QMimeData* createMimeDataFromSelection() const override {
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

    void keyPressEvent(QKeyEvent* e) override {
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

    // The editor's own menu, its Undo and Redo going the way the keys go.
    void contextMenuEvent(QContextMenuEvent* e) override {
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

    void dragEnterEvent(QDragEnterEvent* e) override {
        dragFile_ = FirstAcceptedFile(e->mimeData());
        if (!TakeFileDrag(e)) QPlainTextEdit::dragEnterEvent(e);
    }

    void dragMoveEvent(QDragMoveEvent* e) override {
        if (!TakeFileDrag(e)) QPlainTextEdit::dragMoveEvent(e);
    }

    void dragLeaveEvent(QDragLeaveEvent* e) override {
        dragFile_.reset();
        QPlainTextEdit::dragLeaveEvent(e);
    }

    void dropEvent(QDropEvent* e) override {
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
        QPointer<AreaEditor> self(this);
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

private:
    // Where a line goes on in a block of its own, its end and the next
    // block's start are one place in the text: keys that move by a character
    // or delete one step over the break between the two, and a line break
    // typed there starts a line of its own. True when the key was handled
    // here; otherwise it goes on to the editor, the cursor perhaps moved.
    bool KeyAtPieces(QKeyEvent* e) {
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

    bool HoldsLongWord() const {
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
            if (HasLongWord(b.text())) return true;
        return false;
    }

    // A line is laid out anew at every repaint (each blink of the caret),
    // unless its layout is kept: long lines keep theirs, or an idle area with
    // a line of megabytes would keep a core busy.
    void WatchLongLines() {
        QTextDocument* doc = document();
        QObject::connect(doc, &QTextDocument::contentsChange, doc,
                         [doc](int position, int, int added) { KeepLongLayouts(doc, position, added); });
    }

    // Accepts a drag of an accepted file and refuses one of other files;
    // text is left to the editor (false).
    bool TakeFileDrag(QDragMoveEvent* e) const {
        if (dragFile_)
            e->acceptProposedAction();
        else if (e->mimeData()->hasUrls())
            e->ignore();
        else
            return false;
        return true;
    }

    // The first dropped local file of an accepted type.
    FolderItemPtr FirstAcceptedFile(const QMimeData* data) const {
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

    TextArea* owner_;
    // The accepted file of the drag under way, decided once as it enters.
    FolderItemPtr dragFile_;
    // Whether a long word came into the text since its undo history began.
    bool longWordsInHistory_ = false;
    // Whether a line went in as pieces since the undo history began.
    bool pieces_ = false;
};

namespace {

// The selection shows only while the editor has the keyboard focus: without
// it, the editor paints it in the inactive colours, here those of plain text.
void HideSelectionWithoutFocus(QPlainTextEdit* edit) {
    QPalette palette = edit->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText, palette.brush(QPalette::Inactive, QPalette::Text));
    edit->setPalette(palette);
}

// A key that edits, reaching the view of an area that may be edited (its
// text not yet moved into the editor), moves the text and goes on to the
// editor; the view keeps the keys it uses (copying, scrolling).
class ViewKeys : public QObject {
public:
    explicit ViewKeys(std::function<QWidget*()> takeIntoEditor) : take_(std::move(takeIntoEditor)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        const bool edits = (!typed.isEmpty() && typed.at(0).isPrint()) || key->matches(QKeySequence::Paste) ||
                           key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Undo) ||
                           key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                           key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
        QWidget* editor = edits ? take_() : nullptr;
        if (!editor) return false;
        QCoreApplication::sendEvent(editor, event);
        return true;
    }

private:
    std::function<QWidget*()> take_;
};

}  // namespace

TextArea::TextArea()
    : RectControl(new AreaBox()),
      box_(static_cast<AreaBox*>(Widget())),
      edit_(new AreaEditor(this)),
      view_(new internal::TextView()) {
    static const bool accessible = (QAccessible::installFactory(AccessibleAreaFor), true);
    (void)accessible;
    box_->Stack()->addWidget(edit_);
    box_->Stack()->addWidget(view_);
    box_->Stack()->setCurrentWidget(edit_);
    box_->setFocusProxy(edit_);
    edit_->setFocusPolicy(Qt::StrongFocus);
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_->setTabChangesFocus(true);
    edit_->setAcceptDrops(true);
    HideSelectionWithoutFocus(edit_);
    view_->setFocusPolicy(Qt::StrongFocus);
    view_->setAcceptDrops(false);
    view_->viewport()->setAcceptDrops(false);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QObject::connect(edit_, &QPlainTextEdit::textChanged, Context(), [this] {
        if (!quiet_) RaiseTextChange();
    });
    // A key held for the view while its text moved on into the editor goes
    // on to the editor.
    auto* keys = new ViewKeys([this]() -> QWidget* {
        if (holder_ == Holder::Editor) return edit_;
        bool moved = false;
        RaiseEvent([this, &moved] { moved = TakeIntoEditor(); });
        return moved ? edit_ : nullptr;
    });
    keys->setParent(view_);
    view_->installEventFilter(keys);
    view_->FocusEntered = [this](Qt::FocusReason) {
        if (GotFocus && !switching_) RaiseEvent(GotFocus);
    };
}

TextArea::~TextArea() = default;

void TextArea::RaiseTextChange() {
    if (TextChange) RaiseEvent(TextChange);
}

void TextArea::Show(QWidget* shown) {
    if (box_->Stack()->currentWidget() == shown) return;
    // The stack hands the focus on to the widget it shows, also the focus
    // the window will give back when it is active again.
    switching_ = true;
    box_->Stack()->setCurrentWidget(shown);
    box_->setFocusProxy(shown);
    switching_ = false;
}

void TextArea::ShowInView(String&& text) {
    ++fills_;
    holder_ = Holder::View;
    view_->SetText(WithCarriageReturns(std::move(text)));
    Show(view_);
    if (!edit_->document()->isEmpty()) {
        QuietScope quiet(quiet_);
        static_cast<AreaEditor*>(edit_)->StartOver();
    }
}

void TextArea::TakeIntoEditorLater() {
    internal::WhenNoHandlerRuns([this, alive = QPointer<QObject>(Context())] {
        // A failure leaves the text where it is, in the view.
        if (alive && holder_ == Holder::View && !readOnly_) RaiseEvent([this] { TakeIntoEditor(); });
    });
}

bool TextArea::Overtaken(unsigned fill) const {
    return fill != fills_ || holder_ != Holder::Moving || Quitting() || (Window() && Window()->IsClosed());
}

bool TextArea::FillEditor(const String& text, unsigned fill) {
    // The editor is hidden meanwhile. Each slice takes the place of a line
    // break kept at the end until the last slice, so that every slice changes
    // two lines, also where it continues a long line: the editor's layout
    // then only notes the lines and lays out none of them, and the editor
    // lays out what it shows once it is shown. The cursor moves inside edit
    // blocks, where it does not ask for its line's layout either.
    auto* editor = static_cast<AreaEditor*>(edit_);
    QTextDocument* doc = edit_->document();
    bool overtaken = false;
    qsizetype run = 0;
    QuietScope quiet(quiet_);
    editor->StartOver();
    doc->setUndoRedoEnabled(false);
    QTextCursor end(doc);
    end.insertText(QStringLiteral("\n"));
    // A failure (memory running out) leaves the editor empty, the text in the view.
    try {
        // The view keeps the text whole meanwhile: it is read a slice at a
        // time, each only while no newer write has replaced it.
        ForEachSlice(text, kEditorSlice, [&](const QString& slice) {
            if (HasLongWord(slice, run)) editor->BreakLongWords(true);
            const int last = doc->characterCount() - 1;
            end.beginEditBlock();
            end.setPosition(last - 1);
            end.setPosition(last, QTextCursor::KeepAnchor);
            editor->Insert(end, slice);
            end.insertBlock(LineFormat(end, false));
            end.endEditBlock();
            YieldToScheduler();
            overtaken = Overtaken(fill);
            return !overtaken;
        });
        if (!overtaken) {
            end.beginEditBlock();
            end.setPosition(doc->characterCount() - 2);
            end.deleteChar();
            end.endEditBlock();
        }
    } catch (...) {
        editor->StartOver();
        doc->setUndoRedoEnabled(true);
        throw;
    }
    if (overtaken) editor->StartOver();
    doc->setUndoRedoEnabled(true);
    return !overtaken;
}

bool TextArea::TakeIntoEditor() {
    if (holder_ != Holder::View || readOnly_) return false;
    const String& text = view_->Text();
    // Short of memory, the text stays readable in the view.
    if (uint64_t(text.Bytes().size()) * kEditorBytesPerByte > System::AvailableMemory()) return false;
    const unsigned fill = ++fills_;
    holder_ = Holder::Moving;
    const int64_t anchor = view_->SelectionAnchor(), cursor = view_->SelectionCursor();
    const int64_t top = view_->FirstVisibleOffset();
    try {
        if (text.Bytes().size() <= kEditorSlice) {
            QuietScope quiet(quiet_);
            static_cast<AreaEditor*>(edit_)->Replace(ToDisplayText(text), false);
        } else if (!FillEditor(text, fill)) {
            return false;
        }
    } catch (...) {
        holder_ = Holder::View;
        throw;
    }
    holder_ = Holder::Editor;
    Show(edit_);
    // The user goes on where the view was, with its selection.
    auto* editor = static_cast<AreaEditor*>(edit_);
    QTextDocument* doc = edit_->document();
    QTextCursor place(doc);
    place.setPosition(editor->PositionOf(anchor));
    place.setPosition(editor->PositionOf(cursor), QTextCursor::KeepAnchor);
    edit_->setTextCursor(place);
    edit_->verticalScrollBar()->setValue(doc->findBlock(editor->PositionOf(top)).firstLineNumber());
    view_->SetText(String());
    return true;
}

String TextArea::Text() const {
    if (Viewing()) return view_->Text();
    // The document's raw text: toPlainText would turn no-break spaces into
    // blanks. Blocks end in paragraph separators, which become carriage returns.
    return FromDisplayText(static_cast<const AreaEditor*>(edit_)->Text());
}

int64_t TextArea::EditorLength() const {
    return static_cast<const AreaEditor*>(edit_)->OffsetOf(edit_->document()->characterCount() - 1);
}

void TextArea::SetText(const String& text) { SetText(String(text)); }

void TextArea::SetText(String&& text) {
    // The user's own text stays in the editor, where Undo can bring it back.
    if (holder_ == Holder::Editor && !readOnly_ && text.Bytes().size() <= kEditorSlice) {
        static_cast<AreaEditor*>(edit_)->Replace(ToDisplayText(text), true);
        return;
    }
    ShowInView(std::move(text));
    if (!readOnly_) TakeIntoEditorLater();
    RaiseTextChange();
}

bool TextArea::ReadOnly() const { return readOnly_; }

void TextArea::SetReadOnly(bool on) {
    readOnly_ = on;
    edit_->setReadOnly(on);
    if (on && holder_ == Holder::Editor) {
        const auto* editor = static_cast<AreaEditor*>(edit_);
        const QTextCursor cursor = edit_->textCursor();
        const int64_t top = editor->OffsetOf(editor->TopPosition());
        const int64_t anchor = editor->OffsetOf(cursor.anchor()), position = editor->OffsetOf(cursor.position());
        ShowInView(Text());
        view_->ScrollToOffset(top);
        view_->Select(anchor, position);
    } else if (on && holder_ == Holder::Moving) {
        // The move stops; the view holds the text.
        holder_ = Holder::View;
    } else if (!on && holder_ == Holder::View) {
        TakeIntoEditorLater();
    }
}

void TextArea::SetTextColor(Color color) {
    for (QWidget* w : {static_cast<QWidget*>(edit_), static_cast<QWidget*>(view_)})
        SetPaletteColor(w, QPalette::Text, color);
    HideSelectionWithoutFocus(edit_);
}

void TextArea::SetBackColor(Color color) {
    for (QWidget* w : {static_cast<QWidget*>(edit_), static_cast<QWidget*>(view_)})
        SetPaletteColor(w, QPalette::Base, color);
}

void TextArea::SetBorder(bool on) {
    edit_->setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
    view_->setFrameShape(edit_->frameShape());
}

void TextArea::SetScrollbarVertical(bool on) {
    const auto policy = on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    edit_->setVerticalScrollBarPolicy(policy);
    view_->setVerticalScrollBarPolicy(policy);
}

void TextArea::SetAlignment(int align) {
    const Qt::Alignment horizontal = HorizontalAlignment(align);
    QTextOption option = edit_->document()->defaultTextOption();
    option.setAlignment(horizontal);
    edit_->document()->setDefaultTextOption(option);
    view_->SetAlignment(horizontal);
}

void TextArea::SetAcceptTabs(bool on) { edit_->setTabChangesFocus(!on); }

void TextArea::SetAccessibleName(const String& name) {
    edit_->setAccessibleName(ToQString(name));
    view_->setAccessibleName(ToQString(name));
}

void TextArea::SetTabStop(bool on) {
    edit_->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
    view_->setFocusPolicy(edit_->focusPolicy());
}

void TextArea::AcceptFileDrop(const String& fileTypeName) { acceptedTypes_.push_back(fileTypeName.ToUTF8()); }

void TextArea::EnableStandardMenuItems() {
    // The view shows a read-only text, or one on its way into the editor.
    if (Viewing()) {
        internal::EnableStandardEditItems(false, false, view_->HasSelection(), false, false);
        return;
    }
    const bool writable = !edit_->isReadOnly();
    const bool selected = edit_->textCursor().hasSelection();
    internal::EnableStandardEditItems(edit_->document()->isUndoAvailable() && writable, selected && writable,
                                      selected, writable, selected && writable);
}

bool TextArea::HandleStandardMenuItem(const String& itemName) {
    if (Viewing()) return internal::RunStandardEditItem(itemName, {{}, {}, [this] { view_->Copy(); }, {}, {}});
    auto* editor = static_cast<AreaEditor*>(edit_);
    return internal::RunStandardEditItem(itemName, {[editor] { editor->UndoOrRedo(false); }, [this] { edit_->cut(); },
                                                    [this] { edit_->copy(); }, [this] { edit_->paste(); },
                                                    [this] { edit_->textCursor().removeSelectedText(); }});
}

}  // namespace fw
