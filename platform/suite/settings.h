#pragma once

#include "platform/values/field.h"
#include "platform/values/ini_file.h"

// The suite's settings. Nothing is cached: every read asks the store again. Keys match whatever their
// letter case, and a missing one answers the fallback.

namespace kestramole {

/// A setting's value, which is always stored as text.
class Setting {
public:
    explicit Setting(std::string_view text) : text_{clip(text)} {}

    std::string text() const { return text_; }
    /// 0 when the text is not a number.
    Decimal decimal() const { return Decimal::parseOrZero(text_); }
    /// The whole part; 0 when the text is not a number or too large a one.
    int number() const;
    bool isOn() const { return decimal() == 1; }
    /// Never fails: a text is cut to the field's width, and what else the field cannot hold empties it.
    void assignTo(Field field) const;

private:
    std::string text_;
};

/// A value of the whole suite: config("IN_QtyFormat3", "2").number().
Setting config(std::string_view key, std::string_view fallback = "0");
void setConfig(std::string_view key, std::string_view value);

/// A value of the current user. It lives with the login when preservedPerLogin(), else in localSettings().
Setting preserved(std::string_view key, std::string_view fallback = "0", std::string_view module = "IN");
void setPreserved(std::string_view key, std::string_view value, std::string_view module = "IN");
bool preservedPerLogin();

/// A value of the current user that always lives with the login.
Setting loginSetting(std::string_view key, std::string_view fallback = "0", std::string_view module = "IN");
void setLoginSetting(std::string_view key, std::string_view value, std::string_view module = "IN");

/// IN.INI in the working folder, which the logins of a workstation share.
IniFile localSettings();

/// Scope and qualifier are "G" and "G" for the whole suite, or "S" and a SiteID.
std::string GETCONFIG(std::string_view key, std::string_view scope, std::string_view qualifier,
                      std::string_view fallback);
void SETCONFIG(std::string_view key, std::string_view scope, std::string_view qualifier,
               std::string_view value);

std::string GETPRESERVED(std::string_view module, std::string_view login, std::string_view key,
                         std::string_view fallback);
void SETPRESERVED(std::string_view module, std::string_view login, std::string_view key,
                  std::string_view value);

} // namespace kestramole
