#pragma once
// The file-name rules of the open and save dialogs.
#include <string>

#include "app/settings.h"

// The save dialog's name rule: ".bmp" appended unless the name ends in it (any letter case).
std::string WithBmpExtension(const std::string& name);

// The dialogs' directory rule: the path up to and including its last backslash (a backslash
// at index 0 does not count); the field is left unchanged when there is none or when the
// directory would not fit with its terminating zero. Paths are CP932: the second byte of a
// double-byte character is never taken for a backslash.
void RememberDirectory(char (&field)[directoryFieldBytes], const std::string& path);
