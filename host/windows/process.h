// What the host needs of its own process: a console, its arguments and its folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tempi {

/// From now on the process loads libraries from its own folder and the system's only, never from the working
/// directory or along PATH, whatever names it is given.
void RestrictLibrarySearch();

/// Allocates a console and points the standard streams at it.
void AttachDebugConsole();

/// The process's arguments without the program name. One that is not valid UTF-16 keeps its place, empty.
std::vector<std::string> CommandLineArgumentsUtf8();

/// Empty for an absent or invalid text.
std::string WideToUtf8(const wchar_t* text);

/// Empty when the system does not tell.
std::filesystem::path ExecutableFolder();

} // namespace tempi
