#pragma once

#include "platform/access/access.h"
#include "platform/ui/browse.h"

// A window's rights, written as a table: the access name, and per position the right's name and what it
// governs when the login lacks it (or, for a right whose name begins with "Restrict", when it holds it).
//
//     Rights rights{"TARSalesRep", {
//         {1, "Insert", disables(insertButton)},
//         {2, "Change", disables(changeButton)},
//         {3, "Delete", disables(deleteButton)},
//     }};
//
// The window reads the rights when it opens and whenever the user comes back to it, and keeps them
// applied after every event; Ctrl+F8 registers the list so that a supervisor can grant it.

namespace kestramole {

struct RightEffect {
    enum class Kind { None, Disable, Hide, ReadOnly, NarrowColumn };
    Kind kind = Kind::None;
    std::vector<Control*> controls;
    Browse* list = nullptr;
    Field column;
};

template <std::derived_from<Control>... C>
RightEffect disables(C&... controls)
{
    return {RightEffect::Kind::Disable, {&controls...}};
}

template <std::derived_from<Control>... C>
RightEffect hides(C&... controls)
{
    return {RightEffect::Kind::Hide, {&controls...}};
}

template <std::derived_from<Control>... C>
RightEffect makesReadOnly(C&... controls)
{
    return {RightEffect::Kind::ReadOnly, {&controls...}};
}

/// The list's column of that field gets no width.
inline RightEffect narrows(Browse& list, Field column)
{
    return {RightEffect::Kind::NarrowColumn, {}, &list, column};
}

struct Right {
    int position;
    std::string name;
    RightEffect effect = {};
    /// A supervisor is never restricted by this right.
    bool supervisorPasses = false;
};

class Rights {
public:
    /// What a window without the "Access" right does.
    enum class WithoutAccess {
        Refuse,            ///< the access-refused message, and no window
        PrimeInsertUnseen, ///< an insert is primed and cancelled again, unseen; other requests are refused
    };

    Rights(std::string accessName, std::vector<Right> rights,
           WithoutAccess withoutAccess = WithoutAccess::Refuse);

    const std::string& accessName() const { return accessName_; }
    /// The list of 32 positions, as it is registered.
    const std::string& list() const { return list_; }
    WithoutAccess withoutAccess() const { return withoutAccess_; }
    /// The rights of the table, each with what it governs.
    const std::vector<Right>& entries() const { return rights_; }

    void read();
    bool holds(int position) const { return (mask_ >> position & 1u) != 0; }
    bool holds(std::string_view name) const;
    bool hasAccess() const { return holds(0); }
    /// Whether the right's restriction applies: a missing right, or a held "Restrict" one.
    bool restricts(const Right& right) const;
    void registerList() const;
    void liftAll();
    void apply();
    AccessRightsMask mask() const { return mask_; }

private:
    std::string accessName_;
    std::vector<Right> rights_;
    std::string list_;
    WithoutAccess withoutAccess_;
    AccessRightsMask mask_ = 0;
    bool supervisor_ = false;
};

} // namespace kestramole
