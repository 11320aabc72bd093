// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Conversions.h"

#include <QLocale>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Conversions {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Under the default rounding mode, which this program never changes, nearbyint rounds halves to
// the even neighbour.
double roundHalfEven(double value)
{
    return std::nearbyint(value);
}

bool usesTurkicCase(const QLocale &locale)
{
    return locale.language() == QLocale::Turkish || locale.language() == QLocale::Azerbaijani;
}

// Under Turkic folding a decomposed İ would fold to ı plus a dot, no longer to i. Lowercasing
// under Turkish rules joins an I and a following combining dot above back into i, as long as no
// other mark of class 0 or 230 stands between them; do the same before folding.
icu::UnicodeString joinDottedCapitalI(const icu::UnicodeString &decomposed)
{
    icu::UnicodeString joined;
    int32_t capitalI = -1; // where in joined the I sits that a dot above would still belong to
    for (int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
        const UChar32 c = decomposed.char32At(i);
        if (c == 0x0307 && capitalI >= 0) {
            joined.setCharAt(capitalI, u'i');
            capitalI = -1;
            continue;
        }
        if (c == u'I') {
            capitalI = joined.length();
        } else {
            const uint8_t combiningClass = u_getCombiningClass(c);
            if (combiningClass == 0 || combiningClass == 230)
                capitalI = -1;
        }
        joined.append(c);
    }
    return joined;
}

// Unicode's canonical caseless match key, NFD(toCasefold(NFD(text))): full case folding (ß and ẞ
// both fold to ss) of the decomposed text, so that composed and decomposed accents agree. Empty
// when ICU cannot take the text.
std::optional<icu::UnicodeString> caselessKey(const QString &text, bool turkic)
{
    if (text.size() > std::numeric_limits<int32_t>::max())
        return std::nullopt; // ICU counts in 32 bits
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status))
        return std::nullopt;
    const icu::UnicodeString source(false, reinterpret_cast<const char16_t *>(text.constData()),
                                    int32_t(text.size()));
    icu::UnicodeString folded = nfd->normalize(source, status);
    if (U_FAILURE(status))
        return std::nullopt;
    if (turkic)
        folded = joinDottedCapitalI(folded);
    folded.foldCase(turkic ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT);
    icu::UnicodeString key = nfd->normalize(folded, status);
    if (U_FAILURE(status) || folded.isBogus() || key.isBogus())
        return std::nullopt;
    return key;
}

} // namespace

double NumberOfText(QStringView text)
{
    qsizetype pos = 0;
    const qsizetype size = text.size();
    while (pos < size && text[pos] == u' ')
        ++pos;

    const qsizetype start = pos;
    if (pos < size && (text[pos] == u'+' || text[pos] == u'-'))
        ++pos;
    const qsizetype digitsStart = pos;
    while (pos < size && isAsciiDigit(text[pos]))
        ++pos;
    qsizetype digits = pos - digitsStart;
    if (pos < size && text[pos] == u'.') {
        const qsizetype fractionStart = ++pos;
        while (pos < size && isAsciiDigit(text[pos]))
            ++pos;
        digits += pos - fractionStart;
    }
    if (digits == 0)
        return 0.0;

    bool ok = false;
    const double value = text.mid(start, pos - start).toString().toDouble(&ok);
    // toDouble refuses only what cannot happen after the scan above; out-of-range text gives inf.
    return ok || std::isinf(value) ? value : 0.0;
}

bool IsAsciiDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

std::optional<qint32> ToWholeNumber(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = roundHalfEven(value);
    if (rounded < double(std::numeric_limits<qint32>::min())
        || rounded > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

QString Trim(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

bool TextEquals(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    const bool turkic = usesTurkicCase(QLocale());
    const std::optional<icu::UnicodeString> keyA = caselessKey(a, turkic);
    const std::optional<icu::UnicodeString> keyB = caselessKey(b, turkic);
    return keyA && keyB && *keyA == *keyB;
}

double RoundTwoDecimals(double value)
{
    if (!std::isfinite(value))
        return value;
    return roundHalfEven(value * 100.0) / 100.0;
}

QString IntegerToText(qint64 value)
{
    return QString::number(value);
}

QString RealToText(double value)
{
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (text == u"-0")
        text = QStringLiteral("0");
    return text.replace(u'.', QLocale().decimalPoint());
}

} // namespace Conversions
