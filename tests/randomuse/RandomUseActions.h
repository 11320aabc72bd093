// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RandomUseModel.h"

#include <QPoint>
#include <QString>

#include <vector>

// What a user does in the random-use test, and the seeded generator of whole sequences of it.
// The same seed gives the same sequence on every run, so that a failure replays; the sequence
// does not depend on what the windows do.
namespace RandomUse {

enum class Kind : quint8 {
    ClickRow,
    ClickCount,
    Type,
    Key,
    Paste, // text put on the clipboard, then Ctrl+V
    Wheel,
    BarArrow,
    BarAction,
    ClickStart,
    ClickAnswer,
    ClickOk,
    AnswerRight,
    ClickExitOfTest,
    CloseBoxOfTest,
    AwayAndBack,
    SmallCount, // the count box set to a few pairs, so that tests reach their result
    FillRow, // one of the first rows clicked, all of it selected and a word pasted over it
};

// One action; each kind reads only the fields named for it.
// One action; each kind reads only the fields named for it.
struct Action
{
    Kind kind;
    int list = 0; // ClickRow, Wheel, BarArrow, BarAction, FillRow
    int row = 0; // ClickRow, FillRow
    int percent = 0; // ClickRow: where along the row, 0 to 99
    int key = 0; // Key: index into Keys
    QPoint at {}; // Wheel: where over the list
    int delta = 0; // Wheel
    bool down = false; // BarArrow: the down arrow, else the up one
    int sliderAction = 0; // BarAction: a QAbstractSlider::SliderAction
    int form = 0; // AnswerRight: 0 as stored, 1 upper case, 2 with spaces around
    bool accessKeyFirst = false; // AwayAndBack: Alt+O on the way out
    QString text {}; // Type, Paste, SmallCount, FillRow
};

struct KeyDef
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Edit edit;
    int weight;
};

inline constexpr int KeyCount = 32;
extern const KeyDef Keys[KeyCount];

inline const char *const ListNames[ListCount] = {"lstLanguage", "lstTranslation"};

// The seed's actions.
[[nodiscard]] std::vector<Action> Generate(quint64 seed, int count);

// An action, and a long or odd text, as a failure message shows them.
[[nodiscard]] QString Describe(const Action &action);
[[nodiscard]] QString Shown(const QString &text);

} // namespace RandomUse
