// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's icon, drawn from its SVG at build time at the sizes window managers ask for, as
// unpremultiplied RGBA rows of size x size pixels.
namespace BuiltInIcon {

struct Image
{
    int size;
    const unsigned char *rgba;
};

extern const Image Images[];
extern const int Count;

} // namespace BuiltInIcon
