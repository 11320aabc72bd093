#include "frmSession.h"

#include "TestRules.h"
#include "common/Conversions.h"
#include "main/frmMain.h"
#include "main/modMain.h"
#include "wordlist/usrList.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using Conversions::IntegerToText;

namespace {

const QString CaptionOk = QStringLiteral("&Ok");
const QString CaptionContinue = QStringLiteral("&Continue");
const QString CaptionDone = QStringLiteral("&Done");

QPointer<frmSession> s_instance;

QLabel *makeLabel(QWidget *parent, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    // Words are shown exactly as typed, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

} // namespace

frmSession::frmSession(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint)
{
    modMain::RegisterForm(this);
    setObjectName(QStringLiteral("frmSession"));
    setWindowTitle(QStringLiteral("Vokraprøve"));
    setFixedSize(470, 210);

    // Positions as designed, in pixels at 15 twips per pixel; tab order cmdOK, txtWord, cmdExit.
    lblDescription = makeLabel(this, QRect(48, 56, 377, 17));
    lblDescription->setObjectName(QStringLiteral("lblDescription"));

    cmdOK = new QPushButton(CaptionOk, this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(136, 144, 97, 33);
    cmdOK->setDefault(true);

    txtWord = new QLineEdit(this);
    txtWord->setObjectName(QStringLiteral("txtWord"));
    txtWord->setGeometry(48, 88, 377, 19);

    cmdExit = new QPushButton(QStringLiteral("&Avslutt"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(240, 144, 97, 33);

    lblAnswers = makeLabel(this, QRect(8, 8, 105, 17));
    lblAnswers->setObjectName(QStringLiteral("lblAnswers"));

    setTabOrder(cmdOK, txtWord);
    setTabOrder(txtWord, cmdExit);
    cmdOK->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, &frmSession::cmdOK_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

frmSession *frmSession::Instance()
{
    if (!s_instance) {
        s_instance = new frmSession(frmMain::Instance());
        s_instance->setAttribute(Qt::WA_DeleteOnClose);
    }
    return s_instance.data();
}

void frmSession::UpdateControls(bool bUpdateDescription)
{
    lblAnswers->setText(IntegerToText(Points) + u'/'
                        + IntegerToText(qint64(refLang->ElementCount()) + 1));
    cmdOK->setEnabled(true);
    cmdOK->setText(CaptionOk);
    if (bUpdateDescription)
        lblDescription->setText(u"Oversett ordet '" + refLang->ElementValue(Index) + u"':");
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
    // Disabling the focused answer box would hand the focus on to cmdExit, and the next Enter
    // would end the test instead of continuing it.
    if (txtWord->hasFocus())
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
    // Same reason as above: a stray Enter after the last answer must not close the result.
    if (cmdOK->hasFocus())
        cmdOK->clearFocus();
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
    // A close that is not part of shutdown ends the test and returns to the word lists.
    if (!Conversions::TextEquals(m_tag, QStringLiteral("FORCED"))) {
        if (frmMain *main = frmMain::Instance()) {
            main->show();
            main->activateWindow();
        }
    }
    // The next test gets a fresh window even before this one is destroyed.
    if (s_instance == this)
        s_instance = nullptr;
    QDialog::closeEvent(event);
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
