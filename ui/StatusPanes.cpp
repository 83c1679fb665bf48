#include "ui/StatusPanes.h"

#include <QEvent>
#include <QLabel>
#include <QStatusBar>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "document/CTolvaneDoc.h"
#include "view/QtStrings.h"
#include "view/ResultSurvey.h"

namespace tolvane {
namespace {

constexpr int kPaneGap = 6;  // pixels either side of a pane's text
// Between panes, and what the size grip and the bar's edges take.
constexpr int kPaneSpacing = 4;
constexpr int kBarAllowance = 24;

}  // namespace

StatusPanes::StatusPanes(QStatusBar& bar) : bar_(bar) {
    auto add = [&](Pane pane, const char* name, const QString& text, bool permanent) {
        auto* label = new QLabel(text, &bar);
        label->setObjectName(name);
        label->setContentsMargins(kPaneGap, 0, kPaneGap, 0);
        // A pane gives up room rather than widen the window; its whole text is its tool tip.
        label->setMinimumWidth(kPaneGap);
        if (permanent)
            bar.addPermanentWidget(label);
        else
            bar.addWidget(label, 1);
        labels_[pane] = label;
        return label;
    };
    add(Pane::Message, "messagePane", tr("Ready"), false);
    add(Pane::Position, "positionPane", "", true);
    add(Pane::Step, "stepPane", "", true);
    add(Pane::Formats, "formatsPane", "", true);
    // The keyboard indicators; their states are not known here, so they stay dimmed.
    add(Pane::Caps, "capsPane", tr("CAP"), true)->setEnabled(false);
    add(Pane::Num, "numPane", tr("NUM"), true)->setEnabled(false);
    add(Pane::Scroll, "scrollPane", tr("SCRL"), true)->setEnabled(false);
    bar.installEventFilter(this);
}

void StatusPanes::SetText(Pane pane, const QString& text) {
    labels_.at(pane)->setText(text);
    labels_.at(pane)->setToolTip(text);
    Fit();
}

bool StatusPanes::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &bar_ && event->type() == QEvent::Resize) Fit();
    return QObject::eventFilter(watched, event);
}

// Where the bar is too narrow for every pane's whole text, the panes that say least give way:
// the message, then the keyboard indicators, then the files' formats.
void StatusPanes::Fit() {
    const int room = bar_.contentsRect().width() - kBarAllowance;
    int needed = 0;
    for (const auto& [pane, label] : labels_)
        needed += label->sizeHint().width() + kPaneSpacing;
    for (Pane pane : {Pane::Message, Pane::Scroll, Pane::Num, Pane::Caps, Pane::Formats}) {
        QLabel* label = labels_.at(pane);
        const bool fits = needed <= room;
        label->setVisible(fits);
        if (!fits) needed -= label->sizeHint().width() + kPaneSpacing;
    }
}

QString StatusPanes::PositionText(const FileLines& lines, bool merge) {
    QStringList parts;
    if (merge && lines.predecessor > 0) parts << tr("predecessor %1").arg(lines.predecessor);
    if (lines.first > 0) parts << tr("first %1").arg(lines.first);
    if (lines.second > 0) parts << tr("second %1").arg(lines.second);
    if (parts.isEmpty()) return tr("Line: edited");
    return tr("Line: %1").arg(parts.join(", "));
}

QString StatusPanes::FormatsText(const CTolvaneDoc& doc) {
    auto describe = [](const QString& file, const TextFormat& format) {
        // The names of line ends and encodings are the same in every language; these are not.
        QString ends = Q(format.LineEndsText());
        if (ends.isEmpty()) ends = tr("none");
        if (ends == QLatin1String("mixed")) ends = tr("mixed");
        const std::string encoding = format.EncodingText();
        return file + ": " + ends + (encoding.empty() ? "" : ", " + Q(encoding));
    };
    std::vector<std::pair<QString, const TextFormat*>> files;
    if (doc.IsMerge()) files.emplace_back(tr("predecessor"), &doc.predecessorFormat);
    files.emplace_back(tr("first"), &doc.firstFormat);
    files.emplace_back(tr("second"), &doc.secondFormat);
    // Files all alike are named once.
    const QString all = tr("all files");
    const QString alike = describe(all, *files.front().second);
    if (std::all_of(files.begin(), files.end(),
                    [&](const auto& file) { return describe(all, *file.second) == alike; }))
        return alike;
    QStringList parts;
    for (const auto& [name, format] : files)
        parts << describe(name, *format);
    return parts.join("   ");
}

}  // namespace tolvane
