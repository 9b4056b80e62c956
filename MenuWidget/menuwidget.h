#pragma once
// The button bar at the left edge of the main window: one button per view or dialog (the main
// window connects them and switches their looks), the widen/narrow button, and the tools menu,
// which opens the tool windows (connected by the main window) and starts the AGNSS test program
// and the two sibling tools as separate processes.

#include "ui_menuwidget.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class MessageWidget;
class QAction;
class QMenu;
class QProcess;

class MenuWidget : public QWidget, public Ui::MenuWidget
{
    Q_OBJECT

public:
    explicit MenuWidget(QWidget *parent = nullptr);
    ~MenuWidget() override;

    // Argument handed to the started tools: "CH" or "EN".
    void setLanguage(const QString &language) { m_language = language; }
    QString language() const { return m_language; }
    // Directory the tools are started from.
    void setToolDir(const QString &dir) { m_toolDir = dir; }
    QString toolDir() const { return m_toolDir; }
    // Starts the program file name from the tool directory with the language code as its only
    // argument. The outcome is reported when the process has started or failed to.
    void StartRunTool(const QString &fileName);

    QMenu *toolsMenu() const { return m_toolsMenu; }
    QList<QProcess *> processes() const;

    bool m_bExpand = false;
    QAction *m_freqJamAction = nullptr;
    QAction *m_rtcmAction = nullptr;
    QAction *m_kmzAction = nullptr;

signals:
    void sendMenuWidgetWidth(int expanded);
    // A started tool is running, or could not be started (error text for the user).
    void toolStarted(QString fileName);
    void toolFailed(QString fileName, QString error);

public slots:
    void onOpenQuillon();
    void onOpenTTFFTool();
    void onOpenConvertTool();
    void onExpandButton();
    void onShowToolMenu();
    void onRetranslateUI();
    // Copies what the tool started last has written to the debug output.
    void readProgressData();

private:
    void initMenu();
    void creatToolsMenue();
    void onToolsMenuHide();
    void onToolsMenuHovered(QAction *action);
    void setWidenedTexts();
    void setNarrowedTooltips();
    QList<QPushButton *> viewButtons() const;
    void forwardOutput(QProcess *process);
    void reportFailure(const QString &fileName, const QString &error);

    QPointer<QProcess> m_process;
    QString m_language;
    QString m_toolDir;
    QMenu *m_toolsMenu = nullptr;
    QAction *m_convertAction = nullptr;
    QAction *m_quillonAction = nullptr;
    QAction *m_ttffAction = nullptr;
    QAction *m_hoveredAction = nullptr;
    QPointer<MessageWidget> m_messageWidget;
};
