// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into a test that composes: the stand-in input method becomes the application's, whatever
// input method the machine's session names, so that every run meets the same one.

#include <QtPlugin>

#include <cstdlib>

Q_IMPORT_PLUGIN(StandInInputMethodPlugin)

namespace {

// Runs before main(), and so before the test's QApplication loads its input method.
[[maybe_unused]] const bool standInChosen = [] {
    unsetenv("QT_IM_MODULES"); // Qt 6.8 reads this list first
    return setenv("QT_IM_MODULE", "vokra-stand-in", 1) == 0;
}();

} // namespace
