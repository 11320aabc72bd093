// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QSize;
class QWidget;

// What every top-level window of the program needs to keep its designed size.
namespace FixedWindow {

// Fixes the window at size and keeps it out of the maximised and full-screen states, in the way
// each platform needs:
// - Wayland: size hints and window flags are not enough: Qt's own title bar offers maximise to
//   every window (Qt 6.4 and 6.8 alike), and a compositor may grant it; the protocol then requires
//   the configured size, and a window that keeps its fixed size loses its connection
//   ("xdg_surface geometry does not match the configured maximized state"). So while such a state
//   is being granted the window may take the size it is given, then asks for the normal state back
//   and is fixed again once it has it.
// - X11: most window managers honour the fixed size hints; weston's Xwayland window manager
//   (weston 10) maximises such a window all the same on a double click on its title bar. The
//   window keeps its fixed size and asks for the normal state and its size back.
// - Qt's other platforms grant whatever state the native window is asked for, as Wayland does (the
//   offscreen platform of the tests resizes the window to the screen): there as on Wayland.
void Prepare(QWidget *window, const QSize &size);

} // namespace FixedWindow
