// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/NumbersOnly.h"

#include <QList>

#include <functional>
#include <optional>

class QWidget;

// Procedures the program's windows share: the digits-only text box, and the list of open windows
// that shutdown walks.
namespace modMain {

// The digits-only text box, a procedure of this shared module; its rules live with the other
// text-box rules in common, where the count box (wordlist/CountBox) reaches them too.
using NumbersOnlyValidator = NumbersOnly::Validator;
inline void SetNumbersOnly(QLineEdit *textbox, bool bNumbersOnly,
                           std::optional<qint64> maximum = {})
{
    NumbersOnly::Set(textbox, bNumbersOnly, maximum);
}

// Every window of the program registers itself while it is being created; the list keeps the
// order in which they were created and drops a window when it is destroyed.
void RegisterForm(QWidget *form);
[[nodiscard]] QList<QWidget *> OpenForms();
// Called once the last registered window has been destroyed.
void OnAllFormsClosed(std::function<void()> handler);

// Tags every open window "FORCED" and closes it, in list order, so that no close handler brings
// another window back.
void UnloadAllForms();

} // namespace modMain
