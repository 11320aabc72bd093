// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenReader.h"

#include <QAccessible>
#include <QWidget>

namespace ScreenReader {

void PresentFocus(QWidget *widget)
{
    if (!QAccessible::isActive())
        return;
    // A new interface is a new object on the accessibility bus; the old one is gone.
    if (QAccessibleInterface *old = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    QAccessibleEvent focus(widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

} // namespace ScreenReader
