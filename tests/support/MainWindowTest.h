// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "testsupport/GuiTest.h"

#include <QPointer>

class frmMain;
class frmSession;

// What the tests of the main window need beyond GuiTest: opening and closing it as the program
// does, starting a test from it, and setting its count as a user does. Failures as in GuiTest.
namespace GuiTest {

// A new main window, shown and active; nullptr after failing the test when it does not become
// active.
[[nodiscard]] frmMain *openMainWindow(std::source_location where = std::source_location::current());
// Closes the main window, as its close box does, and destroys what that deletes; false after
// failing the test when a window of the program is left open.
[[nodiscard]] bool closeMainWindow(QPointer<frmMain> &main,
                                   std::source_location where = std::source_location::current());
// Destroys the windows closing has deleted, as the event loop would.
void flushDeletes();

// The test window open now, if any, without making one.
[[nodiscard]] frmSession *openSession();

// Clicks Start: the test window once it is active, or nullptr after failing the test when none
// opens or it does not become active.
[[nodiscard]] frmSession *startTest(frmMain &main,
                                    std::source_location where = std::source_location::current());

// Clicks into the count box, selects all and types text over it.
void setCount(frmMain &main, const QString &text);

} // namespace GuiTest
