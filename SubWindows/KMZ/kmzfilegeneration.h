#pragma once
// The KMZ export window: the user lists recorded files, gives each a track colour and a data type,
// sets one line size and starts the export; the worker runs the track-analysis tool for each file
// in turn and the window follows the results with its progress bar.

#include "kmzworker.h"
#include "qcustomwindow.h"

#include <QStringList>
#include <functional>
#include <memory>

class MessageWidget;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

class KmzFileGeneration : public QCustomWindow
{
    Q_OBJECT

public:
    enum RunState { Idle = 0, Running = 1, Stopping = 2 };
    enum Column { IdColumn = 0, NameColumn, ColorColumn, DataTypeColumn, PathColumn, ColumnCount };

    // The colour choices in the order of their numbers (0 to 10), and the data types (numbers 1 to 17).
    static const QStringList &colourNames();
    static const QStringList &dataTypeNames();

    // Asks for the files to list: (parent, title) -> chosen paths.
    using FilesChooser = std::function<QStringList(QWidget *, const QString &)>;

    explicit KmzFileGeneration(QWidget *parent = nullptr);
    ~KmzFileGeneration() override;

    void setFilesChooser(FilesChooser chooser) { m_filesChooser = std::move(chooser); }
    // Appends one row per file with the current colour and data type.
    void addFiles(const QStringList &paths);
    // The directory whose "Dat" holds the tool (default: the program's own directory).
    void setToolDir(const QString &dir) { m_controller.setToolDir(dir); }

    int runState() const { return m_runState; }
    int jobCount() const { return m_jobCount; }
    KmzWorkerController &controller() { return m_controller; }

public slots:
    void changeSetting();
    void handleResults(int job, int result);
    void onCloseWindow() override;
    void onRetranslateUI() override;

private:
    struct Form;

    void onOpenFiles();
    void onDeleteOne();
    void onDeleteAll();
    void onStart();
    void renumberFrom(int row);
    void finishRun(bool emptyTable);
    // Warnings are shown one after another: a result arriving while a box is open waits its turn.
    void warn(const QString &title, const QString &text);

    std::unique_ptr<Form> ui;
    KmzWorkerController m_controller;
    int m_jobCount = 0;
    int m_runState = Idle;
    QStringList m_jobFiles;   // the input file of each job of the last start
    QStringList m_failedFiles;
    MessageWidget *m_messageWidget = nullptr;
    QList<QPair<QString, QString>> m_pendingWarnings;
    bool m_warningShown = false;
    FilesChooser m_filesChooser;
};

// The export window's translations ("EN" English, otherwise Chinese), installed once per owner.
void installKmzTranslator(QObject *owner, const QString &language);
