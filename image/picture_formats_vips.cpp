// What the Linux programs write: libvips writes every format the program names.
#include "image/picture_format.h"

bool PlatformWritesFormat(PictureFormat) { return true; }
