// What one picture of the opening video costs, against the 16.7 ms of a 60 fps frame.
//
//   DecodePicture        FFmpeg decoding plus the conversion to RGBA (the worker thread's
//                        share), per picture of content/Videos/GameStart.mp4
//   UploadPicture        SDL_UpdateTexture of one 720p RGBA picture into a streaming
//                        texture (the main thread's share; software renderer here, a
//                        GPU renderer uploads faster)
//   PlayAtSixtyFps       the whole video through the player in real time, 60 frames a
//                        second, counters: pictures shown and dropped
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/ui/video_image.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_player.h"

namespace lantern {
namespace {

const std::filesystem::path OPENING =
    std::filesystem::path(LANTERN_CONTENT_DIR) / "Videos" / "GameStart.mp4";

void DecodePicture(benchmark::State& state) {
    VideoDecoder decoder;
    std::string error;
    if (!decoder.Open(OPENING, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    VideoFrame frame;
    for (auto _ : state) {
        if (decoder.Next(frame, error) != VideoDecoder::Result::Frame) {
            state.PauseTiming();
            decoder.SeekTo(0, error);
            state.ResumeTiming();
            decoder.Next(frame, error);
        }
        benchmark::DoNotOptimize(frame.rgba.data());
    }
    state.counters["budget_ms"] = 1000.0 / 60;
}
BENCHMARK(DecodePicture)->Unit(benchmark::kMillisecond);

void UploadPicture(benchmark::State& state) {
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                        SDL_TEXTUREACCESS_STREAMING, 1280, 720)
                                    : nullptr;
    if (!texture) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    VideoDecoder decoder;
    std::string error;
    VideoFrame frame;
    if (!decoder.Open(OPENING, error) ||
        decoder.Next(frame, error) != VideoDecoder::Result::Frame) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        SDL_UpdateTexture(texture, nullptr, frame.rgba.data(), frame.width * 4);
        benchmark::ClobberMemory();
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(UploadPicture)->Unit(benchmark::kMillisecond);

void PlayAtSixtyFps(benchmark::State& state) {
    uint64_t shown = 0, dropped = 0;
    for (auto _ : state) {
        Runtime runtime;
        Time::Reset();
        Node* node = runtime.SceneRoot()->AddChild("Video");
        auto* image = node->AddComponent<VideoImage>();
        auto* player = node->AddComponent<VideoPlayer>();
        player->url = OPENING.string();
        player->targetImage = image;
        bool ended = false;
        Connection end = player->loopPointReached.Subscribe([&] { ended = true; });
        player->Play();
        auto next = std::chrono::steady_clock::now();
        for (int frames = 0; !ended && frames < 60 * 20; ++frames) {
            next += std::chrono::microseconds(16667);
            runtime.RunFrame(1.0f / 60);
            std::this_thread::sleep_until(next);
        }
        shown = player->FramesShown();
        dropped = player->FramesDropped();
    }
    state.counters["shown"] = static_cast<double>(shown);
    state.counters["dropped"] = static_cast<double>(dropped);
}
BENCHMARK(PlayAtSixtyFps)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace lantern

BENCHMARK_MAIN();
