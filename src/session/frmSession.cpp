// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmSession.h"

#include "TestRules.h"
#include "common/Conversions.h"
#include "common/Design.h"
#include "common/FixedWindow.h"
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
    lblDescription = Design::MakeLabel(this, QString(), Design::Rect(720, 840, 5655, 255));
    lblDescription->setObjectName(QStringLiteral("lblDescription"));

    cmdOK = new QPushButton(CaptionOk, this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Design::Rect(2040, 2160, 1455, 495));
    cmdOK->setDefault(true);

    txtWord = new QLineEdit(this);
    txtWord->setObjectName(QStringLiteral("txtWord"));
    TextBox::Prepare(txtWord);
    txtWord->setGeometry(Design::Rect(720, 1320, 5655, 285));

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

void frmSession::UpdateControls(bool bUpdateDescription)
{
    lblAnswers->setText(IntegerToText(Points) + u'/'
                        + IntegerToText(qint64(refLang->ElementCount()) + 1));
    cmdOK->setEnabled(true);
    cmdOK->setText(CaptionOk);
    if (bUpdateDescription) {
        lblDescription->setText(u"Oversett ordet '" + refLang->ElementValue(Index) + u"':");
        // The question is the answer box's name for a screen reader. Not by making the label its
        // buddy: an "&" in the word would then turn into an access key and vanish from the screen.
        txtWord->setAccessibleName(lblDescription->text());
    }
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
    TextBox::CommitComposition(txtWord);
    // Disabling the focused answer box would hand the focus on to cmdExit, and the next Enter
    // would end the test instead of continuing it. The window's focus widget, not hasFocus():
    // the window need not be active when the click comes (an access key clicks 100 ms later).
    if (focusWidget() == txtWord)
        cmdOK->setFocus();
    txtWord->setEnabled(false);

    if (TestRules::IsRightAnswer(txtWord->text(), refTrans->ElementValue(Index))) {
        lblDescription->setText(QStringLiteral("Riktig svar!"));
        ++Points;
        UpdateControls(false);
    } else {
        lblDescription->setText(QStringLiteral("Beklager, galt svar."));
    }

    ++Index;
    if (Index <= refLang->ElementCount()) {
        cmdOK->setText(CaptionContinue);
        return;
    }

    cmdOK->setText(CaptionDone);
    // Same reason as above: a stray Enter after the last answer must not close the result. The
    // window itself keeps the focus: one left with none gets its first enabled control, cmdExit,
    // when it is activated again.
    if (focusWidget() == cmdOK)
        setFocus();
    cmdOK->setEnabled(false);
    const qint32 pairs = refLang->ElementCount() + 1;
    lblDescription->setText(
        u"Resultat: " + Conversions::RealToText(TestRules::ResultPercentage(Points, pairs)) + u'%');
}

void frmSession::nextPair()
{
    txtWord->setEnabled(true);
    txtWord->clear();
    txtWord->setFocus();
    UpdateControls(true);
    cmdOK->setText(CaptionOk);
}

void frmSession::closeEvent(QCloseEvent *event)
{
    // Ended here, or the input method would carry it into the main window's focused row.
    TextBox::CommitComposition(txtWord);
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
