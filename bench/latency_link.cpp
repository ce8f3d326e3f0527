// latency-link NS_A NS_B DELAY_MS: a wire between two network namespaces that holds every packet for
// DELAY_MS each way (the kernel here has no netem). It makes a tun device "lat0" in each namespace
// (named as `ip netns add` names them, under /var/run/netns) and copies each IP packet that one side
// sends to the other side's device once it has waited its time, in order. It prints "ready" when both
// devices exist (the caller then gives them addresses) and runs until it is killed. Root only; for
// bench/bench_latency.sh.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/if.h>
#include <linux/if_tun.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

int OpenTunIn(const std::string& ns) {
    const int nsFd = open(("/var/run/netns/" + ns).c_str(), O_RDONLY | O_CLOEXEC);
    if (nsFd < 0 || setns(nsFd, CLONE_NEWNET) != 0) {
        perror(ns.c_str());
        exit(1);
    }
    close(nsFd);
    const int fd = open("/dev/net/tun", O_RDWR | O_CLOEXEC);
    ifreq ifr{};
    ifr.ifr_flags = IFF_TUN | IFF_NO_PI;
    strncpy(ifr.ifr_name, "lat0", IFNAMSIZ - 1);
    if (fd < 0 || ioctl(fd, TUNSETIFF, &ifr) != 0) {
        perror("tun");
        exit(1);
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

struct Held {
    Clock::time_point due;
    std::vector<char> bytes;
};

// Copies packets from `from` to `to`, each once it has waited `delay`.
void Carry(int from, int to, std::chrono::microseconds delay) {
    std::deque<Held> held;
    char buf[65536];
    for (;;) {
        int timeout = -1;
        if (!held.empty()) {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(held.front().due - Clock::now());
            timeout = left.count() <= 0 ? 0 : static_cast<int>((left.count() + 999) / 1000);
        }
        pollfd p{from, POLLIN, 0};
        poll(&p, 1, timeout);
        for (;;) {
            const ssize_t n = read(from, buf, sizeof buf);
            if (n <= 0)
                break;
            held.push_back(Held{Clock::now() + delay, std::vector<char>(buf, buf + n)});
        }
        const auto now = Clock::now();
        while (!held.empty() && held.front().due <= now) {
            if (write(to, held.front().bytes.data(), held.front().bytes.size()) < 0 && errno == EAGAIN) {
                pollfd w{to, POLLOUT, 0};
                poll(&w, 1, 10);
                continue;
            }
            held.pop_front();
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: latency-link NS_A NS_B DELAY_MS\n");
        return 2;
    }
    const int a = OpenTunIn(argv[1]);
    const int b = OpenTunIn(argv[2]);
    const std::chrono::microseconds delay(static_cast<long long>(atof(argv[3]) * 1000));
    printf("ready\n");
    fflush(stdout);
    std::thread there([&] { Carry(a, b, delay); });
    Carry(b, a, delay);
    there.join();
}
