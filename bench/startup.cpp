// Runs the start-up probe and the minimal program alternately and reports, for each, the
// median time from exec to the first paint of its main window, to the moment its start-up
// work is done and it waits for input (every page built), and its peak resident memory.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Sample {
    double paintMs = 0;
    double idleMs = 0;
    double rssMiB = 0;
};

double now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

bool runOnce(const std::string& program, Sample& out) {
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const double start = now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string seen;
    char buf[64];
    ssize_t n;
    double painted = -1, idle = -1;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) {
        seen.append(buf, size_t(n));
        if (painted < 0 && seen.find("painted\n") != std::string::npos)
            painted = now();
        if (idle < 0 && seen.find("idle\n") != std::string::npos)
            idle = now();
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (painted < 0 || idle < 0 || !WIFEXITED(status))
        return false;
    out.paintMs = painted - start;
    out.idleMs = idle - start;
    out.rssMiB = usage.ru_maxrss / 1024.0;
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::string dir = argv[0];
    dir = dir.substr(0, dir.find_last_of('/') + 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt wants a private runtime folder; without one both programs would complain on every run.
    char runtime[] = "/tmp/ledgora-bench.XXXXXX";
    if (!getenv("XDG_RUNTIME_DIR") && mkdtemp(runtime))
        setenv("XDG_RUNTIME_DIR", runtime, 1);
    if (chdir(dir.empty() ? "." : dir.c_str()) != 0)
        return 1;

    const std::string programs[2] = {"./ledgora-startup-probe", "./ledgora-startup-minimal"};
    std::vector<double> paint[2], idle[2], rss[2];
    for (int i = 0; i < runs; ++i)
        for (int k = 0; k < 2; ++k) {
            Sample s;
            if (!runOnce(programs[k], s)) {
                rmdir(runtime);
                std::fprintf(stderr, "%s did not report its first paint and idle\n", programs[k].c_str());
                return 1;
            }
            paint[k].push_back(s.paintMs);
            idle[k].push_back(s.idleMs);
            rss[k].push_back(s.rssMiB);
        }
    rmdir(runtime); // fails harmlessly when it was not ours
    double m[3][2];
    for (int k = 0; k < 2; ++k) {
        m[0][k] = median(paint[k]);
        m[1][k] = median(idle[k]);
        m[2][k] = median(rss[k]);
    }
    std::printf("runs each:        %d (alternating, offscreen)\n", runs);
    std::printf("                  ledgora    minimal    ratio\n");
    std::printf("first paint:   %8.1f ms %8.1f ms   %5.2f\n", m[0][0], m[0][1], m[0][0] / m[0][1]);
    std::printf("whole start:   %8.1f ms %8.1f ms   %5.2f   (every page built, waiting for input)\n", m[1][0],
                m[1][1], m[1][0] / m[1][1]);
    std::printf("peak RSS:      %8.1f MiB%8.1f MiB  %5.2f\n", m[2][0], m[2][1], m[2][0] / m[2][1]);
    return 0;
}
