/*
 * Builds a diff header label in two steps: the one-argument form finds a time, from stat or the
 * clock, and the other turns it into text. Both use the name unchanged.
 */
#include "document/PatchLabel.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

namespace tolvane {

std::string PatchLabel(const std::string& fileName) {
    struct stat info {};
    timespec when{};
    if (::stat(fileName.c_str(), &info) == 0)
        when = info.st_mtim;
    else
        ::clock_gettime(CLOCK_REALTIME, &when);
    return PatchLabel(fileName, when.tv_sec, static_cast<std::uint32_t>(when.tv_nsec));
}

std::string PatchLabel(const std::string& fileName, std::int64_t seconds,
                       std::uint32_t nanoseconds) {
    const auto whole = static_cast<time_t>(seconds);
    tm local{};
    ::localtime_r(&whole, &local);
    char date[32];
    char zone[16];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);
    char text[64];
    // %09u keeps the leading zeros of the fraction: 5000 nanoseconds become ".000005000", not
    // ".5000".
    std::snprintf(text, sizeof text, "%s.%09u %s", date, nanoseconds, zone);
    return fileName + "\t" + text;
}

}  // namespace tolvane
