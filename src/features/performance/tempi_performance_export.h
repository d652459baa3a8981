// The month leaving the program: its figures as a CSV file and the table as a PNG picture, both through the save
// dialog, with the message that tells the user how it went.
#pragma once

#include "domain/pay/tempi_performance_row.h"
#include "platform/file_dialogs.h"
#include "ui/kit/tempi_matrix_table.h"

namespace tempi {

enum class TempiPerformanceExportResult { saved, copied, cancelled, unavailable };

/// Stands in for the platform's save dialog: writes the request's bytes and answers the path, or none.
using TempiSaveFile = std::function<Future<std::optional<QString>>(SaveFileRequest)>;

/// The dialog's failures reach the caller.
Future<TempiPerformanceExportResult> tempiSaveNativePerformanceExport(QByteArray bytes, QString fileName,
                                                                      QString dialogTitle, QString extension,
                                                                      TempiSaveFile saveFile = {});
Future<TempiPerformanceExportResult> tempiDownloadCsv(QByteArray bytes, QString fileName, TempiSaveFile saveFile = {});

/// Follows identity masking as it stands. Where nothing can be saved the text goes to the clipboard.
Future<TempiPerformanceExportResult> tempiExportPerformanceRowsCsv(QList<TempiPerformanceRow> rows,
                                                                   std::optional<QDate> monthEnd,
                                                                   std::optional<QDate> monthStart,
                                                                   TempiSaveFile saveFile = {});

/// Does nothing once `isCurrent` says the page has moved on, and says nothing then either.
Future<> tempiExportPerformanceWithFeedback(Context context, std::optional<QDate> monthEnd,
                                            std::function<bool()> isCurrent, QList<TempiPerformanceRow> rows,
                                            std::optional<QDate> monthStart);

/// The table at twice its size, once the frame being drawn is done. A StateError when the table shows no grid.
Future<QImage> tempiRenderPerformanceCapture(Context context, std::shared_ptr<TempiMatrixCapture> capture);

Future<TempiPerformanceExportResult> tempiCapturePerformancePng(Context context,
                                                                std::shared_ptr<TempiMatrixCapture> capture,
                                                                std::optional<QDate> monthEnd,
                                                                std::optional<QDate> monthStart);
Future<TempiPerformanceExportResult> tempiDownloadPerformanceCapture(QByteArray bytes, QString fileName);
/// True once the picture is on the clipboard.
Future<bool> tempiCopyPerformancePng(Context context, std::shared_ptr<TempiMatrixCapture> capture);

} // namespace tempi
