// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QValidator>

#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

// Procedures the program's windows share: the digits-only text box, and the list of open windows
// that shutdown walks.
namespace modMain {

// Accepts the digits 0 to 9 only, and optionally no number above a maximum. Leading zeros do not
// count towards the number.
class NumbersOnlyValidator : public QValidator
{
    Q_OBJECT

public:
    explicit NumbersOnlyValidator(std::optional<qint64> maximum, QObject *parent = nullptr);
    State validate(QString &input, int &pos) const override;

private:
    std::optional<qint64> m_maximum;
};

// With bNumbersOnly the box refuses typed or pasted text other than digits, and a number above
// maximum when one is given; a refused paste is refused whole. Without it the box takes any text.
void SetNumbersOnly(QLineEdit *textbox, bool bNumbersOnly, std::optional<qint64> maximum = {});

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
