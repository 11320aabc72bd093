// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// How a test judges and scores, kept apart from the window that asks the questions.
namespace TestRules {

// Right when the two agree after trimming spaces, without regard to letter case.
[[nodiscard]] bool IsRightAnswer(const QString &answer, const QString &expected);

// Share of right answers in percent, rounded to two decimals with halves to even.
[[nodiscard]] double ResultPercentage(qint32 points, qint32 pairs);

} // namespace TestRules
