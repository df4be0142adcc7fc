#pragma once
// The game binary in driver mode as a child process, spoken to one request at
// a time the way an automation client would.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace driver_tests {

class DriverProcess {
public:
    explicit DriverProcess(const std::string& dataDir, int seed = 11) {
        // Closed on exec, so that a second copy started later does not hold
        // this one's pipes open (this copy would then never see its input end).
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&fa, in[1]);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        std::string seedText = std::to_string(seed);
        std::vector<std::string> args = {SUMSIEGE_BINARY, "--headless", "--driver", "--seed", seedText,
                                         "--data-dir", dataDir};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, SUMSIEGE_BINARY, &fa, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("could not start the game");
        posix_spawn_file_actions_destroy(&fa);
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~DriverProcess() {
        if (to_) std::fclose(to_);
        if (from_) std::fclose(from_);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // Sends one request and returns its reply; a reply that is not ok throws.
    nlohmann::json ask(const nlohmann::json& request) {
        nlohmann::json r = raw(request);
        if (!r.value("ok", false)) throw std::runtime_error(request.dump() + " -> " + r.dump());
        return r;
    }
    nlohmann::json raw(const nlohmann::json& request) {
        std::string line = request.dump() + "\n";
        std::fputs(line.c_str(), to_);
        std::fflush(to_);
        std::string reply;
        int c;
        while ((c = std::fgetc(from_)) != EOF && c != '\n') reply.push_back(static_cast<char>(c));
        if (reply.empty()) throw std::runtime_error("the game sent no reply to " + request.dump());
        return nlohmann::json::parse(reply);
    }

    // The first object of that name as the driver shows it (null when none).
    nlohmann::json object(const std::string& name) {
        auto objs = ask({{"op", "find"}, {"name", name}})["objects"];
        for (auto& o : objs)
            if (o["activeInHierarchy"].get<bool>()) return o;
        return objs.empty() ? nlohmann::json() : objs[0];
    }
    bool shown(const std::string& name) {
        auto o = object(name);
        return !o.is_null() && o["activeInHierarchy"].get<bool>();
    }
    nlohmann::json prefs(const std::vector<std::string>& keys) {
        return ask({{"op", "prefs"}, {"get", keys}})["values"];
    }
    void step(int frames) { ask({{"op", "step"}, {"frames", frames}}); }
    void tap(const std::string& object) { ask({{"op", "tap"}, {"object", object}}); }
    nlohmann::json state() { return ask({{"op", "state"}}); }

private:
    pid_t pid_ = 0;
    std::FILE* to_ = nullptr;
    std::FILE* from_ = nullptr;
};

}  // namespace driver_tests
