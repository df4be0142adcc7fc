/*
 * Turns sentences into float samples by running a speech program once per sentence on a worker
 * thread. A request gets an id and joins a queue; the worker takes it off, runs the program,
 * decodes the WAV from its output and files the samples under that id. The game polls with the id
 * until it gets a clip name and length, and the samples are then fetched by that name. One mutex
 * guards the queue, both result maps and the id being made, and it is released while the program
 * runs.
 */
#include "sdl/espeak_speech.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "eng/log.hpp"

extern char** environ;

namespace sdl {

// Tries the entries left to right, so the first match wins. Empty entries are skipped rather than
// read as the current directory: "/usr/bin::/bin" tries two places. After the last entry `from` is
// one past the size, which ends the loop; an empty search path gives one empty entry and so no
// result.
std::string findProgram(std::string_view name, std::string_view searchPath) {
    std::size_t from = 0;
    while (from <= searchPath.size()) {
        std::size_t to = searchPath.find(':', from);
        if (to == std::string_view::npos) to = searchPath.size();
        const std::string_view dir = searchPath.substr(from, to - from);
        if (!dir.empty()) {
            std::string path = std::string(dir) + "/" + std::string(name);
            struct stat st {};
            // Directories can carry the execute bit too, hence the test for a regular file.
            if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0)
                return path;
        }
        from = to + 1;
    }
    return {};
}

std::optional<std::string> runProgram(const std::string& path, const std::vector<std::string>& args,
                                      std::string_view input, double limitSeconds) {
    int in[2], out[2];
    // Close-on-exec keeps the pipe ends from leaking into the child. If it inherited the write end
    // of its own input, it would never see that input end. The copies made by dup2 below lose the
    // flag, so descriptors 0 and 1 survive the exec.
    if (::pipe2(in, O_CLOEXEC) != 0) return std::nullopt;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return std::nullopt;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number instead of setting errno, and it takes the path as
    // given, without searching PATH.
    const int rc = ::posix_spawn(&pid, path.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
    ::close(out[1]);
    if (rc != 0) {
        ::close(in[1]);
        ::close(out[0]);
        return std::nullopt;
    }
    // A sentence is far smaller than a pipe holds, so it is written whole
    // before the output is read. A program that does not read it makes the
    // write fail with EPIPE: the signal that comes with it is held back for
    // this thread alone and taken away, so it never ends the game.
    sigset_t pipeSignal, before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    // A write may take only part of the text, so this goes on from `done`. A failed write only
    // ends the loop; the exit status decides below whether the run counts.
    for (std::size_t done = 0; done < input.size();) {
        const ssize_t n = ::write(in[1], input.data() + done, input.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(in[1]);
    const timespec now{0, 0};
    while (sigtimedwait(&pipeSignal, nullptr, &now) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);

    std::string result;
    bool timedOut = false;
    // A steady clock, so that changing the system time neither shortens nor stretches the limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    char buffer[16384];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        // Waits at most for the time left, so a silent program cannot hold the thread past the
        // deadline.
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes means that the write end is closed: the normal end of the output.
        if (n <= 0) break;
        result.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    // Killed before the wait below, which would otherwise last as long as the program does. The
    // wait is needed either way, or the ended child would stay as a zombie.
    if (timedOut) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Output gathered before a timeout or a failed exit is dropped, never returned in part.
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return result;
}

namespace {
// Little-endian whatever the host: bytes 44 AC 00 00 (hex) give 44100. The unsigned char casts
// stop bytes from 0x80 up from spreading their sign. The caller makes sure that four bytes are
// there.
std::uint32_t le32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t le16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}
}  // namespace

std::optional<std::vector<float>> decodeWav(std::string_view b, int rate) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    int channels = 0, from = 0, bits = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        std::size_t size = le32(b, at + 4);
        at += 8;
        if (id == "fmt ") {
            // Format tag 1 is plain PCM.
            if (size < 16 || at + 16 > b.size() || le16(b, at) != 1) return std::nullopt;
            channels = le16(b, at + 2);
            from = static_cast<int>(le32(b, at + 4));
            bits = le16(b, at + 14);
        } else if (id == "data") {
            // Also refuses a data chunk that comes before the format chunk, as the channel count
            // is still 0 then.
            if (channels < 1 || from < 1 || bits != 16) return std::nullopt;
            // A length beyond the bytes at hand is cut down to them, which covers the placeholder
            // length of a piped WAV.
            size = std::min(size, b.size() - at);
            const std::size_t frames = size / (2 * static_cast<std::size_t>(channels));
            std::vector<float> in(frames);
            for (std::size_t i = 0; i < frames; ++i) {
                // Takes the first channel of each frame and ignores the others.
                const auto s = static_cast<std::int16_t>(le16(b, at + i * 2 * static_cast<std::size_t>(channels)));
                in[i] = static_cast<float>(s) / 32768.0f;
            }
            if (from == rate || in.empty()) return in;
            // Source frames per output sample. From 22050 to 44100 the step is 0.5, so 100 frames
            // become 200 samples, and sample 3 sits at 1.5, halfway between frames 1 and 2.
            const double step = static_cast<double>(from) / rate;
            const auto count = static_cast<std::size_t>(static_cast<double>(frames) / step);
            std::vector<float> out(count);
            for (std::size_t i = 0; i < count; ++i) {
                const double pos = static_cast<double>(i) * step;
                const auto k = static_cast<std::size_t>(pos);
                const float f = static_cast<float>(pos - static_cast<double>(k));
                // The last frame has no successor and is held.
                const float next = k + 1 < frames ? in[k + 1] : in[k];
                out[i] = in[k] + (next - in[k]) * f;
            }
            return out;
        }
        // Chunks are padded to an even length: one of 5 bytes takes up 6.
        at += size + (size & 1);
    }
    return std::nullopt;
}

EspeakSpeech::EspeakSpeech(std::string_view searchPath, int sampleRate)
    : program_(findProgram("espeak-ng", searchPath)), rate_(sampleRate) {
    // No worker is started here, so request() must answer by itself.
    if (program_.empty()) {
        eng::logLine("Speech: no espeak-ng on the search path; the board cannot be read aloud");
        return;
    }
    worker_ = std::thread([this] { work(); });
}

EspeakSpeech::~EspeakSpeech() {
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep. The join then waits for a sentence in progress; queued ones are dropped.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::uint64_t EspeakSpeech::request(const eng::Utterance& u) {
    std::lock_guard lock(mutex_);
    const std::uint64_t id = next_++;
    if (program_.empty()) {
        // A null result makes take() answer at once with an empty clip.
        made_.emplace(id, nullptr);
    } else {
        jobs_.push_back({id, u});
        wake_.notify_one();
    }
    return id;
}

// Nothing means "ask again later"; an empty clip means that no sound will come.
std::optional<eng::SpokenClip> EspeakSpeech::take(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    auto it = made_.find(id);
    if (it == made_.end()) {
        const bool waiting = std::any_of(jobs_.begin(), jobs_.end(), [id](const Job& j) { return j.id == id; });
        // A job passes from the queue to `busy_` to `made_` under the lock, so a pending id is
        // always found in one of them. Ids start at 1, which leaves 0 for "none".
        if (waiting || id == busy_) return std::nullopt;
        return eng::SpokenClip{};  // never asked for, or made and let go unplayed
    }
    Samples s = std::move(it->second);
    made_.erase(it);
    if (!s || s->empty()) return eng::SpokenClip{};
    // The length in seconds: 22050 samples at a rate of 44100 last 0.5.
    eng::SpokenClip clip{std::string(eng::kSpokenClipPrefix) + std::to_string(id),
                         static_cast<float>(s->size()) / static_cast<float>(rate_)};
    handed_[clip.clip] = std::move(s);
    while (handed_.size() > kKeptClips) handed_.erase(handed_.begin());
    return clip;
}

Samples EspeakSpeech::samples(const std::string& clip) {
    std::lock_guard lock(mutex_);
    auto it = handed_.find(clip);
    if (it == handed_.end()) return nullptr;
    Samples s = std::move(it->second);
    handed_.erase(it);
    return s;
}

void EspeakSpeech::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        // Tested before the queue, so stopping does not wait for the remaining jobs.
        if (stop_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = job.id;
        // Lets request() and take() go on while the program runs, which can take seconds.
        lock.unlock();
        // The text goes in on standard input, never as an argument, and is
        // read as plain text, never as markup.
        const std::optional<std::string> wav =
            runProgram(program_, {"-v", job.utterance.voice, "-s", std::to_string(kWordsPerMinute), "-b", "1",
                                  "--stdout", "--stdin"},
                       job.utterance.text, kLimitSeconds);
        std::optional<std::vector<float>> samples;
        if (wav) samples = decodeWav(*wav, rate_);
        lock.lock();
        // Logged for the first failure only.
        if (!samples && !failureLogged_) {
            failureLogged_ = true;
            eng::logLine("Speech: espeak-ng made no sound for a sentence in voice \"" + job.utterance.voice +
                         "\"; such sentences stay unsaid");
        }
        busy_ = 0;
        // A failure is filed as null, so its id still gets an answer.
        made_.emplace(job.id, samples ? std::make_shared<const std::vector<float>>(std::move(*samples)) : nullptr);
        while (made_.size() > kKeptClips) made_.erase(made_.begin());
    }
}

}  // namespace sdl
