// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QSize>
#include <Qt>

class QLabel;
class QString;
class QWidget;

// The windows and the word list are designed in twips (1,440 to the inch). Every designed
// position and size is written in twips, as the design gives it, and turned into pixels here and
// nowhere else, so that each number can be checked against the design by eye.
//
// Twips are not pixels: where the default font is taller than the design's, the whole design
// grows with it by one factor, as it did on the desktop it was drawn for, so that no text box cuts
// off its text. Qt's own high-DPI scaling multiplies on top.
namespace Design {

// At the design's font and 96 dots per inch.
inline constexpr int TwipsPerPixel = 15;
// The line of the design's font, DejaVu Sans 9 pt at 96 dpi, at which the 19-pixel rows fit.
inline constexpr int DesignLineHeight = 14;

// Takes the scale, max(1, line height of the application's default font / DesignLineHeight),
// never smaller than the design, from that font, once at start-up, before any window is
// made; until then the design is drawn as it stands (scale 1).
void TakeScale();
[[nodiscard]] double Scale();

// The height of a row in a column of rows that overlap by their one-pixel border, as the word
// list stacks them: rounded down, where every other designed number rounds to nearest, so that at
// a larger scale the rows' roundings do not add up to a column longer than its list.
[[nodiscard]] int RowHeight(int heightTwips);

[[nodiscard]] QSize Size(int widthTwips, int heightTwips);
[[nodiscard]] QRect Rect(int leftTwips, int topTwips, int widthTwips, int heightTwips);

// A label at its designed place. Its text is never read as markup: words are shown exactly as
// typed, and "&" still marks a buddy's access key.
QLabel *MakeLabel(QWidget *parent, const QString &text, const QRect &geometry,
                  Qt::Alignment alignment = Qt::AlignLeft);
// The same for a label made elsewhere (a screen reader's ControlLabel); returns it.
QLabel *ShapeLabel(QLabel *label, const QString &text, const QRect &geometry,
                   Qt::Alignment alignment = Qt::AlignLeft);

} // namespace Design
