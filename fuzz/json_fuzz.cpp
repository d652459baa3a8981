// The JSON reader and the readers of its values.
//
// Any bytes give a value or a FormatError, a value written out reads back as itself, and every reader of a value,
// lenient or strict, ends.
#include "fuzz_input.h"

#include <cstdlib>

namespace tempi {
namespace {

void readEveryWay(const Json& json, int depth) {
    (void)json.optText();
    (void)json.optInteger();
    (void)json.optInteger64();
    (void)json.optReal();
    (void)json.optFlag();
    (void)json.texts();
    (void)json.optDateTime();
    (void)json.optInstant();
    (void)json.optDate();
    fuzz::expectingRefusals([&] { (void)json.asInteger(); });
    fuzz::expectingRefusals([&] { (void)json.asNumber(); });
    fuzz::expectingRefusals([&] { (void)json.asDateTime(); });
    fuzz::expectingRefusals([&] { (void)json.asInstant(); });
    fuzz::expectingRefusals([&] { (void)json.asDate(); });
    if (depth > 4) return;
    for (const Json& item : json.items()) readEveryWay(item, depth + 1);
    for (const auto& [key, value] : json.members()) {
        (void)json[key];
        readEveryWay(value, depth + 1);
    }
}

} // namespace
} // namespace tempi

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tempi;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<Json> json = Json::tryParse(bytes);
    if (!json) return 0;
    const QByteArray written = json->toUtf8();
    const std::optional<Json> again = Json::tryParse(written);
    // What the writer gives, the reader must take back unchanged.
    if (!again || !(*again == *json) || again->toUtf8() != written) std::abort();
    readEveryWay(*json, 0);
    return 0;
}
