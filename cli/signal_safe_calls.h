#pragma once
// The system's calls an interrupt handler may make.

// Removes the file named path, if it can.
void RemoveFileNamed(const char* path);
void PauseMilliseconds(long milliseconds);
