// Pictures from the network: fetched once, decoded off the UI thread at a bounded size, kept within a budget
// for as long as they are asked for.
#pragma once

#include <QCache>
#include <QImage>
#include <QSet>

#include "core/clock.h"
#include "core/future.h"
#include "core/generation.h"

namespace tempi {

struct ImageSource {
    QString url;
    /// The picture is decoded no larger than this, keeping its proportions.
    QSize bound{1024, 1024};

    bool operator==(const ImageSource&) const = default;
};

/// Reach it through processWide<ImageCache>().
class ImageCache : public Shared {
public:
    static constexpr qsizetype kBudgetBytes = 64 << 20;
    /// A picture that nobody has asked for during a whole such period is dropped.
    static constexpr Duration kSweepPeriod = 10min;

    /// Null when it is not held.
    QImage held(const ImageSource& source);

    /// Fails for anything but a web address that answers with a picture of a sensible size.
    Future<QImage> load(const ImageSource& source);

    qsizetype heldBytes() const { return images_.totalCost(); }
    /// Running loads end for their callers, but are neither joined nor kept.
    void clear();

private:
    Future<QImage> fetch(ImageSource source);
    void keep(const QString& key, const QImage& image);
    void dropUnused();

    QCache<QString, QImage> images_{kBudgetBytes};
    std::map<QString, Future<QImage>> flights_;
    Generation clearings_;
    QSet<QString> usedSinceSweep_;
    Timer sweep_;
};

} // namespace tempi
