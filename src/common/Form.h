// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What every window of the program carries beside its controls: the free text Tag, empty unless
// shutdown marks the window's close as part of it. Shutdown reaches a window's Tag through this
// base, so the name is spelled once and a typo cannot create a new property.
class Form
{
public:
    [[nodiscard]] QString Tag() const { return m_tag; }
    void setTag(const QString &vNewValue) { m_tag = vNewValue; }

    // The Tag of a close that is part of shutdown.
    [[nodiscard]] static QString ForcedTag() { return QStringLiteral("FORCED"); }
    // Compared as the program compares all texts, so "forced" counts too.
    [[nodiscard]] bool IsForced() const;

protected:
    Form() = default;
    ~Form() = default;
    Form(const Form &) = default;
    Form &operator=(const Form &) = default;

private:
    QString m_tag;
};
