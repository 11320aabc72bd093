// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CountBox.h"

#include "common/NumbersOnly.h"

namespace CountBox {

void Prepare(QLineEdit *box)
{
    NumbersOnly::Set(box, true, MaxPairCount);
}

} // namespace CountBox
