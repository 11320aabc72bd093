// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shows that the word list view costs work per shown row, never per element: a layout pass, a
// scroll to the end and back, and a keystroke in the last element, timed at ElementCount 19 and at
// the largest count. Goal: the largest count's round takes at most 1.5 x the small one's. Fails
// too when the timed keystrokes did not land in the last element, since then the rounds timed
// something else. Also prints the memory a list takes at either count, which grows with the words,
// not the count.

#include "ResidentMemory.h"
#include "wordlist/usrList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rounds = 2000;
constexpr int Repeats = 7;

struct Timing
{
    double nsPerRound = 0;
    bool reachedLastElement = false;
};

// Median nanoseconds of one round: a pass, a scroll to the end, two keystrokes in the last row
// (the last element) and a scroll back.
Timing measure(qint32 elementCount)
{
    usrList list;
    list.resize(145, 281);
    list.setElementCount(elementCount);
    list.show();
    QLineEdit *last = list.txtElement(list.RowCount() - 1);
    QScrollBar *bar = list.scrollPos();

    std::vector<double> samples;
    for (int repeat = 0; repeat < Repeats; ++repeat) {
        QElapsedTimer timer;
        timer.start();
        for (int round = 0; round < Rounds; ++round) {
            list.RefreshControls();
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
            QTest::keyClick(last, Qt::Key_A);
            QTest::keyClick(last, Qt::Key_Backspace);
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
        }
        samples.push_back(double(timer.nsecsElapsed()) / Rounds);
    }
    std::sort(samples.begin(), samples.end());

    // One more round's keystrokes, where the timed ones went: at the end of the list.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QTest::keyClick(last, Qt::Key_Z);
    const bool typed = list.ElementValue(elementCount) == QStringLiteral("z");
    QTest::keyClick(last, Qt::Key_Backspace);
    const bool erased = list.ElementValue(elementCount).isEmpty();
    if (!typed || !erased) {
        std::fprintf(stderr, "ElementCount %d: keystrokes did not reach the last element\n",
                     elementCount);
    }
    return {samples[samples.size() / 2], typed && erased};
}

// Resident memory of this process in KiB.
qint64 residentKiB()
{
    return ResidentKiB("self").value_or(-1);
}

// KiB that one more list on screen takes with the given count and one word in its last element.
qint64 memoryOfList(qint32 elementCount)
{
    const qint64 before = residentKiB();
    auto *list = new usrList;
    list->resize(145, 281);
    list->setElementCount(elementCount);
    list->setElementValue(elementCount, QStringLiteral("siste"));
    list->show();
    QCoreApplication::processEvents();
    const qint64 after = residentKiB();
    list->deleteLater(); // kept until the end, so the next measurement cannot reuse its memory
    return after - before;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    measure(19); // warm up

    const Timing small = measure(19);
    const Timing large = measure(usrList::MaxElementCount);
    const double ratio = large.nsPerRound / small.nsPerRound;
    std::printf("ElementCount %11d: %8.0f ns per round\n", 19, small.nsPerRound);
    std::printf("ElementCount %11d: %8.0f ns per round\n", usrList::MaxElementCount,
                large.nsPerRound);
    const bool ratioMet = ratio <= 1.5;
    std::printf("ratio %.2f (goal: at most 1.5): %s\n", ratio, ratioMet ? "met" : "FAILED");

    memoryOfList(19); // warm up
    const qint64 smallKiB = memoryOfList(19);
    const qint64 largeKiB = memoryOfList(usrList::MaxElementCount);
    std::printf("memory of one more list: %lld KiB at ElementCount 19, %lld KiB at %d\n",
                static_cast<long long>(smallKiB), static_cast<long long>(largeKiB),
                usrList::MaxElementCount);
    const bool reached = small.reachedLastElement && large.reachedLastElement;
    if (!reached)
        std::printf("keystrokes in the last element: FAILED\n");
    return ratioMet && reached ? 0 : 1;
}
