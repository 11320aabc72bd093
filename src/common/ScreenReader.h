// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QLabel;
class QLineEdit;
class QString;
class QWidget;

// What a screen reader needs told beyond what Qt tells it: the program's face on the
// accessibility bus, in one place. Each workaround says the Qt version it is for, what it answers
// and the test row that pins it (accessibility_test, and the Orca pass tests/desktop/orca_test.py).
namespace ScreenReader {

// The program's own text interface for every TextBox, instead of Qt's for QLineEdit: the whole
// text is one run of attributes, so Orca reads it whole. Only the program's text boxes get it; a
// plain QLineEdit and a spin box's line edit keep Qt's own. TextBox's constructor calls it.
void ServeTextBoxes();

// An empty plain-text label that a screen reader can be told is the label of another control
// (LabelControl). The caller places it and gives it its text.
[[nodiscard]] QLabel *NewControlLabel(QWidget *parent);

// Has a screen reader take label, made by NewControlLabel, for the label of control (AT-SPI's
// label-for relation), as Qt does for a buddy's label, without the buddy: a buddy's label turns an
// "&" in its text into an access key, and a word's "&" would vanish from the screen. The label's
// name stays its text.
void LabelControl(QLabel *label, QWidget *control);

// The top-level widget of the class named is heard as a window, as Qt's own QMainWindow is,
// rather than as a bare filler.
void ServeAsWindow(const char *className);

// Has a screen reader present the widget with the focus as if the focus had just come to it:
// its name, description and text as they are now. The widget's own focus does not change. Does
// nothing while no screen reader listens, and on a Qt that needs no help (see the definition).
void PresentFocus(QWidget *widget);

// Has a screen reader say the new name of the widget with the focus, once.
void PresentNewName(QWidget *widget);

// Takes the selection off the box without telling a screen reader: for a box the focus is
// leaving, where the screen reader would otherwise say "Text unselected" of it, and Orca 48 show
// it in braille after the box the focus went to.
void DeselectUnheard(QLineEdit *box);

// Has a screen reader say what, about source, wherever the focus is, where Qt can announce it
// (from Qt 6.8); returns false where it cannot, and the caller shows it by the focus instead.
bool Announce(QWidget *source, const QString &what);

} // namespace ScreenReader
