// The picture seam on libvips, built as a module of its own (see picture_file_calls.h).
#include <unistd.h>
#include <vips/vips.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "image/decode_budget.h"
#include "image/jpeg_output.h"
#include "image/output_file.h"
#include "image/picture_file.h"
#include "image/picture_file_calls.h"
#include "image/picture_region.h"
#include "image/picture_rules.h"
#include "image/picture_signature.h"

struct PlatformPicture {
    VipsImage* image = nullptr;
    int32_t orientation = 1;
    SampleLayout layout;
    std::vector<uint8_t> wholeFile; // a BMP variant's bytes, which its decoder reads from memory
    ~PlatformPicture() {
        if (image) g_object_unref(image);
    }
};

void PlatformPictureDeleter::operator()(PlatformPicture* picture) const { delete picture; }

namespace {

struct Loader {
    const char* className;
    const char* nickname;
    const char* formatName;
};

// The loaders the program uses, each reading the program's open file. Each recognises its
// files by content; the rest (csv, matrix, raw, vector and scientific formats, ImageMagick's
// every coder) are not pictures of this program and stay blocked.
constexpr Loader loaders[] = {
    {"VipsForeignLoadPngSource", "pngload_source", "PNG"},
    {"VipsForeignLoadJpegSource", "jpegload_source", "JPEG"},
    {"VipsForeignLoadTiffSource", "tiffload_source", "TIFF"},
    {"VipsForeignLoadWebpSource", "webpload_source", "WebP"},
    {"VipsForeignLoadHeifSource", "heifload_source", "HEIF"},
    {"VipsForeignLoadJxlSource", "jxlload_source", "JPEG XL"},
    {"VipsForeignLoadNsgifSource", "gifload_source", "GIF"},
};
// ImageMagick reads the BMP variants, and only a file whose first bytes say BMP: from memory,
// since this libvips has it read no source.
constexpr Loader bmpVariantLoader = {"VipsForeignLoadMagickBuffer", "magickload_buffer", "BMP"};

// Once per process. No operation cache: a file changed on disk must be read again. One
// thread per operation: the engine shares the cores between pictures itself. Warnings of
// the decoders are not the program's messages. Every loader but the program's is blocked, so
// no route inside libvips reaches one.
bool StartVips() {
    static bool started = false;
    static std::once_flag once;
    std::call_once(once, [] {
        started = vips_init("lumivert") == 0;
        if (!started) return;
        vips_cache_set_max(0);
        vips_concurrency_set(1);
        vips_block_untrusted_set(TRUE);
        vips_operation_block_set("VipsForeignLoad", TRUE);
        for (const Loader& loader : loaders) vips_operation_block_set(loader.className, FALSE);
        vips_operation_block_set(bmpVariantLoader.className, FALSE);
        // libvips counts its JPEG XL writer as untrusted too; it only writes the program's rows.
        vips_operation_block_set("VipsForeignSaveJxl", FALSE);
        g_log_set_handler("VIPS", G_LOG_LEVEL_WARNING,
                          [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    });
    return started;
}

// A failure, with libvips' error buffer emptied (after StartVips only: the buffer is libvips').
Result Failure(Result result) {
    // libvips appends to its error buffer, so without this the texts of failed files would pile up
    // over a long run.
    vips_error_clear();
    return result;
}

// Memory that runs out inside a codec written in C++ (libjxl, libheif, x265) comes as
// std::bad_alloc through libvips' C frames: it goes no further than this.
template <class Call> bool RanOutOfMemory(Call call) {
    try {
        call();
        return false;
    } catch (const std::bad_alloc&) {
        return true;
    }
}

// libvips and the C codecs say "out of memory", "insufficient memory", "memory allocation
// failed": what tells a step short of memory from a damaged file.
bool ErrorSaysMemory() { return strcasestr(vips_error_buffer(), "memory") != nullptr; }

// A failed step on path: short of memory, or what it failed with otherwise.
Result StepFailure(bool outOfMemory, const std::string& path, Result otherwise) {
    if (outOfMemory || ErrorSaysMemory()) return Failure(Result(MemoryError::exhausted, path));
    return Failure(std::move(otherwise));
}

const Loader* FindLoader(VipsSource* source) {
    for (const Loader& loader : loaders)
        if (vips_foreign_is_a_source(loader.nickname, source)) return &loader;
    return nullptr;
}

// The whole open file into bytes; false where memory or the file falls short.
bool ReadWholeFile(const InputFile& file, std::vector<uint8_t>& bytes) {
    try {
        bytes.resize(size_t(file.Size()));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t got = pread(file.Descriptor(), bytes.data() + done, bytes.size() - done, off_t(done));
        if (got <= 0) return false;
        done += size_t(got);
    }
    return true;
}

// The picture as the loader reads it from the open file, null where it refuses.
VipsImage* Load(const InputFile& file, const Loader& loader, VipsSource* source, PlatformPicture& platform) {
    VipsImage* loaded = nullptr;
    const int failed =
        &loader == &bmpVariantLoader
            ? !ReadWholeFile(file, platform.wholeFile) ||
                  vips_magickload_buffer(platform.wholeFile.data(), platform.wholeFile.size(), &loaded, "access",
                                         VIPS_ACCESS_SEQUENTIAL, "fail_on", VIPS_FAIL_ON_TRUNCATED, nullptr)
            : vips_call(loader.nickname, source, &loaded, "access", VIPS_ACCESS_SEQUENTIAL, "fail_on",
                        VIPS_FAIL_ON_TRUNCATED, nullptr);
    return failed ? nullptr : loaded;
}

// Where each sample of a pixel is; false for data this program does not take.
bool LayoutOf(VipsImage* image, SampleLayout& layout) {
    // Signed, 32-bit integer and complex samples are refused here. Doubles do not arrive, because
    // Prepared has already cast them to float.
    switch (image->BandFmt) {
    case VIPS_FORMAT_UCHAR: layout.type = SampleType::u8; break;
    case VIPS_FORMAT_USHORT: layout.type = SampleType::u16; break;
    case VIPS_FORMAT_FLOAT: layout.type = SampleType::f32; break;
    default: return false;
    }
    const int bands = image->Bands;
    layout.samplesPerPixel = bands;
    if (image->Type == VIPS_INTERPRETATION_CMYK && bands >= 4) {
        layout.cmyk = true;
        // The four inks take samples 0 to 3, so a fifth band, index 4, is the alpha; -1 stands for
        // none.
        layout.alpha = bands >= 5 ? 4 : -1;
    } else if (bands < 3) {
        // Grey: all three colours read sample 0. With two bands the second, index 1, is the alpha.
        layout.red = layout.green = layout.blue = 0;
        layout.alpha = bands == 2 ? 1 : -1;
    } else {
        // A fourth band may be something other than alpha, so libvips is asked. Red, green and
        // blue keep the layout's default positions.
        layout.alpha = bands >= 4 && vips_image_hasalpha(image) ? 3 : -1;
    }
    return true;
}

// Doubles arrive as floats, coded images decoded: the placing code takes three sample types.
VipsImage* Prepared(VipsImage* image) {
    VipsImage* out = image;
    // With a reference of its own, each step below can drop its input in the same way, whether
    // that is the caller's image or a decoded one. The caller must release the result even when
    // nothing was converted.
    g_object_ref(out);
    if (out->Coding != VIPS_CODING_NONE) {
        VipsImage* decoded = nullptr;
        const int failed = vips_image_decode(out, &decoded);
        // Dropped before the outcome is checked: a decoded image holds its own reference to its
        // input, and after a failure nothing here needs it.
        g_object_unref(out);
        if (failed) return nullptr;
        out = decoded;
    }
    if (out->BandFmt == VIPS_FORMAT_DOUBLE) {
        VipsImage* cast = nullptr;
        const int failed = vips_cast_float(out, &cast, nullptr);
        g_object_unref(out);
        if (failed) return nullptr;
        out = cast;
    }
    return out;
}

std::vector<uint8_t> Blob(VipsImage* image, const char* name) {
    const void* data = nullptr;
    size_t length = 0;
    if (!vips_image_get_typeof(image, name) || vips_image_get_blob(image, name, &data, &length)) return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + length);
}

std::vector<uint8_t> RgbProfile(VipsImage* image) {
    std::vector<uint8_t> profile = Blob(image, VIPS_META_ICC_NAME);
    if (!IsRgbProfile(profile.data(), profile.size())) return {};
    return profile;
}

PictureMetadata MetadataOf(VipsImage* image) {
    return {Blob(image, VIPS_META_EXIF_NAME), Blob(image, VIPS_META_XMP_NAME), Blob(image, VIPS_META_IPTC_NAME)};
}

void SetBlob(VipsImage* image, const char* name, const std::vector<uint8_t>& bytes) {
    if (!bytes.empty()) vips_image_set_blob_copy(image, name, bytes.data(), bytes.size());
}

std::string FormatNameOf(const Loader& loader, VipsImage* image) {
    const char* compression = nullptr;
    if (std::strcmp(loader.nickname, "heifload_source") == 0 &&
        vips_image_get_typeof(image, "heif-compression") &&
        !vips_image_get_string(image, "heif-compression", &compression) &&
        std::strcmp(compression, "av1") == 0)
        return "AVIF";
    return loader.formatName;
}

// What the header says the decoder will hold.
DecodeShape ShapeOf(const Loader& loader, VipsImage* image) {
    int interlaced = 0;
    if (vips_image_get_typeof(image, "interlaced")) vips_image_get_int(image, "interlaced", &interlaced);
    return DecodeShape{FormatNameOf(loader, image), image->Xsize, image->Ysize, image->Bands,
                       int32_t(vips_format_sizeof(image->BandFmt)), interlaced != 0};
}

// libvips gives 1 pixel per millimetre where a file holds no resolution.
double Dpi(double pixelsPerMillimetre) {
    // 300 dpi arrives as 11.811 pixels per millimetre, and times 25.4 that is 300 again. Exactly
    // 1.0 becomes 0, the mark for no known resolution.
    return pixelsPerMillimetre == 1.0 ? 0.0 : pixelsPerMillimetre * 25.4;
}
// An unknown resolution, 0, is saved as 72 dpi, about 2.835 pixels per millimetre.
double PixelsPerMillimetre(double dpi) { return (dpi > 0.0 ? dpi : 72.0) / 25.4; }

} // namespace

Result OpenPicture(const InputFile& file, const std::string& path, OpenedPicture& picture) {
    picture.path = path;
    if (!StartVips()) return Result(MemoryError::exhausted, path);
    if (!file.Rewind()) return Result(ReadError::cannotOpen, path);
    // The source reads a descriptor of its own, sharing the file's position, now at its start.
    VipsSource* source = vips_source_new_from_descriptor(file.Descriptor());
    if (!source) return Failure(Result(ReadError::cannotOpen, path));
    const Loader* loader = FindLoader(source);
    if (!loader && FormatBySignature(file.Head(), file.HeadBytes()) == "BMP") loader = &bmpVariantLoader;
    if (!loader) {
        g_object_unref(source);
        return Failure(UnrecognisedPicture(path, file.Head(), file.HeadBytes()));
    }
    auto platform = std::unique_ptr<PlatformPicture, PlatformPictureDeleter>(new PlatformPicture);
    VipsImage* loaded = nullptr;
    const bool outOfMemory = RanOutOfMemory([&] { loaded = Load(file, *loader, source, *platform); });
    g_object_unref(source);
    if (!loaded) return StepFailure(outOfMemory, path, DamagedPicture(path, loader->formatName));
    if (TooManyPixels(loaded->Xsize, loaded->Ysize)) {
        g_object_unref(loaded);
        return Failure(Result(ReadError::tooManyPixels, path));
    }
    if (const DecodeShape shape = ShapeOf(*loader, loaded); OverDecodeBudget(shape)) {
        g_object_unref(loaded);
        return Failure(Result(ReadError::wholeFrameTooLarge, path, FormatNameNumber(shape.formatName)));
    }
    platform->orientation = vips_image_get_orientation(loaded);
    PictureInfo& info = picture.info;
    info.formatName = FormatNameOf(*loader, loaded);
    info.dpiX = Dpi(loaded->Xres);
    info.dpiY = Dpi(loaded->Yres);
    info.iccProfile = RgbProfile(loaded);
    info.metadata = MetadataOf(loaded);
    platform->image = Prepared(loaded);
    g_object_unref(loaded);
    if (!platform->image || !LayoutOf(platform->image, platform->layout))
        return Failure(Result(ReadError::unknownFormat, path));
    info.deepSamples = platform->layout.type != SampleType::u8;
    const VipsImage* image = platform->image;
    info.width = UprightWidth(image->Xsize, image->Ysize, platform->orientation);
    info.height = UprightHeight(image->Xsize, image->Ysize, platform->orientation);
    picture.platform = std::move(platform);
    return {};
}

Result DecodePictureRegion(const OpenedPicture& picture, int32_t n, const PlacedPixels& destination) {
    const PlatformPicture& source = *picture.platform;
    const RegionPlan plan =
        PlanPictureRegion(source.image->Xsize, source.image->Ysize, source.orientation, n);
    if (plan.width <= 0 || plan.height <= 0) return {};
    VipsRegion* region = vips_region_new(source.image);
    if (!region) return Failure(Result(MemoryError::exhausted, picture.path));
    Result result;
    // Strips from the first row on: asked for a row further down first, a sequential decoder
    // would hold every row above it at once (540 MB above a 30000 x 20000 JPEG's middle).
    const bool outOfMemory = RanOutOfMemory([&] {
        for (int32_t top = 0; top < plan.top + plan.height; top += decodeStripRows) {
            const int32_t rows = std::min(decodeStripRows, plan.top + plan.height - top);
            const bool above = top + rows <= plan.top;
            VipsRect strip = {plan.left, top, above ? 1 : plan.width, rows};
            if (vips_region_prepare(region, &strip)) {
                result = StepFailure(false, picture.path, DamagedPicture(picture.path, picture.info.formatName));
                break;
            }
            if (above) continue;
            const int32_t first = std::max(top, plan.top);
            PlaceStoredRows(plan, source.layout, VIPS_REGION_ADDR(region, plan.left, first),
                            VIPS_REGION_LSKIP(region), first, top + rows - first, destination);
        }
    });
    if (outOfMemory) result = StepFailure(true, picture.path, {});
    g_object_unref(region);
    return result;
}

namespace {

// The rows a saver's workers read. libvips joins its workers through futexes that the race
// checker cannot see; each piece handed back through this counter shows it the hand-over.
struct UprightSource {
    const SaveRegion& rows;
    std::atomic<uint64_t> piecesMade{0};
};

// Rendered rows, bottom first and B, G, R, as the top-first R, G, B image a saver reads.
int GenerateUpright(VipsRegion* out, void*, void* a, void*, gboolean*) {
    auto& source = *static_cast<UprightSource*>(a);
    const SaveRegion& rows = source.rows;
    const VipsRect& r = out->valid;
    for (int32_t y = r.top; y < r.top + r.height; ++y) {
        const uint8_t* in = rows.firstRow + rows.stride * size_t(rows.height - 1 - y) + 3 * size_t(r.left);
        auto* o = reinterpret_cast<uint8_t*>(VIPS_REGION_ADDR(out, r.left, y));
        for (int32_t x = 0; x < r.width; ++x, in += 3, o += 3) {
            o[0] = in[2];
            o[1] = in[1];
            o[2] = in[0];
        }
    }
    source.piecesMade.fetch_add(1, std::memory_order_release);
    return 0;
}

// A JPEG as libvips made it in memory.
struct EncodedJpeg {
    void* bytes = nullptr;
    size_t size = 0;
    ~EncodedJpeg() { g_free(bytes); }
};

int Save(VipsImage* image, const std::string& path, const PictureOutput& output, EncodedJpeg& jpeg) {
    const char* p = path.c_str();
    const int q = output.quality;
    switch (output.format) {
    case PictureFormat::jpeg: return vips_jpegsave_buffer(image, &jpeg.bytes, &jpeg.size, "Q", q, nullptr);
    case PictureFormat::webp: return vips_webpsave(image, p, "Q", q, "lossless", output.lossless, nullptr);
    case PictureFormat::heic:
        return vips_heifsave(image, p, "Q", q, "compression", VIPS_FOREIGN_HEIF_COMPRESSION_HEVC, nullptr);
    case PictureFormat::avif:
        return vips_heifsave(image, p, "Q", q, "compression", VIPS_FOREIGN_HEIF_COMPRESSION_AV1, nullptr);
    case PictureFormat::jxl: return vips_jxlsave(image, p, "Q", q, "lossless", output.lossless, nullptr);
    case PictureFormat::bmp:
    case PictureFormat::png:
    case PictureFormat::tiff: break; // the program's own writers
    }
    return -1;
}

} // namespace

Result EncodePicture(const std::string& path, const SaveRegion& rows,
                           const PictureOutput& output) {
    if (!StartVips()) return Result(MemoryError::exhausted, path);
    if (output.format == PictureFormat::bmp)
        return Result(WriteError::formatNotWritable, path, FormatNameNumber(FormatDisplayName(output.format)));
    std::FILE* probe = std::fopen(path.c_str(), "wb");
    if (!probe) return OutputOpenFailure(path, errno);
    std::fclose(probe);

    VipsImage* image = vips_image_new();
    vips_image_init_fields(image, rows.width, rows.height, 3, VIPS_FORMAT_UCHAR, VIPS_CODING_NONE,
                           VIPS_INTERPRETATION_sRGB, PixelsPerMillimetre(output.dpiX),
                           PixelsPerMillimetre(output.dpiY));
    SetBlob(image, VIPS_META_ICC_NAME, output.iccProfile);
    // A JPEG gets the program's own header, as on every platform; libvips would make up an
    // EXIF resolution of 72 dpi.
    if (output.format != PictureFormat::jpeg) {
        // The savers write the EXIF with this image's sizes, resolution and orientation: the
        // rows are upright, whatever the input's tag said.
        SetBlob(image, VIPS_META_EXIF_NAME, output.metadata.exif);
        if (!output.metadata.exif.empty()) vips_image_set_int(image, VIPS_META_ORIENTATION, 1);
        SetBlob(image, VIPS_META_XMP_NAME, output.metadata.xmp);
        SetBlob(image, VIPS_META_IPTC_NAME, output.metadata.iptc);
    }
    bool saved = false;
    UprightSource source{rows};
    EncodedJpeg jpeg;
    const bool outOfMemory = RanOutOfMemory([&] {
        saved = !vips_image_pipelinev(image, VIPS_DEMAND_STYLE_ANY, nullptr) &&
                !vips_image_generate(image, nullptr, GenerateUpright, nullptr, &source, nullptr) &&
                !Save(image, path, output, jpeg);
    });
    g_object_unref(image);
    source.piecesMade.load(std::memory_order_acquire);
    if (!saved) return StepFailure(outOfMemory, path, Result(WriteError::writeFailed, path));
    if (output.format != PictureFormat::jpeg) return {};
    return WriteOutputFile(path.c_str(), [&](std::FILE* file) {
        return WriteJpegStream(file, static_cast<const uint8_t*>(jpeg.bytes), jpeg.size, output,
                               uint32_t(rows.width), uint32_t(rows.height));
    });
}

// The module's one exported name (the rest is hidden); see picture_file_calls.h.
extern "C" __attribute__((visibility("default"))) const PictureFileCalls* LumivertPictureFileCalls() {
    // Static storage keeps the returned table valid after the call. The entries must follow the
    // field order of PictureFileCalls: open, decodeRegion, encode, close.
    static constexpr PictureFileCalls calls = {
        OpenPicture, DecodePictureRegion, EncodePicture,
        [](PlatformPicture* picture) { PlatformPictureDeleter()(picture); },
    };
    return &calls;
}
