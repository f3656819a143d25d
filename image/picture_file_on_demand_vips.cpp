// The picture seam of the Linux programs: forwards to the libvips module, opened on first use.
#include <dlfcn.h>

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "image/picture_file.h"
#include "image/picture_file_calls.h"

namespace {

// The module from the folders the dynamic linker searches for object, its run path first.
// Asked by name, dlopen would search those of its caller, which a sanitizer's runtime replaces.
void* OpenModuleFor(void* object) {
    Dl_serinfo size;
    if (!object || dlinfo(object, RTLD_DI_SERINFOSIZE, &size) != 0) return nullptr;
    std::vector<std::byte> storage(size.dls_size);
    auto* folders = reinterpret_cast<Dl_serinfo*>(storage.data());
    *folders = size;
    if (dlinfo(object, RTLD_DI_SERINFOSIZE, folders) != 0 || dlinfo(object, RTLD_DI_SERINFO, folders) != 0)
        return nullptr;
    for (unsigned int i = 0; i < folders->dls_cnt; ++i) {
        const std::string path = std::string(folders->dls_serpath[i].dls_name) + "/" + pictureFileModuleName;
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    }
    return nullptr;
}

// The program's folders first; then, where this code lies in a shared library (liblumivert),
// that library's, so a program linking it finds the module installed beside it.
void* OpenModule() {
    if (void* module = OpenModuleFor(dlopen(nullptr, RTLD_NOW))) return module;
    Dl_info self;
    if (!dladdr(reinterpret_cast<void*>(&OpenModule), &self) || !self.dli_fname || !*self.dli_fname) return nullptr;
    return OpenModuleFor(dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD));
}

// Null where the module cannot be opened. Never closed: libvips cannot be unloaded.
const PictureFileCalls* ModuleCalls() {
    static const PictureFileCalls* calls = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        void* module = OpenModule();
        if (!module) return;
        if (auto entry = reinterpret_cast<PictureFileCallsEntry>(dlsym(module, pictureFileCallsName)))
            calls = entry();
    });
    return calls;
}

} // namespace

void PlatformPictureDeleter::operator()(PlatformPicture* picture) const {
    // A picture exists only where the module opened it.
    ModuleCalls()->close(picture);
}

Result OpenPicture(const InputFile& file, const std::string& path, OpenedPicture& picture) {
    if (const PictureFileCalls* calls = ModuleCalls()) return calls->open(file, path, picture);
    picture.path = path;
    return Result(ReadError::formatLibraryMissing, path);
}

Result DecodePictureRegion(const OpenedPicture& picture, int32_t n, const PlacedPixels& destination) {
    return ModuleCalls()->decodeRegion(picture, n, destination);
}

Result EncodePicture(const std::string& path, const SaveRegion& rows, const PictureOutput& output) {
    const PictureFileCalls* calls = ModuleCalls();
    if (!calls) return Result(WriteError::formatLibraryMissing, path);
    return calls->encode(path, rows, output);
}
