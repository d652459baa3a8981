// Why a month could not be shown, in words that tell the user what to do.
#pragma once

#include "core/errors.h"

namespace tempi {

QString tempiPerformanceErrorReason(const Failure& failure);

} // namespace tempi
