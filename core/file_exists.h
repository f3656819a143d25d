#pragma once
// Whether a file of that name can be opened for reading.

bool FileExists(const char* path);
