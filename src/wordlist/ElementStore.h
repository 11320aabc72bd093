// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QString>

// The words of one list, indexed 0..ElementCount. Storage is sparse: only non-empty words take
// memory, so any count up to MaxElementCount costs nothing until words are typed. Words above a
// lowered count are kept aside rather than discarded, because the count box resizes the lists on
// every keystroke and an edit from 20 to 25 passes through 2. Readers only ever see
// 0..ElementCount. It knows nothing of rows or scrolling; the view asks it for the words it shows.
class ElementStore
{
public:
    // The largest count for which every index, the pair count (ElementCount + 1) and a test
    // position one past the last pair all fit in signed 32 bits.
    static constexpr qint32 MaxElementCount = 2'147'483'646;

    [[nodiscard]] qint32 ElementCount() const { return m_count; }
    // Negative values and values above MaxElementCount change nothing and return false.
    bool setElementCount(qint32 vNewValue);
    // The count as persisted with a design: stored as it is, creating no elements.
    void assignCount(qint32 vNewValue) { m_count = vNewValue; }

    [[nodiscard]] bool hasElements() const { return m_created; }
    [[nodiscard]] bool isValidIndex(qint64 index) const
    {
        return m_created && index >= 0 && index <= m_count;
    }

    // Both throw std::out_of_range for an index outside 0..ElementCount or before the first
    // accepted setElementCount.
    [[nodiscard]] QString ElementValue(qint32 Index) const;
    void setElementValue(qint32 Index, const QString &vNewValue);

    // Words held in memory, kept-aside ones included.
    [[nodiscard]] qsizetype storedWords() const { return m_words.size(); }

private:
    void checkIndex(qint32 index) const;

    qint32 m_count = 0;
    bool m_created = false;
    QHash<qint32, QString> m_words;
};
