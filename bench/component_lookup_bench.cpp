// Finding a component by type on a button made by the UI factory (a rect, an image and a
// button on the node; a label on its child), as the renderer, the pointer router and the
// layout do many times a frame: the first component, one further on, a base class, an
// interface beside Component, and a type the node does not have.
#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_factory.h"

namespace lantern {
namespace {

template <class T>
void Lookup(benchmark::State& state) {
    Runtime runtime;
    Node* canvas = ui::CreateCanvas(runtime.SceneRoot(), "Canvas");
    Node* button = ui::CreateButton(canvas, "Button", "Go")->GetNode();
    for (auto _ : state)
        benchmark::DoNotOptimize(button->GetComponent<T>());
    state.counters["components"] = static_cast<double>(button->ComponentCount());
}

BENCHMARK_TEMPLATE(Lookup, RectTransform)->Name("First");
BENCHMARK_TEMPLATE(Lookup, Button)->Name("Later");
BENCHMARK_TEMPLATE(Lookup, Graphic)->Name("BaseClass");
BENCHMARK_TEMPLATE(Lookup, IPointerClickHandler)->Name("Interface");
BENCHMARK_TEMPLATE(Lookup, ScrollView)->Name("Missing");

}  // namespace
}  // namespace lantern

BENCHMARK_MAIN();
