// BatchRun: the program's start-up without a window. The command line is scanned with the
// stored switches as defaults, checked, and, with "-n", run through a document of its own: two
// files are compared, three merged, and the result written when an output file was named.
#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SettingsFile.h"
#include "document/CTolvaneDoc.h"

namespace tolvane {

// The exit code of a failed start-up or batch run; counts are capped below it.
inline constexpr int kFailureExitCode = 127;
inline constexpr int kMaxCountExitCode = 126;

// Tells host what went wrong reading the settings file, if anything. False when the start-up
// cannot go on: memory ran out, which is a failure as it is in a run.
bool ReportSettingsOutcome(const SettingsFile& settings, DocumentHost& host);

// Builds a document from the stored settings, as every new document is.
std::unique_ptr<CTolvaneDoc> CreateDocument(DocumentHost& host, const SettingsFile& settings);

// Scans and checks the command line, the stored switches of defaults (a document just made from
// the settings) giving the three switches' starting values. One file named is read here, to
// see whether it holds conflict markers. Returns the first error's message, or "".
std::string PrepareCommandLine(const std::vector<std::string>& tokens, const CTolvaneDoc& defaults,
                               CommandLineOptions& options);

// The labels, style and size the command line gives the marked output, over those the result
// has of its own.
void GiveMarkerOptions(CTolvaneDoc& doc, const CommandLineOptions& options);

// Whether a window can be opened: a display to open it on, or a Qt platform chosen.
bool DisplayAvailable();

// Runs a checked batch command line on doc and returns the exit code: the number of
// differences (two files) or conflicts (three), capped at 126, 0 with no files, and 127 when a
// file could not be loaded or the output could not be written in full. Folders are compared as
// BatchRunFolders.h says, with the names the settings leave out.
int RunBatch(CTolvaneDoc& doc, const CommandLineOptions& options, const SettingsFile& settings);

}  // namespace tolvane
