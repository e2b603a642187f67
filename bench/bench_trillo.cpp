// TRILLO's rendering: parsing, merging, synthesis and band-limiting a
// three-voice piece of 60 seconds to a WAV file. The real-time factor
// (seconds of music per second of work) must be at least 300.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/audio/one_bit_stream.h"
#include "player/merge_voices.h"
#include "player/numbers.h"
#include "player/parse_music_line.h"
#include "player/play_voices.h"
#include "trillo_piece.h"

namespace {

// Every line goes through the same state in order, because a voice of the piece runs over several
// lines and only its first line names the voice. The voices are merged last, once all three have
// been parsed.
player::TrilloState parsed_piece() {
    player::TrilloState s;
    player::InitParser(s);
    player::ClearScore(s);
    for (const auto& l : trillo_sixty_second_piece()) player::ParseMusicLine(s, l);
    // The piece's text holds no tempo command, so tempo 0, on which its length of about 60 seconds
    // rests, is put in here, before the merge.
    s.Score[1] = player::TempoWord(0);
    player::MergeVoices(s);
    return s;
}

void BM_TrilloRenderSixtySecondsToWav(benchmark::State& state) {
    std::string path = (std::filesystem::temp_directory_path() / "bench_trillo.wav").string();
    double music = 0, work = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        player::TrilloState s = parsed_piece();
        std::string error;
        // The stream runs at three times the step rate, while r.steps is counted at
        // kStepsPerSecond itself.
        auto out = platform::audio::OneBitStream::to_wav(3 * player::kStepsPerSecond, path, error);
        if (!out) {
            state.SkipWithError(error.c_str());
            return;
        }
        player::PlayResult r = player::PlayThreeVoices(s.Score, *out);
        // Finishing comes before the clock is read, so completing the file counts as work.
        out->finish();
        work += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        music += double(r.steps) / player::kStepsPerSecond;
    }
    state.counters["music_s"] = music / double(state.iterations());
    // Both sums cover all iterations: 60 seconds of music rendered in 0.2 seconds of work gives
    // 300.
    state.counters["realtime_x"] = music / work;
    std::filesystem::remove(path);
}
BENCHMARK(BM_TrilloRenderSixtySecondsToWav)->Unit(benchmark::kMillisecond)->UseRealTime();

// Synthesis alone, into memory.
void BM_TrilloSynthesisSixtySeconds(benchmark::State& state) {
    // Parsed once outside the loop, so only making the stream and playing are timed.
    player::TrilloState s = parsed_piece();
    for (auto _ : state) {
        auto out = platform::audio::OneBitStream::to_memory(3 * player::kStepsPerSecond);
        benchmark::DoNotOptimize(player::PlayThreeVoices(s.Score, *out).steps);
    }
}
BENCHMARK(BM_TrilloSynthesisSixtySeconds)->Unit(benchmark::kMillisecond);

}  // namespace
