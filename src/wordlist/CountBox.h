// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The box that holds how many word pairs the lists have: its rules, reachable without the window
// that shows it (the fuzz target checks them in a box of its own).
#pragma once

#include "wordlist/usrList.h"

class QLineEdit;

namespace CountBox {

// The largest number the box takes: the pair count of the largest list.
inline constexpr qint64 MaxPairCount = qint64(usrList::MaxElementCount) + 1;

// What makes a text box (a TextBox, as every box of the program is) the count box: it takes the
// digits of a pair count, up to MaxPairCount, and nothing else.
void Prepare(QLineEdit *box);

} // namespace CountBox
