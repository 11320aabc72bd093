#include "frmMain.h"

#include "common/Conversions.h"
#include "common/PropertyBag.h"
#include "main/modMain.h"
#include "test/frmSession.h"
#include "wordlist/usrList.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

QPointer<frmMain> s_instance;

QLabel *makeLabel(const QString &text, const QRect &geometry, Qt::Alignment alignment,
                  QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

frmMain::frmMain(QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint)
{
    s_instance = this;
    modMain::RegisterForm(this);
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Vokraprogram"));
    setFixedSize(378, 461);

    // Controls in tab order, at their designed places in pixels (15 twips per pixel).
    lblLanguage
        = makeLabel(QStringLiteral("&Språk 1:"), QRect(40, 40, 145, 17), Qt::AlignHCenter, this);
    lblLanguage->setObjectName(QStringLiteral("lblLanguage"));
    lblTranslation
        = makeLabel(QStringLiteral("S&pråk 2:"), QRect(192, 40, 145, 17), Qt::AlignHCenter, this);
    lblTranslation->setObjectName(QStringLiteral("lblTranslation"));

    const StoredDesign design = StoredDesign::fromFile(QStringLiteral(":/design/frmMain.design"));
    lstLanguage = new usrList(this);
    lstLanguage->setObjectName(QStringLiteral("lstLanguage"));
    lstLanguage->ReadProperties(design.control(QStringLiteral("lstLanguage")));
    lstLanguage->setGeometry(40, 64, 145, 281);
    lstTranslation = new usrList(this);
    lstTranslation->setObjectName(QStringLiteral("lstTranslation"));
    lstTranslation->ReadProperties(design.control(QStringLiteral("lstTranslation")));
    lstTranslation->setGeometry(192, 64, 145, 281);

    // Each language label leads to the list it names.
    lblLanguage->setBuddy(lstLanguage);
    lblTranslation->setBuddy(lstTranslation);

    // Created before the count box, so the box is drawn over the label's right end.
    lblWordCount = makeLabel(QStringLiteral("&Antall kolonner:"), QRect(40, 362, 169, 17),
                             Qt::AlignLeft, this);
    lblWordCount->setObjectName(QStringLiteral("lblWordCount"));
    txtWordCount = new QLineEdit(QStringLiteral("20"), this);
    txtWordCount->setObjectName(QStringLiteral("txtWordCount"));
    txtWordCount->setGeometry(144, 360, 113, 19);
    lblWordCount->setBuddy(txtWordCount);

    cmdStart = new QPushButton(QStringLiteral("S&tart"), this);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStart->setGeometry(104, 416, 89, 25);
    cmdExit = new QPushButton(QStringLiteral("&Avslutt"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(200, 416, 89, 25);

    connect(txtWordCount, &QLineEdit::textChanged, this, &frmMain::txtWordCount_Change);
    connect(cmdStart, &QPushButton::clicked, this, &frmMain::cmdStart_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    // Centred, but never with the caption off a screen that is smaller than the window.
    if (const QScreen *where = screen()) {
        const QRect available = where->availableGeometry();
        const QPoint topLeft = available.center() - rect().center();
        move(std::max(topLeft.x(), available.left()), std::max(topLeft.y(), available.top()));
    }

    Form_Load();
}

frmMain *frmMain::Instance()
{
    return s_instance.data();
}

void frmMain::Form_Load()
{
    modMain::SetNumbersOnly(txtWordCount, true, MaxPairCount);
    txtWordCount_Change();
}

void frmMain::txtWordCount_Change()
{
    // The box holds the number of pairs; the lists take the highest index. Empty or 0 gives -1,
    // which both lists ignore. The box's limit keeps the number within 32 bits.
    const std::optional<qint32> count
        = Conversions::ToWholeNumber(Conversions::NumberOfText(txtWordCount->text()) - 1.0);
    if (!count)
        return;
    lstLanguage->setElementCount(*count);
    lstTranslation->setElementCount(*count);
}

void frmMain::cmdStart_Click()
{
    frmSession *session = frmSession::Instance();
    session->refLang = lstLanguage;
    session->refTrans = lstTranslation;
    hide();
    session->Index = 0;
    session->Points = 0;
    session->show();
    // Typing goes to the test now that the main window is gone.
    session->activateWindow();
    session->UpdateControls(true);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    modMain::UnloadAllForms();
    if (s_instance == this)
        s_instance = nullptr;
    event->accept();
}
