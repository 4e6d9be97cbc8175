// The text area: one widget at a time (the editor while it may be edited, the
// view while it is read-only), long texts moved into the editor a slice at a
// time, and what a long loop's yield lets through.

#include "framework/Runtime.h"
#include "framework/Testing.h"
#include "framework/TextArea.h"
#include "framework/TextField.h"
#include "framework/Window.h"

#include "framework/QtAccess.h"
#include "framework/QtBridge.h"
#include "framework/TextView.h"
#include "framework/WindowSystemInput.h"

#include "TestTimers.h"
#include "TestWindows.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

using fw::internal::QtAccess;
using namespace fw;

namespace {

// The exact colour the selection test puts into the editor's Active highlight, so that selected
// pixels can be counted by comparing each pixel with it.
constexpr QRgb kHighlight = 0x0000FF;

// Each test gets a window holding a text area above a one-line field, with the focus in the field,
// so that the area gains focus only when a test gives it.
class FrameworkTextArea : public ::testing::Test {
protected:
    void SetUp() override {
        // The controls are added inside the window's build callback, so `area` and `field` are set
        // once OpenTestWindow returns.
        window = OpenTestWindow("Areas", 300, 200, [this](TestWindow& w) {
            area = w.AddControl<TextArea>("area");
            area->SetBounds(10, 10, 280, 80);
            // Counts every TextChange the area raises; tests reset it to 0 just before the act
            // whose changes they count.
            area->TextChange = [this] { ++changes; };
            field = w.AddControl<TextField>("field");
            field->SetBounds(10, 100, 100, 22);
        });
        Activate(window);
        // Starting the focus in the field lets tests observe what the area does when it gains
        // focus, for example showing its selection.
        field->SetFocus();
    }

    // The editor is the widget that holds the text while the area is editable; `View` is the one
    // that holds it while the area is read-only.
    QPlainTextEdit* Editor() const { return QtAccess::Edit(area); }
    internal::TextView* View() const { return QtAccess::View(area); }
    // Mouse and key events sent to this handle take the path the window system uses, so Qt routes
    // them to whichever widget is under the point or has the focus.
    QWindow* Handle() const { return QtAccess::Window(window)->windowHandle(); }
    // A point of the area, in the window, as the window system delivers it.
    QPoint InWindow(QWidget* widget, QPoint p) const { return widget->mapTo(QtAccess::Window(window), p); }
    // Sends the keys to whichever widget has the focus when called, so the test depends on the
    // focus being where it expects.
    void Type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }

    TestWindow* window = nullptr;
    TextArea* area = nullptr;
    TextField* field = nullptr;
    int changes = 0;
};

// Tests write line breaks as "\r" (Chr(13)), which the area reads as a break between lines.
String Text(const std::string& bytes) { return String::FromBytes(bytes, Encodings::MacRoman()); }

// The editor holds a line in blocks of at most this many characters.
constexpr int kPiece = 4096;

// Rounds up: 700000 characters make (700000 + 4095) / 4096 = 171 pieces, 3 << 20 makes exactly
// 768, and a length of 0 makes 0.
int PiecesOf(size_t lineLength) { return int((lineLength + kPiece - 1) / kPiece); }

// Long texts compared, a failure showing where they part.
::testing::AssertionResult Same(const std::string& read, const std::string& expected) {
    // Equal texts pass at once; otherwise the loop below finds the first index at which the two
    // texts differ.
    if (read == expected) return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < read.size() && at < expected.size() && read[at] == expected[at]) ++at;
    // Shows up to 20 characters on each side of the first difference, with the start clamped at 0
    // near the beginning; `at` never exceeds either size, so `substr` stays in range.
    const size_t from = at < 20 ? 0 : at - 20;
    return ::testing::AssertionFailure() << "sizes " << read.size() << " and " << expected.size() << ", parting at "
                                         << at << ": \"" << read.substr(from, 40) << "\" against \""
                                         << expected.substr(from, 40) << "\"";
}

// About n bytes of short lines.
String Lines(size_t n) {
    // Each line is "line " followed by the byte offset at which it starts; the loop stops once the
    // size reaches n, so the text can run up to one line past n, and n = 0 gives an empty text.
    std::string s;
    s.reserve(n + 16);
    while (s.size() < n) s += "line " + std::to_string(s.size()) + "\r";
    return Text(s);
}

}  // namespace

// Walks the area through writing and read-only changes; after each step, exactly one of the two
// widgets must be shown, hit by the mouse and exposed to screen readers.
TEST_F(FrameworkTextArea, OneWidgetAtATimeHoldsTheTextForInputAndScreenReaders) {
    const String text = String("one") + Chr(13) + "two";
    struct Step {
        const char* what;
        std::function<void()> act;
        bool editor;
    } steps[] = {
        {"fresh", [] {}, true},
        {"written", [&] { area->SetText(text); }, true},
        {"made read-only", [&] { area->SetReadOnly(true); }, false},
        {"written while read-only", [&] { area->SetText(text); }, false},
        {"editable again", [&] { area->SetReadOnly(false); }, true},
    };
    // Hit tests run on the window's content widget, which holds the area's widget.
    QWidget* content = QtAccess::Content(window);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        fw::testing::ProcessEvents();
        // The editor is cast so that both branches of the conditional share the scroll-area base
        // type.
        QAbstractScrollArea* shown = step.editor ? static_cast<QAbstractScrollArea*>(Editor()) : View();
        QAbstractScrollArea* hidden = step.editor ? static_cast<QAbstractScrollArea*>(View()) : Editor();
        EXPECT_TRUE(shown->isVisible());
        EXPECT_FALSE(hidden->isVisible());
        // The mouse finds the shown widget's text and scroll bar.
        const QRect r = QtAccess::Widget(area)->geometry();
        // The centre of the area must land on the shown widget's viewport, and a point 3 pixels
        // inside its right edge must land in that widget's vertical scroll bar.
        EXPECT_EQ(content->childAt(r.center()), shown->viewport());
        QWidget* atBar = content->childAt(QPoint(r.right() - 3, r.center().y()));
        EXPECT_TRUE(atBar && shown->verticalScrollBar()->isAncestorOf(atBar));
        // Screen readers find one text object holding the area's text.
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(QtAccess::Widget(area));
        // Exactly one accessible child is required: a second child would mean the hidden widget is
        // still exposed.
        ASSERT_EQ(box->childCount(), 1);
        QAccessibleInterface* textObject = box->child(0);
        EXPECT_EQ(textObject->object(), shown);
        EXPECT_EQ(textObject->role(), QAccessible::EditableText);
        EXPECT_EQ(textObject->state().readOnly, !step.editor);
        ASSERT_NE(textObject->textInterface(), nullptr);
        // The "fresh" step has written nothing, so its text is empty; the other steps expect the
        // written text in the form the widget displays, with Chr(13) shown as a line break.
        const QString expected = step.what == std::string("fresh") ? QString() : ToDisplayText(text);
        EXPECT_EQ(textObject->textInterface()->text(0, textObject->textInterface()->characterCount()), expected);
        EXPECT_EQ(area->ReadOnly(), !step.editor);
    }
    // The text survives the trip into the view and back into the editor unchanged.
    EXPECT_EQ(area->Text(), text);
}

// Clicking at position 0 puts the caret before "hello", and X goes in there. In "Xhello world",
// position 9 falls inside "world" (positions 7 to 12), so the double click selects that word and Y
// replaces it.
TEST_F(FrameworkTextArea, TheEditorTypesAtTheCaretReplacesTheSelectionAndComposes) {
    area->SetText("hello world");
    fw::testing::ProcessEvents();
    // Maps a document position to window coordinates through the centre of the caret rectangle at
    // that position.
    const auto at = [this](int position) {
        QTextCursor c(Editor()->document());
        c.setPosition(position);
        return InWindow(Editor()->viewport(), Editor()->cursorRect(c).center());
    };
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, at(0));
    ASSERT_TRUE(Editor()->hasFocus());
    Type("X");
    EXPECT_EQ(area->Text(), "Xhello world");
    QTest::mouseDClick(Handle(), Qt::LeftButton, {}, at(9));
    Type("Y");
    EXPECT_EQ(area->Text(), "Xhello Y");
    QTest::keyClick(Handle(), Qt::Key_Home, Qt::ControlModifier);
    Type("Z");
    EXPECT_EQ(area->Text(), "ZXhello Y");
    // An input method composing a dead key, as it talks to the focused widget.
    ASSERT_TRUE(Editor()->testAttribute(Qt::WA_InputMethodEnabled));
    // The preedit shows an acute accent; the commit that follows replaces it with é, inserted at
    // the caret after Z.
    QInputMethodEvent compose(QStringLiteral("\u00B4"), {});
    QApplication::sendEvent(QApplication::focusObject(), &compose);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\u00E9"));
    QApplication::sendEvent(QApplication::focusObject(), &commit);
    EXPECT_EQ(area->Text(), String("Z\u00E9Xhello Y"));
    // Shift+Insert pastes, as on every desktop here.
    QApplication::clipboard()->setText("+");
    QTest::keyClick(Handle(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(area->Text(), String("Z\u00E9+Xhello Y"));
    // Empties the clipboard so that later tests do not paste "+".
    QApplication::clipboard()->clear();
}

// Writing over typed text must raise exactly one change and make a single undo step that brings
// back "typed".
TEST_F(FrameworkTextArea, WritingAnAreaTheUserEditsIsOneEditUndoTakesBack) {
    area->SetFocus();
    Type("typed");
    changes = 0;
    area->SetText("written");
    EXPECT_EQ(area->Text(), "written");
    EXPECT_EQ(changes, 1);
    Editor()->undo();
    EXPECT_EQ(area->Text(), "typed");
}

// Lines(3 << 19) is about 1.5 MB of short lines, enough that the area fills the editor over
// several yields.
TEST_F(FrameworkTextArea, LongTextsReachTheEditorASliceAtATime) {
    const String big = Lines(3u << 19);
    struct Case {
        const char* what;
        std::function<void()> duringFill;
        String text;
        bool editor;
    } cases[] = {
        {"whole, the area reading it all meanwhile",
         [&] { EXPECT_EQ(area->Text().Bytes().size(), big.Bytes().size()); }, big, true},
        {"overtaken by a newer write", [&] { area->SetText("newer"); }, String("newer"), true},
        {"stopped by read-only", [&] { area->SetReadOnly(true); }, big, false},
    };
    // Each case starts from an empty, editable area, with any earlier fill finished by processing
    // events.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        area->SetReadOnly(false);
        area->SetText("");
        fw::testing::ProcessEvents();
        area->SetFocus();
        changes = 0;
        // The change is raised at once, while the text is shown in the view until the fill into
        // the editor has run.
        area->SetText(big);
        EXPECT_EQ(changes, 1);
        EXPECT_TRUE(View()->isVisible()) << "until no handler runs";
        bool yielded = false;
        // The hook runs at the fill's first yield. There the first case reads the whole text, the
        // second writes over it, and the third makes the area read-only.
        fw::testing::DuringNextYield([&] {
            yielded = true;
            c.duringFill();
        });
        fw::testing::ProcessEvents();
        EXPECT_TRUE(yielded);
        // The editor ends up shown except where read-only stopped the fill, and in every case the
        // focus stays on the area's widget.
        EXPECT_EQ(Editor()->isVisible(), c.editor);
        EXPECT_TRUE(QtAccess::Widget(area)->hasFocus());
        EXPECT_TRUE(area->Text() == c.text);
        // A document counts one character beyond its last block, hence the -1 when the editor's
        // length is compared with the text's.
        EXPECT_EQ(c.editor ? Editor()->document()->characterCount() - 1 : Len(c.text), Len(c.text));
    }
}

TEST_F(FrameworkTextArea, LongLinesAndAFailureWhileTheTextMoves) {
    // Lines longer than a slice go whole, and their words break anywhere.
    const std::string line(700000, 'w');
    // Three lines of 700000 characters each become 171 pieces per line, so 3 × 171 = 513 blocks.
    const String lines = Text(line + "\r" + line + "\r" + line);
    area->SetText(lines);
    fw::testing::ProcessEvents();
    EXPECT_TRUE(Editor()->isVisible());
    EXPECT_TRUE(area->Text() == lines);
    EXPECT_EQ(Editor()->document()->blockCount(), 3 * PiecesOf(line.size()));
    EXPECT_EQ(Editor()->wordWrapMode(), QTextOption::WrapAnywhere);

    // Memory running out on the way leaves the text whole in the view.
    const String big = Lines(3u << 19);
    area->SetText(big);
    // Makes the fill's next yield fail as if memory had run out: the text then stays whole in the
    // view, the editor stays empty, and exactly one message box is shown.
    fw::testing::FailNextYield();
    fw::testing::ProcessEvents();
    EXPECT_TRUE(View()->isVisible());
    EXPECT_TRUE(area->Text() == big);
    EXPECT_TRUE(Editor()->document()->isEmpty());
    EXPECT_EQ(fw::testing::TakeMessageBoxes().size(), 1u);
}

// The write and the yield run inside a raised handler, and a K key is sent during the yield. The
// key must still reach the editor, landing at the caret at offset 0 and adding exactly one
// character.
TEST_F(FrameworkTextArea, AKeyTypedWhileTheTextMovesReachesTheEditor) {
    area->SetFocus();
    const String big = Lines(3u << 19);
    RaiseEvent([&] {
        area->SetText(big);
        fw::testing::DuringNextYield([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_K); });
        YieldToScheduler();
    });
    ASSERT_TRUE(Eventually([&] { return Len(area->Text()) == Len(big) + 1; }));
    EXPECT_TRUE(Editor()->hasFocus());
    EXPECT_EQ(area->Text().Bytes().find('k'), 0u) << "typed at the caret, at the start of the written text";
}

// Only the Active colour group is changed, so the counts below see the highlight only while the
// editor is drawn as active; more than 20 pixels counts as a shown selection.
TEST_F(FrameworkTextArea, TheSelectionShowsOnlyWithTheFocus) {
    QPalette palette = Editor()->palette();
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(kHighlight));
    Editor()->setPalette(palette);
    area->SetText("select me");
    fw::testing::ProcessEvents();
    area->SetFocus();
    Editor()->selectAll();
    const auto highlighted = [this] {
        const QImage shot = Editor()->viewport()->grab().toImage();
        return PixelsWhere(shot, shot.rect(), [](QRgb c) { return c == kHighlight; });
    };
    EXPECT_GT(highlighted(), 20);
    field->SetFocus();
    EXPECT_EQ(highlighted(), 0);
    area->SetFocus();
    EXPECT_GT(highlighted(), 20);
}

// A pasted run of 10001 characters with no break between words switches the document to breaking
// anywhere.
TEST_F(FrameworkTextArea, WordsOfMoreThan10000CharactersBreakAnywhere) {
    const auto mode = [this] { return Editor()->document()->defaultTextOption().wrapMode(); };
    area->SetFocus();
    QApplication::clipboard()->setText(QString(10001, QLatin1Char('w')));
    QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(area->Text().Bytes().size(), 10001u);
    EXPECT_EQ(mode(), QTextOption::WrapAnywhere);
    // A line typed that long keeps its layout, not made anew at every blink
    // of the caret.
    area->SetText("");
    QInputMethodEvent typed;
    // "word " × 2001 is 10005 characters with no line break, so it stays one block, whose layout
    // must keep its cache.
    typed.setCommitString(QStringLiteral("word ").repeated(2001));
    QApplication::sendEvent(QApplication::focusObject(), &typed);
    EXPECT_EQ(Editor()->document()->blockCount(), 1);
    EXPECT_TRUE(Editor()->document()->firstBlock().layout()->cacheEnabled());
    // The text is 15000 'w' with the character at index 5000 made a space, leaving words of 5000
    // and 9999 characters; neither is over 10000, so word-boundary wrapping comes back.
    area->SetText(QString(5000, QLatin1Char('w')).repeated(3).replace(5000, 1, QLatin1Char(' ')).toStdString());
    EXPECT_EQ(mode(), QTextOption::WrapAtWordBoundaryOrAnywhere) << "a long line of shorter words";
    QApplication::clipboard()->clear();
}

// The handler yields once. During that yield a key goes to the field and the other window is
// closed; the field is read straight after the yield.
TEST_F(FrameworkTextArea, ALongLoopHoldsTypingUntilItEndsButLetsAWindowClose) {
    TestWindow* other = OpenTestWindow("Other", 100, 50);
    std::string duringLoop;
    RaiseEvent([&] {
        fw::testing::DuringNextYield([&] {
            QTest::keyClick(QtAccess::Edit(field), Qt::Key_A);
            QtAccess::Window(other)->close();
        });
        YieldToScheduler();
        duringLoop = field->Text().ToUTF8();
    });
    // The key is not shown while the loop runs, the close takes effect during it, and the key
    // arrives only afterwards.
    EXPECT_EQ(duringLoop, "") << "the key waited for the loop";
    EXPECT_TRUE(other->IsClosed());
    ASSERT_TRUE(Eventually([&] { return field->Text() == "a"; })) << "and was not lost";
}

// Breaking words only between words lays a long word out in time that grows
// with the square of its length: whatever brings a long word in or out of the
// editor breaks words anywhere while the text changes.
TEST_F(FrameworkTextArea, LongWordsComeAndGoWhileWordsBreakAnywhere) {
    const auto mode = [this] { return Editor()->document()->defaultTextOption().wrapMode(); };
    std::vector<QTextOption::WrapMode> duringChanges;
    // Records the wrap mode in force at every change that removes or adds more than 10000
    // characters.
    QObject::connect(Editor()->document(), &QTextDocument::contentsChange, Editor(),
                     [&](int, int removed, int added) {
                         if (removed > 10000 || added > 10000) duringChanges.push_back(mode());
                     });
    // Right-clicks inside the viewport, finds the context menu's action by its object name and
    // clicks its centre; the test fails if the action is not there.
    const auto openMenuItem = [this](const char* name) {
        QTest::mouseClick(Handle(), Qt::RightButton, {}, InWindow(Editor()->viewport(), QPoint(20, 10)));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        for (QAction* action : menu->actions())
            if (action->objectName() == name)
                return QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(action).center());
        FAIL() << name;
    };
    const std::pair<const char*, std::function<void(bool redo)>> ways[] = {
        {"keys", [this](bool redo) { QTest::keyClick(Handle(), redo ? Qt::Key_Y : Qt::Key_Z, Qt::ControlModifier); }},
        {"context menu", [&](bool redo) { openMenuItem(redo ? "edit-redo" : "edit-undo"); }},
        // The Edit menu has no Redo: the keys redo.
        {"Edit menu",
         [this](bool redo) {
             if (redo)
                 QTest::keyClick(Handle(), Qt::Key_Y, Qt::ControlModifier);
             else
                 area->HandleStandardMenuItem("EditUndo");
         }},
    };
    // One word of 200000 characters, far over the 10000 limit for breaking between words.
    const QString word(200000, QLatin1Char('w'));
    for (const auto& [way, undoOrRedo] : ways) {
        SCOPED_TRACE(way);
        area->SetText("");
        area->SetFocus();
        QApplication::clipboard()->setText(word);
        QTest::keyClick(Handle(), Qt::Key_V, Qt::ControlModifier);
        area->SetText("short words");  // the word goes
        undoOrRedo(false);              // and comes back, in pieces none too long to break between words
        // The text is all ASCII, so its byte count equals the QString length.
        EXPECT_EQ(area->Text().Bytes().size(), size_t(word.size()));
        undoOrRedo(true);  // and goes again
        EXPECT_EQ(area->Text(), "short words");
        EXPECT_EQ(mode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Exactly four large changes are expected per way, each made while the document breaks
        // words anywhere.
        EXPECT_EQ(duringChanges, std::vector<QTextOption::WrapMode>(4, QTextOption::WrapAnywhere));
        duringChanges.clear();
    }
    QApplication::clipboard()->clear();
}

// A line longer than a slice moves in slices too, none of them laid out on
// the way; U+2028 and U+2029 read back as line breaks before the move and after.
TEST_F(FrameworkTextArea, LongLinesMoveInSlicesAndLineBreaksReadTheSame) {
    // 3 << 20 characters on one line make exactly 768 pieces.
    const String line = Text(std::string(3u << 20, 'w'));
    int yields = 0;
    // Re-arms itself, so that every yield of the move checks that the first block has no laid-out
    // lines.
    std::function<void()> atYield = [&] {
        ++yields;
        EXPECT_EQ(Editor()->document()->firstBlock().layout()->lineCount(), 0) << "laid out on the way";
        fw::testing::DuringNextYield(atYield);
    };
    area->SetText(line);
    fw::testing::DuringNextYield(atYield);
    ASSERT_TRUE(Eventually([&] { return Editor()->isVisible(); }));
    // Clears the hook so that it stops re-arming once the move is done.
    fw::testing::DuringNextYield(nullptr);
    EXPECT_GE(yields, 3);
    EXPECT_EQ(Editor()->document()->blockCount(), PiecesOf(line.Bytes().size()));
    EXPECT_TRUE(area->Text() == line);
    // Shown, the editor lays out the pieces on screen, not the line.
    int laidOut = 0;
    // Counts the blocks that have been laid out; only the pieces on screen should be, so at most
    // 10.
    for (QTextBlock b = Editor()->document()->begin(); b.isValid(); b = b.next())
        laidOut += b.layout()->lineCount() > 0;
    EXPECT_LE(laidOut, 10);

    // The string holds U+2028, U+2029 and a newline, and each must read back as Chr(13), both from
    // the view and from the editor.
    const String separated("a\u2028b\u2029c\nd");  // UTF-8
    const String read = String("a") + Chr(13) + "b" + Chr(13) + "c" + Chr(13) + "d";
    area->SetReadOnly(true);
    area->SetText(separated);
    EXPECT_EQ(area->Text(), read) << "in the view";
    area->SetReadOnly(false);
    fw::testing::ProcessEvents();
    ASSERT_TRUE(Editor()->isVisible());
    EXPECT_EQ(area->Text(), read) << "in the editor";
}

// What must not happen to a text on its way between the view and the editor.
TEST_F(FrameworkTextArea, MovesNeitherOverrunMemoryNorWipeTheText) {
    // Short of memory, an editable area keeps its text in the view, readable.
    const String big = Lines(3u << 19);
    // Memory is capped at twice the text's size; the read-only round trip then asks for a move
    // into the editor that must not go ahead.
    fw::testing::SetAvailableMemory(uint64_t(big.Bytes().size()) * 2);
    area->SetText(big);
    area->SetReadOnly(true);
    area->SetReadOnly(false);
    fw::testing::ProcessEvents();
    EXPECT_TRUE(View()->isVisible());
    EXPECT_TRUE(Editor()->document()->isEmpty());
    EXPECT_TRUE(area->Text() == big);
    // Removes the cap so that the second half of this test moves text normally.
    fw::testing::SetAvailableMemory(std::nullopt);

    // A key held for the read-only view, delivered once the text has moved
    // into the editor, is typed there and takes nothing away.
    area->SetReadOnly(true);
    area->SetText("precious text");
    area->SetFocus();
    // A K key is sent to the read-only view during the first yield. The area then becomes
    // editable, and the second yield lets the move run before the held key is delivered.
    RaiseEvent([&] {
        fw::testing::DuringNextYield([this] { QTest::keyClick(View(), Qt::Key_K); });
        YieldToScheduler();
        area->SetReadOnly(false);
        fw::testing::DuringNextYield([] {});
        YieldToScheduler();
    });
    fw::testing::ProcessEvents();
    EXPECT_TRUE(Editor()->isVisible());
    const std::string after = area->Text().ToUTF8();
    EXPECT_NE(after.find("precious text"), std::string::npos) << after;
    // "precious text" is 13 bytes, so at most one typed character may be added and none of the
    // text taken away.
    EXPECT_LE(after.size(), 14u) << after;
}

// A long line is held in pieces, a block each, so that the editor never lays
// out more than a piece at a time; whichever way the line comes in, it reads,
// copies and edits as one line, also where one piece meets the next.
TEST_F(FrameworkTextArea, LongLinesAreHeldInPiecesThatReadAsOneLine) {
    // Numbers and dashes are appended until the line is at least 3 × 4096 + 100 = 12388
    // characters, giving 4 pieces whose boundaries fall in varied characters.
    std::string line;
    while (line.size() < 3 * kPiece + 100) line += std::to_string(line.size() % 97) + "-";
    const std::string text = "top\r" + line + "\rend";
    const auto key = [this](Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(Handle(), k, mods); };
    const auto pasteText = [this](const std::string& bytes) {
        QApplication::clipboard()->setText(ToDisplayText(Text(bytes)));
        QTest::keyClick(Handle(), Qt::Key_V, Qt::ControlModifier);
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"written over typing", [&] { area->SetText(Text(text)); }},
        {"moved from the view", [&] {
             area->SetReadOnly(true);
             area->SetText(Text(text));
             area->SetReadOnly(false);
             fw::testing::ProcessEvents();
         }},
        {"moved in slices", [&] {
             // A slice of the move ends inside the long line: the next goes on
             // with it, then with lines of their own.
             const std::string big = Lines((1u << 20) - 200).Bytes() + text;
             area->SetText(Text(big));
             fw::testing::ProcessEvents();
             ASSERT_TRUE(Same(area->Text().Bytes(), big));
             QTextCursor head(Editor()->document());
             head.setPosition(Editor()->document()->findBlock(int(big.size() - text.size())).position(),
                              QTextCursor::KeepAnchor);
             head.removeSelectedText();
         }},
        {"pasted", [&] {
             // Select All first, so the paste replaces "typed".
             key(Qt::Key_A, Qt::ControlModifier);
             pasteText(text);
         }},
        {"dropped", [&] {
             area->SetText("");
             QMimeData data;
             data.setText(ToDisplayText(Text(text)));
             EXPECT_TRUE(fw::internal::DropAt(window, {area->Left() + 10, area->Top() + 10}, data));
         }},
        {"pasted into a piece", [&] {
             // A line pasted into a piece, after it a line break: every line
             // it starts is one of its own.
             key(Qt::Key_A, Qt::ControlModifier);
             pasteText(line);
             QTextCursor at(Editor()->document());
             // Document position 4101 is 4 characters into the second piece, because the first
             // piece's block break takes one position.
             at.setPosition(kPiece + 5);
             Editor()->setTextCursor(at);
             pasteText(std::string("\r") + line.substr(kPiece, 100) + "\r");
             QTest::keyClick(Handle(), Qt::Key_Home, Qt::ControlModifier);
             Type("top");
             key(Qt::Key_Return);
             QTest::keyClick(Handle(), Qt::Key_End, Qt::ControlModifier);
             key(Qt::Key_Return);
             Type("end");
             QTextCursor cut(Editor()->document());
             // The offset skips "top" and its break (4), the first piece (kPiece), the break after
             // that piece (1) and 4 more; the 102 characters selected are the pasted 100 and their
             // two breaks.
             cut.setPosition(4 + kPiece + 1 + 4);
             cut.setPosition(4 + kPiece + 1 + 4 + 102, QTextCursor::KeepAnchor);
             Editor()->setTextCursor(cut);
             QTest::keyClick(Handle(), Qt::Key_Delete);
         }},
    };
    QTextDocument* doc = Editor()->document();
    const auto read = [this] { return area->Text().Bytes(); };
    const auto place = [this](int anchor, int position) {
        QTextCursor c(Editor()->document());
        c.setPosition(anchor);
        c.setPosition(position, QTextCursor::KeepAnchor);
        Editor()->setTextCursor(c);
    };
    const auto undo = [&] { key(Qt::Key_Z, Qt::ControlModifier); };
    for (const auto& [way, bringIn] : ways) {
        SCOPED_TRACE(way);
        area->SetText("typed");
        fw::testing::ProcessEvents();
        area->SetFocus();
        bringIn();
        ASSERT_TRUE(Same(read(), text));
        // Blocks for "top" and "end" plus 4 pieces of the long line.
        ASSERT_GE(doc->blockCount(), 2 + PiecesOf(line.size()));
        // A block's length includes its break, hence the -1.
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) ASSERT_LE(b.length() - 1, kPiece);

        // The second piece's start, and where it is in the text.
        const int q = doc->findBlockByNumber(2).position();
        const size_t o = 4 + kPiece;
        ASSERT_EQ(q, int(o) + 1);
        // Gives a copy of the text with one replacement, as each edit below is expected to leave
        // it.
        const auto with = [&](size_t at, size_t removed, const std::string& inserted) {
            return std::string(text).replace(at, removed, inserted);
        };
        struct Edit {
            const char* what;
            int anchor, position;
            std::function<void()> act;
            std::string expected;
            int edits = 1;
        } edits[] = {
            {"backspace at a piece's start", q, q, [&] { key(Qt::Key_Backspace); }, with(o - 1, 1, "")},
            {"delete at a piece's end", q - 1, q - 1, [&] { key(Qt::Key_Delete); }, with(o, 1, "")},
            {"line break at a piece's start", q, q, [&] { key(Qt::Key_Return); }, with(o, 0, "\r")},
            {"line break inside a piece", q + 2, q + 2, [&] { key(Qt::Key_Return); }, with(o + 2, 0, "\r")},
            {"right from a piece's end", q - 1, q - 1, [&] { key(Qt::Key_Right); Type("R"); }, with(o + 1, 0, "R")},
            {"left from a piece's start", q, q, [&] { key(Qt::Key_Left); Type("L"); }, with(o - 1, 0, "L")},
            {"backspace after an emptied piece", q, q + kPiece,
             [&] {
                 // Deleting the whole second piece leaves an empty block. The backspace then skips
                 // that block and takes the first piece's last character, so 1 + kPiece characters
                 // go from o-1, over two undo steps.
                 key(Qt::Key_Delete);
                 place(q + 1, q + 1);
                 key(Qt::Key_Backspace);
             },
             with(o - 1, 1 + kPiece, ""), 2},
            {"selected across pieces, typed over", q - 3, q + 3, [&] { Type("S"); }, with(o - 2, 5, "S")},
            {"cut across pieces, pasted in the next line", q - 3, q + 3,
             [&] {
                 key(Qt::Key_X, Qt::ControlModifier);
                 // The cut text holds the 5 characters without the piece break between them.
                 EXPECT_EQ(QApplication::clipboard()->text(), QString::fromStdString(text.substr(o - 2, 5)));
                 key(Qt::Key_End, Qt::ControlModifier);
                 key(Qt::Key_V, Qt::ControlModifier);
             },
             with(o - 2, 5, "") + text.substr(o - 2, 5), 2},
        };
        for (const Edit& e : edits) {
            SCOPED_TRACE(e.what);
            place(e.anchor, e.position);
            e.act();
            EXPECT_TRUE(Same(read(), e.expected));
            undo();
            // Two-step edits need two undos to bring back the original text.
            if (e.edits == 2) undo();
            ASSERT_TRUE(Same(read(), text));
        }

        // The selection goes to the view and back with the text.
        place(q - 3, q + 3);
        area->SetReadOnly(true);
        EXPECT_EQ(View()->SelectedText(), QString::fromStdString(text.substr(o - 2, 5)));
        area->SetReadOnly(false);
        fw::testing::ProcessEvents();
        ASSERT_TRUE(Editor()->isVisible());
        EXPECT_EQ(Editor()->textCursor().selectionStart(), q - 3);
        EXPECT_EQ(Editor()->textCursor().selectionEnd(), q + 3);
        EXPECT_TRUE(Same(read(), text));
    }
    // Empties the clipboard so that the text pasted here does not reach later tests.
    QApplication::clipboard()->clear();
}
