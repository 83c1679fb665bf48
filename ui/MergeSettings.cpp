/*
 * Reads and writes one settings key, turning the style into its name and back.
 */
#include "ui/MergeSettings.h"

#include <string>

namespace tolvane {
namespace {

constexpr const char* kSection = "Merge";
constexpr const char* kConflictStyle = "ConflictStyle";

}  // namespace

// An unknown name in the file falls back to Merge instead of failing.
ConflictStyle ReadConflictStyle(const SettingsFile& file) {
    return ConflictStyleNamed(file.ReadString(kSection, kConflictStyle, "merge"))
        .value_or(ConflictStyle::Merge);
}

void WriteConflictStyle(const SettingsFile& file, ConflictStyle style) {
    file.WriteString(kSection, kConflictStyle, std::string(ConflictStyleName(style)));
}

}  // namespace tolvane
