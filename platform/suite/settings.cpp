/*
 * Reads and writes two kinds of settings: configuration in QJCONFIG, and values that a user keeps,
 * held in QJPRESERVED per login or in a local INI file. The KVL_UserLimited configuration chooses
 * between those two stores. While a window opens, reads are answered from a set of values fetched
 * together; at other times each read is a statement of its own. Setting then turns the text into a
 * number or fits it to a field.
 */
#include "platform/suite/settings.h"

#include "platform/data/reading_once.h"
#include "platform/data/sql.h"
#include "platform/suite/globals.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace kestramole {
namespace {

// Stands for both scope and qualifier in config and setConfig. Narrower settings go through
// GETCONFIG and SETCONFIG with their own pair.
constexpr auto wholeSuite = "G";
constexpr auto preservedSection = "Preserved";

// The outer coalesce makes the statement return one row even when no setting matches; $4, the
// fallback, is then the result.
const Sql readConfig{R"(
    SELECT coalesce((SELECT Value_ FROM QJCONFIG WHERE Key_ = $1 AND Scope = $2 AND Qualifier = $3),
                    $4))"};
const Sql allConfig{"SELECT lower(Key_), Value_ FROM QJCONFIG WHERE Scope = $1 AND Qualifier = $2"};
const Sql writeConfig{R"(
    INSERT INTO QJCONFIG (Key_, Scope, Qualifier, Value_) VALUES ($1, $2, $3, $4)
    ON CONFLICT (Key_, Scope, Qualifier) DO UPDATE SET Value_ = excluded.Value_)"};
const Sql readPreserved{R"(
    SELECT coalesce((SELECT Value_ FROM QJPRESERVED WHERE Module = $1 AND UserID = $2 AND Preserved = $3),
                    $4))"};
const Sql allPreserved{"SELECT lower(Preserved), Value_ FROM QJPRESERVED WHERE Module = $1 AND UserID = $2"};
const Sql writePreserved{R"(
    INSERT INTO QJPRESERVED (Module, UserID, Preserved, Value_) VALUES ($1, $2, $3, $4)
    ON CONFLICT (UserID, Module, Preserved) DO UPDATE SET Value_ = excluded.Value_)"};

using KeptValues = std::unordered_map<std::string, std::string>;

/// The value under `key` among those that one statement read together while a window opens, or `fallback`.
/// Keys match as the database matches the parameter: whatever their letter case, without trailing blanks.
std::string keptValue(std::string_view what, std::string_view key, std::string_view fallback, const Sql& all,
                      std::string_view first, std::string_view second)
{
    // The name given to readOnce must tell apart whatever would read different rows: the suite's
    // configuration is "config g|g", and a login's values begin with "preserved". Lower case and
    // clipping let spellings that the database treats alike share one reading.
    const auto values = readOnce<std::shared_ptr<const KeptValues>>(
        fmt::format("{} {}|{}", what, lower(clip(first)), lower(clip(second))), [&] {
            auto read = std::make_shared<KeptValues>();
            // The statements return their names in lower case already, which is why the lookup
            // below lowers just the key it is given. emplace keeps the first value if a name comes
            // twice.
            for (auto& [name, value] : all.rows<std::string, std::string>(first, second))
                read->emplace(std::move(name), std::move(value));
            return std::shared_ptr<const KeptValues>{std::move(read)};
        });
    const auto found = values->find(lower(clip(key)));
    return found != values->end() ? found->second : std::string{fallback};
}

bool plainAscii(std::string_view text)
{
    // The cast is needed where char is signed: the byte 0xE9 would be -23 there and would pass as
    // less than 0x80.
    return std::ranges::all_of(text, [](char letter) { return static_cast<unsigned char>(letter) < 0x80; });
}

} // namespace

int Setting::number() const
{
    const auto value = decimal();
    // The size is tested before narrowing, so 3000000000 gives 0 and not a wrapped number.
    // -2147483648 gives 0 too, because its absolute value is one above the largest int.
    return value.abs() <= std::numeric_limits<int>::max() ? static_cast<int>(value.toLong()) : 0;
}

void Setting::assignTo(Field field) const
try {
    // Whole fields go through number, so an out-of-range value arrives as 0. Text is cut to the
    // field's length: "ABCDE" becomes "ABC" in a field of 3. Other kinds get the text as it is.
    const auto& type = field.type();
    if (type.kind == FieldKind::Whole)
        field.assign(toText(number()));
    else
        field.assign(type.isText() && type.length > 0 ? left(text_, type.length) : text_);
} catch (const ValueError&) {
    // Text that the field rejects with a ValueError is replaced by an empty assignment, so one bad
    // stored value does not stop a sign-in that loads many.
    field.assign("");
}

Setting config(std::string_view key, std::string_view fallback)
{
    return Setting{GETCONFIG(key, wholeSuite, wholeSuite, fallback)};
}

void setConfig(std::string_view key, std::string_view value)
{
    SETCONFIG(key, wholeSuite, wholeSuite, value);
}

Setting preserved(std::string_view key, std::string_view fallback, std::string_view module)
{
    if (preservedPerLogin()) return loginSetting(key, fallback, module);
    // The module plays no part in the local file, so modules that use the same key there share one
    // value.
    return Setting{localSettings().get(preservedSection, key, fallback)};
}

void setPreserved(std::string_view key, std::string_view value, std::string_view module)
{
    // Must choose the store by the same test as preserved, or a value would be written to one
    // place and read from another.
    if (preservedPerLogin())
        setLoginSetting(key, value, module);
    else
        localSettings().put(preservedSection, key, value);
}

bool preservedPerLogin()
{
    // Read through config and not through preserved, which calls this function and would never
    // come to an end.
    return config("KVL_UserLimited").isOn();
}

Setting loginSetting(std::string_view key, std::string_view fallback, std::string_view module)
{
    // Goes to the login's store whatever KVL_UserLimited says. GLO.CURRENTLOGIN must already be
    // set, since it is part of the key.
    return Setting{GETPRESERVED(module, GLO.CURRENTLOGIN, key, fallback)};
}

void setLoginSetting(std::string_view key, std::string_view value, std::string_view module)
{
    SETPRESERVED(module, GLO.CURRENTLOGIN, key, value);
}

IniFile localSettings()
{
    return IniFile{"IN.INI"};
}

std::string GETCONFIG(std::string_view key, std::string_view scope, std::string_view qualifier,
                      std::string_view fallback)
{
    // An opening window asks for many settings: they are read together, once.
    if (!readingOnce() || !plainAscii(key) || !plainAscii(scope) || !plainAscii(qualifier))
        return readConfig.value<std::string>(key, scope, qualifier, fallback);
    // Reached while readings are shared and all three names are plain ASCII. Other names go to the
    // statement above, which leaves the matching of their letter case to the database.
    return keptValue("config", key, fallback, allConfig, scope, qualifier);
}

void SETCONFIG(std::string_view key, std::string_view scope, std::string_view qualifier,
               std::string_view value)
{
    writeConfig.run(key, scope, qualifier, value);
}

std::string GETPRESERVED(std::string_view module, std::string_view login, std::string_view key,
                         std::string_view fallback)
{
    // The parts of an opening window ask for several of the login's own values: they too are read together.
    if (!readingOnce() || !plainAscii(module) || !plainAscii(login) || !plainAscii(key))
        return readPreserved.value<std::string>(module, login, key, fallback);
    // Grouped by module and login, so another key of the same pair needs no further statement
    // during the same opening.
    return keptValue("preserved", key, fallback, allPreserved, module, login);
}

void SETPRESERVED(std::string_view module, std::string_view login, std::string_view key,
                  std::string_view value)
{
    writePreserved.run(module, login, key, value);
}

} // namespace kestramole
