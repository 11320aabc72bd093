// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowTest.h"

#include "main/frmMain.h"
#include "main/modMain.h"
#include "session/frmSession.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

namespace GuiTest {

// Takes a test through the main window's life: opening it, setting the word count, starting a
// session and closing everything again. Sessions and leftover windows are both found through
// modMain::OpenForms(), not through pointers kept here.
frmMain *openMainWindow(std::source_location where)
{
    auto *main = new frmMain;
    if (!showActive(main, where))
        return nullptr;
    return main;
}

bool closeMainWindow(QPointer<frmMain> &main, std::source_location where)
{
    // The QPointer is null if the window has already been deleted; the check for leftovers still
    // runs.
    if (main)
        main->close();
    flushDeletes();
    const QList<QWidget *> open = modMain::OpenForms();
    if (open.isEmpty())
        return true;
    fail(QStringLiteral("%1 windows still open after the main window closed").arg(open.size()),
         where);
    return false;
}

void flushDeletes()
{
    // A null receiver means every object. Deferred deletes otherwise wait for control to return to
    // the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frmSession *openSession()
{
    for (QWidget *form : modMain::OpenForms()) {
        if (auto *session = qobject_cast<frmSession *>(form); session && session->isVisible())
            return session;
    }
    return nullptr;
}

frmSession *startTest(frmMain &main, std::source_location where)
{
    QTest::mouseClick(main.cmdStart, Qt::LeftButton);
    // Looked up straight after the click, without waiting, so the click's handler must have shown
    // the session by then.
    frmSession *session = openSession();
    if (!session) {
        fail(QStringLiteral("Start opened no test window"), where);
        return nullptr;
    }
    return waitForActive(session, where) ? session : nullptr;
}

void setCount(frmMain &main, const QString &text)
{
    typeOver(main.txtWordCount, text);
}

} // namespace GuiTest
