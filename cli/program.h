#pragma once
// lumivert-cli: the engine as a batch tool. The arguments are UTF-8.

int RunProgram(int argc, const char* const* argv);
