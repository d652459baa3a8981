// Carries requests to a sandbox in the same process through the program's own network transport and a server on
// this computer's loopback, so that what goes wrong on a connection (a body cut short, a connection closed, a
// redirect, an oversized body) reaches the program as it would from afar.
//
// The connection runs in real time while the virtual clock stands still; the delays that the sandbox asks for are then
// let pass on the virtual clock, as the in-process transport does.
#pragma once

#include "sandbox/frame/sandbox.h"

namespace tempi {

/// As connectToSandbox, over the wire. Call it again after resetWorld.
void connectOverTheWire(std::shared_ptr<sandbox::Sandbox> sandbox);

} // namespace tempi
