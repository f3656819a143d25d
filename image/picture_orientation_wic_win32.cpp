/*
 * Asks for the container format first: a TIFF's orientation is read from file by ReadTiffDirectory
 * without touching the frame's metadata, while other containers go through the frame's query
 * reader.
 */
#include "image/picture_orientation_wic_win32.h"

#include <wrl/client.h>

#include <initializer_list>

#include "image/tiff_directory.h"

using Microsoft::WRL::ComPtr;

int32_t OrientationOf(IWICBitmapDecoder* decoder, IWICBitmapFrameDecode* frame, std::FILE* file) {
    GUID container;
    if (SUCCEEDED(decoder->GetContainerFormat(&container)) && IsEqualGUID(container, GUID_ContainerFormatTiff))
        return ReadTiffDirectory(file).orientation;
    ComPtr<IWICMetadataQueryReader> reader;
    if (FAILED(frame->GetMetadataQueryReader(&reader))) return 1;
    // A name that fails, holds another type or lies out of range gives way to the next.
    for (const wchar_t* name : {L"System.Photo.Orientation", L"/app1/ifd/{ushort=274}", L"/ifd/{ushort=274}"}) {
        PROPVARIANT value;
        PropVariantInit(&value);
        const bool found = SUCCEEDED(reader->GetMetadataByName(name, &value)) && value.vt == VT_UI2;
        const int32_t orientation = found ? value.uiVal : 0;
        PropVariantClear(&value);
        if (orientation >= 1 && orientation <= 8) return orientation;
    }
    return 1;
}
