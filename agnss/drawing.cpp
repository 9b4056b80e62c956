/*
 * Shows the measures of a result log as a chart in a window. loadFile splits the file into rows of
 * text and keeps them; ChangeMap turns the column chosen in the combo box into points and an
 * average and passes them to the View. A new file and a new selection both lead to ChangeMap, so
 * the file is not read again when the measure changes. File names come from a replaceable
 * FileDialogs object.
 */
#include "drawing.h"

#include "filedialogs.h"
#include "view.h"

#include <QComboBox>
#include <QDebug>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

namespace {
// One entry of the combo box: its text, the column it charts and the chart's title. The combo box
// is filled in array order, so its index is also the index into kMeasures. The texts are only
// marked for translation in the table and pass through tr when used.
struct Measure
{
    const char *item;
    int field;
    const char *title;
};
// Fields of a Result.log row: 1 Seq, 2 GPS time, 3 TTFF from reset, 4 TTFF from the banner,
// 5 power-on time, 6 RTK fix time, 7 distance (field 0 is empty: the rows start with blanks).
const Measure kMeasures[] = {
    {QT_TRANSLATE_NOOP("Drawing", "开机时间"), 5, QT_TRANSLATE_NOOP("Drawing", "开机时间")},
    {QT_TRANSLATE_NOOP("Drawing", "首点定位时间reset"), 3, QT_TRANSLATE_NOOP("Drawing", "首点定位时间(from reset)")},
    {QT_TRANSLATE_NOOP("Drawing", "GGA首次定位device"), 4, QT_TRANSLATE_NOOP("Drawing", "首点定位时间(from devicename)")},
    {QT_TRANSLATE_NOOP("Drawing", "RTK FIX时间"), 6, QT_TRANSLATE_NOOP("Drawing", "RTK首次FIX时间")},
};
constexpr int kMinFields = 9; // the average lines and lines without their last CR have fewer
} // namespace

Drawing::Drawing(QWidget *parent) : QWidget(parent), m_dialogs(std::make_shared<FileDialogs>())
{
    // Creates the widgets, so it has to run before the connections. Filling the combo box selects
    // its first entry, and no slot is connected yet to react to that.
    setupForm();
    connect(m_fileButton, &QPushButton::clicked, this, &Drawing::LoadResultFile);
    connect(m_comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &Drawing::ChangeMap);
    connect(m_imageButton, &QPushButton::clicked, this, &Drawing::exportImage);
    qDebug() << "setColor";
}

Drawing::~Drawing() = default;

void Drawing::setupForm()
{
    setObjectName(QStringLiteral("Drawing"));
    setWindowTitle(QStringLiteral("Drawing"));
    resize(951, 784);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));

    m_frameList = new QFrame(this);
    m_frameList->setObjectName(QStringLiteral("frame_2"));
    m_frameList->setMinimumWidth(161); // the list sits at x 10, 141 wide
    m_frameList->setMaximumWidth(185);
    m_frameList->setFrameShape(QFrame::StyledPanel);
    m_comboBox = new QComboBox(m_frameList);
    m_comboBox->setObjectName(QStringLiteral("comboBox"));
    // The frame has no layout, so the combo box gets a fixed place; 10 + 141 + 10 gives the
    // frame's minimum width of 161.
    m_comboBox->setGeometry(10, 40, 141, 29);
    for (const Measure &measure : kMeasures)
        m_comboBox->addItem(tr(measure.item));
    grid->addWidget(m_frameList, 0, 0);

    m_view = new View(this);
    m_view->setObjectName(QStringLiteral("frame"));
    grid->addWidget(m_view, 0, 1);

    auto *bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("frame_3"));
    bottom->setMaximumHeight(152);
    auto *rows = new QVBoxLayout(bottom);
    rows->setObjectName(QStringLiteral("verticalLayout"));
    auto *first = new QHBoxLayout;
    first->setObjectName(QStringLiteral("horizontalLayout"));
    m_fileEdit = new QLineEdit(bottom);
    m_fileEdit->setObjectName(QStringLiteral("lineEdit"));
    m_fileButton = new QPushButton(tr("选择文件"), bottom);
    m_fileButton->setObjectName(QStringLiteral("pushButton"));
    first->addWidget(m_fileEdit);
    first->addWidget(m_fileButton);
    auto *second = new QHBoxLayout;
    second->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_imageEdit = new QLineEdit(bottom);
    m_imageEdit->setObjectName(QStringLiteral("lineEdit_2"));
    m_imageButton = new QPushButton(tr("导出图片"), bottom);
    m_imageButton->setObjectName(QStringLiteral("pushButton_2"));
    second->addWidget(m_imageEdit);
    second->addWidget(m_imageButton);
    rows->addLayout(first);
    rows->addLayout(second);
    grid->addWidget(bottom, 1, 0, 1, 2);
}

void Drawing::setFileDialogs(std::shared_ptr<FileDialogs> dialogs)
{
    // A null pointer is ignored, so the slots can use m_dialogs without checking it.
    if (dialogs)
        m_dialogs = std::move(dialogs);
}

void Drawing::LoadResultFile()
{
    const QString path = m_dialogs->openFileName(this, QStringLiteral("Open Result log"), QString(),
                                                 QStringLiteral("Result Files (*.log *.txt)"));
    if (path.isEmpty())
        return;
    loadFile(path);
}

void Drawing::loadFile(const QString &path)
{
    m_rows.clear();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        // The cap counts rows kept, not lines read.
        while (!file.atEnd() && m_rows.size() < kMaxRows) {
            QByteArray line = file.readLine();
            // Only the line end (LF or CR LF) goes; a Result.log row keeps its extra CR.
            if (line.endsWith('\n')) {
                line.chop(1);
                if (line.endsWith('\r'))
                    line.chop(1);
            }
            // Leading blanks give an empty field 0, and the extra CR, itself a blank, gives an
            // empty last field: 1 + 7 + 1 = 9, which is kMinFields.
            const QStringList fields = QString::fromUtf8(line).split(blanks);
            if (fields.size() >= kMinFields)
                m_rows.append(fields);
        }
    }
    m_fileEdit->setText(path);
    // Called directly because loading leaves the selection as it is, so the combo box sends no
    // signal.
    ChangeMap(m_comboBox->currentIndex());
}

void Drawing::ChangeMap(int)
{
    const int index = m_comboBox->currentIndex();
    if (m_rows.isEmpty() || index < 0 || index >= int(sizeof kMeasures / sizeof kMeasures[0]))
        return;
    const Measure &measure = kMeasures[index];
    // Sorted by test number; a repeated number replaces the earlier point.
    QMap<int, float> points;
    double sum = 0;
    int counted = 0;
    for (const QStringList &row : qAsConst(m_rows)) {
        bool ok = false;
        const int seq = row.value(1).toInt(&ok);
        if (!ok)
            continue; // the header row
        float value = row.value(measure.field).toFloat(); // unreadable text counts as 0
        if (!std::isfinite(value))
            value = 0;
        points.insert(seq, value);
        // Zeros are charted but left out of the average: 0, 12.5 and 13.5 average to 13.
        if (value > 0) {
            sum += double(value);
            ++counted;
        }
    }
    if (points.isEmpty())
        return;
    // Nothing above 0 (no test found a fix): there is no average, shown as -1.
    const QString average =
        tr("平均时间:%1").arg(counted > 0 ? QString::number(sum / counted, 'g', 6) : QStringLiteral("-1"));
    m_view->setData(points, index, tr(measure.title), average);
}

void Drawing::exportImage()
{
    const QString path = m_dialogs->saveFileName(this, QStringLiteral("save Image"), QString(),
                                                 QStringLiteral("Image Files (*.png *.jpg)"));
    if (path.isEmpty())
        return;
    m_imageEdit->setText(path);
    // The suffix of the chosen name decides the picture format.
    m_view->grab().save(path);
}
