/*
 * Lets the user build a list of recorded files and exports them through a worker in another
 * thread. The table itself is the data store: a start turns each row into one job with a text
 * argument list, and the worker's answers come back through the event loop to move the progress
 * bar and end the run. The run state decides what the start button does and how an answer is
 * treated. Rows are tagged with the number of their run, so the list may be edited while jobs are
 * under way. Warnings pass through a queue, because a result can arrive while a box is open.
 */
#include "kmzfilegeneration.h"

#include "applog.h"
#include "messagewidget.h"
#include "moduletranslator.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The data role of an ID cell that names the start whose export the row is part of.
constexpr int RunRole = Qt::UserRole + 1;

// The selectors with # match the object names given in Form::setupUi, so renaming a widget there
// drops its rule here.
const char kViewStyle[] =
    "QWidget#centralwidget{background: white;}"
    "QPushButton{min-height: 26px; padding: 0px 12px; border: 1px solid #c8c8c8; border-radius: 3px;"
    " background-color: #f7f7f7;}"
    "QPushButton:hover{background-color: #e8eef9;}"
    "QPushButton#pushButton_start{background-color: #3461b6; color: white; border: none;}"
    "QPushButton#pushButton_start:disabled{background-color: #9aaed6;}"
    "QProgressBar{border: 1px solid #c8c8c8; border-radius: 3px; background: #f0f0f0; max-height: 14px;}"
    "QProgressBar::chunk{background-color: #3461b6;}";

} // namespace

// Q_INIT_RESOURCE must not be used inside a namespace, which is why this helper stands outside the
// anonymous one.
static void initKmzResources()
{
    Q_INIT_RESOURCE(TxKmz_translations);
}

void installKmzTranslator(QObject *owner, const QString &language)
{
    // The resource holding the translations has to be registered before the translator is
    // installed from it.
    initKmzResources();
    installModuleTranslator(owner, QStringLiteral("kmz"), language);
}

const QStringList &KmzFileGeneration::colourNames()
{
    // The position is the colour number passed to the tool, so entries must not be reordered:
    // "Green" is 0, "Red" is 4. The names stay untranslated because onStart finds the number again
    // by the cell's text.
    static const QStringList names = {QStringLiteral("Green"), QStringLiteral("Orange"), QStringLiteral("Yellow"),
                                      QStringLiteral("Blue"),  QStringLiteral("Red"),    QStringLiteral("Teal"),
                                      QStringLiteral("Pink"),  QStringLiteral("Gray"),   QStringLiteral("Brown"),
                                      QStringLiteral("Black"), QStringLiteral("White")};
    return names;
}

const QStringList &KmzFileGeneration::dataTypeNames()
{
    // The number passed to the tool is the position plus one: "GGA+RANGE" is 1, "RTKPOS" is 7,
    // "BESTGNSSPOS" is 17. New types therefore belong at the end.
    static const QStringList names = {
        QStringLiteral("GGA+RANGE"),     QStringLiteral("OnlyGGA"),        QStringLiteral("RTKPOS+RANGE"),
        QStringLiteral("MatchedPos+RANGE"), QStringLiteral("PSRPOS+RANGE"), QStringLiteral("BESTPOS+RANGE"),
        QStringLiteral("RTKPOS"),        QStringLiteral("PSRPOS"),         QStringLiteral("BESTPOS"),
        QStringLiteral("MATCHEDPOS"),    QStringLiteral("DRPVA"),          QStringLiteral("PosT"),
        QStringLiteral("INSPVA"),        QStringLiteral("INSPVAX"),        QStringLiteral("INSPVAS"),
        QStringLiteral("PPPPOS"),        QStringLiteral("BESTGNSSPOS")};
    return names;
}

// The window's form, built in code: a grid of seven rows.
struct KmzFileGeneration::Form
{
    // The widgets belong to the Qt parent chain below the window; destroying the Form frees only
    // these pointers.
    QWidget *centralWidget = nullptr;
    QLineEdit *lineEdit_open = nullptr;
    QPushButton *pushButton_open = nullptr;
    QTableWidget *tableWidget = nullptr;
    QPushButton *Deleteone = nullptr;
    QPushButton *DeleteAll = nullptr;
    QLabel *label_iconsize = nullptr;
    QLineEdit *lineEdit_iconsize = nullptr;
    QLabel *label_iconcolor = nullptr;
    QComboBox *com_color = nullptr;
    QLabel *label_iconcolor_2 = nullptr;
    QComboBox *com_DataType = nullptr;
    QProgressBar *progressBar = nullptr;
    QPushButton *pushButton_start = nullptr;

    // Needs centralWidget to exist already, since it becomes the parent; the object name is what
    // the style sheet matches.
    template<class W>
    W *make(const char *name)
    {
        auto *w = new W(centralWidget);
        w->setObjectName(QLatin1String(name));
        return w;
    }

    void setupUi(QMainWindow *window)
    {
        window->setObjectName(QStringLiteral("KMZFileGeneration"));
        centralWidget = new QWidget(window);
        centralWidget->setObjectName(QStringLiteral("centralwidget"));
        centralWidget->setAttribute(Qt::WA_StyledBackground, true);
        auto *grid = new QGridLayout(centralWidget);
        grid->setContentsMargins(16, 8, 16, 12);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(8);

        lineEdit_open = make<QLineEdit>("lineEdit_open");
        pushButton_open = make<QPushButton>("pushButton_open");
        grid->addWidget(lineEdit_open, 0, 0, 1, 3);
        grid->addWidget(pushButton_open, 0, 3);

        tableWidget = make<QTableWidget>("tableWidget");
        grid->addWidget(tableWidget, 1, 0, 1, 4);

        Deleteone = make<QPushButton>("Deleteone");
        DeleteAll = make<QPushButton>("DeleteAll");
        grid->addWidget(Deleteone, 2, 2);
        grid->addWidget(DeleteAll, 2, 3);

        label_iconsize = make<QLabel>("label_iconsize");
        lineEdit_iconsize = make<QLineEdit>("lineEdit_iconsize");
        grid->addWidget(label_iconsize, 3, 0);
        grid->addWidget(lineEdit_iconsize, 3, 1, 1, 3);

        label_iconcolor = make<QLabel>("label_iconcolor");
        com_color = make<QComboBox>("com_color");
        grid->addWidget(label_iconcolor, 4, 0);
        grid->addWidget(com_color, 4, 1, 1, 3);

        label_iconcolor_2 = make<QLabel>("label_iconcolor_2");
        com_DataType = make<QComboBox>("com_DataType");
        grid->addWidget(label_iconcolor_2, 5, 0);
        grid->addWidget(com_DataType, 5, 1, 1, 3);

        progressBar = make<QProgressBar>("progressBar");
        pushButton_start = make<QPushButton>("pushButton_start");
        grid->addWidget(progressBar, 6, 0, 1, 3);
        grid->addWidget(pushButton_start, 6, 3);

        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(2, 1);
        // The table's row takes up the spare height; the other rows keep their natural size.
        grid->setRowStretch(1, 1);
        window->setCentralWidget(centralWidget);
    }
};

KmzFileGeneration::KmzFileGeneration(QWidget *parent)
    : QCustomWindow(parent)
    , ui(std::make_unique<Form>())
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("KMZ"));
    m_titleBar->setWindowButtons(4);
    ui->com_color->addItems(colourNames());
    ui->com_DataType->addItems(dataTypeNames());
    ui->progressBar->setMaximum(100);
    ui->progressBar->setTextVisible(false);
    ui->progressBar->setValue(0);

    QTableWidget *table = ui->tableWidget;
    // The columns must exist before onRetranslateUI sets the header labels, because labels are
    // applied only to existing columns.
    table->setColumnCount(ColumnCount);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setVisible(false);
    table->setColumnWidth(IdColumn, 40);
    table->setColumnWidth(NameColumn, 200);
    QFont font(QStringLiteral("SimHei"), 12);
    table->setFont(font);
    font.setBold(true);
    table->horizontalHeader()->setFont(font);

    connect(&m_controller, &KmzWorkerController::handleResults, this, &KmzFileGeneration::handleResults);
    connect(ui->pushButton_open, &QPushButton::clicked, this, &KmzFileGeneration::onOpenFiles);
    connect(ui->Deleteone, &QPushButton::clicked, this, &KmzFileGeneration::onDeleteOne);
    connect(ui->DeleteAll, &QPushButton::clicked, this, &KmzFileGeneration::onDeleteAll);
    connect(ui->pushButton_start, &QPushButton::clicked, this, &KmzFileGeneration::onStart);
    // Connected after the boxes were filled, so filling them does not call changeSetting.
    connect(ui->com_color, qOverload<int>(&QComboBox::currentIndexChanged), this, &KmzFileGeneration::changeSetting);
    connect(ui->com_DataType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &KmzFileGeneration::changeSetting);

    // Default chooser, replaceable through setFilesChooser; a cancelled dialog returns an empty
    // list, which adds no rows.
    m_filesChooser = [](QWidget *over, const QString &title) {
        return QFileDialog::getOpenFileNames(over, title, QString(), QString());
    };
    setStyleSheet(styleSheet() + QLatin1String(kViewStyle));
    onRetranslateUI();
    ui->lineEdit_iconsize->setText(QStringLiteral("2"));
}

KmzFileGeneration::~KmzFileGeneration()
{
    // The box is also a child of this window; deleting it first removes it from the child list, so
    // it is not deleted twice. Afterwards the controller member's destructor asks the worker to
    // stop and waits for its thread, so closing during a run can take a moment.
    delete m_messageWidget;
}

void KmzFileGeneration::onRetranslateUI()
{
    ui->pushButton_open->setText(tr("Open Log"));
    ui->tableWidget->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Color"),
                                                QStringLiteral("Data Type"), QStringLiteral("File Path")});
    ui->Deleteone->setText(QStringLiteral("Delete One Item"));
    ui->DeleteAll->setText(QStringLiteral("Delete All Item"));
    ui->label_iconsize->setText(QStringLiteral("Line Size:"));
    ui->label_iconcolor->setText(QStringLiteral("Color:"));
    ui->label_iconcolor_2->setText(QStringLiteral("Data Type："));
    // Taken from the run state, so a language change during a run keeps the stop label; Stopping
    // shows it as well.
    ui->pushButton_start->setText(m_runState == Idle ? tr("开始") : tr("停止"));
    m_titleBar->onRetranslateUI();
    if (minWidget)
        minWidget->onRetranslateUI();
    if (m_messageWidget)
        m_messageWidget->onRetranslateUI();
}

void KmzFileGeneration::onCloseWindow()
{
    // Only hides the window: the list is kept, and a running export goes on and is still followed.
    hide();
}

// ---- The list ----

void KmzFileGeneration::onOpenFiles()
{
    const QStringList files = m_filesChooser ? m_filesChooser(this, QStringLiteral("convert to kml")) : QStringList();
    addFiles(files);
}

void KmzFileGeneration::addFiles(const QStringList &paths)
{
    QTableWidget *table = ui->tableWidget;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        const int row = table->rowCount();
        table->insertRow(row);
        // The ID is the zero-based row number. Name and directory are stored apart and joined
        // again at the start: "/data/a.log" becomes "a.log" and "/data". A path given twice gets
        // two rows and is exported twice.
        const QString cells[ColumnCount] = {QString::number(row), info.fileName(), ui->com_color->currentText(),
                                            ui->com_DataType->currentText(), info.path()};
        // Every cell gets an item, and the other methods dereference item() without a check, so
        // rows must be added complete.
        for (int c = 0; c < ColumnCount; ++c)
            table->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
}

void KmzFileGeneration::changeSetting()
{
    QTableWidget *table = ui->tableWidget;
    const int row = table->currentRow();
    if (row < 0)
        return;
    // Both cells are written whichever box changed, and only in the current row, even if several
    // are selected. Jobs already queued keep the arguments they were started with.
    table->item(row, ColorColumn)->setText(ui->com_color->currentText());
    table->item(row, DataTypeColumn)->setText(ui->com_DataType->currentText());
}

void KmzFileGeneration::renumberFrom(int row)
{
    QTableWidget *table = ui->tableWidget;
    // Keeps the ID equal to the row: after row 1 of 0 to 3 is removed, the old 2 and 3 become 1
    // and 2. setText leaves the run tag in the item untouched.
    for (int r = row; r < table->rowCount(); ++r)
        table->item(r, IdColumn)->setText(QString::number(r));
}

void KmzFileGeneration::onDeleteOne()
{
    const int row = ui->tableWidget->currentRow();
    if (row < 0)
        return;
    // A job already queued for this row still runs; its file name for a failure report comes from
    // m_jobFiles, not from the table.
    ui->tableWidget->removeRow(row);
    renumberFrom(row);
}

void KmzFileGeneration::onDeleteAll()
{
    ui->tableWidget->setRowCount(0);
}

// ---- Export ----

void KmzFileGeneration::onStart()
{
    QTableWidget *table = ui->tableWidget;
    QPushButton *start = ui->pushButton_start;
    // While stopping, the outstanding jobs still have to answer, so a new start is refused until
    // the last one has.
    if (m_runState == Stopping)
        return;
    if (m_runState == Running) {
        start->setEnabled(false);
        // The controller connects this signal directly, so the flag is written before emit
        // returns. The running tool is then ended at the worker's next poll, and queued jobs
        // answer NotRun without starting it.
        emit m_controller.stopdoWork(0);
        m_runState = Stopping;
        return;
    }
    if (table->rowCount() == 0) {
        warn(QStringLiteral("KML"), tr("请先选择文件"));
        return;
    }
    start->setEnabled(false);
    start->setText(tr("停止"));
    ui->progressBar->setValue(1);
    // The flag is set before any job is queued.
    emit m_controller.stopdoWork(1);
    m_runState = Running;
    // Incremented before use, so run numbers begin at 1 and never match the 0 read from an
    // untagged row.
    ++m_runNumber;
    m_jobFiles.clear();
    m_failedFiles.clear();
    for (int row = 0; row < table->rowCount(); ++row) {
        table->item(row, IdColumn)->setData(RunRole, m_runNumber);
        const QString file = table->item(row, PathColumn)->text() + QStringLiteral("/")
                             + table->item(row, NameColumn)->text();
        const int colour = colourNames().indexOf(table->item(row, ColorColumn)->text());
        // An unknown name would give 0 here and -1 for the colour, but the cells are filled from
        // boxes holding exactly these lists.
        const int dataType = dataTypeNames().indexOf(table->item(row, DataTypeColumn)->text()) + 1;
        // The tool reads these by position: file, data type, colour, line size, format. A red
        // RTKPOS track of size 2 gives "7", "4", "2", "KML" after the file.
        const QStringList arguments = {file, QString::number(dataType), QString::number(colour),
                                       ui->lineEdit_iconsize->text(), QStringLiteral("KML")};
        m_jobFiles.append(file);
        m_controller.emitoperate(row, arguments);
    }
    // Setting the count after the loop is early enough: results are delivered through this
    // thread's event loop, which does not run until onStart returns.
    m_jobCount = table->rowCount();
    start->setEnabled(true);
}

void KmzFileGeneration::finishRun(bool takeRunRows)
{
    // State and button are reset before any warning, because the user can get back to this
    // window's events while the box is open.
    m_runState = Idle;
    ui->pushButton_start->setEnabled(true);
    ui->pushButton_start->setText(tr("开始"));
    if (!m_failedFiles.isEmpty()) {
        // The list stays, so the failed files can be started again.
        const QString files = m_failedFiles.join(QStringLiteral("\n"));
        // Cleared before the box opens, since the joined text already holds the names and they
        // must not be reported again.
        m_failedFiles.clear();
        warn(QStringLiteral("error"), tr("以下文件的轨迹生成失败：\n%1").arg(files));
        return;
    }
    if (!takeRunRows)
        return;
    QTableWidget *table = ui->tableWidget;
    // Runs from the bottom up, so removing a row does not shift those still to be checked. Rows
    // added during the run carry no tag, read as 0 and stay.
    for (int row = table->rowCount() - 1; row >= 0; --row) {
        if (table->item(row, IdColumn)->data(RunRole).toInt() == m_runNumber)
            table->removeRow(row);
    }
    renumberFrom(0);
}

void KmzFileGeneration::handleResults(int job, int result)
{
    // Checked before the run state, so it is reported even when idle. It ends the run without
    // finishRun, and the rows therefore stay in the list.
    if (result == KmzWorker::NotStarted) {
        ui->progressBar->setValue(0);
        ui->pushButton_start->setEnabled(true);
        ui->pushButton_start->setText(tr("开始"));
        m_runState = Idle;
        warn(QStringLiteral("error"), QStringLiteral("Not find KML tools!"));
        return;
    }
    // Answers of jobs still queued when the run ended this way are dropped here.
    if (m_runState == Idle)
        return;
    // A failure is only noted and the following jobs go on; finishRun reports all failed files
    // together.
    if (result == KmzWorker::Failed && job >= 0 && job < m_jobFiles.size())
        m_failedFiles.append(m_jobFiles.at(job));
    // The worker takes jobs in order and answers each exactly once, so the highest number arrives
    // last: with 3 files, job 2 gives 3 == 3.
    const bool last = job + 1 == m_jobCount;
    if (m_runState == Running) {
        // With 3 files the bar shows 33, 66 and 100; integer division rounds down, and the check
        // keeps a zero count from dividing.
        if (m_jobCount > 0)
            ui->progressBar->setValue((job + 1) * 100 / m_jobCount);
        if (last)
            finishRun(true);
        return;
    }
    // After a stop the rows stay for another start, but failures noted before it are still
    // reported.
    if (last)
        finishRun(false);
}

void KmzFileGeneration::warn(const QString &title, const QString &text)
{
    m_pendingWarnings.append({title, text});
    // A call made while a box is open only queues its text and returns at once; the loop of the
    // outer call shows it after the current box closes.
    if (m_warningShown)
        return;
    m_warningShown = true;
    while (!m_pendingWarnings.isEmpty()) {
        const QPair<QString, QString> next = m_pendingWarnings.takeFirst();
        // Created at the first warning and reused for later ones.
        if (!m_messageWidget)
            m_messageWidget = new MessageWidget(this);
        m_messageWidget->exec(this, next.first, next.second, MessageWidget::AcceptButton, MessageWidget::AcceptButton);
    }
    m_warningShown = false;
}
