// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main/frmMain.h"

#include "main/modMain.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

// Runs on a real X server with a window manager that draws a frame 8 pixels wide (openbox with the
// theme in openbox-thick/, in a session of its own: tests/desktop/session --wm openbox).
class frmMain_centring_test : public QObject
{
    Q_OBJECT

private slots:
    void opensCentredByItsFrame();
};

void frmMain_centring_test::opensCentredByItsFrame()
{
    auto *main = new frmMain;
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    // The frame arrives from the window manager after the window is mapped.
    QTRY_VERIFY2(main->frameGeometry() != main->geometry(), "no window manager frame");
    // A border as wide as the theme's, or the centring could hide inside the tolerance below.
    const int border = qEnvironmentVariableIntValue("VOKRA_FRAME_BORDER");
    QTRY_VERIFY2(main->geometry().left() - main->frameGeometry().left() >= border,
                 qPrintable(QStringLiteral("left border %1 px, not %2")
                                .arg(main->geometry().left() - main->frameGeometry().left())
                                .arg(border)));

    const QRect available = main->screen()->availableGeometry();
    // Wait for the position to settle, then check it.
    const auto offCentre = [&] {
        const QRect frame = main->frameGeometry();
        return QPoint(frame.center() - available.center()).manhattanLength();
    };
    if (main->frameGeometry().height() <= available.height()
        && main->frameGeometry().width() <= available.width()) {
        QTRY_VERIFY2(offCentre() <= 2,
                     qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                                    .arg(main->frameGeometry().x())
                                    .arg(main->frameGeometry().y())
                                    .arg(main->frameGeometry().width())
                                    .arg(main->frameGeometry().height())
                                    .arg(available.width())
                                    .arg(available.height())));
        // and it stays there.
        QTest::qWait(200);
        QVERIFY(offCentre() <= 2);
    } else {
        // A screen smaller than the window: the caption stays on it, so the window can be moved.
        QTest::qWait(200);
        QVERIFY2(main->frameGeometry().top() >= available.top(),
                 qPrintable(QString::number(main->frameGeometry().top())));
        QVERIFY(main->frameGeometry().left() >= available.left());
    }
    main->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(frmMain_centring_test)
#include "frmMain_centring_test.moc"
