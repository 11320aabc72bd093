// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Design.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace Design {

namespace {

// Turns twips into pixels with one scale shared by the whole process. TakeScale sets it from the
// application's font; the size functions read it at each call and return plain numbers, so a later
// change does not reach geometry already handed out.
double s_scale = 1.0;

double scaleForFont(const QFont &font)
{
    // A line of 21 pixels gives 1.5; one of 12 would give 0.86 and is raised to 1.
    return std::max(1.0, double(QFontMetrics(font).height()) / DesignLineHeight);
}

int pixels(int twips)
{
    return int(std::lround(double(twips) * s_scale / TwipsPerPixel));
}

} // namespace

void TakeScale()
{
    s_scale = scaleForFont(QApplication::font());
}

double Scale()
{
    return s_scale;
}

int RowHeight(int heightTwips)
{
    // At scale 1.2, 285 twips are 22.8 pixels: 22 here, 23 from pixels().
    return int(std::floor(double(heightTwips) * s_scale / TwipsPerPixel));
}

QSize Size(int widthTwips, int heightTwips)
{
    return {pixels(widthTwips), pixels(heightTwips)};
}

QRect Rect(int leftTwips, int topTwips, int widthTwips, int heightTwips)
{
    return {QPoint(pixels(leftTwips), pixels(topTwips)), Size(widthTwips, heightTwips)};
}

QLabel *MakeLabel(QWidget *parent, const QString &text, const QRect &geometry,
                  Qt::Alignment alignment)
{
    return ShapeLabel(new QLabel(parent), text, geometry, alignment);
}

QLabel *ShapeLabel(QLabel *label, const QString &text, const QRect &geometry,
                   Qt::Alignment alignment)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace Design
