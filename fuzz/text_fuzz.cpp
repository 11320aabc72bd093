// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Trimming and answer comparison, on any two texts under a few locales.
//
// Input: one byte choosing the locale (bits 0-1: C, nb_NO, tr_TR, de_DE) and the encoding (bit 2:
// UTF-16 instead of UTF-8), then the two texts, split at the first newline byte (or in the middle
// when there is none).
#include "FuzzSupport.h"

#include "common/Conversions.h"

#include <QLocale>

#include <algorithm>
#include <array>

using Conversions::TextEquals;
using Conversions::Trim;
using fuzz::check;

namespace {

void checkCanonicalForms(const QString &a)
{
    check(TextEquals(a, a.normalized(QString::NormalizationForm_D)), "decomposed form is equal");
    check(TextEquals(a.normalized(QString::NormalizationForm_C), a), "composed form is equal");
}

void checkTrim(const QString &a)
{
    const QString trimmed = Trim(a);
    check(Trim(trimmed) == trimmed, "trimming twice changes nothing more");
    check(Trim(u' ' + a + u"  ") == trimmed, "surrounding spaces are trimmed");
    check(TextEquals(trimmed, Trim(u"  " + a + u' ')), "answers equal once trimmed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const std::array<QLocale, 4> locales {QLocale::c(), QLocale(u"nb_NO"), QLocale(u"tr_TR"),
                                                 QLocale(u"de_DE")};
    QLocale::setDefault(locales[data[0] & 3]);
    const bool utf16 = data[0] & 4;
    const uint8_t *begin = data + 1;
    const uint8_t *end = data + size;
    const uint8_t *newline = std::find(begin, end, uint8_t('\n'));
    const uint8_t *split = newline != end ? newline : begin + (end - begin) / 2;
    const uint8_t *secondBegin = newline != end ? split + 1 : split;
    const auto decode = [utf16](const uint8_t *from, const uint8_t *to) {
        return utf16 ? fuzz::fromUtf16(from, size_t(to - from))
                     : fuzz::fromUtf8(from, size_t(to - from));
    };
    const QString a = decode(begin, split);
    const QString b = decode(secondBegin, end);

    check(TextEquals(a, a), "a text equals itself");
    check(TextEquals(b, b), "a text equals itself");
    check(TextEquals(a, b) == TextEquals(b, a), "comparison is symmetric");
    checkCanonicalForms(a);
    checkTrim(a);
    checkTrim(b);
    return 0;
}
