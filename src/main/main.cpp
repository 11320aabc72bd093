#include "main/frmMain.h"
#include "main/modMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The program ends when its last window is gone, not when the last one is hidden: the main
    // window hides during a test.
    QApplication::setQuitOnLastWindowClosed(false);
    modMain::OnAllFormsClosed([] { QCoreApplication::exit(0); });

    auto *main = new frmMain;
    main->show();
    return QApplication::exec();
}
