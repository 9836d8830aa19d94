// The X server of the tests' own now lives with the other shared test code.
#pragma once

#include "tests/support/x_server.h"
