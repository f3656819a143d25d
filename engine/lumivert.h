/* Lumivert's engine for other programs: glow, sparkle, star and streak effects laid over a
 * picture by filtering its brightness in the frequency domain.
 *
 * One context holds one picture. A run reads a picture into it, applies effects, renders the
 * composite with slider values and writes it, each step a call returning LUMIVERT_OK or the
 * error it met. Contexts share nothing: each may run on its own thread at once. Texts are
 * UTF-8, paths are the system's bytes. */
#ifndef LUMIVERT_H
#define LUMIVERT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define LUMIVERT_API __attribute__((visibility("default")))
#else
#define LUMIVERT_API
#endif

#define LUMIVERT_VERSION_MAJOR 1
#define LUMIVERT_VERSION_MINOR 3
#define LUMIVERT_VERSION_PATCH 0
#define LUMIVERT_VERSION_TEXT "1.3.0"

typedef enum lumivert_error {
    LUMIVERT_OK = 0,
    LUMIVERT_ERROR_ARGUMENT,           /* a null pointer, a value out of range */
    LUMIVERT_ERROR_NO_PICTURE,         /* the step needs a picture (or a render) first */
    LUMIVERT_ERROR_NO_MEMORY,
    LUMIVERT_ERROR_CANNOT_OPEN,        /* the input cannot be opened */
    LUMIVERT_ERROR_UNKNOWN_FORMAT,     /* no reader takes the content */
    LUMIVERT_ERROR_DAMAGED,            /* cut short, damaged or a variant not read */
    LUMIVERT_ERROR_TOO_LARGE,          /* more pixels than are read */
    LUMIVERT_ERROR_CANNOT_WRITE,       /* the output cannot be created or written */
    LUMIVERT_ERROR_FORMAT_NOT_WRITTEN, /* this build writes no file of that format */
    LUMIVERT_ERROR_FORMAT_LIBRARY,     /* the picture-format module cannot be loaded */
    LUMIVERT_ERROR_BUFFER_TOO_SMALL,
    LUMIVERT_ERROR_CANCELLED,          /* the progress callback asked to stop */
    LUMIVERT_ERROR_INTERNAL
} lumivert_error;

/* Pixel layouts of caller memory: 8 bits a sample. Alpha read is composited over black;
 * alpha written is 255. */
typedef enum lumivert_layout {
    LUMIVERT_BGR = 0,
    LUMIVERT_RGB = 1,
    LUMIVERT_RGBA = 2
} lumivert_layout;

typedef enum lumivert_direction {
    LUMIVERT_FORWARD = 0, /* multiply the spectrum by the effect's kernel */
    LUMIVERT_INVERSE = 1  /* divide by it */
} lumivert_direction;

typedef enum lumivert_save_mode {
    LUMIVERT_SAVE_INTERNAL = 0, /* the whole N x N work area */
    LUMIVERT_SAVE_TRIMMED = 1,  /* the picture's own part of it */
    LUMIVERT_SAVE_VISIBLE = 2   /* what a view of the given size and zoom shows */
} lumivert_save_mode;

typedef enum lumivert_stage {
    LUMIVERT_STAGE_READ = 0,
    LUMIVERT_STAGE_EFFECT = 1,
    LUMIVERT_STAGE_RENDER = 2,
    LUMIVERT_STAGE_WRITE = 3
} lumivert_stage;

/* The values a render takes, as the program's sliders show them. */
typedef struct lumivert_values {
    int32_t lightness;        /* 0..999, default 500 */
    int32_t saturation;       /* 0..999, default 300 */
    int32_t hue;              /* 0..600, default 250 */
    int32_t original_level;   /* 0..255, default 0: how much of the picture shows */
    int32_t background_level; /* 0..255, default 0: how much of the background shows */
    int32_t multiply;         /* 0: additive compositing, 1: multiplicative */
    int64_t shift_x;          /* circular shift of the effect, any value, taken modulo N */
    int64_t shift_y;
} lumivert_values;

/* The view the visible save mode writes: width x height (1..16384 each), centred on the work
 * area as a new picture is, then zoomed by zoom steps (-8..8), reduced by averaging when
 * strict_reduction is set. */
typedef struct lumivert_view {
    int32_t width;
    int32_t height;
    int32_t zoom;
    int32_t strict_reduction;
} lumivert_view;

typedef struct lumivert_context lumivert_context;

/* Called as each step of a stage begins; a non-zero return cancels the call under way, which
 * then returns LUMIVERT_ERROR_CANCELLED. It runs on the thread that made the call. */
typedef int (*lumivert_progress)(void* user_data, lumivert_stage stage);

/* "1.3.0", and the three numbers of the library linked. */
LUMIVERT_API const char* lumivert_version(int* major, int* minor, int* patch);
/* English text of an error code; never null. */
LUMIVERT_API const char* lumivert_strerror(lumivert_error error);

/* The effect list: effects are numbered 1..lumivert_effect_count() as the list shows them
 * ("No'3 ..." is 3). The name of a number outside it is null. */
LUMIVERT_API int lumivert_effect_count(void);
LUMIVERT_API const char* lumivert_effect_name(int effect);

/* A context whose pictures are read at work size N, a power of two from 64 to 8192, or at
 * the smallest one holding each picture's longer side when work_size is 0. */
LUMIVERT_API lumivert_error lumivert_create(int32_t work_size, lumivert_context** context);
LUMIVERT_API void lumivert_destroy(lumivert_context* context);
/* Calls progress (may be null) with user_data from every later call on the context. */
LUMIVERT_API void lumivert_set_progress(lumivert_context* context, lumivert_progress progress,
                                        void* user_data);
/* N of the picture held; 0 without one. */
LUMIVERT_API int32_t lumivert_work_size(const lumivert_context* context);

/* The picture to work on, centred in the work area (cropped where larger), with its brightness
 * made ready for the effects. It replaces the context's picture and background; on failure
 * the context holds none. */
LUMIVERT_API lumivert_error lumivert_read_file(lumivert_context* context, const char* path);
/* Rows top first, stride bytes apart. */
LUMIVERT_API lumivert_error lumivert_read_memory(lumivert_context* context, const uint8_t* pixels,
                                                 int32_t width, int32_t height, size_t stride,
                                                 lumivert_layout layout);
/* A background picture for the picture held, placed as the picture is; on failure there is
 * none. */
LUMIVERT_API lumivert_error lumivert_read_background_file(lumivert_context* context, const char* path);
LUMIVERT_API lumivert_error lumivert_read_background_memory(lumivert_context* context,
                                                            const uint8_t* pixels, int32_t width,
                                                            int32_t height, size_t stride,
                                                            lumivert_layout layout);

/* Filters the picture's brightness with the effect. The random effects draw from
 * *random_state and leave it where they stopped: start it at 1, as the programs do, to get
 * their results; null starts at 1. A cancelled effect leaves the context without a picture. */
LUMIVERT_API lumivert_error lumivert_apply_effect(lumivert_context* context, int effect,
                                                  lumivert_direction direction, uint32_t* random_state);

/* The sliders' defaults: 500, 300, 250, 0, 0, additive, no shift. */
LUMIVERT_API void lumivert_default_values(lumivert_values* values);
/* Colours the filtered brightness and composites it with the picture and background. May be
 * called again with other values; a cancelled render leaves none to write. */
LUMIVERT_API lumivert_error lumivert_render(lumivert_context* context, const lumivert_values* values);

/* The rendered composite into a file, replacing one there. format is a name ("bmp", "png",
 * "jpeg", "tiff", ...) or null for the one of the path's extension (a BMP for another);
 * quality 1..100 for the lossy formats, 0 for 92. view is read for the visible mode only.
 * Once the write has begun it runs to its end. */
LUMIVERT_API lumivert_error lumivert_write_file(lumivert_context* context, const char* path,
                                                const char* format, int32_t quality,
                                                lumivert_save_mode mode, const lumivert_view* view);
/* The size of the picture a mode writes. */
LUMIVERT_API lumivert_error lumivert_output_size(const lumivert_context* context, lumivert_save_mode mode,
                                                 const lumivert_view* view, int32_t* width,
                                                 int32_t* height);
/* The rendered composite into caller rows, top first, stride bytes apart. */
LUMIVERT_API lumivert_error lumivert_write_memory(lumivert_context* context, lumivert_save_mode mode,
                                                  const lumivert_view* view, uint8_t* pixels,
                                                  size_t stride, lumivert_layout layout);

#ifdef __cplusplus
}
#endif

#endif
