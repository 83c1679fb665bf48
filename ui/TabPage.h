// TabPage: what one tab of the main window holds, a comparison pane or a folder pane. The window
// keeps the actions, menus and toolbars; it asks the current page which commands it takes, routes
// those to it, lets it bring their enabled and checked states up to date, and shows every other
// command disabled. The tab names the page and marks it with "*" while it is modified.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QAction;

namespace tolvane {

class TabPage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // What the page shows, without the mark of a modified page.
    virtual QString Title() const = 0;
    virtual bool IsModified() const = 0;
    // The close question: true when the page may go (nothing to lose, saved, or let go).
    virtual bool MayClose() = 0;
    // Work is going on (a run) during which the page must stay.
    virtual bool Busy() const { return false; }
    // Whether the page carries out the command (an id of CommandIds.h); Run is only called for
    // those.
    virtual bool Takes(int commandId) const = 0;
    virtual void Run(int commandId) = 0;
    // Brings the enabled and checked states of the commands it takes up to date; action(id) is
    // the window's action of a command.
    virtual void UpdateCommands(const std::function<QAction*(int)>& action) = 0;

    // The tab's text: the title, with "*" while the page is modified.
    QString TabText() const;

signals:
    // The title or the modified mark changed.
    void TitleChanged();
    // The states of the commands may have changed.
    void CommandsChanged();
};

}  // namespace tolvane
