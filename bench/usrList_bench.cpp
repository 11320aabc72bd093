// Shows that the word list view costs work per shown row, never per element: a layout pass, a
// scroll to the end and back, and a keystroke, timed at ElementCount 19 and at the largest count.
// Also prints the memory a list takes at either count, which grows with the words, not the count.

#include "wordlist/usrList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rounds = 2000;
constexpr int Repeats = 7;

// Median nanoseconds of one round: a pass, a scroll to the end, two keystrokes in the last row
// (the last element) and a scroll back.
double measure(qint32 elementCount)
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
    QTest::keyClick(last, Qt::Key_Z);
    if (list.ElementValue(elementCount) != QStringLiteral("z"))
        std::fprintf(stderr, "keystrokes did not reach the last element\n");
    return samples[samples.size() / 2];
}

// Resident memory of this process in KiB, from /proc.
qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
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

    const double small = measure(19);
    const double large = measure(usrList::MaxElementCount);
    const double ratio = large / small;
    std::printf("ElementCount %11d: %8.0f ns per round\n", 19, small);
    std::printf("ElementCount %11d: %8.0f ns per round\n", usrList::MaxElementCount, large);
    std::printf("ratio %.2f (goal: at most 1.5)\n", ratio);

    memoryOfList(19); // warm up
    const qint64 smallKiB = memoryOfList(19);
    const qint64 largeKiB = memoryOfList(usrList::MaxElementCount);
    std::printf("memory of one more list: %lld KiB at ElementCount 19, %lld KiB at %d\n",
                static_cast<long long>(smallKiB), static_cast<long long>(largeKiB),
                usrList::MaxElementCount);
    return ratio <= 1.5 ? 0 : 1;
}
