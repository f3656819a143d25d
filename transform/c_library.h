#pragma once
// Whether the C library whose maths the program calls is the GNU C library: the fast paths
// are checked against its bits alone.
bool CLibraryIsGnu();
