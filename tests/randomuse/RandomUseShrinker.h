// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

namespace RandomUse {

// Where a run of the given actions (indices into the seed's sequence) fails: the position in
// that list of the action that broke the model, or nothing when the run passes.
using FailsAt = std::function<std::optional<qsizetype>(const std::vector<qsizetype> &)>;

// Delta debugging: removes ever smaller runs of actions for as long as what is left still fails,
// and cuts it after the action that fails. Stops after the given time with the shortest list
// found so far.
[[nodiscard]] std::vector<qsizetype> Shrink(std::vector<qsizetype> keep, const FailsAt &failsAt,
                                            qint64 seconds);

} // namespace RandomUse
