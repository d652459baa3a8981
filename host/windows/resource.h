// The resource identifiers that the code shares with the resource script.
#pragma once

#define IDI_APPLICATION_ICON 101
