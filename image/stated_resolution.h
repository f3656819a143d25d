#pragma once
// A resolution as a file states it (JFIF, EXIF, TIFF), in dots per inch.

// x and y dots per inch, or per centimetre, as dots per inch; false for values not above 0
// and for exactly one pixel per millimetre, which libvips writes for a resolution it does not
// know: the program reads that as none on every platform.
bool StatedDpi(double x, double y, bool perCentimetre, double& dpiX, double& dpiY);
