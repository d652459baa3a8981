/*
 * Writes the monthly performance table out as CSV text or as a PNG picture. Both kinds of file end
 * in tempiSaveNativePerformanceExport(), which asks for a place to save and tells a saved file
 * from a cancelled dialog. The picture functions first wait for a frame and throw when no image
 * comes out, leaving the failure to their caller, whereas tempiExportPerformanceWithFeedback()
 * turns the outcome of a CSV export into a message.
 */
#include "features/performance/tempi_performance_export.h"

#include "domain/people/tempi_privacy.h"
#include "domain/performance/tempi_performance_csv_export.h"
#include "platform/clipboard.h"
#include "ui/kit/kit.h"

#include <QBuffer>

namespace tempi {
namespace {

constexpr double kCapturePixelRatio = 2.0;

// Lets a coroutine wait for the frame callback. The callback holds its own copy of the completer,
// so it does not refer to a local of this function.
Future<> afterFrame(Context context) {
    const Completer<void> drawn;
    context.afterFrame([drawn] { drawn.complete(); });
    co_await drawn.future();
}

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to derive it from. If nothing could
    // be encoded the array stays empty, which renderPng() turns into an error.
    image.save(&buffer, "PNG");
    return bytes;
}

Future<QByteArray> renderPng(Context context, std::shared_ptr<TempiMatrixCapture> capture) {
    const QByteArray bytes = pngBytes(co_await tempiRenderPerformanceCapture(context, capture));
    if (bytes.isEmpty()) throw StateError(u"Performance capture failed."_s);
    co_return bytes;
}

// Cancelling is the user's own choice and gets no message. The switch has no default, so that a
// compiler can warn when a new result is not handled.
std::optional<QString> csvMessage(TempiPerformanceExportResult result) {
    switch (result) {
    case TempiPerformanceExportResult::saved: return u"Export mensuel CSV enregistré."_s;
    case TempiPerformanceExportResult::copied: return u"Export mensuel CSV copié."_s;
    case TempiPerformanceExportResult::cancelled: return std::nullopt;
    case TempiPerformanceExportResult::unavailable: return u"Export mensuel CSV indisponible sur cet appareil."_s;
    }
    return std::nullopt;
}

} // namespace

Future<TempiPerformanceExportResult> tempiSaveNativePerformanceExport(QByteArray bytes, QString fileName,
                                                                      QString dialogTitle, QString extension,
                                                                      TempiSaveFile saveFile) {
    const SaveFileRequest request{.title = dialogTitle, .fileName = fileName, .extension = extension, .bytes = bytes};
    // A save function given by the caller takes the place of the process-wide dialog, and is sent
    // the same request.
    const auto path = co_await (saveFile ? saveFile(request) : processWide<FileDialogs>().save(request));
    // No path and a path made only of blanks both count as cancelled; the path itself is not
    // passed on.
    co_return path && !path->trimmed().isEmpty() ? TempiPerformanceExportResult::saved
                                                 : TempiPerformanceExportResult::cancelled;
}

Future<TempiPerformanceExportResult> tempiDownloadCsv(QByteArray bytes, QString fileName, TempiSaveFile saveFile) {
    return tempiSaveNativePerformanceExport(bytes, fileName, u"Enregistrer le CSV mensuel"_s, u"csv"_s, saveFile);
}

Future<TempiPerformanceExportResult> tempiExportPerformanceRowsCsv(QList<TempiPerformanceRow> rows,
                                                                   std::optional<QDate> monthEnd,
                                                                   std::optional<QDate> monthStart,
                                                                   TempiSaveFile saveFile) {
    // The text is built before the dialog opens, with the privacy setting of that moment;
    // switching masking while the dialog is open does not change what is saved.
    const QString text = tempiPerformanceRowsCsv(rows, monthEnd, tempiPrivacyMaskingEnabled().value(), monthStart);
    const auto result = co_await tempiDownloadCsv(tempiPerformanceCsvBytes(text),
                                                  tempiPerformanceCsvFilename(monthStart, monthEnd), saveFile);
    if (result != TempiPerformanceExportResult::unavailable) co_return result;
    co_await processWide<Clipboard>().setText(text);
    co_return TempiPerformanceExportResult::copied;
}

Future<> tempiExportPerformanceWithFeedback(Context context, std::optional<QDate> monthEnd,
                                            std::function<bool()> isCurrent, QList<TempiPerformanceRow> rows,
                                            std::optional<QDate> monthStart) {
    // Asked once here, so that an outdated request opens no dialog, and again at the end, because
    // the user may have moved to another month while the dialog was open. In that second case the
    // file is still saved and only the message is dropped.
    if (!isCurrent()) co_return;
    // settle() delivers a thrown error as a failed result, so that it ends in the danger message
    // below instead of leaving this coroutine.
    const auto result = co_await settle(tempiExportPerformanceRowsCsv(rows, monthEnd, monthStart));
    const auto message =
        result.ok() ? csvMessage(result.value()) : u"Export mensuel CSV impossible. Veuillez réessayer."_s;
    // The message is empty after a cancelled export, so nothing is shown then.
    if (message && context.mounted() && isCurrent())
        showMessage(context, *message, result.ok() ? Tone::success : Tone::danger);
}

Future<QImage> tempiRenderPerformanceCapture(Context context, std::shared_ptr<TempiMatrixCapture> capture) {
    // The wait comes before the rendering, so that changes made just before the call are drawn and
    // can appear in the picture.
    co_await afterFrame(context);
    // A missing capture is given the same null image as a failed rendering, so one test covers
    // both.
    const QImage image = capture ? capture->render(kCapturePixelRatio) : QImage();
    if (image.isNull()) throw StateError(u"Performance capture is not ready."_s);
    co_return image;
}

Future<TempiPerformanceExportResult> tempiCapturePerformancePng(Context context,
                                                                std::shared_ptr<TempiMatrixCapture> capture,
                                                                std::optional<QDate> monthEnd,
                                                                std::optional<QDate> monthStart) {
    // The picture is rendered and encoded before the dialog opens, so a failed capture throws
    // without first asking the user for a file name.
    const QByteArray bytes = co_await renderPng(context, capture);
    co_return co_await tempiDownloadPerformanceCapture(bytes, tempiPerformanceCaptureFilename(monthStart, monthEnd));
}

Future<TempiPerformanceExportResult> tempiDownloadPerformanceCapture(QByteArray bytes, QString fileName) {
    return tempiSaveNativePerformanceExport(bytes, fileName, u"Enregistrer la capture PNG"_s, u"png"_s);
}

// Answers true or throws; a capture that is not ready arrives as an exception, not as false. The
// image goes to the clipboard directly, without the PNG encoding that the file needs.
Future<bool> tempiCopyPerformancePng(Context context, std::shared_ptr<TempiMatrixCapture> capture) {
    const QImage image = co_await tempiRenderPerformanceCapture(context, capture);
    co_await processWide<Clipboard>().setImage(image);
    co_return true;
}

} // namespace tempi
