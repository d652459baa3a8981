// Describes what the engine loads.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tempi {

struct EngineProject {
    /// `dataFolder` must be absolute: code is never loaded from wherever the program happens to be started.
    explicit EngineProject(const std::filesystem::path& dataFolder)
        : assetBundle(dataFolder / "assets"), icuData(dataFolder / "icudtl.dat"), module(dataFolder / "app.so") {}

    std::filesystem::path assetBundle;
    std::filesystem::path icuData; // Qt brings its own Unicode tables, so the file need not exist.
    std::filesystem::path module;
    std::vector<std::string> entryArguments; // UTF-8
};

} // namespace tempi
