// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Identity.h"

#include "main/BuildInfo.h"
#include "main/BuiltInIcon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace Identity {

namespace {

// The copy built into the program: the SVG drawn at each size at build time.
QIcon builtInIcon()
{
    QIcon icon;
    for (int i = 0; i < BuiltInIcon::Count; ++i) {
        const BuiltInIcon::Image &image = BuiltInIcon::Images[i];
        icon.addPixmap(QPixmap::fromImage(
            QImage(image.rgba, image.size, image.size, image.size * 4, QImage::Format_RGBA8888)));
    }
    return icon;
}

} // namespace

void setNameAndVersion()
{
    // The binary's name, so messages and Qt's usage line match what the user typed.
    QCoreApplication::setApplicationName(QStringLiteral("vokra"));
    QCoreApplication::setApplicationVersion(BuildInfo::Version);
}

void setDesktopIdentity()
{
    QGuiApplication::setDesktopFileName(BuildInfo::ApplicationId);
    QGuiApplication::setWindowIcon(builtInIcon());
}

void preferThemeIcon()
{
    const QIcon themed = QIcon::fromTheme(BuildInfo::ApplicationId);
    if (!themed.isNull())
        QGuiApplication::setWindowIcon(themed);
}

} // namespace Identity
