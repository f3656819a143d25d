// lumivert-cli: the arguments are the bytes the system gave, UTF-8 or not.
#include "cli/program.h"

int main(int argc, char** argv) { return RunProgram(argc, argv); }
