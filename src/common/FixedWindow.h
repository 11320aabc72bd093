// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QSize;
class QWidget;

// What every top-level window of the program needs to keep its designed size.
namespace FixedWindow {

// Fixes the window at size and keeps it out of the maximised and full-screen states. Size hints
// and window flags are not enough on Wayland: Qt's own title bar there offers maximise to every
// window, and a compositor may grant it; the protocol then requires the configured size, and a
// window that keeps its fixed size loses its connection ("xdg_surface geometry does not match the
// configured maximized state"). So while such a state is being granted the window may take the
// size it is given, then asks for the normal state back and is fixed again once it has it.
void Prepare(QWidget *window, const QSize &size);

} // namespace FixedWindow
