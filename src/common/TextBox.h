// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QLineEdit;

// What every text box of the program needs beyond QLineEdit's defaults.
namespace TextBox {

// No length limit: QLineEdit's default of 32,767 characters cuts a longer paste without a word.
// And a caret and selection that stay inside the text. Qt 6.4 leaves the caret one past the end
// after some redos (of a paste two undos took back, or of a cleared box), and the next character
// typed arrives with a space before it; redoing the typing over a selection leaves a selection
// that starts before the text, and the next character typed replaces letters the user never
// selected ("hus", "s" typed over with "S", undone, redone, "e" typed: "heu").
// And an input method's composition that is still open when the box loses the focus or its window
// its activation becomes part of the text, as Qt asks of the input method: one that cannot (there
// is none, it ignores the request, or it drops the composition instead) would otherwise lose it or
// carry it to the next box.
// And a screen reader that reads the whole text, not one letter short.
void Prepare(QLineEdit *box);

// Makes an input method's open composition in the box part of its text, now, through the input
// method when the box has its focus, else by inserting what it showed; the input method then
// starts afresh. Called before a box is given other text or its text is read as final.
void CommitComposition(QLineEdit *box);

} // namespace TextBox
