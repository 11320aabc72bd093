// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RandomUseModel.h"

#include <QLocale>
#include <QTextBoundaryFinder>

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace RandomUse {

namespace Rules {

namespace {

// Runs an ICU function that writes UTF-16 into a buffer, growing the buffer when it says so.
// Empty on any other failure.
template<typename Call> std::optional<QString> icuString(const QString &source, Call call)
{
    // The source's length is a first guess, at least 16. Lowercasing, folding and decomposing can
    // lengthen a text: twenty ß fold to forty letters, so the first attempt overflows at 20 and
    // the second has room for 40.
    QString out(std::max<qsizetype>(source.size(), 16), Qt::Uninitialized);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Set anew on each attempt, because ICU functions return at once when handed a status that
        // already holds a failure.
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length
            = call(reinterpret_cast<const UChar *>(source.constData()), int32_t(source.size()),
                   reinterpret_cast<UChar *>(out.data()), int32_t(out.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            // On overflow ICU returns the length it needs, so one more attempt is enough. The call
            // runs twice then and must not have effects beyond the buffer.
            out.resize(length);
            continue;
        }
        if (U_FAILURE(status))
            return std::nullopt;
        // Cuts off the unused end of the buffer, which was never initialized.
        out.resize(length);
        return out;
    }
    return std::nullopt;
}

std::optional<QString> normalized(const QString &text, const UNormalizer2 *form)
{
    return icuString(
        text, [form](const UChar *src, int32_t n, UChar *dst, int32_t cap, UErrorCode *status) {
            // ICU takes the source first here, but the destination first in the u_str functions
            // below.
            return unorm2_normalize(form, src, n, dst, cap, status);
        });
}

// Composed, folded, from the decomposed text. Under Turkic rules the text is first lowercased
// the Turkish way, which joins an I and its combining dot into i before folding keeps ı apart.
std::optional<QString> caselessForm(const QString &text, bool turkic)
{
    UErrorCode status = U_ZERO_ERROR;
    // Both instances belong to ICU and must not be closed. One check after the two calls will do,
    // as a failure in the first stays in status.
    const UNormalizer2 *nfd = unorm2_getNFDInstance(&status);
    const UNormalizer2 *nfc = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status))
        return std::nullopt;
    std::optional<QString> step = normalized(text, nfd);
    if (step && turkic) {
        step = icuString(*step,
                         [](const UChar *src, int32_t n, UChar *dst, int32_t cap, UErrorCode *s) {
                             return u_strToLower(dst, cap, src, n, "tr", s);
                         });
    }
    if (step) {
        const uint32_t options = turkic ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT;
        step = icuString(
            *step, [options](const UChar *src, int32_t n, UChar *dst, int32_t cap, UErrorCode *s) {
                return u_strFoldCase(dst, cap, src, n, options, s);
            });
    }
    if (step)
        step = normalized(*step, nfc);
    return step;
}

} // namespace

// Takes off U+0020 alone; tabs and other blanks stay. "  dog " gives from 2 and to 5, so "dog". In
// a text of nothing but spaces from reaches the end, the second loop does not run, and the result
// is empty.
QString TrimSpaces(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QChar(0x20))
        ++from;
    while (to > from && text.at(to - 1) == QChar(0x20))
        --to;
    return text.sliced(from, to - from);
}

bool SameButForCase(const QString &a, const QString &b, bool turkic)
{
    // Identical texts are the same even if ICU fails; after this line a failure on either side
    // means different.
    if (a == b)
        return true;
    const std::optional<QString> foldedA = caselessForm(a, turkic);
    const std::optional<QString> foldedB = caselessForm(b, turkic);
    return foldedA && foldedB && *foldedA == *foldedB;
}

bool TurkicLocale()
{
    // QLocale() is the application's default locale, which QLocale::setDefault can change, so it
    // need not be the system's.
    const QLocale::Language language = QLocale().language();
    return language == QLocale::Turkish || language == QLocale::Azerbaijani;
}

bool IsRight(const QString &answer, const QString &expected, bool turkic)
{
    // Spaces inside a text still count, and two texts that are empty after trimming are the same.
    return SameButForCase(TrimSpaces(answer), TrimSpaces(expected), turkic);
}

qint64 PercentHundredths(qint64 points, qint64 pairs)
{
    if (pairs <= 0 || points <= 0)
        return 0;
    const double percent = double(points) / double(pairs) * 100.0;
    // percent = mantissa * 2^exponent with a 53-bit whole mantissa; the hundredths are
    // mantissa * 100 / 2^-exponent, rounded, in whole numbers.
    int binaryExponent = 0;
    const double fraction = std::frexp(percent, &binaryExponent);
    // frexp gives a fraction from 0.5 up to 1, so this is a whole number from 2^52 to below 2^53
    // and the conversion loses nothing.
    const auto mantissa = quint64(std::ldexp(fraction, 53));
    // For 100 % binaryExponent is 7 and this is -46; smaller percentages give lower values, and
    // the shift to the right below does the work.
    const int exponent = binaryExponent - 53;
    const quint64 scaled = mantissa * 100; // below 2^60
    if (exponent >= 0)
        return qint64(scaled << exponent); // a whole percentage of at most 100: no overflow
    const int shift = -exponent;
    if (shift > 62)
        return 0; // below a quarter of a hundredth
    const quint64 whole = scaled >> shift;
    const quint64 rest = scaled - (whole << shift);
    // shift is 1 to 62 here, so neither this shift nor the ones above leave the range of 64 bits.
    const quint64 half = quint64(1) << (shift - 1);
    const bool up = rest > half || (rest == half && whole % 2 == 1);
    return qint64(whole + (up ? 1 : 0));
}

// Drops zeros at the end: with a comma as decimal point 5000 gives "50", 1250 "12,5", 3333 "33,33"
// and 5 "0,05". hundredths must not be negative, or the digits would come out as other characters.
QString HundredthsText(qint64 hundredths, const QString &decimalPoint)
{
    QString text = QString::number(hundredths / 100);
    const qint64 cents = hundredths % 100;
    if (cents == 0)
        return text;
    text += decimalPoint;
    text += QChar(u'0' + int(cents / 10));
    if (cents % 10)
        text += QChar(u'0' + int(cents % 10));
    return text;
}

// Empty text gives 0, not nullopt, so the count box may be emptied while the user types;
// setCountText ignores the 0. Leading zeros are accepted in any number.
std::optional<qint64> PairsOf(const QString &text)
{
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Checked after every digit, so value stops growing at the limit however long the text is.
        if (value > MaxPairs)
            return std::nullopt;
    }
    return value;
}

} // namespace Rules

// ---- A box's text and caret --------------------------------------------------------------------

bool BoxState::consistent() const
{
    const int size = int(text.size());
    if (caret < 0 || caret > size)
        return false;
    return !hasSelection() || (selectionStart >= 0 && selectionStart + selectionLength <= size);
}

// What an edit does to a box: the new text, the caret where it is predicted, and whether the edit
// counts as one even if the text comes out the same. With "bc" selected in "abcd", typing "x"
// leaves "ad" with start 1, then "axd" with the caret at 2. Undo and redo return nullopt, since
// BoxState does not hold their steps.
std::optional<Outcome> Apply(Edit edit, const BoxState &before, const QString &inserted,
                             bool countBox)
{
    const int start = before.hasSelection() ? before.selectionStart : before.caret;
    const QString withoutSelection = before.hasSelection() ? before.text.left(before.selectionStart)
            + before.text.mid(before.selectionStart + before.selectionLength)
                                                           : before.text;
    switch (edit) {
    case Edit::Type:
    case Edit::Paste:
    case Edit::Space: {
        const QString what = edit == Edit::Space ? u" "_s : inserted;
        Outcome out {withoutSelection.left(start) + what + withoutSelection.mid(start),
                     start + int(what.size()), before.hasSelection() || !what.isEmpty()};
        // The whole resulting text is tested, not just the inserted part. The deleting edits need
        // no such test: taking digits out of an accepted number leaves digits and no larger value.
        if (countBox && !Rules::PairsOf(out.text))
            return Outcome {before.text, std::nullopt, false}; // refused whole
        return out;
    }
    case Edit::Backspace: {
        if (before.hasSelection())
            return Outcome {withoutSelection, start, true};
        if (before.caret == 0)
            return Outcome {before.text, 0, false};
        // One character back: both halves of a surrogate pair, but a combining mark alone.
        const int c = before.caret;
        // In "a\U0001D11Eb" with the caret at 3, units 2 and 1 are a low and a high surrogate, so
        // both go and the caret lands at 1. For e and a combining accent n is 1 and the e stays.
        const int n = c >= 2 && before.text.at(c - 1).isLowSurrogate()
                && before.text.at(c - 2).isHighSurrogate()
            ? 2
            : 1;
        return Outcome {before.text.left(c - n) + before.text.mid(c), c - n, true};
    }
    case Edit::Delete: {
        if (before.hasSelection())
            return Outcome {withoutSelection, start, true};
        if (before.caret >= before.text.size())
            return Outcome {before.text, before.caret, false};
        // One character on as the user sees it: a whole grapheme cluster.
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, before.text);
        graphemes.setPosition(before.caret);
        // Unlike Backspace, Delete takes an e and its combining accent together: from 0 the next
        // boundary is 2. The finder returns -1 when it has no further boundary, and the rest of
        // the text goes.
        const qsizetype next = graphemes.toNextBoundary();
        const qsizetype end = next < 0 ? before.text.size() : next;
        return Outcome {before.text.left(before.caret) + before.text.mid(end), before.caret, true};
    }
    case Edit::Cut:
        if (before.hasSelection())
            return Outcome {withoutSelection, start, true};
        return Outcome {before.text, std::nullopt, false};
    case Edit::Copy:
    case Edit::None:
        return Outcome {before.text, std::nullopt, false};
    case Edit::Undo:
        break;
    }
    return std::nullopt;
}

void History::clear()
{
    edited = false;
    texts.clear();
}

// pushed lets an edit count although the text is the same afterwards. Selecting "x" and typing "x"
// changes nothing to see, yet undo can then pass through the empty text, which is recorded below.
void History::record(const BoxState &before, const QString &after, bool pushed)
{
    if (after == before.text && !pushed)
        return;
    edited = true;
    texts.insert(before.text);
    texts.insert(after);
    // Replacing a selection passes through the text without it.
    if (before.hasSelection())
        texts.insert(before.text.left(before.selectionStart)
                     + before.text.mid(before.selectionStart + before.selectionLength));
}

void History::add(const QString &before, const QString &after)
{
    if (after == before)
        return;
    edited = true;
    texts.insert(before);
    texts.insert(after);
}

// An undo or redo may lead to any text recorded since the last clear, in any order. This is looser
// than replaying the steps, but still catches a text that was never in the box.
bool History::allows(const QString &before, const QString &after) const
{
    return after == before || (edited && texts.contains(after));
}

// ---- The main window ---------------------------------------------------------------------------

void List::setWord(qint64 index, const QString &word)
{
    // An empty word is stored as no entry, so words holds just the filled pairs, however high the
    // count.
    if (word.isEmpty())
        words.remove(qint32(index));
    else
        words.insert(qint32(index), word);
}

int Model::rows() const
{
    // m_count is the index of the last pair, one less than the number of pairs: 0 still shows one
    // row, and the rows stop growing at ShownRows.
    return int(std::min<qint64>(m_count, ShownRows - 1)) + 1;
}

qint64 Model::maximum() const
{
    // The first pair shown when the list is scrolled to its end, 0 if all pairs fit. Three pairs
    // more than ShownRows give 3. The sum is done in 64 bits, as m_count + 1 may not fit in 32.
    return qint64(m_count) + 1 - rows();
}

bool Model::setCountText(const QString &text)
{
    // The text is kept even when the count stays as it was, for an empty box, "0", or the same
    // number with a leading zero. The return value tells whether the count changed.
    countText = text;
    const std::optional<qint64> pairs = Rules::PairsOf(text);
    if (!pairs || *pairs < 1 || *pairs - 1 == m_count)
        return false;
    m_count = qint32(*pairs - 1);
    for (int l = 0; l < ListCount; ++l) {
        // Rows that no longer fit are gone, and with them their edits.
        for (int r = rows(); r < ShownRows; ++r)
            lists[l].rows[r].clear();
        // After a cut the old position may lie past the new end, and scrollTo brings it back; if
        // it has to move, it clears the histories of the rows that remain as well. m_count is
        // already new here, because rows() and maximum() read it.
        scrollTo(l, lists[l].first);
    }
    return true;
}

bool Model::scrollTo(int list, qint64 value)
{
    List &l = lists[list];
    const auto first = qint32(std::clamp<qint64>(value, 0, maximum()));
    // Scrolling against an end, such as -1 at position 0, moves nothing, so the rows keep their
    // undo histories.
    if (first == l.first)
        return false;
    l.first = first;
    // Every row shows another element: nothing of the old ones is left to undo.
    for (History &h : l.rows)
        h.clear();
    return true;
}

// m_description needs no reset: testView reads it in Step::Continue, and pressOk sets it before
// entering that step.
void Model::startTest()
{
    m_testing = true;
    m_index = 0;
    m_points = 0;
    m_step = Step::Ok;
    m_answer.clear();
    answerHistory.clear();
}

// Returns the verdict when the press judged an answer, and nullopt when it went on to the next
// question or did nothing.
std::optional<bool> Model::pressOk()
{
    switch (m_step) {
    case Step::Ok: {
        const bool right = Rules::IsRight(m_answer, expected(), m_turkic);
        if (right)
            ++m_points;
        ++m_index;
        // m_index has already moved on. With a single pair m_count is 0 and m_index is now 1, so
        // the test is done at once, without a Continue.
        m_step = m_index <= m_count ? Step::Continue : Step::Done;
        m_description = right ? u"Riktig svar!"_s : u"Beklager, galt svar."_s;
        return right;
    }
    case Step::Continue:
        // Recorded before m_answer is cleared, while the old text is still there.
        answerHistory.add(m_answer, QString()); // clearing the box is an edit of it
        m_answer.clear();
        m_step = Step::Ok;
        break;
    case Step::Done:
        break;
    }
    return std::nullopt;
}

TestView Model::testView(const QString &decimalPoint) const
{
    TestView view;
    view.score = QString::number(m_points) + u'/' + QString::number(pairs());
    switch (m_step) {
    case Step::Ok:
        view.description = u"Oversett ordet '"_s + lists[0].word(m_index) + u"':"_s;
        view.caption = u"&Ok"_s;
        break;
    case Step::Continue:
        view.description = m_description;
        view.caption = u"&Continue"_s;
        break;
    case Step::Done:
        // One point of three gives 3333 hundredths, shown as "Resultat: 33,33%" with a decimal
        // comma. The verdict on the last answer is not shown, since this text takes its place.
        view.description = u"Resultat: "_s
            + Rules::HundredthsText(Rules::PercentHundredths(m_points, pairs()), decimalPoint)
            + u'%';
        view.caption = u"&Done"_s;
        break;
    }
    view.okEnabled = m_step != Step::Done;
    // The answer box is open for the question alone, while the button also works in
    // Step::Continue.
    view.answerEnabled = m_step == Step::Ok;
    view.answer = m_answer;
    return view;
}

} // namespace RandomUse
