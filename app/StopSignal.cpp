#include "app/StopSignal.h"

#include <csignal>

#include <signal.h>

namespace quorrel::StopSignal {

namespace {
volatile std::sig_atomic_t received = 0;

extern "C" void Note(int signal) { received = signal; }
} // namespace

void Install() {
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    // The handler is taken away once it has run: a second Ctrl-C ends a run that does not stop.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int Received() { return received; }

int ExitStatus() { return received ? 128 + received : 0; }

void SetForTests(int signal) { received = signal; }

} // namespace quorrel::StopSignal
