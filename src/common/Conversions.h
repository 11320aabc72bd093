// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The number and text rules that the word lists, the test and the count box share. Everything
// here is pure: the only outside input is the user's locale, QLocale().
namespace Conversions {

// The decimal number written at the start of a text: optional leading spaces, an optional sign,
// digits and an optional fraction. "007" reads as 7; a text that does not begin with a number,
// or is empty, reads as 0.
[[nodiscard]] double NumberOfText(QStringView text);

// True when every character is one of the ASCII digits 0 to 9 (so also for an empty text). Other
// scripts' digits and signs do not count.
[[nodiscard]] bool IsAsciiDigits(QStringView text);

// Nearest signed 32-bit integer, halves to the even neighbour (13.5 -> 14, 12.5 -> 12). Empty when
// the result does not fit in 32 bits or the value is not a number: the caller decides what an
// overflow means.
[[nodiscard]] std::optional<qint32> ToWholeNumber(double value);

// Removes leading and trailing U+0020 only; tabs and non-breaking spaces stay.
[[nodiscard]] QString Trim(const QString &text);

// Equal when the texts differ in letter case only: Unicode's canonical caseless match, with full
// case folding (ẞ, ß, SS and ss are all equal), and equal when they differ only in canonically
// equivalent forms (composed or decomposed accents), since which form arrives depends on the
// keyboard or input method. Under a Turkish or Azeri locale I pairs with ı and İ with i; elsewhere
// I pairs with i. Nothing else is ignored: å is not aa, and invisible characters count.
[[nodiscard]] bool TextEquals(const QString &a, const QString &b);

// Two decimals, halves to the even neighbour (0.125 -> 0.12).
[[nodiscard]] double RoundTwoDecimals(double value);

[[nodiscard]] QString IntegerToText(qint64 value);

// Shortest decimal form, no exponent, no group separator, the locale's decimal separator.
[[nodiscard]] QString RealToText(double value);

} // namespace Conversions
