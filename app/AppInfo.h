// What Veltrom tells the layer about itself at start-up: its name, its resource files, its
// command line's help and the inputs a snapshot replays. Uses platform/ only.
#pragma once

#include "platform/appinfo.h"

CAppInfo VeltromAppInfo();
