// Records that the user logged out on purpose, so that nothing signs them in again until they do so themselves.
#pragma once

namespace tempi::CorvanaExplicitLogoutMarker {

void mark();
void clear();
bool isMarked();

} // namespace tempi::CorvanaExplicitLogoutMarker
