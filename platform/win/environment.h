#pragma once
// A secret handed to this program in its environment (a password the
// starting program put there): taken once and wiped.
#include <QString>

namespace mv::win {

// The value of the environment variable `name` (empty when not set). The
// variable is removed from the environment, and the bytes of its
// "NAME=value" text are overwritten where they lie: the environment a
// program started with stays readable to other programs of its user for
// as long as it runs (the process list, "ps e", /proc/<pid>/environ), and
// removing the variable alone leaves the text there.
QString takeSecretVariable(const char* name);

} // namespace mv::win
