// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmSession.h"

#include "testsupport/GuiTest.h"
#include "testsupport/StandInInputMethod.h"
#include "wordlist/usrList.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Two word lists of the same size and a test window started over them, as the main window starts
// it.
struct Fixture
{
    // The window keeps bare pointers to both lists, so they are declared before it. Members are
    // destroyed in reverse order, and the window goes first.
    usrList lang;
    usrList trans;
    std::unique_ptr<frmSession> window;

    Fixture(const QStringList &words, const QStringList &translations)
    {
        // An ElementCount is the highest index, not the number of words: 20 words give 19, and the
        // window adds 1 again for its "0/20".
        const qint32 last = qint32(words.size()) - 1;
        lang.setElementCount(last);
        trans.setElementCount(last);
        for (qint32 i = 0; i <= last; ++i) {
            // value() gives an empty string past the end of a list, so a translation list that is
            // too short makes empty expected answers instead of a crash.
            lang.setElementValue(i, words.value(i));
            trans.setElementValue(i, translations.value(i));
        }
        // Without a parent, the window belongs to the unique_ptr alone. Begin reads the first word
        // at once, so it comes after the lists are filled.
        window = std::make_unique<frmSession>();
        window->Begin(&lang, &trans);
    }

    // False after failing the test when the window does not become active.
    [[nodiscard]] bool ready(std::source_location where = std::source_location::current()) const
    {
        // The default argument is evaluated where ready() is called, so the location passed on is
        // the line of the test, not this one.
        return GuiTest::waitForActive(window.get(), where);
    }

    // The user clicks into the answer box, types or pastes, and presses Enter.
    void answer(const QString &text)
    {
        // At the first question the focus is on cmdOK, so the box has to be clicked first.
        QTest::mouseClick(window->txtWord, Qt::LeftButton);
        // A typed tab would move the focus on to cmdExit instead of entering the text, so an
        // answer with a tab in it is pasted.
        if (text.contains(u'\t')) {
            GuiTest::paste(window->txtWord, text);
        } else {
            QTest::keyClicks(window->txtWord, text);
        }
        QTest::keyClick(window->txtWord, Qt::Key_Return);
    }

    // Sends Enter to the control that really has the focus, so that a focus wrongly handed to
    // cmdExit closes the window and shows up in a test. After the last answer, or while no window
    // is active, there may be no focused control, and the window itself gets the key.
    void pressEnter()
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                        Qt::Key_Return);
    }
};

// How the answer is judged while, or just before, another window is active.
enum class Verdict { ClickedFromOutside, AccessKeyThenAway, EnterThenAway };

// The number is the index of the pair: numbered("ord", 3) gives ord0, ord1 and ord2, so the right
// answer to question i can be built from i.
QStringList numbered(const QString &prefix, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(prefix + QString::number(i));
    return list;
}

// How an answer still being composed in an input method is ended.
enum class AnswerEnd { OkClicked, Enter, AccessKey, OkClickedFromOutside, ExitButton, CloseBox };

} // namespace

Q_DECLARE_METATYPE(Verdict)
Q_DECLARE_METATYPE(AnswerEnd)

class frmSession_test : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this after each test function and each data row. A failed QCOMPARE returns from
    // the test at once, so a locale restored at the end of result() could stay Norwegian, and
    // later percentages would get a decimal comma.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void startShowsFirstQuestion();
    void onePairGoesStraightToDone_data();
    void onePairGoesStraightToDone();
    void judging_data();
    void judging();
    void continueAsksNextPair();
    void verdictGoneAtTheNextQuestion_data();
    void verdictGoneAtTheNextQuestion();
    void result_data();
    void result();
    void questionShowsWordExactlyAsStored_data();
    void questionShowsWordExactlyAsStored();
    void verdictWhileAnotherWindowIsActive_data();
    void verdictWhileAnotherWindowIsActive();
    void answerBeingComposedIsTheAnswer_data();
    void answerBeingComposedIsTheAnswer();
};

// Checks the state Begin leaves behind. The focus can only be checked in an active window, as
// QApplication::focusWidget() is null while the application has none.
void frmSession_test::startShowsFirstQuestion()
{
    VOKRA_SKIP_UNLESS_WINDOWS_ACTIVATE();
    Fixture f(numbered(u"ord"_s, 20), numbered(u"word"_s, 20));
    QVERIFY(f.ready());
    QCOMPARE(f.window->lblAnswers->text(), u"0/20"_s);
    QCOMPARE(f.window->lblDescription->text(), u"Oversett ordet 'ord0':"_s);
    QCOMPARE(f.window->cmdOK->text(), u"&Ok"_s);
    QVERIFY(f.window->cmdOK->isEnabled());
    QVERIFY(f.window->txtWord->isEnabled());
    QVERIFY(f.window->txtWord->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.window->cmdOK);
}

// With one pair ElementCount is 0, so the first answer raises Index to 1, past the end, and
// "&Continue" is never shown.
void frmSession_test::onePairGoesStraightToDone_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("result");
    QTest::addRow("right") << u"house"_s << u"1/1"_s << u"Resultat: 100%"_s;
    QTest::addRow("wrong") << u"mouse"_s << u"0/1"_s << u"Resultat: 0%"_s;
}

void frmSession_test::onePairGoesStraightToDone()
{
    QFETCH(QString, answer);
    QFETCH(QString, score);
    QFETCH(QString, result);
    Fixture f({u"hus"_s}, {u"house"_s});
    QVERIFY(f.ready());
    f.answer(answer);

    frmSession &w = *f.window;
    QCOMPARE(w.cmdOK->text(), u"&Done"_s);
    QVERIFY(!w.cmdOK->isEnabled());
    QVERIFY(!w.txtWord->isEnabled());
    // A wrong answer does not rewrite the score line; "0/1" is still the text from Begin.
    QCOMPARE(w.lblAnswers->text(), score);
    QCOMPARE(w.lblDescription->text(), result);

    // Nothing after the result: not Enter, and not a click even if the button were enabled.
    f.pressEnter();
    // An Enter that reached cmdExit would have closed the window here.
    QVERIFY(w.isVisible());
    // Enabling the button by hand shows that the caption guards the test too: cmdOK_Click acts on
    // "&Ok" and "&Continue" only, so "&Done" neither judges again nor moves Index past 1.
    w.cmdOK->setEnabled(true);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    QCOMPARE(w.cmdOK->text(), u"&Done"_s);
    QCOMPARE(w.lblDescription->text(), result);
    QCOMPARE(w.lblAnswers->text(), score);
    QCOMPARE(w.index(), 1);
}

// The judging rule itself has its table in TestRules_test; these rows go through the window.
void frmSession_test::judging_data()
{
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("right");
    QTest::addRow("exact") << u"house"_s << u"house"_s << true;
    QTest::addRow("letter case") << u"house"_s << u"HoUsE"_s << true;
    QTest::addRow("surrounding spaces") << u"house"_s << u"  House "_s << true;
    QTest::addRow("spaces around expected") << u" house  "_s << u"house"_s << true;
    QTest::addRow("inner spaces count") << u"big house"_s << u"big  house"_s << false;
    // An empty translation is matched by blanks alone, since the spaces around an answer do not
    // count.
    QTest::addRow("empty expected, spaces") << QString() << u"   "_s << true;
    QTest::addRow("wrong word") << u"house"_s << u"hose"_s << false;
}

// The second pair keeps the test from ending at this answer; with one pair the result would
// replace the verdict in lblDescription before it could be compared.
void frmSession_test::judging()
{
    QFETCH(QString, expected);
    QFETCH(QString, answer);
    QFETCH(bool, right);
    Fixture f({u"hus"_s, u"katt"_s}, {expected, u"cat"_s});
    QVERIFY(f.ready());
    f.answer(answer);

    frmSession &w = *f.window;
    QCOMPARE(w.lblDescription->text(), right ? u"Riktig svar!"_s : u"Beklager, galt svar."_s);
    QCOMPARE(w.lblAnswers->text(), right ? u"1/2"_s : u"0/2"_s);
    QCOMPARE(w.points(), right ? 1 : 0);
    QCOMPARE(w.index(), 1);
    QCOMPARE(w.cmdOK->text(), u"&Continue"_s);
    QVERIFY(w.cmdOK->isEnabled());
    QVERIFY(!w.txtWord->isEnabled());
    // A wrong answer never gives the expected word away.
    if (!right && !expected.trimmed().isEmpty()) {
        // Every text contains the empty string, so a blank expected word has to be left out of
        // this search.
        for (const QLabel *label : w.findChildren<QLabel *>())
            QVERIFY2(!label->text().contains(expected.trimmed()), qPrintable(label->text()));
    }
}

void frmSession_test::continueAsksNextPair()
{
    VOKRA_SKIP_UNLESS_WINDOWS_ACTIVATE();
    // The space in " katt" must still be there in the second question.
    Fixture f({u"hus"_s, u" katt"_s, u"hund"_s}, {u"house"_s, u"cat"_s, u"dog"_s});
    QVERIFY(f.ready());
    frmSession &w = *f.window;

    // Enter before anything is typed judges an empty answer.
    QCOMPARE(QApplication::focusWidget(), w.cmdOK);
    f.pressEnter();
    QCOMPARE(w.lblDescription->text(), u"Beklager, galt svar."_s);
    QCOMPARE(w.cmdOK->text(), u"&Continue"_s);

    // The verdict keeps Enter on cmdOK, so a second Enter continues rather than exits.
    f.pressEnter();
    QVERIFY(w.isVisible());
    QCOMPARE(w.cmdOK->text(), u"&Ok"_s);
    QCOMPARE(w.lblDescription->text(), u"Oversett ordet ' katt':"_s);
    // The question has moved on but the score has not: the first answer was wrong, and the total
    // is the number of pairs.
    QCOMPARE(w.lblAnswers->text(), u"0/3"_s);
    QVERIFY(w.txtWord->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w.txtWord);

    // Later answers are typed straight away, and the box starts empty.
    QTest::keyClicks(w.txtWord, u"cat"_s);
    QTest::keyClick(w.txtWord, Qt::Key_Return);
    QCOMPARE(w.lblDescription->text(), u"Riktig svar!"_s);
    QCOMPARE(w.lblAnswers->text(), u"1/3"_s);
    f.pressEnter();
    QVERIFY(w.txtWord->text().isEmpty());
    QTest::keyClicks(w.txtWord, u"dog"_s);
    // Enter on the keypad is a key of its own and carries a modifier; it must answer just as
    // Return does.
    QTest::keyClick(w.txtWord, Qt::Key_Enter, Qt::KeypadModifier);
    // One wrong and two right answers make 2 of 3, which is 66.666... and is rounded to two
    // decimals.
    QCOMPARE(w.lblDescription->text(), u"Resultat: 66.67%"_s);
    QCOMPARE(w.lblAnswers->text(), u"2/3"_s);
}

// The controls are given by object name, because the window they belong to is first made in the
// test itself.
void frmSession_test::verdictGoneAtTheNextQuestion_data()
{
    QTest::addColumn<QString>("judgedFrom"); // the control with the focus at Alt+O
    QTest::addRow("the answer box") << u"txtWord"_s;
    QTest::addRow("Ok") << u"cmdOK"_s;
    QTest::addRow("Avslutt") << u"cmdExit"_s;
}

void frmSession_test::verdictGoneAtTheNextQuestion()
{
    // The verdict is in the name (Ok, now Continue) or the description (another control) of the
    // control that has the focus, for a screen reader; at the next question no control may still
    // carry it, or coming back to it says the old verdict and score.
    QFETCH(QString, judgedFrom);
    Fixture f({u"hus"_s, u"katt"_s}, {u"house"_s, u"cat"_s});
    QVERIFY(f.ready());
    frmSession &w = *f.window;
    QWidget *from = w.findChild<QWidget *>(judgedFrom);
    QVERIFY(from);
    if (from == w.txtWord)
        QTest::mouseClick(w.txtWord, Qt::LeftButton);
    from->setFocus();
    // QTest sends the keys straight to the box, so the answer gets there even when Ok or Avslutt
    // has the focus.
    QTest::keyClicks(w.txtWord, u"house"_s);
    // The access key presses Ok without moving the focus to it, which is what lets the verdict
    // come while Avslutt is focused.
    QTest::keyClick(&w, Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(w.cmdOK->text(), u"&Continue"_s);
    // findChildren leaves out the window itself, which can carry a verdict too.
    const QList<QWidget *> all = w.findChildren<QWidget *>() << &w;
    // Both forms are the verdict followed by the score. From the answer box or Ok, cmdOK gets the
    // name, with its caption last; from Avslutt, the focused control gets the description unless
    // the verdict was announced.
    const bool carried = std::any_of(all.begin(), all.end(), [](const QWidget *widget) {
        return widget->accessibleDescription() == u"Riktig svar! 1/2"_s
            || widget->accessibleName() == u"Riktig svar! 1/2 Continue"_s;
    });
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Where the focus stays on Avslutt, Qt 6.8 announces the verdict instead.
    QCOMPARE(carried, from != w.cmdExit);
#else
    QVERIFY(carried);
#endif

    // The access key follows the caption, so it is now Alt+C.
    QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(w.cmdOK->text(), u"&Ok"_s);
    for (const QWidget *widget : all) {
        QVERIFY2(widget->accessibleDescription().isEmpty(),
                 qPrintable(widget->objectName() + u": "_s + widget->accessibleDescription()));
        // Names are searched for the verdict and not required to be empty, since cmdOK and the
        // answer box are rightly named by the new question.
        QVERIFY2(!widget->accessibleName().contains(u"Riktig svar"_s),
                 qPrintable(widget->objectName() + u": "_s + widget->accessibleName()));
    }
}

// As for judging, the percentage's table is in TestRules_test.
void frmSession_test::result_data()
{
    QTest::addColumn<int>("pairs");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("result");
    QTest::addRow("19 of 20") << 20 << 19 << u"C"_s << u"Resultat: 95%"_s;
    QTest::addRow("2 of 3, bokmål") << 3 << 2 << u"nb_NO"_s << u"Resultat: 66,67%"_s;
    QTest::addRow("1 of 8") << 8 << 1 << u"C"_s << u"Resultat: 12.5%"_s;
}

void frmSession_test::result()
{
    QFETCH(int, pairs);
    QFETCH(int, right);
    QFETCH(QString, locale);
    QFETCH(QString, result);
    // The decimal sign in the result follows the default locale: 2 of 3 reads "66,67%" in bokmål
    // and would read "66.67%" in C.
    QLocale::setDefault(QLocale(locale));
    Fixture f(numbered(u"ord"_s, pairs), numbered(u"w"_s, pairs));
    QVERIFY(f.ready());
    frmSession &w = *f.window;
    // One click is enough, as each Continue puts the focus back in the answer box.
    QTest::mouseClick(w.txtWord, Qt::LeftButton);
    for (int i = 0; i < pairs; ++i) {
        // The first answers are the right ones: with 3 pairs and 2 right, "w0", "w1" and "nei" are
        // typed.
        QTest::keyClicks(w.txtWord, i < right ? u"w"_s + QString::number(i) : u"nei"_s);
        QTest::keyClick(w.txtWord, Qt::Key_Return);
        // After the last answer there is nothing to continue to, so Enter is pressed only between
        // pairs.
        if (i + 1 < pairs) {
            QCOMPARE(w.cmdOK->text(), u"&Continue"_s);
            f.pressEnter();
        }
    }
    QCOMPARE(w.lblDescription->text(), result);
    QCOMPARE(w.lblAnswers->text(), QString::number(right) + u'/' + QString::number(pairs));
    QCOMPARE(w.cmdOK->text(), u"&Done"_s);
}

void frmSession_test::questionShowsWordExactlyAsStored_data()
{
    QTest::addColumn<QString>("word");
    QTest::addRow("surrounding spaces") << u"  hus "_s;
    QTest::addRow("markup stays text") << u"<b>hus</b>"_s;
    QTest::addRow("ampersand") << u"R&B"_s;
    QTest::addRow("empty") << QString();
}

void frmSession_test::questionShowsWordExactlyAsStored()
{
    QFETCH(QString, word);
    Fixture f({word}, {u"x"_s});
    QVERIFY(f.ready());
    QCOMPARE(f.window->lblDescription->text(), u"Oversett ordet '"_s + word + u"':"_s);
    // text() returns the stored string even when the label draws it as markup, so only the format
    // proves that "<b>" is shown as written.
    QCOMPARE(f.window->lblDescription->textFormat(), Qt::PlainText);
}

void frmSession_test::verdictWhileAnotherWindowIsActive_data()
{
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<QString>("caption"); // after the verdict and one more Enter
    QTest::addRow("clicked, then Continue") << Verdict::ClickedFromOutside << 2 << u"&Ok"_s;
    QTest::addRow("Alt+O, then Continue") << Verdict::AccessKeyThenAway << 2 << u"&Ok"_s;
    QTest::addRow("clicked, then Done") << Verdict::ClickedFromOutside << 1 << u"&Done"_s;
    QTest::addRow("Alt+O, then Done") << Verdict::AccessKeyThenAway << 1 << u"&Done"_s;
    QTest::addRow("Enter, away and back, then Done") << Verdict::EnterThenAway << 1 << u"&Done"_s;
}

// Judges an answer around a switch to another window, then comes back and presses Enter. It must
// continue the test or do nothing after the result, and never reach cmdExit.
void frmSession_test::verdictWhileAnotherWindowIsActive()
{
    VOKRA_SKIP_UNLESS_WINDOWS_ACTIVATE();
    QFETCH(Verdict, verdict);
    QFETCH(int, pairs);
    QFETCH(QString, caption);
    Fixture f(numbered(u"ord"_s, pairs), numbered(u"word"_s, pairs));
    QVERIFY(f.ready());
    frmSession &w = *f.window;
    QWidget other;
    other.resize(100, 100);
    other.show();
    using GuiTest::activate;
    bool judgedWhileInactive = false;
    // Notes at the click itself which window was active. The final Enter may click again and
    // overwrite the flag, so it is checked before that.
    connect(w.cmdOK, &QPushButton::clicked, &w,
            [&] { judgedWhileInactive = QApplication::activeWindow() != &w; });

    QTest::mouseClick(w.txtWord, Qt::LeftButton);
    QTest::keyClicks(w.txtWord, u"word0"_s);
    switch (verdict) {
    case Verdict::ClickedFromOutside:
        QVERIFY(activate(&other));
        w.cmdOK->click();
        break;
    case Verdict::AccessKeyThenAway:
        // The access key clicks after a short press animation; another window is active by then.
        QTest::keyClick(w.txtWord, Qt::Key_O, Qt::AltModifier);
        QVERIFY(activate(&other));
        break;
    case Verdict::EnterThenAway:
        // Return judges at once, so here the verdict is already given when the other window takes
        // over.
        QTest::keyClick(w.txtWord, Qt::Key_Return);
        QVERIFY(activate(&other));
        break;
    }
    // Waits for the caption to leave "&Ok", as it becomes "&Continue" with two pairs and "&Done"
    // with one.
    QTRY_VERIFY(w.cmdOK->text() != u"&Ok"_s);
    QVERIFY2(judgedWhileInactive == (verdict != Verdict::EnterThenAway),
             "the click came while the test window was still active");
    QCOMPARE(w.lblDescription->text(), pairs == 1 ? u"Resultat: 100%"_s : u"Riktig svar!"_s);

    QVERIFY(activate(&w));
    f.pressEnter();
    QVERIFY(w.isVisible());
    QCOMPARE(w.cmdOK->text(), caption);
}

void frmSession_test::answerBeingComposedIsTheAnswer_data()
{
    QTest::addColumn<AnswerEnd>("end");
    QTest::addColumn<StandInInputMethod::Kind>("kind"); // how the input method answers
    const std::pair<AnswerEnd, const char *> ends[] {
        {AnswerEnd::OkClicked, "Ok clicked"},
        {AnswerEnd::Enter, "Enter"},
        {AnswerEnd::AccessKey, "Alt+O"},
        {AnswerEnd::OkClickedFromOutside, "Ok clicked while another window is active"},
        {AnswerEnd::ExitButton, "exit button"},
        {AnswerEnd::CloseBox, "close box"},
    };
    // Each way to end the answer is tried with each kind of input method, one row for each
    // combination.
    for (const auto &[end, name] : ends) {
        for (const auto &[kind, kindName] : StandInInputMethod::AllKinds)
            QTest::addRow("%s; %s", name, kindName) << end << kind;
    }
}

// The answer box takes an input method's open composition into its text, whatever ends the
// answer, and the word lists stay as they were.
void frmSession_test::answerBeingComposedIsTheAnswer()
{
    VOKRA_SKIP_IF_INPUT_CONTEXT_ENDS_COMPOSITIONS();
    QFETCH(AnswerEnd, end);
    QFETCH(StandInInputMethod::Kind, kind);
    StandInInputMethod::setKind(kind);
    const QStringList words {u"hallo"_s, u"ha det"_s};
    const QStringList translations {u"你好"_s, u"再见"_s};
    Fixture f(words, translations);
    QVERIFY(f.ready());
    frmSession &w = *f.window;

    QTest::mouseClick(w.txtWord, Qt::LeftButton);
    QVERIFY(GuiTest::compose(w.txtWord, u"你"_s));
    QVERIFY(GuiTest::commitComposition(w.txtWord, u"你"_s));
    // This second character is left open on purpose. Text being composed is not yet part of
    // text(), so the box holds only the first one until something ends the answer.
    QVERIFY(GuiTest::compose(w.txtWord, u"好"_s));
    QCOMPARE(w.txtWord->text(), u"你"_s);

    QWidget other;
    switch (end) {
    case AnswerEnd::OkClicked:
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        break;
    case AnswerEnd::Enter:
        QTest::keyClick(w.txtWord, Qt::Key_Return);
        break;
    case AnswerEnd::AccessKey:
        QTest::keyClick(w.txtWord, Qt::Key_O, Qt::AltModifier);
        break;
    case AnswerEnd::OkClickedFromOutside:
        QVERIFY(GuiTest::showActive(&other));
        w.cmdOK->click();
        break;
    case AnswerEnd::ExitButton:
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        break;
    case AnswerEnd::CloseBox:
        w.close();
        break;
    }

    // Closing the window does not judge the answer, so there is no verdict to compare. The window
    // is only hidden, as the fixture still owns it, and its text can be read below.
    if (end == AnswerEnd::ExitButton || end == AnswerEnd::CloseBox) {
        QVERIFY(!w.isVisible());
    } else {
        // The access key clicks a moment later, so the caption is waited for.
        QTRY_COMPARE(w.cmdOK->text(), u"&Continue"_s);
        // The expected word has both characters, so the verdict is right only if the open one was
        // taken in before judging.
        QCOMPARE(w.lblDescription->text(), u"Riktig svar!"_s);
        QCOMPARE(w.points(), 1);
    }
    QCOMPARE(w.txtWord->text(), u"你好"_s);
    for (qint32 i = 0; i <= 1; ++i) {
        QCOMPARE(f.lang.ElementValue(i), words.at(i));
        QCOMPARE(f.trans.ElementValue(i), translations.at(i));
    }
    // Nothing is left with the input method to come back with the next key.
    QCOMPARE(StandInInputMethod::composition(), QString());
}

// The test class is declared in a .cpp file, so its moc output is included here; without it the
// class would lack the meta-object through which QTest finds the slots.
QTEST_MAIN(frmSession_test)
#include "frmSession_test.moc"
