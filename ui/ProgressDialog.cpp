#include "ui/ProgressDialog.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/DocumentHost.h"

namespace tolvane {
namespace {

// Polls come once per line; dispatching events that often would cost more than the run.
constexpr qint64 kPumpIntervalMs = 30;
constexpr int kDefaultCaption = 106;

}  // namespace

QString ProgressDialog::CaptionFor(int captionId) {
    switch (captionId) {
        case kDiffProgressCaption:
            return tr("Diff Progress");
        case kMergeProgressCaption:
            return tr("Merge Progress");
        default:
            return tr("dialog caption");
    }
}

ProgressDialog::ProgressDialog(int captionId)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_nCaptionId(captionId == 0 ? kDefaultCaption : captionId) {
    setObjectName("ProgressDialog");
    status_ = new QLabel(this);
    status_->setObjectName("Status");
    percent_ = new QLabel(" 0 %", this);
    percent_->setObjectName("Percent");
    bar_ = new QProgressBar(this);
    bar_->setTextVisible(false);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &ProgressDialog::reject);
    // The window's parts stand in a box: alone in a window of their own, or in the middle of the
    // pane they cover.
    box_ = new QFrame(this);
    box_->setFrameShape(QFrame::NoFrame);
    caption_ = new QLabel(box_);
    caption_->setObjectName("Caption");
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    caption_->hide();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box_);
    auto* layout = new QVBoxLayout(box_);
    layout->addWidget(caption_);
    layout->addWidget(status_);
    auto* barRow = new QHBoxLayout;
    barRow->addWidget(bar_, 1);
    barRow->addWidget(percent_);
    layout->addLayout(barRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    box_->setMinimumWidth(320);
}

bool ProgressDialog::Create(QWidget* owner, QWidget* cover) {
    owner_ = owner;
    cover_ = cover;
    if (owner_ && owner_->isEnabled()) {
        owner_->setEnabled(false);
        m_bOwnerDisabled = true;
    }
    bar_->setRange(m_nLower, m_nUpper);
    m_nPosition = m_nLower;
    bar_->setValue(m_nLower);
    setWindowTitle(CaptionFor(m_nCaptionId));
    if (cover_) {
        setParent(cover_, Qt::Widget);
        caption_->setText(windowTitle());
        caption_->show();
        box_->setFrameShape(QFrame::StyledPanel);
        box_->setAutoFillBackground(true);
        box_->setMaximumSize(box_->sizeHint().expandedTo(QSize(320, 0)));
        layout()->setAlignment(box_, Qt::AlignCenter);
        setGeometry(cover_->rect());
        cover_->installEventFilter(this);
        raise();
    } else if (owner_) {
        adjustSize();
        move(owner_->geometry().center() - rect().center());
    }
    show();
    if (cover_) setFocus();
    sincePump_.start();
    PumpMessages();
    return true;
}

void ProgressDialog::Destroy() {
    const bool wasShown = isVisible();
    if (m_bOwnerDisabled && owner_) owner_->setEnabled(true);
    m_bOwnerDisabled = false;
    hide();
    if (cover_) {
        cover_->removeEventFilter(this);
        setParent(nullptr);  // the pane may go before the run's window object does
        return;
    }
    // The window took the activation with it; the main window gets it back.
    if (wasShown && owner_) owner_->activateWindow();
}

// Over its pane the window follows the pane's size.
bool ProgressDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cover_ && event->type() == QEvent::Resize) setGeometry(cover_->rect());
    return QDialog::eventFilter(watched, event);
}

// Over its pane, what is under it shows through a shade.
void ProgressDialog::paintEvent(QPaintEvent* event) {
    if (!cover_) {
        QDialog::paintEvent(event);
        return;
    }
    QColor shade = palette().color(QPalette::Window);
    shade.setAlpha(160);
    QPainter(this).fillRect(rect(), shade);
}

void ProgressDialog::SetStatusText(const QString& text) {
    status_->setText(text);
}

void ProgressDialog::SetRange(int lower, int upper) {
    m_nLower = lower;
    m_nUpper = upper;
    bar_->setRange(lower, upper);
}

int ProgressDialog::SetStep(int step) {
    const int previous = m_nStep;
    m_nStep = step;
    return previous;
}

// The bar and the percentage follow the position when events are dispatched, which is when
// they can be seen: a run reports far more often than that.
int ProgressDialog::SetPosition(int position) {
    const int previous = m_nPosition;
    m_nPosition = position;
    if (position == m_nUpper) {
        ShowPosition();
        QApplication::processEvents();  // the end is always seen
        return previous;
    }
    PumpIfDue();
    return previous;
}

void ProgressDialog::ShowPosition() {
    if (bar_->value() != m_nPosition) bar_->setValue(m_nPosition);
    const int span = m_nUpper - m_nLower;
    const int p = span != 0 ? (m_nPosition - m_nLower) * 100 / span : 0;
    //: The percentage of the run done.
    const QString text = tr("%1%").arg(p == 100 ? 100 : p % 100);
    if (percent_->text() != text) percent_->setText(text);
}

void ProgressDialog::PumpMessages() {
    ShowPosition();
    QApplication::processEvents();
    sincePump_.restart();
}

// Dispatching waiting events costs more than a run's step between two reports: it is done when
// a little time has passed, which keeps the window as lively as the eye can tell.
void ProgressDialog::PumpIfDue() {
    if (sincePump_.elapsed() < kPumpIntervalMs) return;
    PumpMessages();
}

QString ProgressDialog::StatusText() const {
    return status_->text();
}
QString ProgressDialog::PercentText() const {
    return percent_->text();
}
int ProgressDialog::Position() const {
    return m_nPosition;
}

}  // namespace tolvane
