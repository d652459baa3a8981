// What the process has used so far, and the line that reports a figure to scripts/bench.
#pragma once

#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>

#include <malloc.h>
#include <unistd.h>

namespace tempi {

inline constexpr double kBytesPerMb = 1024 * 1024;

inline void report(const char* name, double value) {
    std::cout << name << ' ' << value << std::endl;
}

inline double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Of all the threads.
inline double processorMs() {
    return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
}

/// The processor time of the calling thread.
inline double threadMs() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return 1e3 * double(time.tv_sec) + double(time.tv_nsec) / 1e6;
}

inline double residentMb() {
    double pages = 0;
    double residentPages = 0;
    std::ifstream("/proc/self/statm") >> pages >> residentPages;
    return residentPages * double(sysconf(_SC_PAGESIZE)) / kBytesPerMb;
}

/// Allocated and not yet freed.
inline double heapMb() {
    const auto heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / kBytesPerMb;
}

} // namespace tempi
