#include "Conversions.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace Conversions {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

double roundHalfEven(double value)
{
    const double down = std::floor(value);
    const double diff = value - down;
    if (diff < 0.5)
        return down;
    if (diff > 0.5)
        return down + 1.0;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

// Case folding that also catches full mappings such as ß -> SS, under the user's locale.
QString foldForComparison(const QString &text)
{
    const QLocale locale;
    const QString composed = text.normalized(QString::NormalizationForm_C);
    return locale.toLower(locale.toUpper(composed)).normalized(QString::NormalizationForm_C);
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
    return foldForComparison(a) == foldForComparison(b);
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
