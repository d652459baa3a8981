/*
 * Wraps the Win32 calls that concern the process itself: library search, console, arguments and
 * folder. Text from the system arrives as UTF-16, and the arguments leave as UTF-8.
 */
#include "windows/process.h"

#include <cstdio>
#include <cwchar>
#include <iostream>

#include <windows.h>

#include <io.h>
#include <shellapi.h>

#include "engine/engine.h"

namespace tempi {
namespace {

// The most UTF-16 units that a command line or a path can hold.
constexpr int kLongestText = 32767;

void reopenOnConsole(FILE* stream, int descriptor) {
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0) _dup2(_fileno(stdout), descriptor);
}

} // namespace

void RestrictLibrarySearch() {
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}

void AttachDebugConsole() {
    if (!AllocConsole()) return;
    // Standard output goes first, because the fallback for standard error duplicates its
    // descriptor.
    reopenOnConsole(stdout, 1);
    reopenOnConsole(stderr, 2);
    std::ios::sync_with_stdio();
    resynchroniseEngineOutput();
}

std::vector<std::string> CommandLineArgumentsUtf8() {
    int count = 0;
    wchar_t** parts = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!parts) return {};
    std::vector<std::string> arguments;
    for (int index = 1; index < count; ++index) arguments.push_back(WideToUtf8(parts[index]));
    // The array and its strings are one block, so a single call frees them all.
    LocalFree(parts);
    return arguments;
}

std::string WideToUtf8(const wchar_t* text) {
    if (!text) return {};
    const int units = static_cast<int>(wcsnlen(text, kLongestText));
    const auto convert = [&](char* target, int size) {
        return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, target, size, nullptr, nullptr);
    };
    // The first call only measures and the second writes: "é" is one unit but needs two bytes.
    // Zero means empty text or, because of WC_ERR_INVALID_CHARS, a lone surrogate.
    const int size = convert(nullptr, 0);
    if (size == 0) return {};
    std::string utf8(static_cast<size_t>(size), '\0');
    return convert(utf8.data(), size) == 0 ? std::string() : utf8;
}

std::filesystem::path ExecutableFolder() {
    std::wstring path(kLongestText, L'\0');
    // The returned length leaves out the terminator, and is 0 on failure, which gives an empty
    // path.
    path.resize(GetModuleFileNameW(nullptr, path.data(), kLongestText));
    return std::filesystem::path(path).parent_path();
}

} // namespace tempi
