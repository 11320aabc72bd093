// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/Form.h"
#include "common/TextBox.h"

#include <QDialog>

class QLabel;
class QPushButton;
class usrList;

// The test window. It asks the words of refLang from Index 0 to the end, judges each answer
// against refTrans and keeps the score in Points. Which step the test is in is the caption of
// cmdOK: "&Ok" waits for an answer, "&Continue" follows a verdict, "&Done" ends the test. It never
// owns or copies the lists; the window that starts the test keeps them alive and the same size,
// and listens for TestEnded to take over again.
class frmSession : public QDialog, public Form
{
    Q_OBJECT

public:
    explicit frmSession(QWidget *parent = nullptr);

    // Starts a test over the two lists, which must stay alive and the same size until the window
    // closes: from the first pair with no points, shown, active and at the first question.
    void Begin(usrList *lang, usrList *trans);

    // Score line and answer button; the question too when bUpdateDescription is true.
    void UpdateControls(bool bUpdateDescription);

    // Where the test is: the pair asked (or, after the last answer, one past it) and the right
    // answers so far. Only the test moves them.
    [[nodiscard]] qint32 index() const { return Index; }
    [[nodiscard]] qint32 points() const { return Points; }

    QLabel *lblAnswers = nullptr;
    QLabel *lblDescription = nullptr;
    TextBox *txtWord = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdExit = nullptr;

signals:
    // The window closed other than by shutdown: the test is over and the word lists are the
    // user's again.
    void TestEnded();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    usrList *refLang = nullptr;
    usrList *refTrans = nullptr;
    qint32 Index = 0;
    qint32 Points = 0;

    void cmdOK_Click();
    void judgeAnswer();
    void nextPair();
    [[nodiscard]] QString question() const;
    void nameAnswerBox();
};
