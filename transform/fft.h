#pragma once
// Radix-2 FFT over the float plane; the spectrum of a real N x N plane packed into its N*N
// floats. The forward transform carries the whole 1/N^2 scaling.

// In place on n doubles of real and imaginary parts, with the tables built for n.
void ForwardFft1D(int n, double* re, double* im);
void InverseFft1D(int n, double* re, double* im);

void ForwardFft2D(float* plane, int n);
void InverseFft2D(float* plane, int n);

// The sine and cosine tables the 1-D transforms read. Each 2-D transform builds them for
// its N and releases them at its end; a caller of the 1-D transforms does the same.
void BuildFftTables(int n);
void ReleaseFftTables();
