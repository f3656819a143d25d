#pragma once
// The cores this process may run on: a run pinned with taskset gets one worker per core it
// was given, not one per core of the machine.

int AvailableCores();
