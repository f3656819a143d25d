// The picture seam on the Windows Imaging Component.
#include <io.h>
#include <windows.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "image/declared_shape.h"
#include "image/decode_budget.h"
#include "image/picture_file.h"
#include "image/picture_file_wic_win32.h"
#include "image/exif_orientation.h"
#include "image/file_metadata.h"
#include "image/jpeg_output.h"
#include "image/jpeg_profile.h"
#include "image/output_file.h"
#include "image/picture_orientation_wic_win32.h"
#include "image/picture_region.h"
#include "image/picture_rules.h"
#include "image/picture_signature.h"
#include "image/tiff_directory.h"

using Microsoft::WRL::ComPtr;

// What an opened picture keeps between OpenPicture and DecodePictureRegion. The layout and
// bytesPerPixel describe the samples that source delivers, which after a conversion are not the
// file's own, so TakeSource sets all three together.
struct PlatformPicture {
    ComPtr<IWICBitmapSource> source; // the first frame, converted where its format is not taken
    // Kept apart from the pixels because source gives its rows as stored; they are turned only
    // when a region is placed.
    int32_t orientation = 1;
    SampleLayout layout;
    uint32_t bytesPerPixel = 0;
};

// delete needs the complete struct to release the COM source, so the deleter is defined below it.
void PlatformPictureDeleter::operator()(PlatformPicture* picture) const { delete picture; }

namespace {

// COM on each thread that touches pictures, once; a thread already in another apartment
// keeps it.
bool StartCom() {
    // The destructor runs as the thread ends and balances only a CoInitializeEx that succeeded.
    // S_FALSE, for a thread already initialized in this mode, also succeeds and needs its own
    // CoUninitialize.
    struct ComThread {
        HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        ~ComThread() {
            if (SUCCEEDED(result)) CoUninitialize();
        }
    };
    thread_local ComThread com;
    // RPC_E_CHANGED_MODE means the thread already has COM in the other threading model. COM is
    // usable there, but this call added no reference, so nothing is undone for it.
    return SUCCEEDED(com.result) || com.result == RPC_E_CHANGED_MODE;
}

// Makes a new factory for each call and returns null when COM or WIC cannot be started, so callers
// test it before use.
ComPtr<IWICImagingFactory> Factory() {
    ComPtr<IWICImagingFactory> factory;
    if (StartCom())
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory));
    return factory;
}

// One pixel format with what the decode needs to know of it: layout says where each sample lies in
// a pixel, and bytesPerPixel gives the row size asked of CopyPixels.
struct NativeFormat {
    const GUID* format;
    SampleLayout layout;
    uint32_t bytesPerPixel;
};

// Red, green and blue all point at sample 0, so a grey value serves as all three; -1 stands for no
// alpha.
constexpr SampleLayout Grey(SampleType type) { return {type, 1, 0, 0, 0, -1, false}; }
// The samples count is the step from pixel to pixel, padding included: 32bppBGR has 4 samples but
// alpha -1. For BGRA the offsets come out as red 2, green 1, blue 0, alpha 3.
constexpr SampleLayout Colour(SampleType type, int32_t samples, bool bgr, int32_t alpha) {
    return {type, samples, bgr ? 2 : 0, 1, bgr ? 0 : 2, alpha, false};
}
constexpr SampleLayout Cmyk(SampleType type) { return {type, 4, 0, 0, 0, -1, true}; }

// Formats read as they are stored, so 16-bit and float samples are rounded by the program's
// own rule; any other format is converted to one of the two last entries.
const NativeFormat nativeFormats[] = {
    {&GUID_WICPixelFormat8bppGray, Grey(SampleType::u8), 1},
    {&GUID_WICPixelFormat16bppGray, Grey(SampleType::u16), 2},
    {&GUID_WICPixelFormat32bppGrayFloat, Grey(SampleType::f32), 4},
    {&GUID_WICPixelFormat24bppBGR, Colour(SampleType::u8, 3, true, -1), 3},
    {&GUID_WICPixelFormat24bppRGB, Colour(SampleType::u8, 3, false, -1), 3},
    {&GUID_WICPixelFormat32bppBGR, Colour(SampleType::u8, 4, true, -1), 4},
    {&GUID_WICPixelFormat32bppRGBA, Colour(SampleType::u8, 4, false, 3), 4},
    {&GUID_WICPixelFormat48bppRGB, Colour(SampleType::u16, 3, false, -1), 6},
    {&GUID_WICPixelFormat48bppBGR, Colour(SampleType::u16, 3, true, -1), 6},
    {&GUID_WICPixelFormat64bppBGRA, Colour(SampleType::u16, 4, true, 3), 8},
    {&GUID_WICPixelFormat96bppRGBFloat, Colour(SampleType::f32, 3, false, -1), 12},
    {&GUID_WICPixelFormat128bppRGBFloat, Colour(SampleType::f32, 4, false, -1), 16},
    {&GUID_WICPixelFormat128bppRGBAFloat, Colour(SampleType::f32, 4, false, 3), 16},
    {&GUID_WICPixelFormat32bppCMYK, Cmyk(SampleType::u8), 4},
    {&GUID_WICPixelFormat64bppCMYK, Cmyk(SampleType::u16), 8},
    {&GUID_WICPixelFormat64bppRGBA, Colour(SampleType::u16, 4, false, 3), 8},
    {&GUID_WICPixelFormat32bppBGRA, Colour(SampleType::u8, 4, true, 3), 4},
};
// Both references are taken by position from the end of the table: 64bppRGBA is second to last and
// 32bppBGRA last. A new entry must go before these two, or conversions will aim at the wrong
// format.
const NativeFormat& wideConversion = nativeFormats[std::size(nativeFormats) - 2];
const NativeFormat& narrowConversion = nativeFormats[std::size(nativeFormats) - 1];

// Null tells TakeSource that the format has to be converted. A match points into the static table,
// so it stays valid.
const NativeFormat* FindNative(const GUID& format) {
    for (const NativeFormat& native : nativeFormats)
        if (IsEqualGUID(*native.format, format)) return &native;
    return nullptr;
}

// Samples wider than 8 bits are converted to 16-bit RGBA, the rest to 8-bit BGRA.
bool WiderThanEightBits(IWICImagingFactory* factory, const GUID& format) {
    // Any query that fails counts as not wide, which leads to the 8-bit conversion; the test for
    // zero channels also guards the division below.
    ComPtr<IWICComponentInfo> info;
    ComPtr<IWICPixelFormatInfo> pixelInfo;
    UINT bits = 0, channels = 0;
    if (FAILED(factory->CreateComponentInfo(format, &info)) || FAILED(info.As(&pixelInfo)) ||
        FAILED(pixelInfo->GetBitsPerPixel(&bits)) || FAILED(pixelInfo->GetChannelCount(&channels)) ||
        channels == 0)
        return false;
    // Whole-number average per channel: 48 bits over 3 channels give 16 and 32 over 3 give 10,
    // both wide, while 16 over 3 give 5 and go to 8 bits.
    return bits / channels > 8;
}

// Chooses how the frame is read and fills source, layout and bytesPerPixel to match. False means
// that no pixel format could be read and not even the 8-bit conversion was possible.
bool TakeSource(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame, PlatformPicture& picture) {
    GUID format;
    if (FAILED(frame->GetPixelFormat(&format))) return false;
    const NativeFormat* native = FindNative(format);
    if (native) {
        // The frame itself is the source here, so its samples arrive with their stored depth.
        picture.source = frame;
    } else {
        native = WiderThanEightBits(factory, format) ? &wideConversion : &narrowConversion;
        // Where the wide conversion is not to be had, the picture is still read at 8 bits rather
        // than refused. native is changed along with it, because the layout below must describe
        // what the converter really delivers.
        if (FAILED(WICConvertBitmapSource(*native->format, frame, &picture.source))) {
            native = &narrowConversion;
            if (FAILED(WICConvertBitmapSource(*native->format, frame, &picture.source))) return false;
        }
    }
    picture.layout = native->layout;
    picture.bytesPerPixel = native->bytesPerPixel;
    return true;
}

// Returns the first embedded ICC profile that IsRgbProfile accepts, or nothing. WIC is asked twice
// throughout, first for a count or length and then for the contents.
std::vector<uint8_t> RgbProfileOf(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame) {
    UINT count = 0;
    if (FAILED(frame->GetColorContexts(0, nullptr, &count)) || count == 0) return {};
    // WIC fills context objects that the caller has already made and takes them as an array of
    // plain pointers. owned holds the references, so it must outlive contexts.
    std::vector<ComPtr<IWICColorContext>> owned(count);
    std::vector<IWICColorContext*> contexts(count);
    for (UINT i = 0; i < count; ++i) {
        if (FAILED(factory->CreateColorContext(&owned[i]))) return {};
        contexts[i] = owned[i].Get();
    }
    if (FAILED(frame->GetColorContexts(count, contexts.data(), &count))) return {};
    for (IWICColorContext* context : contexts) {
        WICColorContextType type;
        UINT length = 0;
        // A context can also name just an EXIF colour space, which carries no profile bytes; it is
        // passed over and the search goes on.
        if (FAILED(context->GetType(&type)) || type != WICColorContextProfile ||
            FAILED(context->GetProfileBytes(0, nullptr, &length)) || length == 0)
            continue;
        std::vector<uint8_t> bytes(length);
        if (FAILED(context->GetProfileBytes(length, bytes.data(), &length))) continue;
        if (IsRgbProfile(bytes.data(), bytes.size())) return bytes;
    }
    return {};
}

// The name messages use; formats of the signature table get the same names as on Linux.
std::string FormatNameOf(const InputFile& file, IWICBitmapDecoder* decoder) {
    // The signature has the first word; the decoder's container is asked only for files the
    // signature table does not name.
    const std::string known = FormatBySignature(file.Head(), file.HeadBytes());
    if (!known.empty()) return known;
    GUID container;
    if (SUCCEEDED(decoder->GetContainerFormat(&container))) {
        if (IsEqualGUID(container, GUID_ContainerFormatIco)) return "ICO";
        if (IsEqualGUID(container, GUID_ContainerFormatWmp)) return "JPEG XR";
        if (IsEqualGUID(container, GUID_ContainerFormatDds)) return "DDS";
    }
    return "WIC";
}

// Every WIC decoder but TIFF's holds the whole frame before giving any row; a progressive
// JPEG's coefficients besides. Wine's JPEG and PNG decoders decode it as soon as the file is
// opened: a 152-byte JPEG declaring 30000 x 30000 grey pixels took 0.9 GB there, so those two
// are measured from their headers first.
int64_t WholeFrameBytes(const DecodeShape& shape) {
    // A grey 30000 x 30000 picture at one byte a sample comes to 900,000,000 bytes.
    const int64_t samples = shape.width * shape.height * shape.bands;
    // Coefficients are counted at two bytes a sample: a progressive 1000 x 1000 JPEG of 3 bands is
    // 3,000,000 bytes of samples plus 6,000,000 of coefficients.
    return samples * shape.bytesPerSample + (shape.formatName == "JPEG" && shape.interlaced ? samples * 2 : 0);
}

// TIFF's decoder holds one strip or tile at a time: a 1.1 MB TIFF of one 20000 x 20000 strip
// took 1.3 GB under Wine.
bool FrameOverBudget(IWICImagingFactory* factory, IWICBitmapDecoder* decoder, IWICBitmapFrameDecode* frame,
                     const std::string& formatName, UINT width, UINT height, std::FILE* file) {
    // Without a container format there is nothing to measure by, and the frame is let through.
    GUID container;
    if (FAILED(decoder->GetContainerFormat(&container))) return false;
    // The size comes from the file's own directory, since a TIFF is charged for its largest
    // working block and not for width times height.
    if (IsEqualGUID(container, GUID_ContainerFormatTiff))
        return TiffBlockBytes(ReadTiffDirectory(file)) > decodeBudgetBytes;
    GUID format;
    ComPtr<IWICComponentInfo> info;
    ComPtr<IWICPixelFormatInfo> pixelInfo;
    UINT bits = 0;
    // If the depth cannot be learned, 32 bits a pixel are assumed, so the frame is still measured.
    if (FAILED(frame->GetPixelFormat(&format)) || FAILED(factory->CreateComponentInfo(format, &info)) ||
        FAILED(info.As(&pixelInfo)) || FAILED(pixelInfo->GetBitsPerPixel(&bits)))
        bits = 32;
    // The whole pixel is passed as one band, its bits rounded up to bytes: 1 bit counts as 1 byte
    // and 48 bits as 6. Interlacing is given as false, so coefficients are not counted here;
    // DeclaredShape's figures cover them earlier, in OpenPicture.
    return WholeFrameBytes(DecodeShape{formatName, width, height, 1, int32_t((bits + 7) / 8), false}) >
           decodeBudgetBytes;
}

// A file no installed decoder took: damaged where a decoder of the format its first bytes
// name is installed, an unreadable format where none is (WebP without its codec).
Result RefusedByEveryDecoder(IWICImagingFactory* factory, const std::string& path, const InputFile& file) {
    // The names must be spelled as FormatBySignature returns them, as they are compared as text
    // below.
    static const struct {
        const char* name;
        const GUID* container;
    } containers[] = {{"PNG", &GUID_ContainerFormatPng},   {"JPEG", &GUID_ContainerFormatJpeg},
                      {"TIFF", &GUID_ContainerFormatTiff}, {"GIF", &GUID_ContainerFormatGif},
                      {"WebP", &GUID_ContainerFormatWebp}, {"HEIF", &GUID_ContainerFormatHeif}};
    const std::string known = FormatBySignature(file.Head(), file.HeadBytes());
    for (const auto& format : containers) {
        ComPtr<IWICBitmapDecoder> decoder;
        // Creating a decoder for the container, with no file given, shows whether its codec is
        // installed. The name is compared first, so only the matching codec is tried.
        if (known == format.name && SUCCEEDED(factory->CreateDecoder(*format.container, nullptr, &decoder)))
            return DamagedPicture(path, known);
    }
    return Result(ReadError::unknownFormat, path);
}

} // namespace

// Measures and reads what it can from the file itself, then lets WIC open it, checks the frame and
// takes its pixels as a source. No region is decoded here. The info and platform members of
// picture are written only after the last step that can refuse; a refused picture has just its
// path set.
Result OpenPicture(const InputFile& file, const std::string& path, OpenedPicture& picture) {
    picture.path = path;
    // The signature and header readers may have left the file position anywhere.
    if (!file.Rewind()) return Result(ReadError::cannotOpen, path);
    const ComPtr<IWICImagingFactory> factory = Factory();
    if (!factory) return Result(MemoryError::exhausted);
    // This has to come before the decoder is created, since some decoders fill the frame while
    // opening. A file with no declared shape passes here and is measured by FrameOverBudget
    // instead.
    if (const std::optional<DecodeShape> declared = DeclaredShape(file.File());
        declared && WholeFrameBytes(*declared) > decodeBudgetBytes)
        return Result(ReadError::wholeFrameTooLarge, path, FormatNameNumber(declared->formatName));
    // Read before WIC takes the file's position: Wine's decoders give no EXIF or profile of a
    // JPEG, and WIC's blocks of a PNG or TIFF are not those libvips gives.
    const std::string signatureFormat = FormatBySignature(file.Head(), file.HeadBytes());
    PictureMetadata metadata = FileMetadata(file.File(), signatureFormat);
    // Other formats get their profile from WIC's colour contexts further down.
    std::vector<uint8_t> jpegProfile = signatureFormat == "JPEG" ? JpegProfile(file.File()) : std::vector<uint8_t>();
    // The program's open file, never its name again.
    ComPtr<IWICBitmapDecoder> decoder;
    // WIC goes on reading through this handle when metadata or pixels are asked for, so the file
    // must stay open until the picture's source is released.
    if (FAILED(factory->CreateDecoderFromFileHandle(ULONG_PTR(_get_osfhandle(file.Descriptor())), nullptr,
                                                    WICDecodeMetadataCacheOnDemand, &decoder)))
        return RefusedByEveryDecoder(factory.Get(), path, file);
    const std::string formatName = FormatNameOf(file, decoder.Get());
    ComPtr<IWICBitmapFrameDecode> frame;
    UINT width = 0, height = 0;
    // Wine's GIF decoder reports an empty image descriptor as a 0 x 0 frame.
    if (FAILED(decoder->GetFrame(0, &frame)) || FAILED(frame->GetSize(&width, &height)) || width == 0 ||
        height == 0)
        return DamagedPicture(path, formatName);
    // Tested while the sizes are still unsigned, before they are narrowed to int32_t for the
    // upright size.
    if (TooManyPixels(width, height)) return Result(ReadError::tooManyPixels, path);
    if (FrameOverBudget(factory.Get(), decoder.Get(), frame.Get(), formatName, width, height, file.File()))
        return Result(ReadError::wholeFrameTooLarge, path, FormatNameNumber(formatName));
    // Held by a local pointer until all is known to work, so a failing TakeSource frees it.
    auto platform = std::unique_ptr<PlatformPicture, PlatformPictureDeleter>(new PlatformPicture);
    if (!TakeSource(factory.Get(), frame.Get(), *platform)) return Result(ReadError::unknownFormat, path);
    // The EXIF the program read gives a JPEG's or a PNG's orientation, as on Linux.
    const int32_t exifOrientation = ExifOrientation(metadata.exif);
    // Zero means that the EXIF gave no orientation; only then are the decoder and the file asked.
    platform->orientation =
        exifOrientation ? exifOrientation : OrientationOf(decoder.Get(), frame.Get(), file.File());
    PictureInfo& info = picture.info;
    info.formatName = formatName;
    // Judged by what source delivers, not by the file: a wide picture that had to fall back to
    // 8-bit BGRA does not count as deep.
    info.deepSamples = platform->layout.type != SampleType::u8;
    // Both are cleared because a failed call may leave either unset; zero is later taken as no
    // known resolution.
    if (FAILED(frame->GetResolution(&info.dpiX, &info.dpiY))) info.dpiX = info.dpiY = 0.0;
    if (signatureFormat != "JPEG")
        info.iccProfile = RgbProfileOf(factory.Get(), frame.Get());
    else if (IsRgbProfile(jpegProfile.data(), jpegProfile.size()))
        info.iccProfile = std::move(jpegProfile);
    // Moved only now, because the orientation was read from metadata.exif above.
    info.metadata = std::move(metadata);
    // info gives the size as seen upright, while source keeps the stored one; a quarter turn, as
    // EXIF's 6, exchanges width and height.
    info.width = UprightWidth(int32_t(width), int32_t(height), platform->orientation);
    info.height = UprightHeight(int32_t(width), int32_t(height), platform->orientation);
    picture.platform = std::move(platform);
    return {};
}

// Copies the planned part of the stored picture strip by strip and has PlaceStoredRows put each
// strip in the destination, so memory holds one strip of it and not the whole region. The picture
// must have been opened with success, as platform is used without a test.
Result DecodePictureRegion(const OpenedPicture& picture, int32_t n, const PlacedPixels& destination) {
    const PlatformPicture& source = *picture.platform;
    UINT width = 0, height = 0;
    if (FAILED(source.source->GetSize(&width, &height))) return DamagedPicture(picture.path, picture.info.formatName);
    // The plan is made from the stored size asked of source, not from info.width and info.height,
    // which are already upright. Its left, top, width and height are therefore stored coordinates
    // too.
    const RegionPlan plan = PlanPictureRegion(int32_t(width), int32_t(height), source.orientation, n);
    // An empty plan leaves nothing to copy and is a success.
    if (plan.width <= 0 || plan.height <= 0) return {};
    // Rows are packed without padding. The widening to size_t comes first, so the product is not
    // formed in 32 bits.
    const size_t rowBytes = size_t(plan.width) * source.bytesPerPixel;
    std::vector<uint8_t> strip;
    try {
        // One buffer serves every strip. Running out of memory becomes a Result here instead of
        // leaving as an exception.
        strip.resize(rowBytes * decodeStripRows);
    } catch (const std::bad_alloc&) {
        return Result(MemoryError::exhausted);
    }
    for (int32_t top = plan.top; top < plan.top + plan.height; top += decodeStripRows) {
        // The last strip may be shorter: if decodeStripRows were 64, a plan of 100 rows would be
        // copied as 64 and then 36.
        const int32_t rows = std::min(decodeStripRows, plan.top + plan.height - top);
        const WICRect rect = {plan.left, top, plan.width, rows};
        // Decoders may put off their work until pixels are asked for, so damage in the file can
        // first show here, after earlier strips have been placed.
        if (FAILED(source.source->CopyPixels(&rect, UINT(rowBytes), UINT(rowBytes * rows), strip.data())))
            return DamagedPicture(picture.path, picture.info.formatName);
        PlaceStoredRows(plan, source.layout, strip.data(), rowBytes, top, rows, destination);
    }
    return {};
}

namespace {

// A decoder's list as WIC gives it, ".bmp,.dib,.rle", into extensions, ASCII lower case.
void AddExtensions(const wchar_t* list, std::vector<std::string>& extensions) {
    std::string extension;
    // The loop has no end condition because the terminating null must also close the last
    // extension, which has no comma after it.
    for (const wchar_t* c = list;; ++c) {
        if (*c != L',' && *c != L'\0') {
            // Characters outside ASCII are dropped and the rest of the extension is kept.
            if (*c < 0x80) extension += char(*c >= L'A' && *c <= L'Z' ? *c - L'A' + L'a' : *c);
            continue;
        }
        // A size above 1 leaves out empty items and a lone dot. Comparing after lowering makes
        // ".JPG,.jpg" a single ".jpg", and the list is shared, so repeats between decoders go too.
        if (extension.size() > 1 && std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
            extensions.push_back(extension);
        extension.clear();
        if (*c == L'\0') return;
    }
}

} // namespace

// An empty list is also the answer when the factory or the enumerator cannot be had. A decoder
// that does not give its extensions is skipped without ending the list.
std::vector<std::string> DecoderExtensions() {
    std::vector<std::string> extensions;
    const ComPtr<IWICImagingFactory> factory = Factory();
    ComPtr<IEnumUnknown> decoders;
    if (!factory || FAILED(factory->CreateComponentEnumerator(WICDecoder, WICComponentEnumerateDefault, &decoders)))
        return extensions;
    ComPtr<IUnknown> component;
    ULONG fetched = 0;
    // Passing &component releases the previous decoder's reference before the next is stored.
    while (decoders->Next(1, &component, &fetched) == S_OK && fetched == 1) {
        ComPtr<IWICBitmapCodecInfo> info;
        UINT length = 0;
        if (FAILED(component.As(&info)) || FAILED(info->GetFileExtensions(0, nullptr, &length)) || length == 0)
            continue;
        std::wstring list(length, L'\0');
        if (FAILED(info->GetFileExtensions(length, list.data(), &length))) continue;
        AddExtensions(list.c_str(), extensions);
    }
    return extensions;
}

namespace {

// Null means that WIC is not used to write the format. PlatformWritesFormat and EncodePicture both
// go by this, but a new case is not enough for a new format: WriteFromMemory finishes the stream
// as a JPEG.
const GUID* ContainerOf(PictureFormat format) {
    switch (format) {
    case PictureFormat::jpeg: return &GUID_ContainerFormatJpeg;
    default: return nullptr;
    }
}

// WIC takes ImageQuality as a float from 0 to 1, so a quality of 92 is written as 0.92.
bool SetQuality(IPropertyBag2* properties, int32_t quality) {
    PROPBAG2 option = {};
    // The structure wants a non-const string, though the name is only read.
    option.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
    VARIANT value = {};
    value.vt = VT_R4;
    value.fltVal = float(quality) / 100.0f;
    return SUCCEEDED(properties->Write(1, &option, &value));
}

// Every step of one frame; false at the first that fails.
bool WriteFrame(IWICBitmapEncoder* encoder, const SaveRegion& rows, const PictureOutput& output) {
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> properties;
    if (FAILED(encoder->CreateNewFrame(&frame, &properties))) return false;
    // Options count only if written before Initialize receives the bag. The result is not looked
    // at, so an encoder that refuses the quality still saves with its own default.
    if (output.format == PictureFormat::jpeg && properties) SetQuality(properties.Get(), output.quality);
    // SetPixelFormat may replace this with the nearest format the encoder supports. The rows are
    // handed over as 24-bit BGR without conversion, so any other answer ends the save.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    // Initialize has to come before the other frame calls. A resolution that is zero or less is
    // written as 72 dpi, each axis by itself.
    if (FAILED(frame->Initialize(properties.Get())) || FAILED(frame->SetSize(rows.width, rows.height)) ||
        FAILED(frame->SetResolution(output.dpiX > 0.0 ? output.dpiX : 72.0,
                                    output.dpiY > 0.0 ? output.dpiY : 72.0)) ||
        FAILED(frame->SetPixelFormat(&format)) || !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR))
        return false;
    for (int32_t y = 0; y < rows.height; ++y) {
        // Rows are stored bottom-up and WIC wants the top one first: with a height of 3, y = 0
        // takes stored row 2 and y = 2 takes row 0.
        const uint8_t* row = rows.firstRow + rows.stride * size_t(rows.height - 1 - y);
        if (FAILED(frame->WritePixels(1, UINT(rows.stride), UINT(rows.stride), const_cast<BYTE*>(row))))
            return false;
    }
    // The frame must be committed before the encoder, which then completes the stream.
    return SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

// WIC's JPEG encoder takes no metadata or profile under Wine (every metadata write fails as
// not implemented), so the header of the stream it made in memory is the program's own on
// the way to the file.
bool WriteFromMemory(IStream* stream, const SaveRegion& rows, const PictureOutput& output, std::FILE* file) {
    // The handle still belongs to the stream and is not freed here.
    HGLOBAL memory = nullptr;
    ULARGE_INTEGER size = {};
    if (FAILED(GetHGlobalFromStream(stream, &memory)) ||
        FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_END, &size)))
        return false;
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(memory));
    if (!bytes) return false;
    // Kept in a variable so that the memory is unlocked whether or not the write succeeded.
    const bool written =
        WriteJpegStream(file, bytes, size_t(size.QuadPart), output, uint32_t(rows.width), uint32_t(rows.height));
    GlobalUnlock(memory);
    return written;
}

} // namespace

// BMP, PNG and TIFF by the program's own writers.
bool PlatformWritesFormat(PictureFormat format) {
    // EncodePicture refuses the first three, having no container for them, so they must be sent to
    // their own writers before it is called.
    return format == PictureFormat::bmp || format == PictureFormat::png || format == PictureFormat::tiff ||
           ContainerOf(format) != nullptr;
}

Result EncodePicture(const std::string& path, const SaveRegion& rows, const PictureOutput& output) {
    // Looked up before the output is begun, so a format WIC does not write here leaves the path
    // untouched.
    const GUID* container = ContainerOf(output.format);
    if (!container)
        return Result(WriteError::formatNotWritable, path, FormatNameNumber(FormatDisplayName(output.format)));
    const ComPtr<IWICImagingFactory> factory = Factory();
    if (!factory) return Result(MemoryError::exhausted);
    return WriteOutputFile(path.c_str(), [&](std::FILE* file) {
        ComPtr<IStream> stream;
        ComPtr<IWICBitmapEncoder> encoder;
        // TRUE makes the stream free its memory on its last release. The encoder writes only to
        // that memory, so the file gets no bytes until the whole frame has been encoded.
        if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) ||
            FAILED(factory->CreateEncoder(*container, nullptr, &encoder)) ||
            FAILED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) ||
            !WriteFrame(encoder.Get(), rows, output))
            return false;
        return WriteFromMemory(stream.Get(), rows, output, file);
    });
}
