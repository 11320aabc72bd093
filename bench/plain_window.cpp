// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick for startup_bench: a plain Qt window with the main window's kinds and numbers of
// controls at its places (4 labels, the count box, 2 columns of 15 rows, 2 vertical scroll bars, 2
// buttons; fixed 378 x 461), built from Qt Widgets alone. What the program takes beyond this to
// start and to hold is its own cost. It measures nothing itself and has no goals.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

namespace {

constexpr int RowsPerColumn = 15;
constexpr int RowHeight = 19;
constexpr int ScrollBarWidth = 17;

void addColumn(int x, QWidget *window)
{
    // Rows overlap by one pixel, as the word list lays them out, with the scroll bar beside them.
    const int rowWidth = 145 - ScrollBarWidth;
    for (int i = 0; i < RowsPerColumn; ++i)
        (new QLineEdit(window))->setGeometry(x, 64 + i * (RowHeight - 1), rowWidth, RowHeight);
    auto *bar = new QScrollBar(Qt::Vertical, window);
    bar->setRange(0, 5);
    bar->setGeometry(x + rowWidth, 64, ScrollBarWidth, RowsPerColumn * (RowHeight - 1));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Plain window"));
    window.setFixedSize(378, 461);

    (new QLabel(QStringLiteral("&Språk 1:"), &window))->setGeometry(40, 40, 145, 17);
    (new QLabel(QStringLiteral("S&pråk 2:"), &window))->setGeometry(192, 40, 145, 17);
    addColumn(40, &window);
    addColumn(192, &window);
    (new QLabel(QStringLiteral("&Antall kolonner:"), &window))->setGeometry(40, 362, 169, 17);
    (new QLineEdit(QStringLiteral("20"), &window))->setGeometry(144, 360, 113, 19);
    (new QPushButton(QStringLiteral("S&tart"), &window))->setGeometry(104, 416, 89, 25);
    (new QPushButton(QStringLiteral("&Avslutt"), &window))->setGeometry(200, 416, 89, 25);

    window.show();
    return QApplication::exec();
}
