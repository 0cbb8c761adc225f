#pragma once
// Handler arguments from the two places that give them: a scene binding's "arg" (JSON) and an input
// script's text. Both end as a HandlerArg of the handler's kind.

#include <optional>
#include <string>

#include "engine/io/type_registry.h"

namespace engine::io::detail {

// Whether a binding's "arg" (nullptr when absent) has the JSON type the handler's argument takes.
bool argFitsJson(ArgKind kind, const Json* arg);

// Reads a binding's argument; nullopt after reporting to the context. `canonical` receives the argument
// as the writer writes it back ("" for none).
std::optional<HandlerArg> argFromJson(const HandlerInfo& handler, const Json* arg, ReadContext& ctx, std::string& canonical);

// Converts a script's text to the handler's argument; object paths are looked up in `scene`.
std::optional<HandlerArg> argFromText(const HandlerInfo& handler, const std::string& text, const Scene& scene,
                                      std::string& problem);

} // namespace engine::io::detail
