// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The number reader and the whole-number conversion, on any text.
#include "FuzzSupport.h"

#include "common/Conversions.h"

#include <cmath>
#include <limits>

using fuzz::check;

namespace {

constexpr qint64 CountMaximum = 2147483647; // the count box's bound

// Needs n from 0 to CountMaximum: a minus sign would end up behind the padding zeros, and the
// reader would stop at it. With n = 7 and three zeros, both "7" and "0007" must read as 7.
void checkReadsBack(qint64 n, int leadingZeros)
{
    const QString digits = QString::number(n);
    for (const QString &text : {digits, QString(QString(leadingZeros, u'0') + digits)}) {
        const double number = Conversions::NumberOfText(text);
        check(number == double(n), "the text of a whole number reads back as that number");
        const std::optional<qint32> whole = Conversions::ToWholeNumber(number);
        check(whole && *whole == n, "a whole number of the count box's range converts to itself");
    }
}

void checkWholeNumber(double value)
{
    const std::optional<qint32> whole = Conversions::ToWholeNumber(value);
    // A half is equally near two whole numbers, so 0.5 itself passes: 2.5 gives 2.
    if (whole)
        check(std::abs(double(*whole) - value) <= 0.5, "the whole number is a nearest one");
    if (value >= double(std::numeric_limits<qint32>::min())
        && value <= double(std::numeric_limits<qint32>::max()))
        check(whole.has_value(), "a number within 32 bits has a whole number");
}

void checkText(const QString &text)
{
    const double number = Conversions::NumberOfText(text);
    // Text too large for a double reads as infinity, which passes here and equals itself in the
    // comparisons below.
    check(!std::isnan(number), "a text reads as a number");
    check(Conversions::NumberOfText(QString(u"  " + text)) == number,
          "leading spaces change no number");
    // An x is no digit, sign or point, so it cannot extend the number before it.
    check(Conversions::NumberOfText(QString(text + u'x')) == number,
          "what follows a number is not read");
    checkWholeNumber(number);
    checkWholeNumber(number - 1); // the count box's text gives the last element's index

    const std::optional<qint32> whole = Conversions::ToWholeNumber(number);
    // "2.5" converts to 2, so "2" and "0002" are then read back.
    if (whole && *whole >= 0)
        checkReadsBack(*whole, 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    checkText(fuzz::fromUtf8(data, size));
    checkText(fuzz::fromUtf16(data, size));

    if (size >= 4) {
        quint32 bits = 0;
        std::memcpy(&bits, data, 4);
        // The mask clears the top bit, keeping the number within 0 to CountMaximum: four FF bytes
        // give 2147483647. A fifth byte of 35 asks for 3 zeros.
        checkReadsBack(qint64(bits & quint32(CountMaximum)), size > 4 ? data[4] % 16 : 1);
    }
    return 0;
}
