// ProgressDialog: the small window a windowed run shows while it works: what it is doing, a bar,
// the percentage and a Cancel button. Cancel (or Escape) only sets a flag, which the run polls;
// Enter does nothing. While the window exists its owner is disabled, so no second command can
// start there. Given a cover (a comparison pane), the window is drawn inside it, over all of it,
// and the rest of the main window stays usable. Waiting events are dispatched whenever the run
// reports progress or polls.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

#include "engine/RunProgress.h"
#include "ui/HostTexts.h"

class QFrame;
class QLabel;
class QProgressBar;

namespace tolvane {

class ProgressDialog : public QDialog {
    Q_OBJECT

public:
    explicit ProgressDialog(int captionId);

    // Shows the window and disables the owner; false when it cannot. With a cover the window
    // stands inside it, over the whole of it, its caption as its first line.
    bool Create(QWidget* owner, QWidget* cover = nullptr);
    void Destroy();
    void SetStatusText(const QString& text);
    void SetRange(int lower, int upper);
    int SetStep(int step);
    int SetPosition(int position);
    // Polls come once per line: all but every few return at once, without leaving the run.
    bool PollCancel() {
        if ((++pollsSinceClock_ & (kPollsPerClockRead - 1)) != 0) return m_bCancelled;
        PumpIfDue();
        return m_bCancelled;
    }
    bool Cancelled() const { return m_bCancelled; }

    QString StatusText() const;
    QString PercentText() const;
    int Position() const;

    static QString CaptionFor(int captionId);

public slots:
    void accept() override {}
    void reject() override { m_bCancelled = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Even the clock costs something at a poll per line: it is read every few polls.
    static constexpr unsigned kPollsPerClockRead = 256;

    void PumpMessages();
    void ShowPosition();
    void PumpIfDue();

    QFrame* box_;
    QLabel* caption_;
    QLabel* status_;
    QLabel* percent_;
    QProgressBar* bar_;
    int m_nCaptionId;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nStep = 1;
    int m_nPosition = 0;
    bool m_bCancelled = false;
    QPointer<QWidget> owner_;
    QPointer<QWidget> cover_;
    bool m_bOwnerDisabled = false;
    QElapsedTimer sincePump_;
    unsigned pollsSinceClock_ = 0;
};

// The run's channel to its progress window.
class QtRunProgress : public RunProgress {
public:
    QtRunProgress(int captionId, QWidget* owner, QWidget* cover = nullptr)
        : dialog_(captionId), owner_(owner), cover_(cover) {}
    ~QtRunProgress() override { dialog_.Destroy(); }

    bool Create() override { return dialog_.Create(owner_, cover_); }
    void SetRange(int lower, int upper) override { dialog_.SetRange(lower, upper); }
    int SetStep(int step) override { return dialog_.SetStep(step); }
    void SetStatusText(const std::string& text) override { dialog_.SetStatusText(HostText(text)); }
    int SetPosition(int position) override { return dialog_.SetPosition(position); }
    bool PollCancel() override { return dialog_.PollCancel(); }

    ProgressDialog& Dialog() { return dialog_; }

private:
    ProgressDialog dialog_;
    QPointer<QWidget> owner_;
    QPointer<QWidget> cover_;
};

}  // namespace tolvane
