// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <utility>

// The persisted design-time properties of one control: named signed 32-bit values. Names are
// found in either letter case, since stored designs are not consistent about it. It knows nothing
// of what a property means; the control reads and writes its own.
class PropertyBag
{
public:
    [[nodiscard]] qint32 ReadProperty(const QString &name, qint32 defaultValue) const;
    // Always stores the value, even when it equals a default, so the key is always present.
    void WriteProperty(const QString &name, qint32 value);

    [[nodiscard]] bool contains(const QString &name) const;
    [[nodiscard]] QList<std::pair<QString, qint32>> entries() const { return m_entries; }

private:
    [[nodiscard]] qsizetype find(const QString &name) const;

    QList<std::pair<QString, qint32>> m_entries; // in stored order, names as stored
};

// A window's stored design: one PropertyBag per named control, in a small text format of our own:
//
//     # comment
//     [lstLanguage]
//     elementcount = 20
//
// Values are decimal signed 32-bit integers, ASCII digits with an optional sign; an entry whose
// value is anything else is dropped, so that reading it falls back to the control's default.
class StoredDesign
{
public:
    [[nodiscard]] static StoredDesign fromText(const QString &text);
    [[nodiscard]] static StoredDesign fromFile(const QString &path);
    [[nodiscard]] QString toText() const;

    [[nodiscard]] PropertyBag control(const QString &name) const { return m_controls.value(name); }
    void setControl(const QString &name, const PropertyBag &bag);

private:
    QList<QString> m_order;
    QMap<QString, PropertyBag> m_controls;
};
