#include "framework/TextArea.h"

#include "framework/AreaEditor.h"
#include "framework/Internal.h"
#include "framework/QtBridge.h"
#include "framework/Runtime.h"
#include "framework/StandardEditing.h"
#include "framework/TextView.h"
#include "framework/Window.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace fw {

using internal::HasLongWord;
using internal::LineFormat;
using internal::QuietScope;

namespace {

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
