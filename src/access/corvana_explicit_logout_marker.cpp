/*
 * Keeps a time stamp in web storage under one fixed key; isMarked asks only whether the value is
 * not blank, so a mark does not expire with age and stays until clear removes it.
 */
#include "access/corvana_explicit_logout_marker.h"

#include "core/clock.h"
#include "core/date_time.h"
#include "core/text.h"
#include "platform/web_storage.h"

namespace tempi::CorvanaExplicitLogoutMarker {
namespace {

const QString kKey = u"corvana.explicit_logout.v1"_s;

} // namespace

void mark() {
    WebStorage::setItem(kKey, toIso(now()));
}

void clear() {
    WebStorage::removeItem(kKey);
}

bool isMarked() {
    return !isBlank(WebStorage::getItem(kKey));
}

} // namespace tempi::CorvanaExplicitLogoutMarker
