#pragma once
// Turns one JSON symbol object (after template expansion) into a Symbol,
// reporting every wrong field; see assets/library/README.md for the format.
#include <optional>
#include <string>

#include "platform/library_checks.h"
#include "platform/library_json.h"
#include "platform/symbol.h"

namespace platform::library {

// "symbol 'name'" when the object has a usable name, else "symbols[index]".
std::string symbolContext(const Json& entry, size_t index);

// The symbol, or nothing when any field was wrong (each one reported).
std::optional<Symbol> parseSymbol(const Json& entry, const std::string& context, Diagnostics& diag);

}  // namespace platform::library
