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

// Nearest signed 32-bit integer, halves to the even neighbour (13.5 -> 14, 12.5 -> 12). Empty when
// the result does not fit in 32 bits or the value is not a number: the caller decides what an
// overflow means.
[[nodiscard]] std::optional<qint32> ToWholeNumber(double value);

// Removes leading and trailing U+0020 only; tabs and non-breaking spaces stay.
[[nodiscard]] QString Trim(const QString &text);

// Equal without regard to letter case under the user's locale, and equal when the texts differ
// only in canonically equivalent forms (composed or decomposed accents), since which form arrives
// depends on the keyboard or input method.
[[nodiscard]] bool TextEquals(const QString &a, const QString &b);

// Two decimals, halves to the even neighbour (0.125 -> 0.12).
[[nodiscard]] double RoundTwoDecimals(double value);

[[nodiscard]] QString IntegerToText(qint64 value);

// Shortest decimal form, no exponent, no group separator, the locale's decimal separator.
[[nodiscard]] QString RealToText(double value);

} // namespace Conversions
