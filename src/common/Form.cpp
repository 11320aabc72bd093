// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form.h"

#include "Conversions.h"

bool Form::IsForced() const
{
    return Conversions::TextEquals(m_tag, ForcedTag());
}
