#pragma once
// Seconds on a steady clock, for the stage timings.
double SteadySeconds();
