// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestRules.h"

#include "common/Conversions.h"

namespace TestRules {

bool IsRightAnswer(const QString &answer, const QString &expected)
{
    return Conversions::TextEquals(Conversions::Trim(answer), Conversions::Trim(expected));
}

double ResultPercentage(qint32 points, qint32 pairs)
{
    // Dividing by zero would give infinity or NaN, so a test without pairs scores 0.
    if (pairs <= 0)
        return 0.0;
    // Cast before dividing: as integers, 2 / 3 would be 0.
    return Conversions::RoundTwoDecimals(double(points) / double(pairs) * 100.0);
}

} // namespace TestRules
