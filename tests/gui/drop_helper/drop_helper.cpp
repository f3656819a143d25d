// Loaded into lumivert.exe by the GUI driver: builds the drop block inside the program's own
// process, as the shell does (a drop handle is a memory handle of the receiving process and
// cannot be posted from another one), and posts WM_DROPFILES to the main window. The names
// come from drop-files.txt beside this library, one a line in UTF-8. Attaching fails on
// purpose, so the library is unloaded again at once.
#include <windows.h>

#include <shlobj.h>

#include <string>

namespace {

std::string DropListPath(HINSTANCE self) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(self, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\') + 1) + "drop-files.txt";
}

std::string ReadAll(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string text(GetFileSize(file, nullptr), '\0');
    DWORD got = 0;
    ReadFile(file, text.data(), DWORD(text.size()), &got, nullptr);
    CloseHandle(file);
    text.resize(got);
    return text;
}

// "a\nb\n" -> "a\0b\0\0"
std::string ZeroSeparated(const std::string& lines) {
    std::string names;
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find('\n', start);
        if (end == std::string::npos) end = lines.size();
        if (end > start) names.append(lines, start, end - start).push_back('\0');
        start = end + 1;
    }
    names.push_back('\0');
    return names;
}

void PostDrop(HINSTANCE self) {
    const std::string utf8 = ZeroSeparated(ReadAll(DropListPath(self)));
    std::wstring names(size_t(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), names.data(), int(names.size()));
    const size_t bytes = names.size() * sizeof(wchar_t);
    HGLOBAL drop = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + bytes);
    if (!drop) return;
    auto* block = static_cast<DROPFILES*>(GlobalLock(drop));
    block->pFiles = sizeof(DROPFILES);
    block->fWide = TRUE;
    CopyMemory(block + 1, names.data(), bytes);
    GlobalUnlock(drop);
    PostMessageA(FindWindowA("Lumivert Ver.1.3 Owner", nullptr), WM_DROPFILES, WPARAM(drop), 0);
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    PostDrop(self);
    return FALSE;
}
