// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ElementStore.h"

#include <stdexcept>
#include <string>

// Keeps a list's words in a hash by index and checks each read or write against the current count.
// An accepted count, even 0, opens the store; until then checkIndex refuses every index.
bool ElementStore::setElementCount(qint32 vNewValue)
{
    if (vNewValue < 0 || vNewValue > MaxElementCount)
        return false;
    m_count = vNewValue;
    m_created = true;
    return true;
}

void ElementStore::checkIndex(qint32 index) const
{
    if (!m_created) {
        throw std::out_of_range("usrList: index " + std::to_string(index)
                                + " used before the list has elements (ElementCount "
                                + std::to_string(m_count) + ")");
    }
    // The count is itself a valid index: 19 allows 0 to 19, twenty elements.
    if (index < 0 || index > m_count) {
        throw std::out_of_range("usrList: index " + std::to_string(index) + " outside 0.."
                                + std::to_string(m_count));
    }
}

QString ElementStore::ElementValue(qint32 Index) const
{
    checkIndex(Index);
    // A missing key reads as an empty string and adds no entry.
    return m_words.value(Index);
}

void ElementStore::setElementValue(qint32 Index, const QString &vNewValue)
{
    checkIndex(Index);
    if (vNewValue.isEmpty())
        m_words.remove(Index);
    else
        m_words.insert(Index, vNewValue);
}
