// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A text box that takes digits only: what the count box needs, without any window.
#pragma once

#include <QValidator>

#include <optional>

class QLineEdit;

namespace NumbersOnly {

// Accepts the digits 0 to 9 only, and optionally no number above a maximum. Leading zeros do not
// count towards the number.
class Validator : public QValidator
{
    Q_OBJECT

public:
    explicit Validator(std::optional<qint64> maximum, QObject *parent = nullptr);
    State validate(QString &input, int &pos) const override;

private:
    std::optional<qint64> m_maximum;
};

// With bNumbersOnly the box refuses typed or pasted text other than digits, and a number above
// maximum when one is given; a refused paste is refused whole. Without it the box takes any text.
void Set(QLineEdit *textbox, bool bNumbersOnly, std::optional<qint64> maximum = {});

} // namespace NumbersOnly
