/*
 * Keeps an object's members in a list, in the order they were added, and finds them by scanning it
 * from the front. Reading and changing by key both go through `find`, whose result points into
 * that list. Equality and lookup rely on distinct keys: the initializer list and `set` see to that
 * themselves, while `ofDistinct` takes it as given.
 */
#include "core/json.h"

#include <algorithm>

namespace tempi {

QString JsonKey::toString() const {
    return ascii_ ? QString::fromLatin1(ascii_, size_) : QStringView(utf16_, size_).toString();
}

// Reads `size_` units of `name` without looking at its length, so the lengths must be known to
// agree before the call.
bool JsonKey::hasSameCharacters(const QString& name) const {
    const char16_t* characters = QStringView(name).utf16();
    return ascii_ ? std::equal(ascii_, ascii_ + size_, characters) : std::equal(utf16_, utf16_ + size_, characters);
}

JsonMember::JsonMember(const char* name, Json content) : key(QString::fromUtf8(name)), value(std::move(content)) {}

JsonObject::JsonObject() = default;
JsonObject::JsonObject(const JsonObject&) = default;
JsonObject::JsonObject(JsonObject&&) noexcept = default;
JsonObject& JsonObject::operator=(const JsonObject&) = default;
JsonObject& JsonObject::operator=(JsonObject&&) noexcept = default;
JsonObject::~JsonObject() = default;

JsonObject::JsonObject(std::initializer_list<JsonMember> members) {
    members_.reserve(qsizetype(members.size()));
    for (const JsonMember& member : members) {
        // A repeated key keeps its first place and takes its last value: a=1, b=2, a=3 becomes
        // a=3, b=2.
        if (contains(member.key))
            set(member.key, member.value);
        else
            members_.append(member);
    }
}

JsonObject JsonObject::ofDistinct(QList<JsonMember> members) {
    JsonObject object;
    object.members_ = std::move(members);
    return object;
}

const JsonMember* JsonObject::find(JsonKey key) const {
    for (const JsonMember& member : *this)
        if (key.matches(member.key)) return &member;
    return nullptr;
}

// A missing key and a stored null read alike here; `contains` tells them apart.
const Json& JsonObject::operator[](JsonKey key) const {
    static const Json kNull;
    const JsonMember* member = find(key);
    return member ? member->value : kNull;
}

bool JsonObject::contains(JsonKey key) const {
    return find(key) != nullptr;
}

qsizetype JsonObject::size() const {
    return members_.size();
}

QStringList JsonObject::keys() const {
    QStringList names;
    names.reserve(size());
    for (const JsonMember& member : *this) names.append(member.key);
    return names;
}

const JsonMember* JsonObject::begin() const {
    return members_.constData();
}

const JsonMember* JsonObject::end() const {
    return members_.constData() + members_.size();
}

JsonObject& JsonObject::set(JsonKey key, Json value) {
    // The index is worked out before the non-const access, which may move a shared list to new
    // storage and leave `member` pointing at the old one.
    if (const JsonMember* member = find(key))
        members_[member - begin()].value = std::move(value);
    else
        members_.emplaceBack(key.toString(), std::move(value));
    return *this;
}

JsonObject& JsonObject::setAll(const JsonObject& other) {
    for (const JsonMember& member : other) set(member.key, member.value);
    return *this;
}

JsonObject& JsonObject::remove(JsonKey key) {
    if (const JsonMember* member = find(key)) members_.removeAt(member - begin());
    return *this;
}

JsonObject JsonObject::withoutNulls() const {
    JsonObject kept = *this;
    kept.members_.removeIf([](const JsonMember& member) { return member.value.isNull(); });
    return kept;
}

// Order does not count. With equal sizes and distinct keys, looking in one direction is enough.
bool JsonObject::operator==(const JsonObject& other) const {
    return size() == other.size() && std::all_of(begin(), end(), [&](const JsonMember& member) {
               const JsonMember* counterpart = other.find(member.key);
               return counterpart && counterpart->value == member.value;
           });
}

} // namespace tempi
