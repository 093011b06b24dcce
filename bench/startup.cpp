// The time from starting the program to its first painted window: each run
// starts this program afresh, as a new process (libraries loaded, fonts and
// pictures read from nothing), which does what the game's main does and
// stops the clock when the main window has been painted whole for the first
// time. Qt's offscreen platform is used unless QT_QPA_PLATFORM names another.
//
// Usage: tervania_startup [runs]     (5 runs unless told; prints each and the median)
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "ui/app.h"
#include "ui/mainwindow.h"
#include "window_probe.h"

namespace {

int64_t NowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The child: the program's own start-up, up to the first paint. Prints the
// milliseconds since `startedNs`, which the parent took just before starting it.
int Child(int argc, char** argv, int64_t startedNs) {
    tv::bench::UseOffscreenByDefault();
    QApplication app(argc, argv);
    tv::ui::PrepareApplication(app);
    tv::bench::PaintCounter paints;
    tv::ui::MainWindow window(static_cast<uint32_t>(std::time(nullptr)));
    window.show();
    if (!tv::bench::PaintedSince(paints, 0)) return 1;
    std::printf("%.3f\n", double(NowNs() - startedNs) / 1e6);
    return 0;
}

// One run: the child started and its answer read back; negative on failure.
double OneRun(const char* self) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const int64_t started = NowNs();
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const std::string when = std::to_string(started);
        execl(self, self, "--child", when.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string answer;
    char buffer[64];
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        answer.append(buffer, size_t(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.empty()) return -1;
    return std::strtod(answer.c_str(), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return Child(argc, argv, std::strtoll(argv[2], nullptr, 10));
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    if (runs < 1) {
        std::fprintf(stderr, "usage: %s [runs]\n", argv[0]);
        return 2;
    }
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const double t = OneRun("/proc/self/exe");
        if (t < 0) {
            std::fprintf(stderr, "tervania_startup: run %d failed\n", i + 1);
            return 1;
        }
        ms.push_back(t);
        std::printf("run %d: %.1f ms\n", i + 1, t);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("start to first painted window: median %.1f ms over %d runs\n", ms[ms.size() / 2], runs);
    return 0;
}
