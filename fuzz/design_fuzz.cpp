// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The stored-design reader on any file: never a crash, a control whose entry is broken keeps its
// default, and what it writes reads back the same.
#include "FuzzSupport.h"

#include "common/PropertyBag.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <charconv>
#include <optional>

using fuzz::check;

namespace {

constexpr qint32 DefaultCount = 20;

QStringView stripSpace(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].isSpace())
        ++first;
    while (last > first && text[last - 1].isSpace())
        --last;
    return text.mid(first, last - first);
}

// A well-formed value: one optional sign, then ASCII decimal digits, within 32 bits.
std::optional<qint32> int32OfText(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative || text.startsWith(u'+') ? text.mid(1) : text;
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const QByteArray ascii = (negative ? QByteArrayLiteral("-") : QByteArray()) + digits.toLatin1();
    qint32 value = 0;
    const auto [end, error] = std::from_chars(ascii.begin(), ascii.end(), value);
    if (error != std::errc() || end != ascii.end())
        return std::nullopt;
    return value;
}

// What a control's element count must read as: the value of the last well-formed
// "elementcount = <int32>" line (the key in any letter case) under a header for that control,
// else the default.
qint32 expectedCount(const QString &text, const QString &control)
{
    qint32 count = DefaultCount;
    bool inControl = false;
    for (const QString &rawLine : text.split(u'\n')) {
        const QStringView line = stripSpace(rawLine);
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            inControl = stripSpace(line.mid(1, line.size() - 2)) == control;
            continue;
        }
        if (!inControl || line.startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0
            || stripSpace(line.left(equals)).compare(u"elementcount", Qt::CaseInsensitive) != 0)
            continue;
        if (const std::optional<qint32> value = int32OfText(stripSpace(line.mid(equals + 1))))
            count = *value;
    }
    return count;
}

// The first control header in the text, to check a control the program does not know.
QString firstControl(const QString &text)
{
    for (const QString &rawLine : text.split(u'\n')) {
        const QStringView line = stripSpace(rawLine);
        if (line.startsWith(u'[') && line.endsWith(u']'))
            return stripSpace(line.mid(1, line.size() - 2)).toString();
    }
    return {};
}

QTemporaryDir *scratch = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int * /*argc*/, char *** /*argv*/)
{
    scratch = new QTemporaryDir;
    check(scratch->isValid(), "a scratch folder for the design file");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzz::fromUtf8(data, size);
    const StoredDesign design = StoredDesign::fromText(text);

    QStringList controls {QStringLiteral("lstLanguage"), QStringLiteral("lstTranslation")};
    if (const QString first = firstControl(text); !first.isEmpty())
        controls.append(first);
    for (const QString &control : std::as_const(controls)) {
        check(design.control(control).ReadProperty(QStringLiteral("ElementCount"), DefaultCount)
                  == expectedCount(text, control),
              "a control's count is its last well-formed entry, else the default");
    }

    const QString written = design.toText();
    check(StoredDesign::fromText(written).toText() == written, "a written design reads back");

    // From a file: text mode drops every carriage return before the bytes are decoded.
    const QString path = scratch->filePath(QStringLiteral("design"));
    QFile file(path);
    // Overwritten then cut to size: emptying it first would make ext4 flush it to disk each time.
    check(file.open(QIODevice::ReadWrite), "the design file opens");
    check(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size)
              && file.resize(qint64(size)),
          "the design file is written");
    file.close();
    QByteArray withoutReturns(reinterpret_cast<const char *>(data), qsizetype(size));
    withoutReturns.replace('\r', QByteArray());
    check(StoredDesign::fromFile(path).toText()
              == StoredDesign::fromText(QString::fromUtf8(withoutReturns)).toText(),
          "a design file reads as its text");
    return 0;
}
