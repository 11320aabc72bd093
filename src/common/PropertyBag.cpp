// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PropertyBag.h"

#include "Conversions.h"

#include <QFile>

// Looks properties up by a linear, case-blind scan and turns a window's design into text and back.
// Reading, writing and contains() go through find(), so a bag never holds two names that differ in
// case only. The parser gathers one section at a time in a local bag and stores it at the next
// header or at the end; lines it cannot use are skipped without notice.
qsizetype PropertyBag::find(const QString &name) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qint32 PropertyBag::ReadProperty(const QString &name, qint32 defaultValue) const
{
    const qsizetype i = find(name);
    return i < 0 ? defaultValue : m_entries[i].second;
}

void PropertyBag::WriteProperty(const QString &name, qint32 value)
{
    const qsizetype i = find(name);
    // A rewrite keeps the entry's place in the order but takes over the new spelling of its name.
    if (i < 0)
        m_entries.append({name, value});
    else
        m_entries[i] = {name, value};
}

bool PropertyBag::contains(const QString &name) const
{
    return find(name) >= 0;
}

namespace {

// Decimal digits with an optional sign and nothing else: QString::toInt alone stops at an
// embedded NUL and would read "12\0x" as 12.
std::optional<qint32> int32OfText(QStringView text)
{
    const QStringView digits = text.startsWith(u'+') || text.startsWith(u'-') ? text.mid(1) : text;
    if (digits.isEmpty() || !Conversions::IsAsciiDigits(digits))
        return std::nullopt;
    bool ok = false;
    // The digits may still be too many: 2147483648 leaves ok false and gives nullopt.
    const qint32 value = text.toInt(&ok);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

} // namespace

StoredDesign StoredDesign::fromText(const QString &text)
{
    StoredDesign design;
    QString section;
    PropertyBag bag;
    const auto flush = [&] {
        if (!section.isEmpty())
            design.setControl(section, bag);
    };
    const QStringList lines = text.split(u'\n');
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // Must come before the lookup below, so that a section header repeated straight away
            // finds the entries just read and adds to them.
            flush();
            section = line.mid(1, line.size() - 2).trimmed();
            bag = design.control(section);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Drops entries before the first header, and lines without a = or with nothing before it.
        if (section.isEmpty() || equals <= 0)
            continue;
        if (const std::optional<qint32> value = int32OfText(line.mid(equals + 1).trimmed()))
            bag.WriteProperty(line.left(equals).trimmed(), *value);
    }
    flush();
    return design;
}

StoredDesign StoredDesign::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return fromText(QString::fromUtf8(file.readAll()));
}

QString StoredDesign::toText() const
{
    QString text;
    for (const QString &name : m_order) {
        text += u'[' + name + u"]\n";
        for (const auto &[key, value] : m_controls.value(name).entries())
            text += key + u" = " + QString::number(value) + u'\n';
    }
    return text;
}

void StoredDesign::setControl(const QString &name, const PropertyBag &bag)
{
    // A name stored again keeps its first place, and toText() writes it once.
    if (!m_controls.contains(name))
        m_order.append(name);
    m_controls.insert(name, bag);
}
