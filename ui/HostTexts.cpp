#include "ui/HostTexts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <vector>

#include "view/QtStrings.h"

namespace tolvane {
namespace {

constexpr const char* kContext = "tolvane::HostTexts";

struct HostTextEntry {
    // The English text, %1, %2 and %3 standing for its variable parts.
    const char* english;
    // For a text that counts: the form translated, %n standing for the count, which is the
    // English text's %1 or, where the English names none (its singular), fixedCount.
    const char* numerus = nullptr;
    int fixedCount = 0;
};

const std::vector<HostTextEntry>& Entries() {
    static const std::vector<HostTextEntry> entries = {
        // What a run is doing, in its progress window.
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Loading first file")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Loading second file")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Analyzing first file")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Analyzing second file")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Finding common lines")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Generating output")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Displaying diffs")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Displaying merged text")},
        // Reading the files.
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "First file name (%1) does not exist")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Second file name (%1) does not exist")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Predecessor file name (%1) does not exist")},
        // Before the reason that the system gives.
        {QT_TRANSLATE_NOOP("tolvane::HostTexts",
                           "Unable to read file %1 (it changed while it was compared)")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Unable to open file %1 (not a regular file)")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Unable to read %1 (a link to nothing)")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts",
                           "Unable to read %1 (it leads back to a folder that holds it)")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Unable to read folder %1 (Not a directory)")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Unable to open file %1 (%2)")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Unable to read file %1 (%2)")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Unable to read folder %1 (%2)")},
        // Last of the reading failures: it would match each of them.
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Unable to read %1 (%2)")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts",
                           "Unable to compare folder %1 with file %2: name folders only, or files "
                           "only")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts",
                           "Unable to compare file %1: it holds a NUL byte (binary data?)")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts",
                           "Unable to compare file %1: it is not valid UTF-16 (an odd number of "
                           "bytes)")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts",
                           "Unable to compare file %1: it has too many lines")},
        {QT_TRANSLATE_NOOP(
            "tolvane::HostTexts",
            "Unable to compare file %1: the files have more than %2 lines together")},
        // How a run ended.
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Diff failed")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Merge failed")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Diff Cancelled")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Merge Cancelled")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Not enough memory to compare %1 and %2")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Not enough memory to merge %1 and %2 from %3")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Unable to set selected font")},
        // Saving.
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Unable to open output file %1 (%2)")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Unable to write output file %1 (%2)")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Not enough memory to write output file %1")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts",
                           "Unified diff output needs two files or two folders, not three")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts",
                           "Edited lines replaced lines of the first file: the result has no "
                           "unified diff")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Save comparison output?")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Save merge output?")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Save comparison output to %1?")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Save merge output to %1?")},
        {"1 conflict is still unresolved.",
         QT_TRANSLATE_N_NOOP("tolvane::HostTexts", "%n conflict(s) are still unresolved."), 1},
        {"%1 conflicts are still unresolved.",
         QT_TRANSLATE_N_NOOP("tolvane::HostTexts", "%n conflict(s) are still unresolved.")},
        // The command line of a window that could not start.
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Illegal command line option: %1")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Too many file names on command line")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts",
                           "Too few file names on command line, at least 2 required")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Too many labels on command line")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Illegal conflict style: %1")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Illegal marker size: %1")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "File name (%1) does not exist")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Must specify a symbol for ifdef output")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Must specify three files for marker output")},
        // A file with conflict markers, opened as the merge it holds.
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "No conflict markers in %1")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Misplaced conflict marker at line %1 of %2")},
        {QT_TRANSLATE_NOOP("tolvane::HostTexts", "Unclosed conflict marker at line %1 of %2")},
    };
    return entries;
}

// The English text as a pattern that matches it whole, each variable part a group. The parts
// are greedy: a file name may hold anything, the reasons after it hold no parentheses.
QRegularExpression PatternOf(const QString& english) {
    static const QRegularExpression variable(QStringLiteral("%[1-9]"));
    QString pattern = QStringLiteral("^");
    qsizetype from = 0;
    for (auto it = variable.globalMatch(english); it.hasNext();) {
        const QRegularExpressionMatch found = it.next();
        pattern += QRegularExpression::escape(english.mid(from, found.capturedStart() - from));
        pattern += QStringLiteral("(.*)");
        from = found.capturedEnd();
    }
    pattern += QRegularExpression::escape(english.mid(from)) + QStringLiteral("$");
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption);
}

struct CompiledEntry {
    const HostTextEntry* entry;
    QRegularExpression pattern;
};

const std::vector<CompiledEntry>& Compiled() {
    static const std::vector<CompiledEntry> compiled = [] {
        std::vector<CompiledEntry> all;
        for (const HostTextEntry& entry : Entries())
            all.push_back({&entry, PatternOf(QString::fromUtf8(entry.english))});
        return all;
    }();
    return compiled;
}

// The variable parts go in in one pass, so a file name that holds "%2" stays as it is.
QString Fill(const QString& translated, const QStringList& parts) {
    switch (parts.size()) {
        case 0:
            return translated;
        case 1:
            return translated.arg(parts[0]);
        case 2:
            return translated.arg(parts[0], parts[1]);
        default:
            return translated.arg(parts[0], parts[1], parts[2]);
    }
}

// The translation of a text that an entry matches whole; null when none does or it is not
// translated.
QString Translated(const QString& text) {
    for (const CompiledEntry& compiled : Compiled()) {
        const QRegularExpressionMatch match = compiled.pattern.match(text);
        if (!match.hasMatch()) continue;
        QStringList parts = match.capturedTexts().mid(1);
        const HostTextEntry& entry = *compiled.entry;
        if (!entry.numerus) {
            const QString translated = QCoreApplication::translate(kContext, entry.english);
            if (translated == QLatin1String(entry.english)) return {};
            return Fill(translated, parts);
        }
        bool number = true;
        const int count = entry.fixedCount ? entry.fixedCount : parts.value(0).toInt(&number);
        if (!number) continue;
        const QString translated =
            QCoreApplication::translate(kContext, entry.numerus, nullptr, count);
        if (translated == QString::fromUtf8(entry.numerus).replace("%n", QString::number(count)))
            return {};
        return translated;
    }
    return {};
}

}  // namespace

QString HostText(const std::string& text) {
    const QString english = Q(text);
    if (const QString whole = Translated(english); !whole.isNull()) return whole;
    // A question with a paragraph added (the conflicts left) is translated paragraph by
    // paragraph.
    const QStringList paragraphs = english.split(QStringLiteral("\n\n"));
    if (paragraphs.size() < 2) return english;
    QStringList shown;
    for (const QString& paragraph : paragraphs) {
        const QString translated = Translated(paragraph);
        shown << (translated.isNull() ? paragraph : translated);
    }
    return shown.join(QStringLiteral("\n\n"));
}

}  // namespace tolvane
