#pragma once
// UI templates: builder functions registered under a resource path such as
// "Prefabs/EndPanel".  Instantiating one builds its widget tree under a parent and
// returns the new top node; an unknown path reads as none (the caller logs).
#include <functional>
#include <string>
#include <string_view>

namespace lantern {

class Node;

class Templates {
public:
    using Builder = std::function<Node*(Node* parent)>;

    static void Register(std::string path, Builder builder);
    static bool Has(std::string_view path);
    static Node* Instantiate(std::string_view path, Node* parent);
    static void Clear();
};

}  // namespace lantern
