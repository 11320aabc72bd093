// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmSession.h"

#include "TestRules.h"
#include "common/Conversions.h"
#include "common/Design.h"
#include "common/FixedWindow.h"
#include "common/ScreenReader.h"
#include "common/TextBox.h"
#include "wordlist/usrList.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Conversions::IntegerToText;

namespace {

const QString CaptionOk = QStringLiteral("&Ok");
const QString CaptionContinue = QStringLiteral("&Continue");
const QString CaptionDone = QStringLiteral("&Done");

void setDescription(QWidget *widget, const QString &description)
{
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

// Unchanged names are left alone, so that a screen reader is not told of a change.
void setName(QWidget *widget, const QString &name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

} // namespace

frmSession::frmSession(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmSession"));
    setWindowTitle(QStringLiteral("Vokraprøve"));
    FixedWindow::Prepare(this, Design::Size(7050, 3150));

    // Controls in tab order; tab stops cmdOK, txtWord, cmdExit.
    lblDescription = Design::ShapeLabel(ScreenReader::NewControlLabel(this), QString(),
                                        Design::Rect(720, 840, 5655, 255));
    lblDescription->setObjectName(QStringLiteral("lblDescription"));

    cmdOK = new QPushButton(CaptionOk, this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Design::Rect(2040, 2160, 1455, 495));
    cmdOK->setDefault(true);

    txtWord = new TextBox(this);
    txtWord->setObjectName(QStringLiteral("txtWord"));
    txtWord->setGeometry(Design::Rect(720, 1320, 5655, 285));
    // The question labels the answer box, for a screen reader, which then reads it with the
    // box and the button it leads, not also as loose text of the window when it opens.
    ScreenReader::LabelControl(lblDescription, txtWord);

    cmdExit = new QPushButton(QStringLiteral("&Avslutt"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(Design::Rect(3600, 2160, 1455, 495));

    lblAnswers = Design::MakeLabel(this, QString(), Design::Rect(120, 120, 1575, 255));
    lblAnswers->setObjectName(QStringLiteral("lblAnswers"));

    setTabOrder(cmdOK, txtWord);
    setTabOrder(txtWord, cmdExit);
    cmdOK->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, &frmSession::cmdOK_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

void frmSession::Begin(usrList *lang, usrList *trans)
{
    refLang = lang;
    refTrans = trans;
    Index = 0;
    Points = 0;
    show();
    // Typing goes to the test now.
    activateWindow();
    UpdateControls(true);
}

void frmSession::UpdateControls(bool bUpdateDescription)
{
    lblAnswers->setText(IntegerToText(Points) + u'/'
                        + IntegerToText(qint64(refLang->ElementCount()) + 1));
    cmdOK->setEnabled(true);
    cmdOK->setText(CaptionOk);
    if (bUpdateDescription) {
        lblDescription->setText(question());
        nameAnswerBox();
    }
}

QString frmSession::question() const
{
    return u"Oversett ordet '" + refLang->ElementValue(Index) + u"':";
}

void frmSession::nameAnswerBox()
{
    // The question is the answer box's name for a screen reader. Not by making the label its
    // buddy: an "&" in the word would then turn into an access key and vanish from the screen
    // (the label is the box's label by a relation alone, see the constructor).
    const QString name = question();
    setName(txtWord, name);
    // And it leads Ok's name: at the first question the focus is on Ok, and a braille display
    // shows the focused control from its name on.
    setName(cmdOK, name + u' ' + QString(CaptionOk).remove(u'&'));
}

void frmSession::cmdOK_Click()
{
    const QString caption = cmdOK->text();
    if (Conversions::TextEquals(caption, CaptionOk))
        judgeAnswer();
    else if (Conversions::TextEquals(caption, CaptionContinue))
        nextPair();
}

void frmSession::judgeAnswer()
{
    // An answer still being composed is the answer.
    txtWord->commitComposition();
    if (TestRules::IsRightAnswer(txtWord->text(), refTrans->ElementValue(Index))) {
        lblDescription->setText(QStringLiteral("Riktig svar!"));
        ++Points;
        UpdateControls(false);
    } else {
        lblDescription->setText(QStringLiteral("Beklager, galt svar."));
    }

    ++Index;
    const bool last = Index > refLang->ElementCount();
    if (last) {
        cmdOK->setText(CaptionDone);
        const qint32 pairs = refLang->ElementCount() + 1;
        lblDescription->setText(
            u"Resultat: " + Conversions::RealToText(TestRules::ResultPercentage(Points, pairs))
            + u'%');
    } else {
        cmdOK->setText(CaptionContinue);
    }

    // Disabling the focused answer box would hand the focus on to cmdExit, and the next Enter
    // would end the test instead of continuing it; after the last answer a stray Enter must not
    // close the result either. So the focus goes to cmdOK, or after the last answer to the window
    // itself: one left with none gets its first enabled control, cmdExit, when it is activated
    // again. The window's focus widget, not hasFocus(): the window need not be active when the
    // click comes (an access key clicks 100 ms later).
    QWidget *focus = focusWidget();
    if (focus == txtWord || focus == cmdOK)
        focus = last ? static_cast<QWidget *>(this) : cmdOK;
    // What a sighted user now reads, the verdict or the result and the score, is what a screen
    // reader says and a braille display shows first, once. The verdict leads cmdOK's name, given
    // before the focus comes to it: Orca speaks and brailles the focused control by its name.
    const QString verdict = lblDescription->text() + u' ' + lblAnswers->text();
    if (focus == cmdOK)
        setName(cmdOK, verdict + u' ' + QString(CaptionContinue).remove(u'&'));
    else if (last)
        setName(cmdOK, QString()); // its caption, "Done"
    // And the result leads the window's name: Orca 48 reads a window's description twice (with
    // its text and after it), and both Orcas braille a window from its name on.
    if (focus == this)
        setName(this, verdict);
    if (focus && focus != focusWidget()) {
        focus->setFocus();
    } else if (focus == cmdOK) {
        ScreenReader::PresentNewName(cmdOK);
    } else if (!ScreenReader::Announce(lblDescription, verdict)) {
        // The focus stays on another control (an access key from Avslutt): the verdict is its
        // description, presented afresh.
        QWidget *shown = focus ? focus : this;
        setDescription(shown, verdict);
        ScreenReader::PresentFocus(shown);
    }

    txtWord->setEnabled(false);
    if (last)
        cmdOK->setEnabled(false);
}

void frmSession::nextPair()
{
    txtWord->setEnabled(true);
    // The verdict is over; and the new question names the answer box before the focus comes to
    // it, so that a screen reader says the question with the (empty) box.
    for (QWidget *widget : {static_cast<QWidget *>(cmdOK), static_cast<QWidget *>(cmdExit),
                            static_cast<QWidget *>(this)})
        setDescription(widget, QString());
    nameAnswerBox();
    txtWord->setFocus();
    // Cleared once it has the focus: a screen reader that hears of the changed text first takes
    // the box as focused and then says nothing when the focus comes.
    txtWord->clear();
    UpdateControls(true);
}

void frmSession::closeEvent(QCloseEvent *event)
{
    // Ended here, or the input method would carry it into the main window's focused row.
    txtWord->commitComposition();
    QDialog::closeEvent(event);
    // During shutdown nothing may come back.
    if (event->isAccepted() && !IsForced())
        emit TestEnded();
}

void frmSession::keyPressEvent(QKeyEvent *event)
{
    // There is no cancel button: Esc must not close the test.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
