#include "test/frmSession.h"
#include "wordlist/usrList.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    // Until the main window exists: a test over two lists of 20 empty pairs.
    usrList lstLanguage;
    usrList lstTranslation;
    lstLanguage.setElementCount(19);
    lstTranslation.setElementCount(19);

    frmSession session;
    session.refLang = &lstLanguage;
    session.refTrans = &lstTranslation;
    session.show();
    session.UpdateControls(true);
    return app.exec();
}
