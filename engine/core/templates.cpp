/*
 * Maps resource paths to builder functions and runs them on request. The map is thread-local, so
 * each thread registers its own templates, and registering a path again replaces its builder.
 */
#include "engine/core/templates.h"

#include <map>

#include "engine/core/node.h"

namespace lantern {
namespace {
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
    thread_local std::map<std::string, Templates::Builder, std::less<>> registry;
    return registry;
}
}  // namespace

void Templates::Register(std::string path, Builder builder) {
    Registry()[std::move(path)] = std::move(builder);
}

bool Templates::Has(std::string_view path) {
    return Registry().find(path) != Registry().end();
}

Node* Templates::Instantiate(std::string_view path, Node* parent) {
    auto it = Registry().find(path);
    // A null parent also yields null, so builders are never called with one.
    if (it == Registry().end() || !parent) return nullptr;
    Builder builder = it->second;  // a builder may register or instantiate others
    return builder(parent);
}

void Templates::Clear() {
    Registry().clear();
}

}  // namespace lantern
