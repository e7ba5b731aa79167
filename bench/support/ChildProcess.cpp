/*
 * Spawns a program, blocks until that one child ends, and hands back its exit code with the peak
 * memory the kernel counted for it.
 */
#include "bench/support/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace bench {

ProgramEnd runProgram(std::vector<std::string> args, Quiet quiet) {
    std::vector<char*> argv;
    // These pointers reach into args, which must stay unchanged until the spawn; argv[0] also
    // serves as the program's path, with no search of PATH.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (quiet == Quiet::Everything) {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    ProgramEnd end;
    pid_t pid = 0;
    int status = -1;
    rusage usage{};
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
        wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) {
        end.exitStatus = WEXITSTATUS(status);
        end.peakResidentKib = usage.ru_maxrss; // KiB on Linux
    }
    posix_spawn_file_actions_destroy(&actions);
    return end;
}

} // namespace bench
