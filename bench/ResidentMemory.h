// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

// A process's resident memory (VmRSS) in KiB, as /proc/PROCESS/status gives it; PROCESS is a
// process id or "self". Empty when the process is gone, a zombie (no VmRSS line) or unreadable.
inline std::optional<long> ResidentKiB(const std::string &process)
{
    std::ifstream status("/proc/" + process + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            char *end = nullptr;
            const long kib = std::strtol(line.c_str() + 6, &end, 10);
            if (end != line.c_str() + 6 && kib > 0)
                return kib;
        }
    }
    return std::nullopt;
}
