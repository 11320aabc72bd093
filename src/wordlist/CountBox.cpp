// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CountBox.h"

#include "common/NumbersOnly.h"
#include "common/TextBox.h"

namespace CountBox {

void Prepare(QLineEdit *box)
{
    TextBox::Prepare(box);
    NumbersOnly::Set(box, true, MaxPairCount);
}

} // namespace CountBox
