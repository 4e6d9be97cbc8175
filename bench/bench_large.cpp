// Large blocks in the block converter, offscreen, one scenario per run so
// that the peak memory read at its end belongs to that scenario alone:
//
//   bench_large text MIB [LIMIT]      random MacRoman text, a line break every
//                                     ~70 characters, converted whole
//   bench_large close MIB [LIMIT]     as text; 1.5 s in, the window's close button
//   bench_large closecmd MIB [LIMIT]  as text; 1.5 s in, File > Close Window as its
//                                     shortcut gives it (the progress sheet is in front)
//   bench_large line MB [LIMIT]       one line without blanks pasted with the
//                                     warning on, Cancel, then 3 s idle
//   bench_large drop MIB [LIMIT]      a file of text as above dropped on the input
//                                     with the warning on, Cancel, until the input's
//                                     editor holds it all
//   bench_large dropclose MIB [LIMIT] as drop; 0.5 s after Cancel, File > Close Window
//   bench_large oneline MIB [LIMIT]   as drop, the file one line of words (a blank
//                                     every 5-10 characters)
//   bench_large word MIB [LIMIT]      as drop, the file one word; then a file of five
//                                     characters dropped on the input, which the
//                                     input reads at once (no warning)
//   bench_large undo MIB [LIMIT]      "abc" typed, one word pasted after it with the
//                                     warning off, then Undo as typed
//   bench_large convert20000 KCHARS [LIMIT]
//                                     20000 characters of words pasted, then a word
//                                     of KCHARS thousand characters after them; the
//                                     warning answered with "Convert 20000", then
//                                     Undo as typed (its warning answered with Cancel)
//
// LIMIT (seconds, default 120): the run prints "gave up after LIMIT s" and
// ends when it takes longer. A 10 ms timer measures the longest time the
// event loop got no turn: the longest freeze a user would see.

#include "BlockConvert.h"
#include "BlockEngine.h"
#include "Charvella.h"
#include "Startup.h"
#include "fasterPlease.h"
#include "globalVars.h"
#include "sizeWarnSheet.h"
#include "framework/Internal.h"
#include "framework/MenuItem.h"
#include "framework/QtAccess.h"
#include "framework/Runtime.h"
#include "framework/Testing.h"
#include "framework/WindowSystemInput.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUrl>
#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>

using namespace fw;
using fw::internal::QtAccess;

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A "Key: value kB" line of a /proc file, in kB; 0 when absent.
long ProcKB(const char* file, const std::string& key) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, key.size() + 1, key + ":") == 0) return std::atol(line.c_str() + key.size() + 1);
    return 0;
}
long RssKB() { return ProcKB("/proc/self/status", "VmRSS"); }
long PeakKB() { return ProcKB("/proc/self/status", "VmHWM"); }
// Starts the peak over from the present size, so that start-up does not count.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto sec = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return sec(u.ru_utime) + sec(u.ru_stime);
}

// The size before the scenario's data existed, for the peak a run that gives up reached.
std::atomic<long> rssBeforeKB{0};

// Ends the process after the limit, whatever the main thread is stuck in.
void GiveUpAfter(int seconds) {
    std::thread([seconds] {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        std::printf("gave up after %d s (peak RSS over start so far: %.1f MiB)\n", seconds,
                    double(PeakKB() - rssBeforeKB) / 1024.0);
        std::fflush(stdout);
        _exit(0);
    }).detach();
}

// n characters drawn by pick, with a separator after every run of minRun to
// maxRun of them; without a separator ('\0'), one run.
template <class Pick>
std::string RandomRuns(size_t n, char separator, int minRun, int maxRun, Pick pick) {
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> run(minRun, maxRun);
    std::string s(n, ' ');
    for (size_t i = 0, next = separator ? size_t(run(rng)) : n; i < n; ++i) {
        if (i == next) {
            s[i] = separator;
            next += size_t(run(rng)) + 1;
            continue;
        }
        s[i] = pick(rng);
    }
    return s;
}

// Random printable MacRoman text with a carriage return every 60-80 characters.
std::string RandomText(size_t n) {
    std::uniform_int_distribution<int> code(0x20, 0xFE);
    return RandomRuns(n, '\r', 60, 80, [&](std::mt19937& rng) {
        const int c = code(rng);
        return char(c == 0x7F ? 0xFF : c);
    });
}

// Base64-like letters on one line: one word, or words of 5-10 letters
// between blanks.
std::string Letters(size_t n, bool words) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::uniform_int_distribution<int> letter(0, 63);
    return RandomRuns(n, words ? ' ' : '\0', 5, 10, [&](std::mt19937& rng) { return kAlphabet[letter(rng)]; });
}

template <class W>
W* Find() {
    for (int i = 0; i < WindowCount(); ++i)
        if (auto* w = dynamic_cast<W*>(WindowAt(i))) return w;
    return nullptr;
}

bool Listed(const Window* window) {
    for (int i = 0; i < WindowCount(); ++i)
        if (WindowAt(i) == window) return true;
    return false;
}

// The longest time between two firings of a 10 ms timer, and a hook run at each.
class FreezeMeter {
public:
    explicit FreezeMeter(std::function<void()> onTick = {}) : onTick_(std::move(onTick)) {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            Tick();
            if (onTick_) onTick_();
        });
        last_ = Clock::now();
        timer_.start(10);
    }
    // The longest gap up to now, counting the one since the last firing.
    double Longest() {
        Tick();
        return longest_;
    }
    // Starts over, returning the longest gap so far.
    double Restart() {
        const double longest = Longest();
        longest_ = 0;
        return longest;
    }

private:
    void Tick() {
        const auto now = Clock::now();
        longest_ = std::max(longest_, std::chrono::duration<double>(now - last_).count());
        last_ = now;
    }
    std::function<void()> onTick_;
    QTimer timer_;
    Clock::time_point last_;
    double longest_ = 0;
};

// The time from an act until done() holds, and the longest freeze meanwhile.
struct Span {
    double seconds, freeze;
};

template <class Act, class Done>
Span Measure(FreezeMeter& meter, Act act, Done done) {
    meter.Restart();
    const auto start = Clock::now();
    act();
    while (!done()) testing::ProcessEvents();
    return {Since(start), meter.Longest()};
}

// Answers the large-block warning each time it shows, on the turn after it
// shows: inside the sheet's own loop. For a FreezeMeter's hook.
class WarningAnswers {
public:
    enum class Turn { none, shown, answered };
    WarningAnswers(Clock::time_point start, PushButton* (sizeWarnSheet::*button)() const)
        : button(button), start_(start) {}

    Turn Tick() {
        sizeWarnSheet* sheet = Find<sizeWarnSheet>();
        if (!sheet || !QtAccess::Window(sheet)->isVisible()) {
            state_ = Turn::none;
            return Turn::none;
        }
        // A new sheet may follow the last one between two ticks.
        if (QtAccess::Window(sheet) != seen_) state_ = Turn::none;
        seen_ = QtAccess::Window(sheet);
        if (state_ == Turn::none) {
            shownAt = Since(start_);
            state_ = Turn::shown;
            return Turn::shown;
        }
        if (state_ == Turn::answered) return Turn::none;
        answeredAt = Since(start_);
        ++answers;
        state_ = Turn::answered;
        PushButton* pressed = (sheet->*button)();
        answer = pressed->Caption().ToUTF8();
        pressed->Push();
        return Turn::answered;
    }

    // The button the next warning is answered with.
    PushButton* (sizeWarnSheet::*button)() const;
    // The last warning's, in seconds since the start.
    double shownAt = -1, answeredAt = -1;
    std::string answer;
    int answers = 0;

private:
    Clock::time_point start_;
    Turn state_ = Turn::none;
    QPointer<QWidget> seen_;
};

// Paint events of the block converter's widgets and of the progress sheet's.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(BlockConvert* window) : window_(QtAccess::Window(window)) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int window = 0, sheet = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        const QWidget* top = static_cast<QWidget*>(watched)->window();
        if (top == window_) ++window;
        const fasterPlease* progress = Find<fasterPlease>();
        if (progress && top == QtAccess::Window(progress)) ++sheet;
        return false;
    }

private:
    QPointer<QWidget> window_;
};

bool MemoryMessageShown() {
    for (const std::string& box : testing::TakeMessageBoxes())
        if (box == "convertBlock conversion error.  This might be due to insufficient memory.") return true;
    return false;
}

// Chooses a menu item as its shortcut does: the menus are prepared, then an
// enabled item's action is triggered. (Offscreen, a sheet never gets the
// keyboard the window system would give it, so keys could not reach it.)
bool Choose(const char* itemName) {
    internal::PrepareMenus();
    QAction* action = QtAccess::Action(App()->MenuBar()->_Lookup(itemName).get());
    if (!action->isEnabled()) return false;
    action->trigger();
    return true;
}

// The block converter in front with the keyboard, as a user works in it.
BlockConvert* ActiveBlockConvert() {
    BlockConvert* window = BlockConvert::Instance();
    std::printf("window active: %s\n",
                QTest::qWaitForWindowActive(QtAccess::Window(window)->windowHandle()) ? "yes" : "no");
    return window;
}

// The input's editor with the keyboard focus, as a click in it gives it,
// once its window is active (again, after a sheet).
QPlainTextEdit* FocusedInput(BlockConvert* window) {
    if (!QTest::qWaitForWindowActive(QtAccess::Window(window)->windowHandle()))
        std::printf("window not active before the input takes the keyboard\n");
    QPlainTextEdit* editor = QtAccess::Edit(window->EditField1());
    editor->setFocus(Qt::MouseFocusReason);
    return editor;
}

// Whether the input's editor is shown and holds n characters.
bool Holds(const fw::TextArea* input, size_t n) {
    return QtAccess::Edit(input)->isVisible() && size_t(QtAccess::EditorLength(input)) == n;
}

void ToClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromLatin1(text.data(), qsizetype(text.size())));
}

// A command key (Ctrl+key) as typed in the editor.
void Command(QPlainTextEdit* editor, Qt::Key key) { QTest::keyClick(editor, key, Qt::ControlModifier); }

// Undo as typed, until done() holds. A user types it once the window is
// active again after a sheet (the progress sheet too), in the input.
template <class Done>
Span TypeUndo(BlockConvert* window, FreezeMeter& meter, Done done) {
    QPlainTextEdit* editor = FocusedInput(window);
    return Measure(meter, [&] { Command(editor, Qt::Key_Z); }, done);
}

QString WriteFile(const QTemporaryDir& dir, const char* name, const std::string& bytes) {
    const QString path = dir.filePath(name);
    std::ofstream out(path.toStdString(), std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

// A file dropped on the input through the window; true when it was taken.
bool DropOnInput(BlockConvert* window, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const fw::TextArea* input = window->EditField1();
    return internal::DropAt(window, QPoint(input->Left() + 10, input->Top() + 10), data);
}

// text, close, closecmd: the block converted whole with the warning off.
void ConvertWhole(const std::string& scenario, size_t size) {
    BlockConvert* window = ActiveBlockConvert();
    const QPointer<QWidget> input = QtAccess::Edit(window->EditField1());
    const QPointer<QWidget> shownWindow = QtAccess::Window(window);
    globalVars::dontWarn = true;  // as "Convert All Anyway" does
    testing::ProcessEvents();
    ResetPeak();
    const long before = RssKB();
    rssBeforeKB = before;
    const String text = String::FromBytes(RandomText(size), Encodings::MacRoman());

    const auto start = Clock::now();
    double requestAt = -1;
    bool closeChosen = false;
    const bool closes = scenario != "text";
    FreezeMeter meter([&] {
        if (!closes || requestAt >= 0 || Since(start) < 1.5) return;
        requestAt = Since(start);
        if (scenario == "close")
            QtAccess::Window(window)->close();
        else
            closeChosen = Choose("FileCloseWindow");
    });
    PaintCounter paints(window);
    window->EditField1()->SetText(text);  // converts in its TextChange
    const double returned = Since(start);
    const long convertedPeak = PeakKB();
    const double convertedFreeze = meter.Longest();
    // Then the input, which may be edited, takes its text into its editor.
    testing::ProcessEvents();
    const double shown = Since(start);
    // A closed window goes once no handler of it runs; a close asked for
    // after the conversion comes from the timer.
    while (closes && (requestAt < 0 || (scenario == "close" && Listed(window)))) testing::ProcessEvents();
    const double gone = Since(start);
    const double freeze = meter.Longest();
    const long peak = PeakKB();

    std::printf("conversion returned, outputs written: %.3f s\n", returned);
    std::printf("longest freeze until then: %.3f s\n", convertedFreeze);
    std::printf("peak RSS over start until then: %.1f MiB (%.1f bytes per input character)\n",
                double(convertedPeak - before) / 1024.0, double(convertedPeak - before) * 1024.0 / double(size));
    std::printf("input in its editor: %.3f s\n", shown);
    std::printf("longest freeze: %.3f s\n", freeze);
    std::printf("paint events: window %d, progress sheet %d\n", paints.window, paints.sheet);
    std::printf("peak RSS over start: %.1f MiB (%.1f bytes per input character)\n", double(peak - before) / 1024.0,
                double(peak - before) * 1024.0 / double(size));
    std::printf("RSS over start at the end: %.1f bytes per input character\n",
                double(RssKB() - before) * 1024.0 / double(size));
    std::printf("memory message: %s\n", MemoryMessageShown() ? "yes" : "no");
    if (!closes) return;
    std::printf("close requested: %.3f s\n", requestAt);
    std::printf("conversion returned after the request: %.3f s\n", returned - requestAt);
    if (scenario == "close") {
        std::printf("window gone after the request: %.3f s (its widget deleted: %s)\n", gone - requestAt,
                    shownWindow ? "no" : "yes");
        return;
    }
    std::printf("Close Window enabled and chosen: %s\n", closeChosen ? "yes" : "no");
    const bool open = Listed(window);
    std::printf("window still open: %s\n", open ? "yes" : "no");
    std::printf("progress sheet still open: %s\n", Find<fasterPlease>() ? "yes" : "no");
    std::printf("input still whole: %s\n",
                open && input && size_t(Len(window->EditField1()->Text())) == size ? "yes" : "no");
}

// line: one long line pasted with the warning on, answered with Cancel.
void PasteLine(size_t size) {
    BlockConvert* window = ActiveBlockConvert();
    globalVars::dontWarn = false;
    QWidget* shown = QtAccess::Window(window);
    QPlainTextEdit* editor = FocusedInput(window);
    ResetPeak();
    rssBeforeKB = RssKB();
    std::string line(size, ' ');
    for (size_t i = 0; i < size; ++i) line[i] = char('a' + i % 26);
    ToClipboard(line);

    const auto start = Clock::now();
    WarningAnswers warning(start, &sizeWarnSheet::PushButton2);
    FreezeMeter meter([&] {
        if (warning.Tick() != WarningAnswers::Turn::shown) return;
        std::printf("warning sheet visible: %.3f s\n", warning.shownAt);
        std::fflush(stdout);
    });
    Command(editor, Qt::Key_V);
    const double returned = Since(start);
    testing::ProcessEvents();
    std::printf("paste returned after Cancel: %.3f s\n", warning.answers == 0 ? -1 : returned - warning.answeredAt);
    std::printf("longest freeze: %.3f s\n", meter.Longest());
    std::printf("input characters: %d\n", Len(window->EditField1()->Text()));

    const bool active = QTest::qWaitForWindowActive(shown->windowHandle());
    const double cpu = CpuSeconds();
    QEventLoop idle;
    QTimer::singleShot(3000, &idle, &QEventLoop::quit);
    idle.exec();
    const double used = CpuSeconds() - cpu;
    std::printf("idle CPU over 3 s: %.3f s (%.1f %%), window active: %s\n", used, used / 3.0 * 100.0,
                active ? "yes" : "no");
}

// word: five characters dropped on an input that holds a long word.
void DropFiveCharacters(BlockConvert* window, FreezeMeter& meter, const QTemporaryDir& dir) {
    const QString path = WriteFile(dir, "hello.txt", "hello");
    const QPlainTextEdit* editor = QtAccess::Edit(window->EditField1());
    bool taken = false;
    const Span read = Measure(
        meter, [&] { taken = DropOnInput(window, path); },
        [&] { return !taken || (Holds(window->EditField1(), 5) && window->EditField1()->Text() == String("hello")); });
    std::printf("second drop (5 characters) taken: %s\n", taken ? "yes" : "no");
    std::printf("longest freeze during the second drop: %.3f s\n", read.freeze);
    std::printf("input reads the 5 characters: %.3f s after the drop\n", read.seconds);
}

// drop, dropclose, oneline, word: a file dropped on the input, the warning
// answered with Cancel, then the input's editor filled (or the window closed
// meanwhile).
void DropFile(const std::string& scenario, size_t size) {
    BlockConvert* window = ActiveBlockConvert();
    globalVars::dontWarn = false;
    QTemporaryDir dir;
    const bool word = scenario == "word";
    const QString path =
        WriteFile(dir, "block.txt", word || scenario == "oneline" ? Letters(size, !word) : RandomText(size));
    QPlainTextEdit* editor = QtAccess::Edit(window->EditField1());
    // A closed window is deleted once no handler of it runs: once its input
    // has stopped taking the text.
    const QPointer<QWidget> shownWindow = QtAccess::Window(window);
    ResetPeak();
    const long before = RssKB();
    rssBeforeKB = before;
    const bool closes = scenario == "dropclose";
    const auto start = Clock::now();
    double filledAt = -1, closeAt = -1, closedAt = -1;
    WarningAnswers warning(start, &sizeWarnSheet::PushButton2);
    const double& cancelAt = warning.answeredAt;
    FreezeMeter* meter = nullptr;
    FreezeMeter freezes([&] {
        const WarningAnswers::Turn turn = warning.Tick();
        if (turn == WarningAnswers::Turn::answered) {
            // Printed at once: a run that gives up later still tells how far it got.
            std::printf("warning sheet visible: %.3f s\n", warning.shownAt);
            std::printf("longest freeze until Cancel: %.3f s\n", meter->Restart());
            std::fflush(stdout);
        }
        if (turn != WarningAnswers::Turn::none || warning.answers == 0) return;
        if (closes && closeAt < 0 && Since(start) - cancelAt >= 0.5) {
            closeAt = Since(start);
            Choose("FileCloseWindow");
        }
        if (closeAt >= 0 && closedAt < 0 && !shownWindow) closedAt = Since(start);
        if (!closes && filledAt < 0 && Holds(window->EditField1(), size)) filledAt = Since(start);
    });
    meter = &freezes;
    const bool taken = DropOnInput(window, path);
    std::printf("drop taken: %s\n", taken ? "yes" : "no");
    while (taken && (closes ? closedAt < 0 : filledAt < 0)) testing::ProcessEvents();
    const double freeze = freezes.Longest();
    const long peak = PeakKB();
    std::printf("longest freeze after Cancel: %.3f s\n", freeze);
    std::printf("peak RSS over start: %.1f MiB (%.1f bytes per input character)\n", double(peak - before) / 1024.0,
                double(peak - before) * 1024.0 / double(size));
    std::printf("RSS over start at the end: %.1f bytes per input character\n",
                double(RssKB() - before) * 1024.0 / double(size));
    if (closes) {
        std::printf("Close Window chosen %.3f s after Cancel; window gone %.3f s later\n", closeAt - cancelAt,
                    closedAt - closeAt);
        return;
    }
    std::printf("input in the editor: %.3f s after Cancel\n", filledAt - cancelAt);
    std::fflush(stdout);
    if (word && taken) DropFiveCharacters(window, freezes, dir);
}

// undo: "abc" typed, one word pasted after it with the warning off, then
// Undo as typed.
void UndoPaste(size_t size) {
    BlockConvert* window = ActiveBlockConvert();
    QPlainTextEdit* editor = FocusedInput(window);
    globalVars::dontWarn = true;  // as "Convert All Anyway" does
    QTest::keyClicks(editor, "abc");
    ToClipboard(Letters(size, false));
    FreezeMeter meter;
    const Span pasted = Measure(
        meter, [&] { Command(editor, Qt::Key_V); }, [&] { return Holds(window->EditField1(), 3 + size); });
    std::printf("paste converted: %.3f s\n", pasted.seconds);
    std::printf("longest freeze during the paste: %.3f s\n", pasted.freeze);
    std::fflush(stdout);
    const Span undone = TypeUndo(window, meter, [&] { return Holds(window->EditField1(), 3); });
    std::printf("Undo done: %.3f s\n", undone.seconds);
    std::printf("longest freeze during the Undo: %.3f s\n", undone.freeze);
    std::printf("input after Undo: \"%s\"\n", window->EditField1()->Text().ToUTF8().c_str());
}

// convert20000: words as long as the warning allows, a word pasted after
// them, the warning answered with "Convert 20000"; then Undo as typed, the
// warning it brings answered with Cancel, which keeps the text.
void ConvertPart(size_t size) {
    BlockConvert* window = ActiveBlockConvert();
    QPlainTextEdit* editor = FocusedInput(window);
    globalVars::dontWarn = false;
    const size_t allowed = BlockEngine::kWarnLength;
    ToClipboard(Letters(allowed, true));
    Command(editor, Qt::Key_V);  // converted at once, without a warning
    ToClipboard(Letters(size, false));
    testing::ProcessEvents();

    const auto start = Clock::now();
    WarningAnswers warning(start, &sizeWarnSheet::PushButton1);
    FreezeMeter* meter = nullptr;
    FreezeMeter freezes([&] {
        if (warning.Tick() != WarningAnswers::Turn::answered || warning.answers > 1) return;
        std::printf("warning sheet visible: %.3f s, answered \"%s\"\n", warning.shownAt, warning.answer.c_str());
        std::printf("longest freeze until the answer: %.3f s\n", meter->Restart());
        std::fflush(stdout);
    });
    meter = &freezes;
    Command(editor, Qt::Key_V);
    while (!Holds(window->EditField1(), allowed)) testing::ProcessEvents();
    const double converted = Since(start);
    std::printf("conversion done: %.3f s after the answer\n", converted - warning.answeredAt);
    std::printf("longest freeze after the answer: %.3f s\n", freezes.Longest());
    std::printf("input characters: %d\n", Len(window->EditField1()->Text()));
    std::fflush(stdout);

    warning.button = &sizeWarnSheet::PushButton2;
    const Span undone = TypeUndo(window, freezes, [&] { return Holds(window->EditField1(), allowed + size); });
    std::printf("Undo done: %.3f s (warning again: %s)\n", undone.seconds,
                warning.answers > 1 ? ("answered \"" + warning.answer + "\"").c_str() : "no");
    std::printf("longest freeze during the Undo: %.3f s\n", undone.freeze);
    std::printf("input characters after Undo: %d\n", Len(window->EditField1()->Text()));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string scenario = argc > 1 ? argv[1] : "";
    const bool whole = scenario == "text" || scenario == "close" || scenario == "closecmd";
    const bool drop = scenario == "drop" || scenario == "dropclose" || scenario == "oneline" || scenario == "word";
    const bool line = scenario == "line", part = scenario == "convert20000";
    if (argc < 3 || (!whole && !drop && !line && !part && scenario != "undo")) {
        std::fprintf(stderr,
                     "usage: %s text|close|closecmd|drop|dropclose|oneline|word|undo MIB [LIMIT] | line MB [LIMIT] | "
                     "convert20000 KCHARS [LIMIT]\n",
                     argv[0]);
        return 2;
    }
    const double amount = std::atof(argv[2]);
    const int limit = argc > 3 ? std::atoi(argv[3]) : 120;
    const size_t size = size_t(amount * (line ? 1e6 : part ? 1e3 : 1024.0 * 1024.0));
    std::printf("cores: %u\n", std::thread::hardware_concurrency());
    std::printf("MemAvailable: %ld MiB\n", ProcKB("/proc/meminfo", "MemAvailable") / 1024);
    std::printf("scenario: %s %s (%zu characters), limit %d s\n", scenario.c_str(), argv[2], size, limit);
    std::fflush(stdout);
    GiveUpAfter(limit);

    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    RuntimeInit(argc, argv);
    testing::EnableTestMode();
    _Main();
    // A program that could not open (its pictures missing beside the
    // executable, say) has asked to quit, and would abandon every conversion.
    const std::optional<int> quit = testing::QuitCode();
    if (quit) {
        std::printf("the program asked to quit at start (code %d)\n", *quit);
        for (const std::string& box : testing::TakeMessageBoxes()) std::printf("message: %s\n", box.c_str());
    } else if (whole)
        ConvertWhole(scenario, size);
    else if (drop)
        DropFile(scenario, size);
    else if (line)
        PasteLine(size);
    else if (part)
        ConvertPart(size);
    else
        UndoPaste(size);
    std::fflush(stdout);
    _ReleaseModuleGlobals();
    RuntimeExit();
    return quit ? 1 : 0;
}
