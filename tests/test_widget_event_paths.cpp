// Handlers that may yield, raised from inside a Qt widget's own event
// handling: every item of every text control's context menu, the menu bar,
// the popups, the buttons, a menu shortcut and a drop. A yield runs events;
// the widget whose event raised the handler must outlive its own handling of
// that event, and the program must take keys afterwards.

#include "ProgramFixture.h"
#include "TestTimers.h"

#include "BlockConvert.h"
#include "sizeWarnSheet.h"
#include "tableWindow.h"
#include "framework/WindowSystemInput.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

enum class In { Converter, Blocks, Table };

fw::Window* Open(In in) {
    fw::Window* w = in == In::Converter ? static_cast<fw::Window*>(Window1::Instance())
                    : in == In::Blocks  ? static_cast<fw::Window*>(BlockConvert::Instance())
                                        : tableWindow::Instance();
    EXPECT_TRUE(QTest::qWaitForWindowActive(QtAccess::Window(w)->windowHandle()));
    return w;
}

// A click at a point of a widget, through its top-level window as the window
// system delivers it: QTest::mouseClick's press and release, but the events
// due after them (which QTest runs before it returns, deferred deletes among
// them) run only once the check is done: the widget under the point must
// outlive its own handling of the click.
void Click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* top = widget->window();
    const QPoint p = widget->mapTo(top, at);
    QWidget* under = top->childAt(p) ? top->childAt(p) : top;
    const std::string name = under->metaObject()->className();
    QWindow* window = top->windowHandle();
    const QPointF global = window->mapToGlobal(QPointF(p));
    bool clicking = true, goneInClick = false;
    const auto watch = QObject::connect(under, &QObject::destroyed, [&] { goneInClick = clicking; });
    Qt::MouseButtons& held = QTestPrivate::qtestMouseButtons;
    QTest::lastMouseTimestamp += 1;
    held.setFlag(button, true);
    qt_handleMouseEvent(window, p, global, held, button, QEvent::MouseButtonPress, {}, QTest::lastMouseTimestamp);
    held.setFlag(button, false);
    qt_handleMouseEvent(window, p, global, held, button, QEvent::MouseButtonRelease, {}, QTest::lastMouseTimestamp);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;  // the next click is no double click
    clicking = false;
    QObject::disconnect(watch);
    EXPECT_FALSE(goneInClick) << name << " was deleted during its own click";
    QCoreApplication::processEvents();
}

// A click into a control, near its top left corner.
void Click(fw::RectControl* c, Qt::MouseButton button = Qt::LeftButton) {
    Click(QtAccess::Content(c->Window()), QPoint(c->Left() + 8, c->Top() + 8), button);
}

// Keys through a window, to whatever has its focus: typed text, or key
// sequences such as "Ctrl+V, Ctrl+Z".
void Type(fw::Window* w, const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(QtAccess::Window(w)->windowHandle(), *c);
}
void Keys(fw::Window* w, const char* keys) {
    const QKeySequence sequence(QString::fromUtf8(keys));
    for (int i = 0; i < sequence.count(); ++i)
        QTest::keyClick(QtAccess::Window(w)->windowHandle(), sequence[i].key(), sequence[i].keyboardModifiers());
}
void TypeInto(fw::RectControl* control, const char* text) {
    Click(control);
    Type(control->Window(), text);
}

std::string Shown(fw::RectControl* control) {
    if (auto* area = dynamic_cast<fw::TextArea*>(control)) return area->Text().ToUTF8();
    return static_cast<fw::TextField*>(control)->Text().ToUTF8();
}

// Clicks the item of a menu that is up, by its caption without mnemonic or
// shortcut; fails where the menu has no such item enabled (and closes it),
// and where the click does not run it.
void Choose(QMenu* menu, const QString& item) {
    QAction* chosen = nullptr;
    for (QAction* a : menu ? menu->actions() : QList<QAction*>())
        if (a->text().remove('&').section('\t', 0, 0) == item) chosen = a;
    if (!chosen || !chosen->isEnabled()) {
        ADD_FAILURE() << "no enabled \"" << item.toStdString() << "\" in the menu";
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        return;
    }
    bool ran = false;
    const auto watch = QObject::connect(chosen, &QAction::triggered, [&ran] { ran = true; });
    Click(menu, menu->actionGeometry(chosen).center());
    QObject::disconnect(watch);
    EXPECT_TRUE(ran) << item.toStdString();
}

void ChooseFromMenuBar(fw::Window* w, const QString& title, const QString& item) {
    QMenuBar* bar = QtAccess::Window(w)->menuBar();
    for (QAction* a : bar->actions())
        if (a->text().remove('&') == title) {
            Click(bar, bar->actionGeometry(a).center());
            ASSERT_TRUE(a->menu()->isVisible()) << title.toStdString();
            Choose(a->menu(), item);
        }
}

// A popup opened by a click, and a row of its list clicked.
void ChooseFromPopup(fw::PopupMenu* popup, const QString& row) {
    auto* combo = static_cast<QComboBox*>(QtAccess::Widget(popup));
    Click(combo, QPoint(10, combo->height() / 2));
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    Click(list->viewport(), list->visualRect(list->model()->index(combo->findText(row), 0)).center());
    EXPECT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }));
    EXPECT_EQ(popup->Text().ToUTF8(), row.toStdString());
}

// Opens a control's context menu by a right click and chooses an item:
// whether a yield came inside the item's click, and the menu, to see it go.
struct ContextMenuChoice {
    bool yielded = false;
    QPointer<QMenu> menu;
};
ContextMenuChoice ChooseFromContextMenu(fw::RectControl* control, const QString& item) {
    auto choice = std::make_shared<ContextMenuChoice>();
    // From the event loop: a text view runs its menu's own loop inside the right click.
    After(0, [=] {
        choice->menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(choice->menu) << "no context menu";
        // The next yield runs events, however soon after the last one it comes.
        fw::testing::DuringNextYield([choice] { choice->yielded = true; });
        Choose(choice->menu, item);
        fw::testing::DuringNextYield({});
    });
    Click(control, Qt::RightButton);
    EXPECT_TRUE(Eventually([choice] { return !QApplication::activePopupWidget(); }));
    return *choice;
}

}  // namespace

class EventPathTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        QGuiApplication::clipboard()->setText("1");
    }
    void TearDown() override { QGuiApplication::clipboard()->setText(clipboard_); }

    QString clipboard_ = QGuiApplication::clipboard()->text();
};

// ---- Context menus ----

namespace {

// How a control is made ready for an item, after the seed has been typed.
enum class Prep { Nothing, Pasted, PasteUndone, LastSelected, AllSelected, WordSelected };

// One item of one text control's context menu, chosen once the seed has been
// typed into a field (the control itself where none is named), the control
// clicked into and prepared; then "78" is typed.
struct MenuRow {
    const char* name;
    In in;
    const char* control;
    const char* item;
    const char* seedField;
    const char* seed;
    Prep prep;
    bool converts;      // the item changes an input, whose conversion yields
    const char* shows;  // the control's text in the end
};

void PrintTo(const MenuRow& row, std::ostream* os) { *os << row.name; }

void Prepare(fw::RectControl* control, Prep prep) {
    fw::Window* w = control->Window();
    switch (prep) {
        case Prep::Nothing: break;
        case Prep::Pasted: Keys(w, "Ctrl+V"); break;
        case Prep::PasteUndone: Keys(w, "Ctrl+V, Ctrl+Z"); break;
        case Prep::LastSelected: Keys(w, "Shift+Left"); break;
        case Prep::AllSelected: Keys(w, "Ctrl+A"); break;
        case Prep::WordSelected: {  // a double click
            const QPoint at(control->Left() + 8, control->Top() + 8);
            QMainWindow* frame = QtAccess::Window(w);
            QTest::mouseDClick(frame->windowHandle(), Qt::LeftButton, {}, QtAccess::Content(w)->mapTo(frame, at));
        }
    }
}

}  // namespace

class ContextMenuItem : public EventPathTest, public ::testing::WithParamInterface<MenuRow> {};

TEST_P(ContextMenuItem, LeavesItsMenuWholeAndTheKeysWithTheControl) {
    const MenuRow& row = GetParam();
    fw::Window* w = Open(row.in);
    fw::RectControl* control = w->ControlNamed<fw::RectControl>(row.control);
    ASSERT_TRUE(control);
    fw::RectControl* seedInto = row.seedField ? w->ControlNamed<fw::RectControl>(row.seedField) : control;
    TypeInto(seedInto, row.seed);
    if (seedInto != control) Click(control);
    Prepare(control, row.prep);

    const ContextMenuChoice choice = ChooseFromContextMenu(control, row.item);
    EXPECT_EQ(choice.yielded, row.converts) << "whether a conversion yielded inside the click";
    fw::testing::ProcessEvents();
    EXPECT_FALSE(choice.menu) << "the menu is left over";
    Type(w, "78");
    fw::testing::ProcessEvents();
    EXPECT_EQ(Shown(control), row.shows);
}

// Undo takes back a paste, Cut and Delete take the last character. The
// character field shows each key as its own and takes in its own changes only
// until a key is shown; the read-only outputs keep their text.
const MenuRow kMenuRows[] = {
    {"CharUndo", In::Converter, "outputChar", "Undo", nullptr, "A", Prep::Pasted, false, "8"},
    {"CharRedo", In::Converter, "outputChar", "Redo", nullptr, "A", Prep::PasteUndone, false, "8"},
    {"CharCut", In::Converter, "outputChar", "Cut", "outputDec", "65", Prep::AllSelected, true, "8"},
    {"CharCopy", In::Converter, "outputChar", "Copy", "outputDec", "65", Prep::AllSelected, false, "8"},
    {"CharPaste", In::Converter, "outputChar", "Paste", nullptr, "", Prep::Nothing, true, "8"},
    {"CharDelete", In::Converter, "outputChar", "Delete", "outputDec", "65", Prep::AllSelected, true, "8"},
    {"CharSelectAll", In::Converter, "outputChar", "Select All", "outputDec", "65", Prep::Nothing, false, "8"},
    {"DecUndo", In::Converter, "outputDec", "Undo", nullptr, "12", Prep::Pasted, true, "1278"},
    {"DecRedo", In::Converter, "outputDec", "Redo", nullptr, "12", Prep::PasteUndone, true, "12178"},
    {"DecCut", In::Converter, "outputDec", "Cut", nullptr, "12", Prep::LastSelected, true, "178"},
    {"DecCopy", In::Converter, "outputDec", "Copy", nullptr, "12", Prep::LastSelected, false, "178"},
    {"DecPaste", In::Converter, "outputDec", "Paste", nullptr, "", Prep::Nothing, true, "178"},
    {"DecDelete", In::Converter, "outputDec", "Delete", nullptr, "12", Prep::LastSelected, true, "178"},
    {"DecSelectAll", In::Converter, "outputDec", "Select All", nullptr, "12", Prep::Nothing, false, "78"},
    {"HexUndo", In::Converter, "outputHex", "Undo", nullptr, "1F", Prep::Pasted, true, "1F78"},
    {"HexRedo", In::Converter, "outputHex", "Redo", nullptr, "1F", Prep::PasteUndone, true, "1F178"},
    {"HexCut", In::Converter, "outputHex", "Cut", nullptr, "1F", Prep::LastSelected, true, "178"},
    {"HexCopy", In::Converter, "outputHex", "Copy", nullptr, "1F", Prep::LastSelected, false, "178"},
    {"HexPaste", In::Converter, "outputHex", "Paste", nullptr, "", Prep::Nothing, true, "178"},
    {"HexDelete", In::Converter, "outputHex", "Delete", nullptr, "1F", Prep::LastSelected, true, "178"},
    {"HexSelectAll", In::Converter, "outputHex", "Select All", nullptr, "1F", Prep::Nothing, false, "78"},
    {"BinUndo", In::Converter, "outputBin", "Undo", nullptr, "101", Prep::Pasted, true, "10178"},
    {"BinRedo", In::Converter, "outputBin", "Redo", nullptr, "101", Prep::PasteUndone, true, "101178"},
    {"BinCut", In::Converter, "outputBin", "Cut", nullptr, "101", Prep::LastSelected, true, "1078"},
    {"BinCopy", In::Converter, "outputBin", "Copy", nullptr, "101", Prep::LastSelected, false, "1078"},
    {"BinPaste", In::Converter, "outputBin", "Paste", nullptr, "", Prep::Nothing, true, "178"},
    {"BinDelete", In::Converter, "outputBin", "Delete", nullptr, "101", Prep::LastSelected, true, "1078"},
    {"BinSelectAll", In::Converter, "outputBin", "Select All", nullptr, "101", Prep::Nothing, false, "78"},
    {"InputUndo", In::Blocks, "EditField1", "Undo", nullptr, "Hi", Prep::Pasted, true, "Hi78"},
    {"InputRedo", In::Blocks, "EditField1", "Redo", nullptr, "Hi", Prep::PasteUndone, true, "Hi178"},
    {"InputCut", In::Blocks, "EditField1", "Cut", nullptr, "Hi", Prep::LastSelected, true, "H78"},
    {"InputCopy", In::Blocks, "EditField1", "Copy", nullptr, "Hi", Prep::LastSelected, false, "H78"},
    {"InputPaste", In::Blocks, "EditField1", "Paste", nullptr, "", Prep::Nothing, true, "178"},
    {"InputDelete", In::Blocks, "EditField1", "Delete", nullptr, "Hi", Prep::LastSelected, true, "H78"},
    {"InputSelectAll", In::Blocks, "EditField1", "Select All", nullptr, "Hi", Prep::Nothing, false, "78"},
    {"DecimalOutputCopy", In::Blocks, "EditField2", "Copy", "EditField1", "Hi", Prep::WordSelected, false, "72 105"},
    {"DecimalOutputSelectAll", In::Blocks, "EditField2", "Select All", "EditField1", "Hi", Prep::Nothing, false,
     "72 105"},
    {"HexOutputCopy", In::Blocks, "EditField3", "Copy", "EditField1", "Hi", Prep::WordSelected, false, "48 69"},
    {"HexOutputSelectAll", In::Blocks, "EditField3", "Select All", "EditField1", "Hi", Prep::Nothing, false, "48 69"},
    {"BinaryOutputCopy", In::Blocks, "EditField4", "Copy", "EditField1", "Hi", Prep::WordSelected, false,
     "0100 1000 0110 1001"},
    {"BinaryOutputSelectAll", In::Blocks, "EditField4", "Select All", "EditField1", "Hi", Prep::Nothing, false,
     "0100 1000 0110 1001"},
};
INSTANTIATE_TEST_SUITE_P(Controls, ContextMenuItem, ::testing::ValuesIn(kMenuRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Other paths ----

namespace {

BlockConvert* Blocks() { return BlockConvert::Instance(); }
Window1* Converter() { return Window1::Instance(); }
tableWindow* Table() { return tableWindow::Instance(); }

// The front window takes keys: the converter shows a key typed into its
// character field, the block converter's input counts one more character, and
// Down moves the table's list from the row clicked to the next.
void FrontTakesKeys() {
    fw::Window* front = fw::WindowAt(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(QtAccess::Window(front)->windowHandle()));
    if (dynamic_cast<Window1*>(front)) {
        TypeInto(Converter()->outputChar(), "z");
        EXPECT_EQ(Shown(Converter()->outputBin()), "0111 1010");
    } else if (dynamic_cast<BlockConvert*>(front)) {
        Click(Blocks()->EditField1());
        Keys(front, "Ctrl+End");
        Type(front, "!");
        const std::string input = Shown(Blocks()->EditField1());
        EXPECT_EQ(input.back(), '!');
        EXPECT_EQ(Blocks()->charCountField()->Text().ToUTF8(), std::to_string(input.size()) + " characters");
    } else {
        fw::Listbox* list = Table()->listASCII();
        Click(QtAccess::Tree(list)->viewport(), {8, 8});
        const int clicked = list->ListIndex();
        Keys(front, "Down");
        EXPECT_EQ(list->ListIndex(), clicked + 1);
    }
}

// A menu shortcut, whose key the focused widget must outlive.
void Shortcut(fw::Window* w, const char* keys) {
    QPointer<QWidget> focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    Keys(w, keys);
    EXPECT_TRUE(focus);
}

// A text dropped on a text area, which must outlive the drop.
void Drop(fw::TextArea* area, const char* text) {
    QPointer<QWidget> editor = QtAccess::Edit(area);
    QMimeData data;
    data.setText(text);
    EXPECT_TRUE(fw::internal::DropAt(area->Window(), {area->Left() + 10, area->Top() + 10}, data));
    EXPECT_TRUE(editor);
}

// "Convert All Anyway" for each warning about a long block.
void ConvertAllAnyway() {
    auto* answer = new QTimer(TestScope());
    QObject::connect(answer, &QTimer::timeout, [] {
        for (int i = 0; i < fw::WindowCount(); ++i)
            if (auto* sheet = dynamic_cast<sizeWarnSheet*>(fw::WindowAt(i))) sheet->PushButton3()->Push();
    });
    answer->start(5);
}

// A handler raised inside a widget's handling of an event, once the window
// has been prepared, and what the user sees then.
struct PathRow {
    const char* name;
    In in;
    std::function<void()> prepare, raise, check;
};

void PrintTo(const PathRow& row, std::ostream* os) { *os << row.name; }

}  // namespace

class HandlerPath : public EventPathTest, public ::testing::WithParamInterface<PathRow> {};

TEST_P(HandlerPath, LeavesTheWidgetWholeAndTheProgramTakingKeys) {
    const PathRow& row = GetParam();
    Open(row.in);
    if (row.prepare) row.prepare();
    fw::testing::DuringNextYield([] {});  // the next yield runs events
    row.raise();
    fw::testing::DuringNextYield({});
    fw::testing::ProcessEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a popup is left open";
    if (row.check) row.check();
    FrontTakesKeys();
}

const PathRow kPaths[] = {
    {"EditMenuPasteIntoTheBlockInput", In::Blocks, [] { TypeInto(Blocks()->EditField1(), "Hi"); },
     [] { ChooseFromMenuBar(Blocks(), "Edit", "Paste"); },
     [] { EXPECT_EQ(Shown(Blocks()->EditField2()), "72 105 49"); }},
    {"EditMenuPasteIntoAConverterField", In::Converter, [] { Click(Converter()->outputDec()); },
     [] { ChooseFromMenuBar(Converter(), "Edit", "Paste"); },
     [] { EXPECT_EQ(Shown(Converter()->outputChar()), "SOH"); }},
    {"InputFormPopup", In::Blocks, [] { TypeInto(Blocks()->EditField1(), "4869"); },
     [] { ChooseFromPopup(Blocks()->PopupType(), "hexadecimal"); },
     [] { EXPECT_EQ(Shown(Blocks()->EditField3()), "Hi"); }},
    {"TableEncodingPopup", In::Table, nullptr, [] { ChooseFromPopup(Table()->EncodingPopupMenu(), "MacGreek"); },
     [] { EXPECT_EQ(Table()->listASCII()->Cell(0xA1, 0).ToUTF8(), "\u0393"); }},
    {"TableArrowUp", In::Table, nullptr, [] { Click(QtAccess::UpArrow(Table()->UpDownArrows1()), {4, 4}); },
     [] { EXPECT_EQ(Table()->listASCII()->TextSize(), 12); }},
    {"TableArrowDown", In::Table, nullptr, [] { Click(QtAccess::DownArrow(Table()->UpDownArrows1()), {4, 4}); },
     [] { EXPECT_EQ(Table()->listASCII()->TextSize(), 10); }},
    {"TableHelpButton", In::Table, nullptr, [] { Click(Table()->BevelButton1()); },
     [] { EXPECT_EQ(fw::testing::TakeMessageDialogs().size(), 1u); }},
    // The list has no context menu, and the table no other text control.
    {"TableListRightClick", In::Table, nullptr, [] { Click(Table()->listASCII(), Qt::RightButton); }, nullptr},
    {"BlocksButton", In::Converter, nullptr, [] { Click(Converter()->PushButton1()); },
     [] { EXPECT_TRUE(dynamic_cast<BlockConvert*>(fw::WindowAt(0))); }},
    {"TableButton", In::Converter, nullptr, [] { Click(Converter()->PushButton2()); },
     [] { EXPECT_TRUE(dynamic_cast<tableWindow*>(fw::WindowAt(0))); }},
    {"HtmlShortcutInTheConverter", In::Converter, [] { TypeInto(Converter()->outputDec(), "65"); },
     [] { Shortcut(Converter(), "Ctrl+L"); }, [] { EXPECT_EQ(Shown(Converter()->outputHex()), "%41"); }},
    {"HtmlShortcutInTheBlockConverter", In::Blocks, [] { TypeInto(Blocks()->EditField1(), "Hi"); },
     [] { Shortcut(Blocks(), "Ctrl+L"); }, [] { EXPECT_EQ(Shown(Blocks()->EditField2()), "&#72;&#105;"); }},
    // What the drop brings is converted once the drop has ended.
    {"TextDropOnTheBlockInput", In::Blocks, nullptr, [] { Drop(Blocks()->EditField1(), "Hi"); },
     [] { EXPECT_EQ(Shown(Blocks()->EditField2()), "72 105"); }},
    // The warning sheet's own loop, then the progress sheet, inside the menu's click.
    {"LongPasteFromTheInputsContextMenu", In::Blocks,
     [] {
         QGuiApplication::clipboard()->setText(QString(20001, QLatin1Char('q')));
         ConvertAllAnyway();
         Click(Blocks()->EditField1());
     },
     [] { ChooseFromContextMenu(Blocks()->EditField1(), "Paste"); },
     [] {
         EXPECT_EQ(Blocks()->charCountField()->Text().ToUTF8(), "20001 characters");
         EXPECT_EQ(fw::WindowCount(), 2) << "a sheet is left over";
     }},
};
INSTANTIATE_TEST_SUITE_P(Paths, HandlerPath, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });
