// The data run's work in a child process, cleared up after when stopped.
#include "stopped_run.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <iterator>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mkdata {

namespace {

constexpr int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t stopSignalSeen = 0;

void noteStopSignal(int sig) { stopSignalSeen = sig; }

}  // namespace

int runStoppable(const std::function<int()>& work, const std::function<void()>& clearUp)
{
    // The stop signals wait, blocked, until the child is known: one that
    // comes in between reaches the waiting process once it can act on it.
    sigset_t stops, before;
    sigemptyset(&stops);
    for (const int sig : stopSignals)
        sigaddset(&stops, sig);
    sigprocmask(SIG_BLOCK, &stops, &before);
    struct sigaction note = {};
    note.sa_handler = noteStopSignal;
    sigemptyset(&note.sa_mask);
    note.sa_flags = 0;  // no SA_RESTART: the wait below returns on a signal
    struct sigaction old[std::size(stopSignals)];
    for (size_t i = 0; i < std::size(stopSignals); ++i) {
        sigaction(stopSignals[i], nullptr, &old[i]);
        // A signal the run was started to ignore (a job started in the
        // background by a script ignores Ctrl+C) stays ignored.
        if (old[i].sa_handler != SIG_IGN)
            sigaction(stopSignals[i], &note, nullptr);
    }
    const pid_t waiter = getpid();
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child <= 0) {
        for (size_t i = 0; i < std::size(stopSignals); ++i)
            sigaction(stopSignals[i], &old[i], nullptr);
        sigprocmask(SIG_SETMASK, &before, nullptr);
        if (child == 0) {
            // The child dies with the process that waits for it.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != waiter)
                _exit(1);
            const int code = work();
            std::fflush(stdout);
            std::fflush(stderr);
            _exit(code);
        }
        return work();
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    int status = 0;
    bool killed = false;
    for (;;) {
        if (stopSignalSeen && !killed) {
            kill(child, SIGKILL);
            killed = true;
        }
        if (waitpid(child, &status, 0) == child)
            break;
        if (errno != EINTR) {
            std::perror("mkdata: waiting for the run");
            return 1;
        }
    }
    // A run that ended by itself has left its folders as they should be.
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    try {
        clearUp();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdata: %s\n", e.what());
    }
    if (const int sig = stopSignalSeen) {
        std::fprintf(stderr, "mkdata: stopped; the output folders are as they were\n");
        std::fflush(stderr);
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return 128 + sig;
    }
    const int sig = WTERMSIG(status);
    std::fprintf(stderr, "mkdata: the run died of signal %d; the output folders are as they were\n", sig);
    return 128 + sig;
}

}  // namespace mkdata
