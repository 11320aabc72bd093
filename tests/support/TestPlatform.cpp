// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into every GUI test: a plain ctest on a machine without any display runs them on Qt's
// offscreen platform instead of aborting. A platform chosen in the environment, or a display that
// is there, is left alone, so the Xvfb pass still runs them on xcb.

#include <cstdlib>

namespace {

bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

// Runs before main(), and so before the test's QApplication reads the variable.
[[maybe_unused]] const bool offscreenChosen = [] {
    if (isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"))
        return false;
    return setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;
}();

} // namespace
