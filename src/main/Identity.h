// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Who the program is to the command line and to the desktop.
#pragma once

namespace Identity {

// The name and version that --help, --version and error messages show. Needs no application
// object, so the command line can be answered before the GUI starts.
void setNameAndVersion();

// The desktop entry the windows belong to, and the icon built into the program for them. Needs a
// QGuiApplication.
void setDesktopIdentity();

// The icon the user's icon theme gives the program, where it has one, for every window. Looking
// through the theme reads and parses its whole index, a tenth of the program's start-up time, so
// the program asks once its first window is on screen.
void preferThemeIcon();

} // namespace Identity
