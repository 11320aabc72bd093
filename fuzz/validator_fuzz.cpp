// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The count box's validator, alone and in a real QLineEdit on the offscreen platform: it takes
// ASCII digits whose number is within the count box's bound and nothing else, and a refused
// paste leaves the box as it was.
#include "FuzzSupport.h"

#include "common/NumbersOnly.h"
#include "common/TextBox.h"
#include "wordlist/CountBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include <array>

using fuzz::check;

namespace {

constexpr qint64 CountMaximum = 2147483647;

QApplication *application = nullptr; // kept for the whole run, as in the program
TextBox *box = nullptr;

// Decides by the digits themselves, not by reading a number, so that no rounding can hide a
// wrong verdict near the bound.
bool isCount(QStringView text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    qsizetype first = 0;
    while (first < text.size() && text[first] == u'0')
        ++first;
    const QStringView digits = text.mid(first);
    const QString bound = QString::number(CountMaximum);
    return digits.size() < bound.size() || (digits.size() == bound.size() && digits <= bound);
}

void checkText(const QString &text, bool paste)
{
    const NumbersOnly::Validator validator(CountMaximum);
    QString judged = text;
    int pos = int(judged.size());
    const QValidator::State state = validator.validate(judged, pos);
    check(state == (isCount(text) ? QValidator::Acceptable : QValidator::Invalid),
          "the validator takes exactly the counts within the bound");

    static const std::array<QString, 3> before {QStringLiteral("20"), QString(),
                                                QString::number(CountMaximum)};
    const QString &old = before[size_t(text.size()) % before.size()];
    box->setText(old);
    box->selectAll();
    if (paste) {
        QGuiApplication::clipboard()->setText(text);
        box->paste();
    } else {
        box->insert(text);
    }
    // A box cuts what it takes at its maximum length before validating; the count box has none.
    const QString taken = text.left(box->maxLength());
    check(box->text() == (isCount(taken) ? taken : old),
          "the box takes a valid paste whole and is unchanged by a refused one");
}

} // namespace

// Fontconfig keeps its configuration in memory that nothing points to once the fonts are set up.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int * /*argc*/, char *** /*argv*/)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps the arguments; libFuzzer's own stay untouched.
    static int argc = 1;
    static char name[] = "validator_fuzz";
    static char *argv[] = {name, nullptr};
    application = new QApplication(argc, argv);
    // The count box as the main window makes it; CountMaximum is this target's own bound for it.
    box = new TextBox;
    CountBox::Prepare(box);
    // Font set-up happens once, at the first text layout; do it before libFuzzer counts leaks.
    checkText(QStringLiteral("20"), true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    checkText(fuzz::fromUtf8(data, size), false);
    checkText(fuzz::fromUtf8(data, size), true);
    checkText(fuzz::fromUtf16(data, size), false);
    return 0;
}
