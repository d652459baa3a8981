/*
 * Keeps a process-wide count of sign-on starts, which takeStarted() sets back to zero, so several
 * starts admit one callback.
 */
#include "access/tempi_sso_starts.h"

#include "core/process_wide.h"

namespace tempi::TempiSsoStarts {
namespace {

struct Started {
    int count = 0;
};

} // namespace

void noteStarted() {
    ++processWide<Started>().count;
}

bool takeStarted() {
    int& count = processWide<Started>().count;
    if (count == 0) return false;
    count = 0;
    return true;
}

} // namespace tempi::TempiSsoStarts
