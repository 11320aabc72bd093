// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/Form.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class frmSession;
class usrList;

// The start-up window: the two word lists side by side, the count box that sizes both, and the
// buttons that start a test and end the program. It owns the lists for the program's life; it is
// only hidden while a test runs, and closing it closes every window of the program. It opens the
// test window and takes over again when that window reports the test ended.
class frmMain : public QWidget, public Form
{
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);

    QLabel *lblLanguage = nullptr;
    QLabel *lblTranslation = nullptr;
    usrList *lstLanguage = nullptr;
    usrList *lstTranslation = nullptr;
    QLabel *lblWordCount = nullptr;
    QLineEdit *txtWordCount = nullptr;
    QPushButton *cmdStart = nullptr;
    QPushButton *cmdExit = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void txtWordCount_Change();
    void cmdStart_Click();
    void session_TestEnded();
    void centreOnScreen();

    QPointer<frmSession> m_session;
    bool m_placedByFrame = false;
};
