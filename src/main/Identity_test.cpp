// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Identity.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

// Checks what Identity gives the desktop: a name that the packaging files share, a readable
// built-in icon, and a theme icon that replaces it. The tests read this back from QGuiApplication,
// whose desktop file name and window icon are shared by the whole process and first set in
// initTestCase. Qt Test runs the slots in the order they are declared, so the theme test, which
// changes the window icon and the theme settings, comes after the one that expects the built-in
// icon.
class Identity_test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Identity::setNameAndVersion();
        Identity::setDesktopIdentity();
    }

    void desktopFilesCarryTheDesktopName_data();
    void desktopFilesCarryTheDesktopName();
    void iconIsLegible_data();
    void iconIsLegible();
    void themeIconWinsWhereTheThemeHasOne_data();
    void themeIconWinsWhereTheThemeHasOne();
};

void Identity_test::desktopFilesCarryTheDesktopName_data()
{
    // The desktop matches windows to their entry, metainfo and icon by this name alone.
    QTest::addColumn<QString>("suffix");
    QTest::addRow("desktop entry") << u".desktop"_s;
    QTest::addRow("metainfo") << u".metainfo.xml"_s;
    QTest::addRow("icon") << u".svg"_s;
}

void Identity_test::desktopFilesCarryTheDesktopName()
{
    QFETCH(QString, suffix);
    const QString name = QGuiApplication::desktopFileName();
    QVERIFY(!name.isEmpty());
    const QString path = u"../../packaging/"_s + name + suffix;
    // QFINDTESTDATA also looks relative to this source file's directory, hence the two steps up,
    // and returns an empty string when it finds nothing.
    QVERIFY2(!QFINDTESTDATA(path).isEmpty(), qPrintable(path));
}

void Identity_test::iconIsLegible_data()
{
    QTest::addColumn<int>("size");
    QTest::addRow("16") << 16;
    QTest::addRow("32") << 32;
    QTest::addRow("48") << 48;
    QTest::addRow("128") << 128;
}

void Identity_test::iconIsLegible()
{
    QFETCH(int, size);
    // The built-in icon is pixels compiled into the program: it draws without any image plugin.
    const QIcon icon = QGuiApplication::windowIcon();
    QVERIFY(!icon.isNull());
    const QImage image
        = icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    // QIcon may return a smaller pixmap than asked for but does not enlarge one, so this fails if
    // the largest built-in image is below the size.
    QCOMPARE(image.size(), QSize(size, size));

    int opaque = 0;
    // The extremes start swapped, so the first pixel counted sets both.
    int darkest = 255;
    int lightest = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() < 200)
                continue;
            // At size 16, at least 128 of the 256 pixels must get this far.
            ++opaque;
            const int lightness = qGray(pixel.rgb());
            darkest = std::min(darkest, lightness);
            lightest = std::max(lightest, lightness);
        }
    }
    // Fills most of its square, with strong dark against light to read at a glance.
    QVERIFY2(opaque >= size * size / 2, qPrintable(QString::number(opaque)));
    QVERIFY2(lightest - darkest >= 128, qPrintable(u"%1..%2"_s.arg(darkest).arg(lightest)));
}

void Identity_test::themeIconWinsWhereTheThemeHasOne_data()
{
    QTest::addColumn<bool>("themeHasIcon");
    QTest::addRow("theme without the program's icon") << false;
    QTest::addRow("theme with it") << true;
}

void Identity_test::themeIconWinsWhereTheThemeHasOne()
{
    QFETCH(bool, themeHasIcon);
    const auto centre = [] {
        return QGuiApplication::windowIcon().pixmap(QSize(16, 16), 1.0).toImage().pixelColor(8, 8);
    };
    Identity::setDesktopIdentity(); // the built-in icon, as at start-up
    const QColor builtIn = centre();
    QVERIFY(builtIn.isValid());
    // The theme's icon is plain magenta; a built-in icon of that colour would let the last
    // comparison pass without the theme being used.
    QVERIFY(builtIn != QColor(Qt::magenta));

    // Each row gets a theme of its own, in place before the program looks, as the desktop's theme
    // is before it starts.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString theme = u"test-"_s + QFileInfo(root.path()).fileName();
    QDir(root.path()).mkpath(theme + u"/16x16/apps"_s);
    QFile index(root.filePath(theme + u"/index.theme"_s));
    QVERIFY(index.open(QIODevice::WriteOnly));
    // The directory named here must be the one made above and the one the icon is saved in, or the
    // lookup misses it.
    index.write("[Icon Theme]\nName=" + theme.toUtf8()
                + "\nDirectories=16x16/apps\n\n[16x16/apps]\nSize=16\nType=Fixed\n");
    // Writes out what is still buffered before the icon lookup reads the file by its path.
    index.close();
    if (themeHasIcon) {
        QImage magenta(16, 16, QImage::Format_ARGB32);
        magenta.fill(Qt::magenta);
        QVERIFY(magenta.save(root.filePath(theme + u"/16x16/apps/"_s
                                           + QGuiApplication::desktopFileName() + u".png"_s)));
    }
    // Replaces the system's theme paths, so the themes installed on the machine do not decide the
    // result.
    QIcon::setThemeSearchPaths({root.path()});
    QIcon::setThemeName(theme);

    Identity::preferThemeIcon();
    // Without a themed icon preferThemeIcon() leaves the window icon alone, so the centre keeps
    // its earlier colour.
    QCOMPARE(centre(), themeHasIcon ? QColor(Qt::magenta) : builtIn);
}

QTEST_MAIN(Identity_test)
#include "Identity_test.moc"
