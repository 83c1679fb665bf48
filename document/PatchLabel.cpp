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
    tm local{};
    ::localtime_r(&when.tv_sec, &local);
    char seconds[32];
    char zone[16];
    std::strftime(seconds, sizeof seconds, "%Y-%m-%d %H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);
    char text[64];
    std::snprintf(text, sizeof text, "%s.%09ld %s", seconds, static_cast<long>(when.tv_nsec), zone);
    return fileName + "\t" + text;
}

}  // namespace tolvane
