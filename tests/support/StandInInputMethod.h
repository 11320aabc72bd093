// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMetaType>
#include <QString>

// An input method inside the test process, in each of the ways real ones end a composition when
// Qt or the program asks them to: installed as the application's platform input context (the
// place IBus's and Fcitx 5's Qt plugins take), by linking vokra_test_input_method, which sets
// QT_IM_MODULE before the test's QApplication reads it. Like a real one it composes in the
// object that has the focus and sends its events there; unlike one it takes no keys, so tests
// compose through it with GuiTest::compose.
namespace StandInInputMethod {

enum class Kind {
    // commit() commits the pre-edit; reset() forgets it. Qt's IBus plugin (every Qt 6) and
    // fcitx5-qt from 5.0.17 on.
    CommitsWhenAsked,
    // commit() does nothing, as QPlatformInputContext's own; reset() forgets. The composition
    // stays with the input method across a focus change until it is reset.
    IgnoresRequest,
    // commit() does nothing; reset() commits the pre-edit into the focused object, and a focus
    // change commits it into the object that had the focus. fcitx5-qt 5.0.16 (Debian 12).
    CommitsOnReset,
    // commit() ends the composition without a commit; reset() forgets. fcitx5-qt 5.1 with an
    // engine that marks its whole pre-edit not to be committed.
    DropsWhenAsked,
    // commit() does nothing; reset() forgets; a focus change ends the composition in the object
    // that had the focus without a commit, as an engine set to clear its pre-edit on a focus out.
    DropsOnFocusChange,
};

// Every kind, for a test's data column, with a name for its rows.
struct Named
{
    Kind kind;
    const char *name;
};
inline constexpr Named AllKinds[] {
    {Kind::CommitsWhenAsked, "commits when asked"},
    {Kind::IgnoresRequest, "ignores the request"},
    {Kind::CommitsOnReset, "commits on reset"},
    {Kind::DropsWhenAsked, "drops when asked"},
    {Kind::DropsOnFocusChange, "drops on a focus change"},
};

// Whether the application took the stand-in as its input method.
[[nodiscard]] bool installed();
// How it behaves from now on; it forgets any composition it holds.
void setKind(Kind kind);
// A composition open in the focused object with its caret at its end; an empty one ends it
// without a commit, as when the user cancels it.
void compose(const QString &text);
// The user's choice: text committed into the focused object, ending the composition.
void commit(const QString &text);
// What it holds and would still commit or show somewhere.
[[nodiscard]] QString composition();

} // namespace StandInInputMethod

Q_DECLARE_METATYPE(StandInInputMethod::Kind)
