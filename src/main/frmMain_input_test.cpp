// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Input no one should type, through the real main and test windows: very long text, text of
// every kind of character, counts the box must refuse, the largest count, and count changes while
// a row has the focus. None of it may crash, lose, cut or move a word.

#include "frmMain.h"

#include "session/frmSession.h"
#include "testsupport/MainWindowTest.h"
#include "testsupport/RuleCases.h"
#include "wordlist/usrList.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTestEventList>

using namespace Qt::StringLiterals;
using GuiTest::LocaleFixed;
using GuiTest::paste;
using GuiTest::row;

namespace {

// Text of a given length made of a repeated pattern, so that a cut anywhere shows.
QString repeated(const QString &pattern, qsizetype length)
{
    // Appends whole patterns until the length is reached and then cuts the surplus: "abcdefg" to
    // 32,768 goes 4,682 times to 32,774 and loses six letters, so the text ends in "a". The
    // pattern must not be empty, or the loop never ends for a length above 0.
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += pattern;
    text.truncate(length);
    return text;
}

// What a failure shows of long texts: their lengths and where they part.
QByteArray difference(const QString &actual, const QString &expected)
{
    // Counts the characters both texts share from the start. When one text is the beginning of the
    // other, the count stops at the shorter length, which is how a cut shows: 32,767 characters
    // against 32,768 are said to differ from 32767 on.
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return u"%1 characters, expected %2; they differ from %3 on"_s.arg(actual.size())
        .arg(expected.size())
        .arg(at)
        .toUtf8();
}

// QVERIFY2 leaves the calling function on failure, so this belongs in functions that return void.
// Each argument stands in the macro twice: pass expressions that can be evaluated again without
// changing anything.
#define COMPARE_TEXT(actual, expected)                                                             \
    QVERIFY2((actual) == (expected), difference((actual), (expected)).constData())

// Which line edit a case of typingAfterUndoAndRedo works on: a row of the first list, the answer
// box of the test window or the count box. It also picks how the result is checked beyond the text
// on screen.
enum class Box { Row, Answer, Count };

} // namespace

// The macro specialises a Qt template, so it stands at global scope, outside the unnamed namespace
// that holds the type.
Q_DECLARE_METATYPE(Box)

class frmMain_input_test : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each data row, not once for each function, so no
    // row sees the words or the count that another row left.
    void init();
    void cleanup();

    void longWordsStayWhole_data();
    void longWordsStayWhole();
    void answersAreJudgedWhole_data();
    void answersAreJudgedWhole();
    void ruleCasesInTheTestWindow_data();
    void ruleCasesInTheTestWindow();
    void longCountTextStaysWhole();
    void typingAfterUndoAndRedo_data();
    void typingAfterUndoAndRedo();
    void largestCountReachesItsLastElement_data();
    void largestCountReachesItsLastElement();
    void countChangeWhileARowHasTheFocus_data();
    void countChangeWhileARowHasTheFocus();

private:
    // Types "ord0".."ord19" and "word0".."word19" into the lists, walking down with the keyboard,
    // and leaves both scrolled to the top.
    void fillLists();
    // A mismatch here ends this helper alone. The test that called it is marked as failed but runs
    // on.
    void verifyFilledLists();
    // Pastes a word into a row of a list scrolled to its top, as the user does; false after
    // failing the test when there is no such row.
    [[nodiscard]] static bool pasteWord(usrList *list, qsizetype i, const QString &word,
                                        std::source_location where
                                        = std::source_location::current());

    // Becomes null by itself when the window is destroyed, so a test that ends the window leaves
    // no dangling pointer behind.
    QPointer<frmMain> m_main;
};

void frmMain_input_test::init()
{
    m_main = GuiTest::openMainWindow();
    QVERIFY(m_main);
}

void frmMain_input_test::cleanup()
{
    // Runs after a failed row too, when a test window may still be open and the main window
    // hidden.
    QVERIFY(GuiTest::closeMainWindow(m_main));
}

void frmMain_input_test::fillLists()
{
    // Needs lists of 20 pairs scrolled to the top, as a new main window has them: row 0 must show
    // element 0 when it is clicked.
    for (auto [list, prefix] : {std::pair {m_main->lstLanguage, u"ord"_s},
                                std::pair {m_main->lstTranslation, u"word"_s}}) {
        QTest::mouseClick(list->txtElement(0), Qt::LeftButton);
        for (int i = 0; i < 20; ++i) {
            // The keys go to whichever row has the focus. Down moves the focus as far as row 14;
            // from there it scrolls the list and the focus stays, so elements 15 to 19 are all
            // typed into row 14. The Down after element 19 changes nothing.
            QTest::keyClicks(QApplication::focusWidget(), prefix + QString::number(i));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        }
        // Typing ends with the scroll value at 5 (19 - 14). Back at 0, row i shows element i
        // again, which the tests count on when they pick a row by its element.
        list->scrollPos()->triggerAction(QAbstractSlider::SliderToMinimum);
    }
}

void frmMain_input_test::verifyFilledLists()
{
    // Reads the stored elements and not the rows, so it works at any scroll value. The lists must
    // hold at least 20 pairs at that moment.
    for (qint32 i = 0; i < 20; ++i) {
        QCOMPARE(m_main->lstLanguage->ElementValue(i), u"ord"_s + QString::number(i));
        QCOMPARE(m_main->lstTranslation->ElementValue(i), u"word"_s + QString::number(i));
    }
}

bool frmMain_input_test::pasteWord(usrList *list, qsizetype i, const QString &word,
                                   std::source_location where)
{
    // The default argument is evaluated where pasteWord is called, so handing it on lets row()
    // report a failure at the line of the test. The result is a bool because QVERIFY cannot leave
    // a function that returns one; the caller wraps the call in QVERIFY to stop there.
    QLineEdit *edit = row(*list, i, where);
    if (!edit)
        return false;
    GuiTest::pasteOver(edit, word);
    return true;
}

void frmMain_input_test::longWordsStayWhole_data()
{
    QTest::addColumn<QString>("word");
    // QLineEdit's default limit is 32,767 characters.
    QTest::addRow("32,768 characters") << repeated(u"abcdefg"_s, 32768);
    // The pattern has nine characters, so 4,444 of them make 39,996 and the text ends in "hus ".
    // The space at the end must be kept like any other character.
    QTest::addRow("40,000 characters") << repeated(u"hus katt "_s, 40000);
    // 1 << 20 is 1,048,576 characters, 32 times the default limit.
    QTest::addRow("1 MB") << repeated(u"0123456789"_s, 1 << 20);
    // Both symbols take two UTF-16 units, so the pattern is four long and fits 10,000 times. A
    // length that is no multiple of two would end in half a symbol.
    QTest::addRow("40,000 characters of surrogate pairs")
        << repeated(u"\U0001F600\U0001D11E"_s, 40000);
}

void frmMain_input_test::longWordsStayWhole()
{
    QFETCH(QString, word);
    usrList *list = m_main->lstLanguage;
    // Row 14 is the last of the 15 rows, so Down from it scrolls the list instead of moving the
    // focus.
    QLineEdit *last = row(*list, 14);
    QVERIFY(last);
    QVERIFY(pasteWord(list, 14, word));
    // The store and the box are compared separately: a box that cuts its text and a store that
    // receives a cut text are different failures.
    COMPARE_TEXT(list->ElementValue(14), word);
    COMPARE_TEXT(last->text(), word);

    // Shown again from the store after a scroll there and back.
    QTest::keyClick(last, Qt::Key_Down);
    // One step down, the scroll value is 1 and element 14 stands in row 13 (1 + 13). That row is
    // filled from the store, not by the paste.
    QLineEdit *moved = row(*list, 13);
    QVERIFY(moved);
    COMPARE_TEXT(moved->text(), word);
    // Back to value 0, so element 14 is in row 14 again.
    list->scrollPos()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    COMPARE_TEXT(last->text(), word);
    QTest::mouseClick(last, Qt::LeftButton);
    // The click puts the caret somewhere inside the text; End takes it behind the last character,
    // where the x is expected.
    QTest::keyClick(last, Qt::Key_End);
    QTest::keyClick(last, Qt::Key_X);
    COMPARE_TEXT(list->ElementValue(14), word + u'x');
}

// Each word stored as pasted, asked exactly as stored and judged whole: long texts past QLineEdit's
// default limit, and characters of every kind.
void frmMain_input_test::answersAreJudgedWhole_data()
{
    // The word is what the test asks, the translation is what it expects, the answer is what gets
    // pasted into the answer box, and the last column is the verdict.
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("right");
    // Six characters fit 6,666 times into 39,996, so the text ends in "hous". The first 32,767
    // characters end in "h". Neither ends in a space, so ignoring spaces around an answer cannot
    // change these verdicts. An answer box that cut at 32,767 would turn the second case into a
    // match.
    const QString long40k = repeated(u"house "_s, 40000);
    QTest::addRow("40,000 characters, the same") << u"hus"_s << long40k << long40k << true;
    QTest::addRow("40,000 characters, only the first 32,767 match")
        << u"hus"_s << long40k.left(32767) << long40k << false;
    // Only the last character differs, an X where the word has an s. A comparison that stops early
    // would call it right.
    QTest::addRow("40,000 characters, differing at the end")
        << u"hus"_s << long40k << long40k.left(39999) + u'X' << false;
    // Four characters fit exactly, so both the word and its upper-case answer end in a space.
    const QString mega = repeated(u"Ord "_s, 1 << 20);
    QTest::addRow("1 MB in another letter case") << u"ord"_s << mega << mega.toUpper() << true;
    QTest::addRow("a 40,000-character question")
        << repeated(u"hus katt "_s, 40000) << u"house"_s << u"HOUSE"_s << true;
    // A string of length 1. Treating a text as zero-terminated on its way through the lists or the
    // test window would leave "ho" of the translation.
    const QString nul = QString(QChar(u'\0'));
    QTest::addRow("emoji, another letter case")
        << u"\U0001F600 smil"_s << u"\U0001F600 smile"_s << u"\U0001F600 SMILE"_s << true;
    // The answer is the first of the two symbols, so it is a true beginning of the expected text
    // and still wrong.
    QTest::addRow("emoji, skin tone missing")
        << u"tommel"_s << u"\U0001F44D\U0001F3FD"_s << u"\U0001F44D"_s << false;
    // The letters on both sides change case while the symbol between them, two UTF-16 units, has
    // to come through unbroken.
    QTest::addRow("surrogate pair inside a word")
        << u"n\U0001D11Ete"_s << u"a\U0001D11Eb"_s << u"A\U0001D11EB"_s << true;
    // The answer has two spaces before it and one after it, and they do not count against it.
    QTest::addRow("right to left, spaces around the answer")
        << u"\u05e9\u05dc\u05d5\u05dd"_s << u"\u0645\u0631\u062d\u0628\u0627"_s
        << u"  \u0645\u0631\u062d\u0628\u0627 "_s << true;
    QTest::addRow("both directions in one word")
        << u"abc \u05d0\u05d1"_s << u"abc \u05d0\u05d1 def"_s << u"ABC \u05d0\u05d1 DEF"_s << true;
    // An e followed by U+0301 and the single character U+00E9 are the same text to Unicode, and
    // the verdict agrees, although the strings differ in length: five characters against four.
    QTest::addRow("combining acute against composed")
        << u"kafe\u0301"_s << u"cafe\u0301"_s << u"caf\u00e9"_s << true;
    QTest::addRow("composed ring against combining")
        << u"\u00c5s"_s << u"\u00c5s"_s << u"A\u030as"_s << true;
    // The counterpart to the two cases above: the accent may be written in either form, but
    // leaving it out is wrong.
    QTest::addRow("combining mark left out") << u"kafe"_s << u"cafe\u0301"_s << u"cafe"_s << false;
    QTest::addRow("NUL inside") << u"h"_s + nul + u"us"_s << u"ho"_s + nul + u"use"_s
                                << u"HO"_s + nul + u"USE"_s << true;
    QTest::addRow("NUL left out") << u"hus"_s << u"ho"_s + nul + u"use"_s << u"house"_s << false;
    QTest::addRow("other control characters")
        << u"\u0001\u001f\u007f"_s << u"a\u0001b\u001fc"_s << u"A\u0001B\u001fC"_s << true;
    QTest::addRow("tab inside") << u"tab"_s << u"tab\there"_s << u"TAB\tHERE"_s << true;
    // A line break inside a word is neither dropped nor taken for a space.
    QTest::addRow("line break against a space")
        << u"linje\nskift"_s << u"line\nbreak"_s << u"line break"_s << false;
    // Word, translation and answer are the same two control characters. The texts are compared as
    // stored and as pasted too, so the boxes must not replace them.
    QTest::addRow("carriage return and line feed") << u"\r\n"_s << u"\r\n"_s << u"\r\n"_s << true;
    QTest::addRow("zero-width space is a character")
        << u"ord"_s << u"wo\u200brd"_s << u"word"_s << false;
}

void frmMain_input_test::answersAreJudgedWhole()
{
    // Caseless matching follows the locale: "SMILE" is not "smile" under a Turkish one.
    const LocaleFixed bokmal(u"nb_NO"_s);
    QFETCH(QString, word);
    QFETCH(QString, translation);
    QFETCH(QString, answer);
    QFETCH(bool, right);
    // Pair 0 is the one the test asks first, so the answer can be given without going through
    // other pairs. The remaining pairs stay empty.
    QVERIFY(pasteWord(m_main->lstLanguage, 0, word));
    QVERIFY(pasteWord(m_main->lstTranslation, 0, translation));
    COMPARE_TEXT(m_main->lstLanguage->ElementValue(0), word);
    COMPARE_TEXT(m_main->lstTranslation->ElementValue(0), translation);
    COMPARE_TEXT(m_main->lstLanguage->txtElement(0)->text(), word);

    frmSession *s = GuiTest::startTest(*m_main);
    QVERIFY(s);
    // The whole question is compared, so a 40,000-character word has to reach the label in full.
    COMPARE_TEXT(s->lblDescription->text(), u"Oversett ordet '"_s + word + u"':"_s);
    QTest::mouseClick(s->txtWord, Qt::LeftButton);
    paste(s->txtWord, answer);
    // Checked before Return, so that a wrong verdict below comes from the judging and not from a
    // shortened paste.
    COMPARE_TEXT(s->txtWord->text(), answer);
    QTest::keyClick(s->txtWord, Qt::Key_Return);
    QCOMPARE(s->lblDescription->text(), right ? u"Riktig svar!"_s : u"Beklager, galt svar."_s);

    // Ending the test brings the main window back. The lists must hold what they held before,
    // whatever the test window did with the words.
    QTest::mouseClick(s->cmdExit, Qt::LeftButton);
    QVERIFY(m_main->isVisible());
    COMPARE_TEXT(m_main->lstLanguage->ElementValue(0), word);
    COMPARE_TEXT(m_main->lstTranslation->ElementValue(0), translation);
}

void frmMain_input_test::ruleCasesInTheTestWindow_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("right");
    // The stored word is b and the answer is a, with one space before it and two after: every case
    // also needs the outer spaces ignored. The name goes through "%s" because addRow takes a
    // printf format.
    for (const RuleCases::Caseless &rule : RuleCases::CaselessCases())
        QTest::addRow("%s", rule.name)
            << rule.locale << rule.b << u" "_s + rule.a + u"  "_s << rule.equal;
}

void frmMain_input_test::ruleCasesInTheTestWindow()
{
    // The rules' cases as a user meets them: the word stored in the list, the answer pasted into
    // the test window with spaces around it, judged under the case's locale.
    QFETCH(QString, locale);
    QFETCH(QString, translation);
    QFETCH(QString, answer);
    QFETCH(bool, right);
    // A named object lives to the end of the function and so covers the judging. A temporary would
    // be gone after this line.
    const LocaleFixed fixed(locale);
    QVERIFY(pasteWord(m_main->lstTranslation, 0, translation));
    frmSession *s = GuiTest::startTest(*m_main);
    QVERIFY(s);
    QTest::mouseClick(s->txtWord, Qt::LeftButton);
    paste(s->txtWord, answer);
    QTest::keyClick(s->txtWord, Qt::Key_Return);
    QCOMPARE(s->lblDescription->text(), right ? u"Riktig svar!"_s : u"Beklager, galt svar."_s);
    QTest::mouseClick(s->cmdExit, Qt::LeftButton);
    COMPARE_TEXT(m_main->lstTranslation->ElementValue(0), translation);
}

void frmMain_input_test::longCountTextStaysWhole()
{
    // All digits, and the number 0: the lists stay as they are.
    QVERIFY(pasteWord(m_main->lstLanguage, 3, u"hus"_s));
    const QString zeros(40001, u'0');
    GuiTest::pasteOver(m_main->txtWordCount, zeros);
    COMPARE_TEXT(m_main->txtWordCount->text(), zeros);
    // ElementCount() is the highest index, one below the number of pairs: 20 pairs give 19.
    QCOMPARE(m_main->lstLanguage->ElementCount(), 19);
    QCOMPARE(m_main->lstTranslation->ElementCount(), 19);

    // There is room for one more digit: 7 pairs.
    QTest::keyClick(m_main->txtWordCount, Qt::Key_End);
    QTest::keyClick(m_main->txtWordCount, Qt::Key_7);
    COMPARE_TEXT(m_main->txtWordCount->text(), zeros + u'7');
    QCOMPARE(m_main->lstLanguage->ElementCount(), 6);
    QCOMPARE(m_main->lstTranslation->ElementCount(), 6);
    // Seven pairs are elements 0 to 6, so the word at 3 is still within the lists.
    QCOMPARE(m_main->lstLanguage->ElementValue(3), u"hus"_s);
}

void frmMain_input_test::typingAfterUndoAndRedo_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<bool>("clearedForNextPair"); // the answer box, by the test itself
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QTestEventList>("edit"); // ends in undos
    QTest::addColumn<QKeyCombination>("redo");
    QTest::addColumn<QString>("typedLast");
    QTest::addColumn<QString>("expected");
    const QKeyCombination undo(Qt::ControlModifier, Qt::Key_Z);
    // The first undo takes back the typed text, the second the paste, and the redo brings the
    // paste back: "abc", "abcde", "abc", the former text, "abc". With nothing typed, the second
    // undo reaches one edit further, the clearing of the answer box.
    const auto twoUndos = [undo](const QString &typed) {
        QTestEventList list;
        list.addKeyClicks(typed);
        list.addKeyClick(undo.key(), undo.keyboardModifiers());
        list.addKeyClick(undo.key(), undo.keyboardModifiers());
        return list;
    };
    // Shift+Left selects the last character and typing replaces it. With "hus" and "S": "huS",
    // undone to "hus", redone to "huS", and the e typed last gives "huSe".
    const auto overSelection = [undo](const QString &typed) {
        QTestEventList list;
        list.addKeyClick(Qt::Key_Left, Qt::ShiftModifier);
        list.addKeyClicks(typed);
        list.addKeyClick(undo.key(), undo.keyboardModifiers());
        return list;
    };
    // The same, with the caret moved to the end between the undo and the redo.
    const auto overSelectionThenEnd = [overSelection](const QString &typed) {
        QTestEventList list = overSelection(typed);
        list.addKeyClick(Qt::Key_End);
        return list;
    };
    const QKeyCombination redo(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
    const QKeyCombination redoY(Qt::ControlModifier, Qt::Key_Y);

    // Qt leaves the caret past the end after these redos: a character typed there came with a
    // space before it.
    QTest::addRow("row, paste redone")
        << Box::Row << false << u"abc"_s << twoUndos(u"de"_s) << redo << u"1"_s << u"abc1"_s;
    QTest::addRow("row, paste redone by Ctrl+Y")
        << Box::Row << false << u"hus"_s << twoUndos(u"k"_s) << redoY << u"e"_s << u"huse"_s;
    QTest::addRow("answer box, paste redone")
        << Box::Answer << false << u"house"_s << twoUndos(u"s"_s) << redo << u"!"_s << u"house!"_s;
    QTest::addRow("answer box, clearing for the next pair redone")
        << Box::Answer << true << u"cat"_s << twoUndos(QString()) << redo << u"1"_s << u"1"_s;
    QTest::addRow("count box, paste redone")
        << Box::Count << false << u"12"_s << twoUndos(u"3"_s) << redo << u"4"_s << u"124"_s;
    // And a selection typed over, undone and redone, left a selection before the text: the next
    // character replaced letters no one selected.
    QTest::addRow("row, selection typed over")
        << Box::Row << false << u"hus"_s << overSelection(u"S"_s) << redo << u"e"_s << u"huSe"_s;
    QTest::addRow("answer box, selection typed over")
        << Box::Answer << false << u"house"_s << overSelection(u"E"_s) << redo << u"s"_s
        << u"housEs"_s;
    QTest::addRow("row, selection typed over, End, redo")
        << Box::Row << false << u"hus"_s << overSelectionThenEnd(u"S"_s) << redo << u"e"_s
        << u"huSe"_s;
    QTest::addRow("answer box, selection typed over, End, redo")
        << Box::Answer << false << u"hus"_s << overSelectionThenEnd(u"S"_s) << redo << u"e"_s
        << u"huSe"_s;
    QTest::addRow("count box, selection typed over, End, redo")
        << Box::Count << false << u"24"_s << overSelectionThenEnd(u"5"_s) << redo << u"8"_s
        << u"258"_s;
    // The text is "24" before and after the redo, so nothing but the caret and the selection tells
    // whether the redo was handled.
    QTest::addRow("count box, selection typed over with itself")
        << Box::Count << false << u"24"_s << overSelection(u"4"_s) << redo << u"8"_s << u"248"_s;
}

void frmMain_input_test::typingAfterUndoAndRedo()
{
    QFETCH(Box, box);
    QFETCH(bool, clearedForNextPair);
    QFETCH(QString, pasted);
    QFETCH(QTestEventList, edit);
    QFETCH(QKeyCombination, redo);
    QFETCH(QString, typedLast);
    QFETCH(QString, expected);
    // Asks the platform's own bindings: keys that are no redo there would leave the text undone,
    // and the expected text could not come about.
    if (!QKeySequence::keyBindings(QKeySequence::Redo).contains(QKeySequence(redo)))
        QSKIP("not a redo key on this platform (Ctrl+Y is none on X11)");

    QLineEdit *line = nullptr;
    frmSession *s = nullptr;
    switch (box) {
    case Box::Row:
        line = row(*m_main->lstLanguage, 2);
        QVERIFY(line);
        break;
    case Box::Answer:
        // The expected text is stored as the translation, so the last Return is judged right. A
        // case about clearing uses pair 1, because pair 0 is spent on getting the box cleared.
        QVERIFY(pasteWord(m_main->lstTranslation, clearedForNextPair ? 1 : 0, expected));
        s = GuiTest::startTest(*m_main);
        QVERIFY(s);
        line = s->txtWord;
        QTest::mouseClick(line, Qt::LeftButton);
        if (clearedForNextPair) {
            // Pair 0 has an empty translation. The first Return judges this answer and the second
            // goes on to pair 1, which empties the box.
            QTest::keyClicks(line, u"s"_s);
            QTest::keyClick(line, Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(s->lblDescription->text(), u"Oversett ordet '':"_s);
            QVERIFY(line->text().isEmpty());
        }
        break;
    case Box::Count:
        line = m_main->txtWordCount;
        break;
    }
    GuiTest::pasteOver(line, pasted);
    edit.simulate(line);
    QTest::keyClick(line, redo.key(), redo.keyboardModifiers());
    QTest::keyClicks(line, typedLast);
    QCOMPARE(line->text(), expected);

    // What the box shows must also be what the program uses: the stored element, the judged answer
    // or the size of the lists ("124" gives 123).
    switch (box) {
    case Box::Row:
        QCOMPARE(m_main->lstLanguage->ElementValue(2), expected);
        break;
    case Box::Answer:
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(s->lblDescription->text(), u"Riktig svar!"_s);
        break;
    case Box::Count:
        QCOMPARE(m_main->lstLanguage->ElementCount(), expected.toInt() - 1);
        break;
    }
}

void frmMain_input_test::largestCountReachesItsLastElement_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("pasted");
    QTest::addRow("typed") << u"2147483647"_s << false;
    QTest::addRow("pasted") << u"2147483647"_s << true;
    // Thirteen characters, but the value is at the bound: zeros in front do not count towards it.
    QTest::addRow("leading zeros, pasted") << u"0002147483647"_s << true;
}

void frmMain_input_test::largestCountReachesItsLastElement()
{
    QFETCH(QString, count);
    QFETCH(bool, pasted);
    fillLists();
    if (pasted) {
        GuiTest::pasteOver(m_main->txtWordCount, count);
    } else {
        GuiTest::setCount(*m_main, count);
    }
    QCOMPARE(m_main->txtWordCount->text(), count);
    // The largest count is the largest qint32, so the last index is one below it.
    constexpr qint32 last = 2147483646;
    for (usrList *list : {m_main->lstLanguage, m_main->lstTranslation}) {
        QCOMPARE(list->ElementCount(), last);
        QScrollBar *bar = list->scrollPos();
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        // The list scrolls until its last element is in row 14: the value is 2147483632, and
        // 2147483632 + 14 is the last index.
        QCOMPARE(bar->value(), last - 14);
        QLineEdit *lastRow = row(*list, 14);
        QVERIFY(lastRow);
        QTest::mouseClick(lastRow, Qt::LeftButton);
        QTest::keyClicks(lastRow, u"siste"_s);
        QCOMPARE(list->ElementValue(last), u"siste"_s);
        // The word is in one element and has not spread to the one before it.
        QCOMPARE(list->ElementValue(last - 1), QString());
        // Down at the very end goes nowhere.
        QTest::keyClick(lastRow, Qt::Key_Down);
        QCOMPARE(bar->value(), last - 14);
        QCOMPARE(lastRow->text(), u"siste"_s);
    }
    verifyFilledLists();

    // Down to 20 pairs and back up: the last element was kept aside, not lost.
    GuiTest::setCount(*m_main, u"20"_s);
    verifyFilledLists();
    GuiTest::setCount(*m_main, count);
    QCOMPARE(m_main->lstLanguage->ElementValue(last), u"siste"_s);
    QCOMPARE(m_main->lstTranslation->ElementValue(last), u"siste"_s);
}

void frmMain_input_test::countChangeWhileARowHasTheFocus_data()
{
    QTest::addColumn<int>("scrolledTo");
    QTest::addColumn<int>("focusedRow");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("typed"); // digit by digit, else pasted whole
    QTest::addColumn<int>("rowAfter"); // where the focus is then
    QTest::addColumn<qint32>("elementAfter"); // the element that row shows
    // Five pairs leave rows 0 to 4. Row 14 is gone, so the focus moves to the last row there is.
    QTest::addRow("lowered below the focused row") << 0 << 14 << u"5"_s << false << 4 << 4;
    // With 18 pairs the scroll value can be at most 3 (17 - 14). It drops from 5 to 3, and row 14
    // goes from element 19 to element 17.
    QTest::addRow("lowered under the scroll value") << 5 << 14 << u"18"_s << false << 14 << 17;
    QTest::addRow("lowered to one pair") << 5 << 3 << u"1"_s << false << 0 << 0;
    // Room is added at the end, so nothing moves: row 3 at value 2 shows element 5 before and
    // after.
    QTest::addRow("raised") << 2 << 3 << u"40"_s << false << 3 << 5;
    QTest::addRow("largest") << 5 << 14 << u"2147483647"_s << false << 14 << 19;
    QTest::addRow("zero leaves the lists") << 5 << 7 << u"0"_s << false << 7 << 12;
    // The first digit alone is one pair: one row, scrolled to the top.
    QTest::addRow("typed, through one pair") << 5 << 14 << u"18"_s << true << 0 << 0;
    // The 4 alone leaves rows 0 to 3 at scroll value 0, and row 3 survives with the focus. The 0
    // then makes 40 pairs, but the list stays at the top: row 3 shows element 3, no longer 5.
    QTest::addRow("typed, through four pairs") << 2 << 3 << u"40"_s << true << 3 << 3;
}

void frmMain_input_test::countChangeWhileARowHasTheFocus()
{
    QFETCH(int, scrolledTo);
    QFETCH(int, focusedRow);
    QFETCH(QString, count);
    QFETCH(bool, typed);
    QFETCH(int, rowAfter);
    QFETCH(qint32, elementAfter);
    fillLists();
    usrList *list = m_main->lstLanguage;
    list->scrollPos()->setValue(scrolledTo);
    QLineEdit *focused = row(*list, focusedRow);
    QVERIFY(focused);
    QTest::mouseClick(focused, Qt::LeftButton);

    // Keys that reach the count box while the row keeps the focus, as an accessibility tool
    // delivers them.
    QTest::keyClick(m_main->txtWordCount, Qt::Key_A, Qt::ControlModifier);
    // Typing resizes the lists after each digit and pasting resizes them once, which is why the
    // same count can leave the focus in different places.
    if (typed)
        QTest::keyClicks(m_main->txtWordCount, count);
    else
        paste(m_main->txtWordCount, count);
    QCOMPARE(m_main->txtWordCount->text(), count);
    QLineEdit *after = row(*list, rowAfter);
    QVERIFY(after);
    QCOMPARE(QApplication::focusWidget(), after);
    // Added in 64 bits, since a scroll value may lie close to the largest 32-bit number.
    QCOMPARE(qint64(list->scrollPos()->value()) + rowAfter, qint64(elementAfter));
    QCOMPARE(after->text(), u"ord"_s + QString::number(elementAfter));

    // Typing goes to the element the focused row shows, and nowhere else.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), u"!"_s);
    QCOMPARE(list->ElementValue(elementAfter), u"ord"_s + QString::number(elementAfter) + u'!');
    // Takes the "!" back out, so that the check of all 20 pairs below holds. The count goes back
    // to 20 first, because a lowered list does not reach element 19.
    list->setElementValue(elementAfter, u"ord"_s + QString::number(elementAfter));
    GuiTest::setCount(*m_main, u"20"_s);
    verifyFilledLists();
}

// Makes the program's main(). The .moc file has to be included after the class because a class
// with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(frmMain_input_test)
#include "frmMain_input_test.moc"
