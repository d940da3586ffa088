// What the system's errors mean, in the game's own words: the reasons a person reads when a
// file cannot be opened, written or read, or a text cannot be printed.
#pragma once

#include <string>

namespace tombi {

// The reason an error number (errno) stands for, in Hungarian, UTF-8, lower case, to follow
// a colon. The errors a game meets (a full disk, too many open files, no permission, a
// read-only file system, no such file, a folder, a fault of the device, …) have words of
// their own; any other is a system error with its number.
std::string systemErrorText(int error);

}  // namespace tombi
