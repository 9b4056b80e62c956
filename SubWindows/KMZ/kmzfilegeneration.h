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
    // Appends one row per file with the current colour and data type. A row added while an export
    // runs is not part of it and stays when the run's rows are taken off the list.
    void addFiles(const QStringList &paths);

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
    // Idle again; with takeRunRows the rows the run exported leave the list (rows added since stay).
    void finishRun(bool takeRunRows);
    // Warnings are shown one after another: a result arriving while a box is open waits its turn.
    void warn(const QString &title, const QString &text);

    std::unique_ptr<Form> ui;
    KmzWorkerController m_controller;
    int m_jobCount = 0;
    int m_runState = Idle;
    int m_runNumber = 0;      // marks the rows of the last start (an ID cell's data)
    QStringList m_jobFiles;   // the input file of each job of the last start
    QStringList m_failedFiles;
    MessageWidget *m_messageWidget = nullptr;
    QList<QPair<QString, QString>> m_pendingWarnings;
    bool m_warningShown = false;
    FilesChooser m_filesChooser;
};

// The export window's translations ("EN" English, otherwise Chinese), installed once per owner.
void installKmzTranslator(QObject *owner, const QString &language);
