// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GuiTest.h"

#include "StandInInputMethod.h"

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QWheelEvent>
#include <QWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qplatforminputcontext.h>
#include <qpa/qplatformintegration.h>

namespace GuiTest {

namespace {

QString named(const QWidget *window)
{
    return window->objectName().isEmpty() ? QString::fromUtf8(window->metaObject()->className())
                                          : window->objectName();
}

bool imServes(const QWidget *box, std::source_location where)
{
    if (!StandInInputMethod::installed()) {
        fail(QStringLiteral("the stand-in input method is not installed: link "
                            "vokra_test_input_method"),
             where);
        return false;
    }
    // StandInInputMethod takes no widget, so box only serves this check: the composition goes
    // wherever the focus is.
    if (QGuiApplication::focusObject() != box) {
        fail(QStringLiteral("%1 does not have the focus, so the input method does not serve it")
                 .arg(named(box)),
             where);
        return false;
    }
    return true;
}

} // namespace

void fail(const QString &what, std::source_location where)
{
    // qFail records the failure but does not leave the test function, so each caller still has to
    // return. The UTF-8 temporary lives until the call ends.
    QTest::qFail(what.toUtf8().constData(), where.file_name(), int(where.line()));
}

void paste(QWidget *widget, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

void typeOver(QLineEdit *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    // The selection makes the first typed character replace the old text. With an empty text no
    // key follows, and the old text stays selected.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

void pasteOver(QLineEdit *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    paste(box, text);
}

bool compose(QWidget *box, const QString &composition, std::source_location where)
{
    if (!imServes(box, where))
        return false;
    StandInInputMethod::compose(composition);
    return true;
}

bool commitComposition(QWidget *box, const QString &text, std::source_location where)
{
    if (!imServes(box, where))
        return false;
    StandInInputMethod::commit(text);
    return true;
}

void wheelOver(QWidget *widget, int delta)
{
    // Divided as floating point: a widget 101 pixels wide gives x = 50.5.
    wheelOver(widget, delta, QPointF(widget->width() / 2.0, widget->height() / 2.0));
}

void wheelOver(QWidget *widget, int delta, QPointF at)
{
    // The empty pixel delta leaves only the angle delta, as from a notched wheel; 120 is one
    // notch.
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Delivered before sendEvent returns, which is why the event can live on the stack.
    QApplication::sendEvent(widget, &event);
}

bool waitForActive(QWidget *window, std::source_location where)
{
    // The application's own view, not the window handle's: a new window's handle counts as
    // active while a hidden one still has the focus.
    if (QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        return true;
    // Read only after the wait has run out, and null when no window of the application is active.
    const QWidget *active = QApplication::activeWindow();
    fail(QStringLiteral("%1 did not become active; the active window is %2")
             .arg(named(window), active ? named(active) : QStringLiteral("none")),
         where);
    return false;
}

bool activate(QWidget *window, std::source_location where)
{
    // Only a request to the window system, hence the wait that follows.
    window->activateWindow();
    return waitForActive(window, where);
}

bool showActive(QWidget *window, std::source_location where)
{
    window->show();
    return activate(window, where);
}

bool platformActivatesWindows()
{
    return QGuiApplicationPrivate::platformIntegration()->hasCapability(
        QPlatformIntegration::WindowActivation);
}

bool platformInputContextEndsCompositions()
{
    // Wayland's own (text input), not one an input method module brings, nor the compose-key
    // context that Qt takes where none is asked for (QT_IM_MODULE=none).
    const QPlatformInputContext *context
        = QGuiApplicationPrivate::platformIntegration()->inputContext();
    // className() includes the namespace, so the name is searched for rather than compared from
    // its start. A platform without a context gives false.
    return context != nullptr
        && QByteArrayView(context->metaObject()->className()).contains("QWayland");
}

bool platformReportsMinimised()
{
    return !onWayland();
}

bool onWayland()
{
    // The prefix also matches variants such as "wayland-egl".
    return QGuiApplication::platformName().startsWith(u"wayland");
}

bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    // A program that cannot start or is still running after 10000 ms stops the chain here, before
    // its exit status is asked for.
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

bool clickOnServer(const QWidget *widget, QPoint at)
{
    // The top-level window's id is used, so the point is mapped into it first: (5, 5) in a widget
    // at (20, 30) becomes (25, 35).
    const QWidget *window = widget->window();
    const QPoint inWindow = widget->mapTo(window, at);
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"),
                    QString::number(window->winId()), QString::number(inWindow.x()),
                    QString::number(inWindow.y()), QStringLiteral("click"), QStringLiteral("1")});
}

} // namespace GuiTest
