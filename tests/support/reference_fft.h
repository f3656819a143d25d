#pragma once
// The transforms exactly as written, one row pair or one column at a time, to hold the fast
// paths against. Builds its own tables with the same math functions.
#include <vector>

void ReferenceForwardFft1D(int n, double* re, double* im);
void ReferenceInverseFft1D(int n, double* re, double* im);
void ReferenceForwardFft2D(std::vector<float>& plane, int n);
void ReferenceInverseFft2D(std::vector<float>& plane, int n);
