// The user's own folders, as the XDG base-folder rules name them: the home folder, and the
// base folders of per-user data and settings.
// Toolkit-free core of the layer: it uses the standard library and the rest of the core.
//
// Only an absolute path counts: a relative HOME or XDG_*_HOME would name a different folder
// from every current folder, so such a value is ignored as if it were not set.
#pragma once

#include <string>

// HOME when it is an absolute path, else the home folder the user database names when that
// is one; empty when neither is.
std::string UserHomeFolder();

// The base folder that variable (XDG_DATA_HOME, XDG_CONFIG_HOME, ...) names when it is an
// absolute path, else the home folder followed by homeDefault ("/.local/share"); empty
// without a home folder.
std::string UserBaseFolder(const char* variable, const char* homeDefault);
