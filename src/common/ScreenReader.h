// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// What a screen reader needs told beyond what Qt tells it.
namespace ScreenReader {

// Has a screen reader present the widget with the focus as if the focus had just come to it: its
// name, description and text as they are now. Orca speaks an object when the focus comes to it;
// on Qt 6.4 it cannot speak a new name or description of the object it is on (the bridge sends
// the object where the new text belongs), and it ignores a focus event for the object it is on.
// So the widget is told to the screen reader as a new object that got the focus; the widget's
// own focus does not change. Does nothing while no screen reader listens.
void PresentFocus(QWidget *widget);

} // namespace ScreenReader
