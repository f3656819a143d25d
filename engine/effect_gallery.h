#pragma once
// The effect gallery: a picture with each of the forty effects of the list alone, at a small
// work size (the tile's), forward, each from a fresh random sequence as a fresh run draws it.
#include <cstdint>
#include <functional>

#include "core/progress_reporter.h"
#include "image/picture.h"
#include "image/render_values.h"

// Tile sides taken: powers of two from 64 to 1024.
constexpr int32_t smallestGalleryTile = 64;
constexpr int32_t largestGalleryTile = 1024;
constexpr int32_t defaultGalleryTile = 256;

// One finished tile: the whole size x size composite (the internal save mode's rows), size rows
// of RenderStride(size) bytes, bottom row first.
struct GalleryTile {
    int number; // 1..40, as in the effect list
    int32_t size;
    const uint8_t* rows;
};

// How many work-area pixels a side of a tile pixel covers: the smallest power of two at which
// tileSize of them hold the picture's part of the work area.
int32_t GalleryReduction(const Picture& picture, int32_t tileSize);

// A picture of work size tileSize whose target and background are the work area's central
// square of tileSize x reduction pixels, each f x f block (f the reduction) one pixel of the
// rounded mean (sum + f*f/2) / (f*f) per channel; what lies outside the work area is black.
// So a picture that fits the tile is placed as a run at the tile's work size places it.
// Null buffers when memory is short.
Picture GalleryTilePicture(const Picture& picture, int32_t tileSize);

// The tiles of a picture GalleryTilePicture made, in list order on the calling thread, each
// handed to tileDone as it is finished; values' shift is not applied. False when the tile
// picture has no buffers or the reporter asked to stop (between the steps of a tile).
bool MakeGalleryTiles(Picture& tile, const RenderValues& values, ProgressReporter& reporter,
                      const std::function<void(const GalleryTile&)>& tileDone);

// GalleryTilePicture and MakeGalleryTiles: makes the tiles in list order on the calling thread (each step spread over the pool) and
// hands each to tileDone as it is finished; values' shift is not applied. False when the picture
// has no target, memory is short, or the reporter asked to stop (between the steps of a tile).
bool MakeEffectGallery(const Picture& picture, int32_t tileSize, const RenderValues& values,
                       ProgressReporter& reporter, const std::function<void(const GalleryTile&)>& tileDone);
