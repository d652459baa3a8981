// The real file dialogs. They live here because nothing below the views links Qt Widgets.
#pragma once

#include "platform/file_dialogs.h"

namespace tempi {

class SystemFileDialogs final : public FileDialogs, public Shared {
public:
    Future<std::optional<PickedFile>> open(OpenFileRequest request) override;
    Future<std::optional<QString>> save(SaveFileRequest request) override;
};

} // namespace tempi
