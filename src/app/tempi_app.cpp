#include "app/tempi_app.h"

namespace tempi {

std::unique_ptr<QWidget> createTempiWindow(QStringList) {
    return std::make_unique<QWidget>();
}

} // namespace tempi
