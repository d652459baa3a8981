// The application's window. The platform services and the deployment settings are in place before it is made.
#pragma once

#include <memory>

#include <QWidget>

namespace tempi {

std::unique_ptr<QWidget> createTempiWindow();

} // namespace tempi
