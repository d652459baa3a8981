// What became of a write whose answer was not a success, told from its failure alone; and, for a read, whether the
// backend said no or did not answer as it should.
#pragma once

#include "core/errors.h"

namespace tempi {

enum class WriteFailure {
    /// The backend answered that it will not apply it: a right, a rule of its own, a value changed meanwhile.
    refused,
    /// The values cannot be applied as they are: the backend said so, or they were refused before being sent.
    invalid,
    /// The backend answered that it could not take the request now, and applied nothing.
    unavailable,
    /// No answer that can be read came back: the write may have been applied or not.
    notConfirmed,
};

/// Only an answer that says the write was not applied is taken as such. A lost or cut answer, an answer after the
/// time limit, a body that cannot be read, a gateway's error and anything unknown leave the outcome unknown.
WriteFailure writeFailureOf(const Failure& failure);

/// The backend answered that this account may not do it, or that its session is no longer valid.
bool isAccessRefusal(const Failure& failure);

/// The backend answered that the session is no longer valid, rather than that a right is lacking.
bool isSessionRefusal(const Failure& failure);

/// The backend answered that what the request was based on changed meanwhile (a revision, a state).
bool isConflictRefusal(const Failure& failure);

/// For a read or a check: the backend answered with a refusal, where any other failure means it did not answer as it
/// should and may do so on a later try.
bool isRefusal(const Failure& failure);

} // namespace tempi
