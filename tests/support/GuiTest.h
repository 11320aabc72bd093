// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>
#include <QLocale>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <source_location>

class QWidget;

// What every GUI test needs, written once: the designed pixels, from the design's twips by the
// tests' own arithmetic; the user's input (pasting, the wheel, typing into a row); waiting for a
// window to become active; rows read with their bounds checked; and a fixed locale. It knows no
// window of the program, so that the tests of every room can link it; MainWindowTest adds what
// opens the main window.
//
// A helper that cannot reach what it promises fails the running test with a message at the
// caller's line and returns false or nullptr, which the caller QVERIFYs so that the test ends
// there. None warns and goes on.
namespace GuiTest {

// The design's conversion, written apart from the product's, in whole numbers: twips at 15 to
// the pixel, times the font's line over the design's 14-pixel one (never less than 1), to the
// nearest pixel, halves up.
struct Twips
{
    int lineHeight = 14; // DejaVu Sans 9 pt at 96 dpi: the design's own font

    [[nodiscard]] constexpr int pixels(int twips) const
    {
        const int line = std::max(lineHeight, 14);
        return (2 * twips * line + 15 * 14) / (2 * 15 * 14);
    }
    // A row of a list: rounded down, so that a column of rows never grows past the list by the
    // sum of their roundings.
    [[nodiscard]] constexpr int rowPixels(int twips) const
    {
        return twips * std::max(lineHeight, 14) / (15 * 14);
    }
    [[nodiscard]] constexpr QSize size(int width, int height) const
    {
        return {pixels(width), pixels(height)};
    }
    [[nodiscard]] constexpr QRect rect(int left, int top, int width, int height) const
    {
        return {QPoint(pixels(left), pixels(top)), size(width, height)};
    }
};

// Designed twips in pixels at the design's font, where the tests run.
constexpr int px(int twips)
{
    return Twips {}.pixels(twips);
}
constexpr QRect twips(int left, int top, int width, int height)
{
    return Twips {}.rect(left, top, width, height);
}

// Fails the running test with what, at where.
void fail(const QString &what, std::source_location where);

// Through the clipboard and Ctrl+V, as a user pastes.
void paste(QWidget *widget, const QString &text);
// Clicks into box, selects all and types text over it, or pastes it over it.
void typeOver(QLineEdit *box, const QString &text);
void pasteOver(QLineEdit *box, const QString &text);

// Through the stand-in input method (StandInInputMethod.h), which the test links: a composition
// open in box, which has the focus, with its caret at the composition's end; an empty one ends
// the composition without committing it (the user cancelled it). False after failing the test
// when the stand-in is not the application's input method or box does not have the focus.
[[nodiscard]] bool compose(QWidget *box, const QString &composition,
                           std::source_location where = std::source_location::current());
// The input method commits text into box, ending the composition (the user chose it); false as
// above.
[[nodiscard]] bool commitComposition(QWidget *box, const QString &text,
                                     std::source_location where = std::source_location::current());

// One notch (120) or more of a vertical wheel over widget, at at in its own coordinates, or at
// its centre; negative is down.
void wheelOver(QWidget *widget, int delta);
void wheelOver(QWidget *widget, int delta, QPointF at);

// Until the application takes window as its active window, as it does the keyboard; false after
// failing the test when it does not within five seconds.
[[nodiscard]] bool waitForActive(QWidget *window,
                                 std::source_location where = std::source_location::current());
// Asks for window to become active, and waits for it as above.
[[nodiscard]] bool activate(QWidget *window,
                            std::source_location where = std::source_location::current());
// Shows window, asks for it to become active and waits for it as above.
[[nodiscard]] bool showActive(QWidget *window,
                              std::source_location where = std::source_location::current());

// What the platform lets a test do, asked of the platform as Qt's own tests ask it, for the tests
// to QSKIP what it does not: whether a program may activate a window of its own on purpose
// (Wayland leaves that to the compositor, and a window shown first is active by the compositor's
// choice alone); whether the platform's own input context (Wayland's text input) stands between
// the tests' own composition events and the widgets, ending an open composition with its own
// empty commit once the window is active (QT_IM_MODULE=none leaves it out); and whether a
// minimised window learns that it is (Wayland tells the client nothing of it).
[[nodiscard]] bool platformActivatesWindows();
[[nodiscard]] bool platformInputContextEndsCompositions();
[[nodiscard]] bool platformReportsMinimised();
// Wayland: where a test meets a fault of Qt's Wayland client rather than of the program.
[[nodiscard]] bool onWayland();
// At the start of a test function or row that activates a window on purpose: skips it where the
// platform does not let a program do that.
#define VOKRA_SKIP_UNLESS_WINDOWS_ACTIVATE()                                                       \
    do {                                                                                           \
        if (!GuiTest::platformActivatesWindows())                                                  \
            QSKIP("The platform leaves activating a window to the compositor");                    \
    } while (false)
// At the start of a test function that stands in for an input method with composition events of
// its own: skips it where the platform's input context would end them.
#define VOKRA_SKIP_IF_INPUT_CONTEXT_ENDS_COMPOSITIONS()                                            \
    do {                                                                                           \
        if (GuiTest::platformInputContextEndsCompositions())                                       \
            QSKIP("The platform's input context ends the test's compositions (QT_IM_MODULE=none "  \
                  "runs them)");                                                                   \
    } while (false)

// Row i of a word list, or nullptr after failing the test with the number of rows it has: a list
// laid out with fewer rows than a test expects fails that test instead of crashing the program.
// A template for any list with RowCount() and txtElement(), so that this library needs no room.
template<typename List>
[[nodiscard]] QLineEdit *row(const List &list, qsizetype i,
                             std::source_location where = std::source_location::current())
{
    if (i >= 0 && i < list.RowCount())
        return list.txtElement(i);
    fail(QStringLiteral("%1 has no row %2: it has %3 rows")
             .arg(list.objectName().isEmpty() ? QStringLiteral("the list") : list.objectName())
             .arg(i)
             .arg(list.RowCount()),
         where);
    return nullptr;
}

// Clicks into row i of list and types text there; false after failing the test when there is no
// such row.
template<typename List>
[[nodiscard]] bool typeIntoRow(const List &list, qsizetype i, const QString &text,
                               std::source_location where = std::source_location::current())
{
    QLineEdit *edit = row(list, i, where);
    if (!edit)
        return false;
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, text);
    return true;
}

// Answers are judged and results written under the user's locale; a test that expects one
// outcome names the locale it expects it under, whatever the machine's is.
class LocaleFixed
{
public:
    explicit LocaleFixed(const QString &name) { QLocale::setDefault(QLocale(name)); }
    ~LocaleFixed() { QLocale::setDefault(m_before); }
    LocaleFixed(const LocaleFixed &) = delete;
    LocaleFixed &operator=(const LocaleFixed &) = delete;

private:
    QLocale m_before;
};

// Runs xdotool with the arguments on the X server in DISPLAY, so that what it sends arrives as a
// person's keys and clicks do (through an input method too); false when it fails or takes over
// ten seconds.
[[nodiscard]] bool xdotool(const QStringList &arguments);
// A click at at, in widget's coordinates, on the X server: placed relative to the widget's native
// window, so that it lands where the server has the window whatever Qt has yet heard of its place.
// Not with mousemove's --sync, which waits for ever where the pointer is there already.
[[nodiscard]] bool clickOnServer(const QWidget *widget, QPoint at);

} // namespace GuiTest
