// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/Design.h"
#include "main/Identity.h"
#include "main/Startup.h"
#include "main/frmMain.h"
#include "main/modMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Startup::TakeMessages();
    Identity::setNameAndVersion();
    Startup::AnswerWithoutGui(argc, argv);

    Startup::PrepareDisplay(argc, argv);
    QApplication app(argc, argv);
    Startup::PlatformStarted();
    Identity::setDesktopIdentity();
    if (const std::optional<int> status = Startup::ReadCommandLine())
        return *status;

    // The program ends when its last window is gone, not when the last one is hidden: the main
    // window hides during a test.
    QApplication::setQuitOnLastWindowClosed(false);
    modMain::OnAllFormsClosed([] { QCoreApplication::exit(0); });

    Design::TakeScale();
    auto *window = new frmMain;
    Startup::OnFirstPaint(window, Identity::preferThemeIcon);
    window->show();
    return QApplication::exec();
}
