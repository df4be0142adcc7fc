#include "options.hpp"

#include <charconv>

namespace app {

const char* const kUsage =
    "Usage: sum-siege [options]\n"
    "  (no options)            play in a window\n"
    "  --fullscreen            play on the whole screen (F11 switches; remembered)\n"
    "  --windowed              play in a window\n"
    "  --headless --driver     no window; JSON-lines automation on stdin/stdout\n"
    "  --headless [--frames N] no window; run N frames (default 600) and exit\n"
    "  --data-dir DIR          keep the saved progress in DIR (also SUM_SIEGE_DATA_DIR)\n"
    "  --assets DIR            the game's art and text tables (also SUM_SIEGE_ASSETS)\n"
    "  --seed N                seed of the random source (default: the clock)\n"
    "  --size WxH              window size (default 1280x720)\n"
    "  --screenshot-after N FILE.png  save a PNG of frame N and exit\n"
    "  --report FILE.html      write the progress report (from the saved answers) and exit\n"
    "  --forget-history        erase the saved answers (stars, levels and settings stay) and exit\n"
    "  --child ID              with --report or --forget-history: that child (see the driver's \"children\")\n"
    "  --stats                 print frame figures (frames drawn, fps, frame times) to stderr on exit\n"
    "  --stats=live            ... and every 5 seconds\n"
    "  --version               the game's version\n"
    "  --help                  this text\n"
    "Keys: arrows or Tab move the focus, Enter or Space presses, Escape goes back,\n"
    "1 2 3 answer in the battle, F11 fullscreen.\n";

// The pieces are joined at compile time, so SUMSIEGE_VERSION has to be a string literal.
const char* const kVersionLine = "sum-siege " SUMSIEGE_VERSION "\n";

namespace {
// Accepts `s` only when the number fits T and uses up the whole string. "12x" stops at the x and
// fails, as do "", " 12" and "+12"; "-1" fails for an unsigned T.
template <class T>
bool toNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--driver") {
            o.driver = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--stats=live") {
            o.stats = o.liveStats = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--fullscreen" || a == "--windowed") {
            o.fullscreen = a == "--fullscreen";
        } else if (a == "--assets") {
            auto* v = value("a folder");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--assets needs a folder";
                return std::nullopt;
            }
            o.assets = *v;
        } else if (a == "--data-dir") {
            auto* v = value("a folder");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (a == "--seed") {
            auto* v = value("a number");
            std::uint64_t s = 0;
            if (!v || !toNumber(*v, s)) {
                if (v) error = "--seed needs a whole number";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--frames") {
            auto* v = value("a number");
            long n = 0;
            if (!v || !toNumber(*v, n) || n < 0) {
                if (v) error = "--frames needs a whole number";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--size") {
            auto* v = value("WxH");
            if (!v) return std::nullopt;
            auto x = v->find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !toNumber(v->substr(0, x), w) || !toNumber(v->substr(x + 1), h) ||
                w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "--size needs WIDTHxHEIGHT, for example 1280x720";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
            o.sizeGiven = true;
        } else if (a == "--report") {
            auto* v = value("a file");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--report needs a file";
                return std::nullopt;
            }
            o.report = *v;
        } else if (a == "--forget-history") {
            o.forgetHistory = true;
        } else if (a == "--child") {
            auto* v = value("a child's id");
            int id = 0;
            if (!v || !toNumber(*v, id) || id < 1) {
                if (v) error = "--child needs a child's id (1 or more)";
                return std::nullopt;
            }
            o.child = id;
        } else if (a == "--screenshot-after") {
            auto* n = value("a frame number and a file");
            long f = 0;
            if (!n || !toNumber(*n, f) || f < 1) {
                if (n) error = "--screenshot-after needs a frame number of 1 or more";
                return std::nullopt;
            }
            auto* p = value("a file");
            if (!p) return std::nullopt;
            o.screenshotAfter = f;
            o.screenshotPath = *p;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    if (o.driver && !o.headless) {
        error = "--driver needs --headless";
        return std::nullopt;
    }
    if (o.child && !o.report && !o.forgetHistory) {
        error = "--child goes with --report or --forget-history";
        return std::nullopt;
    }
    if (o.report && o.forgetHistory) {
        error = "--report and --forget-history are two separate runs";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
