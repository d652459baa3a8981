// Third-party headers of the tests.

#include "widgets.h"

#define GTEST_HAS_PTHREAD 1 // As its CMake package does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
