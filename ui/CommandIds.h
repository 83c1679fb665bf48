// The command identifiers of menus, toolbars and accelerators. The reading aids (copying the
// annotated lines, finding, stepping back) have identifiers of their own above the rest.
#pragma once

namespace tolvane::cmd {

inline constexpr int kNew = 57600;
inline constexpr int kOpen = 57601;
inline constexpr int kSave = 57603;
inline constexpr int kSaveAs = 57604;
inline constexpr int kPageSetup = 57605;
inline constexpr int kPrint = 57607;
inline constexpr int kPrintPreview = 57609;
inline constexpr int kExit = 57665;
inline constexpr int kCopy = 57634;
inline constexpr int kCut = 57635;
inline constexpr int kPaste = 57637;
inline constexpr int kUndo = 57643;
inline constexpr int kNextPane = 57680;
inline constexpr int kPreviousPane = 57681;
inline constexpr int kHelpIndex = 57666;
inline constexpr int kAbout = 57664;
inline constexpr int kToolbar = 59392;
inline constexpr int kStatusBar = 59393;
inline constexpr int kResultsBar = 59396;
inline constexpr int kDrawingModeLabel = 32804;
inline constexpr int kColorByType = 32787;
inline constexpr int kColorByOrigin = 32801;
inline constexpr int kChangeBars = 32803;
inline constexpr int kPreviewOutput = 32805;
inline constexpr int kShowExclusions = 32788;
inline constexpr int kDiff = 32790;
inline constexpr int kMerge = 32791;
inline constexpr int kNextDiff = 32782;
inline constexpr int kNextConflict = 32794;
inline constexpr int kIncludeExclude = 32789;
inline constexpr int kEditSelection = 32795;
inline constexpr int kProperties = 32781;
inline constexpr int kSaveEdits = 32792;
inline constexpr int kDiscardEdits = 32793;
inline constexpr int kEditMenuItem = 65535;
inline constexpr int kCopyAnnotated = 32810;
inline constexpr int kFind = 32811;
inline constexpr int kFindNext = 32812;
inline constexpr int kFindPrevious = 32813;
inline constexpr int kPreviousDiff = 32814;
inline constexpr int kPreviousConflict = 32815;
inline constexpr int kRedo = 57644;
inline constexpr int kSideBySide = 32806;
inline constexpr int kScrollColumnsTogether = 32807;
inline constexpr int kUseFirst = 32816;
inline constexpr int kUseSecond = 32817;
inline constexpr int kUseBoth = 32818;
inline constexpr int kUseNeither = 32819;
inline constexpr int kReload = 32820;
// Stepping over the conflicts not yet resolved: a range of their own.
inline constexpr int kNextUnresolvedConflict = 32840;
inline constexpr int kPreviousUnresolvedConflict = 32841;
// Copying a selection as a patch hunk: a range of its own.
inline constexpr int kCopyPatch = 32850;
// Line numbers beside the rows: a range of their own.
inline constexpr int kLineNumbers = 32830;
// Tabs: a range of their own.
inline constexpr int kNewTab = 32860;
inline constexpr int kCloseTab = 32861;
inline constexpr int kNextTab = 32862;
inline constexpr int kPreviousTab = 32863;
// The File menu's recent comparisons: the first of eight ids in a row.
inline constexpr int kRecentFirst = 57616;

}  // namespace tolvane::cmd
