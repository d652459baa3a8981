// Whether the user asked for a single sign-on in this run of the program, so that its callback needs no confirmation.
#pragma once

namespace tempi::TempiSsoStarts {

void noteStarted();
/// True for the first callback after the user started a sign-on: a second one is not theirs.
bool takeStarted();

} // namespace tempi::TempiSsoStarts
