// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RandomUseShrinker.h"

#include <QElapsedTimer>

#include <algorithm>

namespace RandomUse {

// Tries the list without one chunk at a time and adopts each candidate that still fails, so the
// result has failed in a run unless nothing could be removed. A chunk that can go restarts the
// round with one part fewer; a round without success doubles the parts. failsAt is not
// interrupted, so the time limit takes effect between two calls.
std::vector<qsizetype> Shrink(std::vector<qsizetype> keep, const FailsAt &failsAt, qint64 seconds)
{
    QElapsedTimer clock;
    clock.start();
    const auto fails = [&](std::vector<qsizetype> &candidate) {
        const std::optional<qsizetype> at = failsAt(candidate);
        if (!at)
            return false;
        // A failure at position 4 of 10 leaves five entries.
        candidate.resize(*at + 1);
        return true;
    };
    qsizetype parts = 2;
    while (keep.size() > 1 && clock.elapsed() < seconds * 1000) {
        const qsizetype chunk = (qsizetype(keep.size()) + parts - 1) / parts;
        bool reduced = false;
        for (qsizetype from = 0; from < qsizetype(keep.size()); from += chunk) {
            std::vector<qsizetype> candidate(keep.begin(), keep.begin() + from);
            candidate.insert(candidate.end(),
                             keep.begin() + std::min<qsizetype>(from + chunk, keep.size()),
                             keep.end());
            if (!candidate.empty() && fails(candidate)) {
                keep = candidate;
                parts = std::max<qsizetype>(parts - 1, 2);
                reduced = true;
                break;
            }
            if (clock.elapsed() >= seconds * 1000)
                break;
        }
        if (!reduced) {
            // With as many parts as entries each chunk was one entry, so no finer split exists.
            if (parts >= qsizetype(keep.size()))
                break;
            parts = std::min<qsizetype>(parts * 2, keep.size());
        }
    }
    return keep;
}

} // namespace RandomUse
