// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>
#include <QString>

// Every text box of the program: a QLineEdit with what the program needs beyond its defaults.
//
// No length limit: QLineEdit's default of 32,767 characters cuts a longer paste without a word.
//
// A caret and selection that stay inside the text. Qt 6.4 leaves the caret one past the end after
// some redos (of a paste two undos took back, or of a cleared box), and the next character typed
// arrives with a space before it; redoing the typing over a selection leaves a selection that
// starts before the text, and the next character typed replaces letters the user never selected
// ("hus", "s" typed over with "S", undone, redone, "e" typed: "heu"). Pinned by
// frmMain_input_test's undo rows.
//
// An input method's composition that is still open when the box loses the focus, its window its
// activation, or when the program gives the box other text or reads it as final, becomes part of
// the text exactly once, whatever the input method does when asked (commitComposition() says
// how). Pinned by the composition tables of usrList_test, frmMain_test and frmSession_test, each
// row run with every kind of input method in tests/support/StandInInputMethod.h, and by the
// desktop pass with IBus and Fcitx 5 (tests/desktop/frmMain_im_test.cpp).
class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextBox(QWidget *parent = nullptr);
    explicit TextBox(const QString &text, QWidget *parent = nullptr);

    // Makes the composition open in the box part of its text, now; the input method then starts
    // afresh. Called before the box is given other text or its text is read as final.
    void commitComposition();

    // What the input method shows in the box and is not yet part of its text.
    [[nodiscard]] QString composition() const { return m_composition; }

protected:
    bool event(QEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // By value: saved may be one of the members it clears.
    void endComposition(QString saved);
    void forgetDropped();
    void insertComposition(const QString &text);

    QString m_composition;
    // A composition the input method ended without a commit, while nothing else has happened
    // since: dropped on a focus change's commit request if that focus change comes next. Watched
    // for through an application event filter only while it is set.
    QString m_dropped;
    bool m_asking = false; // inside commitComposition()'s requests to the input method
    bool m_committedWhileAsking = false;
};
