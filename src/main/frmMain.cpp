// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmMain.h"

#include "common/Conversions.h"
#include "common/Design.h"
#include "common/FixedWindow.h"
#include "common/PropertyBag.h"
#include "common/ScreenReader.h"
#include "common/TextBox.h"
#include "main/modMain.h"
#include "session/frmSession.h"
#include "wordlist/CountBox.h"
#include "wordlist/usrList.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QWindow>

#include <algorithm>

namespace {

// A label's caption as a screen reader should say it: without the access-key marker and colon.
QString spokenCaption(const QLabel *label)
{
    QString caption = label->text().remove(u'&');
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption;
}

} // namespace

frmMain::frmMain(QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint)
{
    // Heard as a window, as Qt's own main-window class is, not as a bare filler.
    ScreenReader::ServeAsWindow("frmMain");
    modMain::RegisterForm(this);
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Vokraprogram"));
    FixedWindow::Prepare(this, Design::Size(5670, 6915));

    // Controls in tab order.
    lblLanguage = Design::MakeLabel(this, QStringLiteral("&Språk 1:"),
                                    Design::Rect(600, 600, 2175, 255), Qt::AlignHCenter);
    lblLanguage->setObjectName(QStringLiteral("lblLanguage"));
    lblTranslation = Design::MakeLabel(this, QStringLiteral("S&pråk 2:"),
                                       Design::Rect(2880, 600, 2175, 255), Qt::AlignHCenter);
    lblTranslation->setObjectName(QStringLiteral("lblTranslation"));

    const StoredDesign design = StoredDesign::fromFile(QStringLiteral(":/design/frmMain.design"));
    lstLanguage = new usrList(this);
    lstLanguage->setObjectName(QStringLiteral("lstLanguage"));
    lstLanguage->ReadProperties(design.control(QStringLiteral("lstLanguage")));
    lstLanguage->setGeometry(Design::Rect(600, 960, 2175, 4215));
    lstTranslation = new usrList(this);
    lstTranslation->setObjectName(QStringLiteral("lstTranslation"));
    lstTranslation->ReadProperties(design.control(QStringLiteral("lstTranslation")));
    lstTranslation->setGeometry(Design::Rect(2880, 960, 2175, 4215));

    // Each language label leads to the list it names, and names it for a screen reader.
    lblLanguage->setBuddy(lstLanguage);
    lblTranslation->setBuddy(lstTranslation);
    lstLanguage->setAccessibleName(spokenCaption(lblLanguage));
    lstTranslation->setAccessibleName(spokenCaption(lblTranslation));

    // Created before the count box, so the box is drawn over the label's right end.
    lblWordCount = Design::MakeLabel(this, QStringLiteral("&Antall kolonner:"),
                                     Design::Rect(600, 5430, 2535, 255));
    lblWordCount->setObjectName(QStringLiteral("lblWordCount"));
    txtWordCount = new TextBox(QStringLiteral("20"), this);
    txtWordCount->setObjectName(QStringLiteral("txtWordCount"));
    CountBox::Prepare(txtWordCount);
    txtWordCount->setGeometry(Design::Rect(2160, 5400, 1695, 285));
    lblWordCount->setBuddy(txtWordCount);

    cmdStart = new QPushButton(QStringLiteral("S&tart"), this);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStart->setGeometry(Design::Rect(1560, 6240, 1335, 375));
    cmdExit = new QPushButton(QStringLiteral("&Avslutt"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(Design::Rect(3000, 6240, 1335, 375));

    lblWordCount->installEventFilter(this);
    cmdExit->installEventFilter(this);

    connect(txtWordCount, &QLineEdit::textChanged, this, &frmMain::txtWordCount_Change);
    connect(cmdStart, &QPushButton::clicked, this, &frmMain::cmdStart_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    centreOnScreen();
    Form_Load();
}

void frmMain::centreOnScreen()
{
    const QScreen *where = screen();
    if (!where)
        return;
    // Until the window manager reports a frame, the frame is the client area.
    const QRect frame = frameGeometry();
    const QRect available = where->availableGeometry();
    QPoint frameTopLeft = available.topLeft()
        + QPoint((available.width() - frame.width()) / 2,
                 (available.height() - frame.height()) / 2);
    // Never with the caption off a screen smaller than the window.
    frameTopLeft = QPoint(std::max(frameTopLeft.x(), available.left()),
                          std::max(frameTopLeft.y(), available.top()));
    // On X11 placed by the frame. A window placed by its client area asks the window manager
    // for static gravity, and mutter (43) on XWayland takes the client's place for the frame's
    // each time the window is shown again: the window came back a title bar higher after every
    // test. Qt's other platforms place the client area whatever the policy (Wayland, where Qt
    // draws the frame, offscreen), so there it is placed by the client area.
    if (QGuiApplication::platformName() != u"xcb")
        setGeometry(QRect(frameTopLeft + (geometry().topLeft() - frame.topLeft()), size()));
    else if (QWindow *native = windowHandle())
        native->setFramePosition(frameTopLeft);
    else
        move(frameTopLeft); // before the native window exists, move() places the frame
}

bool frmMain::event(QEvent *event)
{
    // Taken first: a deferred delete destroys this window inside QWidget::event.
    const QEvent::Type type = event->type();
    const bool result = QWidget::event(event);
    // A window manager reports its frame only once the window is on screen: by the first paint,
    // or by the move that placing the frame makes. Centre once more by the frame then, before the
    // user can have moved the window.
    if ((type == QEvent::Move || type == QEvent::Paint) && !m_placedByFrame && isVisible()
        && frameGeometry() != geometry()) {
        m_placedByFrame = true;
        centreOnScreen();
    }
    return result;
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // Alt+A belongs to the count label and to the exit button. For a key that several controls
    // share, Qt (6.4 to 6.8, QShortcutMap) takes turns between them whatever has the focus, so
    // with the focus already in the count box the first press left it there. As the design's
    // access keys go, each press moves the focus to the next of the two after the focus in tab
    // order, never pressing the button: from the count box to Avslutt and back.
    if (event->type() == QEvent::Shortcut && (watched == lblWordCount || watched == cmdExit)
        && static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
        const QWidget *focus = focusWidget();
        QWidget *next = focus == txtWordCount || focus == cmdStart ? static_cast<QWidget *>(cmdExit)
                                                                   : txtWordCount;
        next->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::Form_Load()
{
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
    // A fresh test window for every test: nothing of the last one carries over.
    if (!m_session || !m_session->isVisible()) {
        m_session = new frmSession(this);
        m_session->setAttribute(Qt::WA_DeleteOnClose);
        modMain::RegisterForm(m_session);
        connect(m_session, &frmSession::TestEnded, this, &frmMain::session_TestEnded);
    }
    // The test reads the words as they stand; a word still being composed is one of them.
    lstLanguage->CommitComposition();
    lstTranslation->CommitComposition();
    hide();
    m_session->Begin(lstLanguage, lstTranslation);
}

void frmMain::session_TestEnded()
{
    m_session = nullptr;
    show();
    activateWindow();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    modMain::UnloadAllForms();
    event->accept();
}
