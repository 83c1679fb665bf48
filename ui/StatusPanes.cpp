#include "ui/StatusPanes.h"

#include <QLabel>
#include <QStatusBar>
#include <QStringList>

#include "document/CTolvaneDoc.h"
#include "view/QtStrings.h"
#include "view/ResultSurvey.h"

namespace tolvane {
namespace {

constexpr int kPaneGap = 6;  // pixels either side of a pane's text

}  // namespace

StatusPanes::StatusPanes(QStatusBar& bar) {
    auto add = [&](Pane pane, const char* name, const QString& text, bool permanent) {
        auto* label = new QLabel(text, &bar);
        label->setObjectName(name);
        label->setContentsMargins(kPaneGap, 0, kPaneGap, 0);
        if (permanent)
            bar.addPermanentWidget(label);
        else
            bar.addWidget(label, 1);
        labels_[pane] = label;
        return label;
    };
    add(Pane::Message, "messagePane", "Ready", false);
    add(Pane::Position, "positionPane", "", true);
    add(Pane::Step, "stepPane", "", true);
    add(Pane::Formats, "formatsPane", "", true);
    // The keyboard indicators; their states are not known here, so they stay dimmed.
    add(Pane::Caps, "capsPane", "CAP", true)->setEnabled(false);
    add(Pane::Num, "numPane", "NUM", true)->setEnabled(false);
    add(Pane::Scroll, "scrollPane", "SCRL", true)->setEnabled(false);
}

void StatusPanes::SetText(Pane pane, const QString& text) {
    labels_.at(pane)->setText(text);
}

QString StatusPanes::PositionText(const FileLines& lines, bool merge) {
    QStringList parts;
    if (merge && lines.predecessor > 0) parts << QString("predecessor %1").arg(lines.predecessor);
    if (lines.first > 0) parts << QString("first %1").arg(lines.first);
    if (lines.second > 0) parts << QString("second %1").arg(lines.second);
    if (parts.isEmpty()) return "Line: edited";
    return "Line: " + parts.join(", ");
}

QString StatusPanes::FormatsText(const CTolvaneDoc& doc) {
    auto describe = [](const char* file, const TextFormat& format) {
        std::string ends = format.LineEndsText();
        if (ends.empty()) ends = "none";
        const std::string encoding = format.EncodingText();
        return QString(file) + ": " + Q(ends) + (encoding.empty() ? "" : ", " + Q(encoding));
    };
    QStringList parts;
    if (doc.IsMerge()) parts << describe("predecessor", doc.predecessorFormat);
    parts << describe("first", doc.firstFormat) << describe("second", doc.secondFormat);
    return parts.join("   ");
}

}  // namespace tolvane
