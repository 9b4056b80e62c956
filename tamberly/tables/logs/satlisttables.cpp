/*
 * Builds the pages for satellite logs and fills them from text, one line at a time. Each parseLine
 * gives the line and the page's visibility to a parser in lineparse, then copies the returned
 * strings into tables made once in the constructor. Taken and TakenHidden both return true, but
 * new texts are written only for Taken. The three list pages share one class driven by a Spec
 * constant, and the two DOP pages share another that varies by log header. Constructors create the
 * labels and tables before calling onRetranslateUI, which writes into them.
 */
#include "satlisttables.h"

#include "../family/paramtable.h"
#include "../family/tabledescriptors.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QTableWidget>

using lineparse::LineRule;

namespace {

constexpr int kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

// The three list pages and both DOP pages take their rule from here, so a change reaches all five.
// Callers include the comma that ends the log name in the prefix.
LineRule logRule(const char *prefix)
{
    return LineRule{prefix, 0, false, 0, LineRule::Body::AfterSemicolon, LineRule::Count::Exact};
}

// The context in each QT_TRANSLATE_NOOP must equal the class name the page passes on, because the
// text is looked up under that name. Each list array also needs as many entries as its page has
// columns: 4 here, 7 for SATVIS and 10 for SATXYZ2.
const char *const kBestsatsColumns[] = {QT_TRANSLATE_NOOP("BestsatsTable", "卫星系统"),
                                        QT_TRANSLATE_NOOP("BestsatsTable", "卫星ID号"), "Status", "Signal mask"};
const char *const kSatvisColumns[] = {QT_TRANSLATE_NOOP("SATVISTable", "卫星号"), "glofreq", "health",
                                      QT_TRANSLATE_NOOP("SATVISTable", "高度角[deg]"),
                                      QT_TRANSLATE_NOOP("SATVISTable", "方位角[deg]"), "True dop", "app dop"};
const char *const kSatxyzColumns[] = {"GNSS_SYSTEM", QT_TRANSLATE_NOOP("Satxyz2Table", "卫星号"), "SatCoord_X",
                                      "SatCoord_Y", "SatCoord_Z", "Satclk", "IonoDelay", "TropDelay", "reserved",
                                      "reserved"};
// Seven names for the seven columns set in the SATVISTable2 constructor. System comes first, so
// the satellite number and the two angles sit one column further right than in kSatvisColumns.
const char *const kSatvis2Columns[] = {"System", "Prn", "glofreq", "health",
                                       QT_TRANSLATE_NOOP("SATVISTable2", "高度角[deg]"),
                                       QT_TRANSLATE_NOOP("SATVISTable2", "方位角[deg]"), "app dop"};

const SatListPage::Spec kBestsats{{logRule("#BESTSATSA,"), 4, 1, true}, 70, QT_TRANSLATE_NOOP("BestsatsTable", "总数"),
                                  kBestsatsColumns, 400, 300};
// SatListPage compares the address of this object to choose the grid layout, the fixed row heights
// and the bold headers. A copy with the same content would get the plain layout.
const SatListPage::Spec kSatvis{{logRule("#SATVISA,"), 7, 3, false}, 70,
                                QT_TRANSLATE_NOOP("SATVISTable", "<html><head/><body><p>卫星总数：</p></body></html>"),
                                kSatvisColumns, 606, 503};
const SatListPage::Spec kSatxyz{{logRule("#SATXYZ2A,"), 10, 1, false}, 30, QT_TRANSLATE_NOOP("Satxyz2Table", "总卫星数"),
                                kSatxyzColumns, 591, 391};

QLineEdit *makeCountEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAlignment(Qt::AlignCenter);
    edit->setReadOnly(true);
    return edit;
}

// The array has no end marker, so count must not exceed its length. Names without
// QT_TRANSLATE_NOOP go through translate as well, which returns the source text when it finds no
// translation: "Status" then stays "Status".
QStringList translatedColumns(const char *context, const char *const *columns, int count)
{
    QStringList names;
    for (int c = 0; c < count; ++c)
        names << QCoreApplication::translate(context, columns[c]);
    return names;
}

// Must run after setHorizontalHeaderLabels, which creates the header items; a column without an
// item is skipped.
void setBoldHeaders(QTableWidget *table, std::initializer_list<int> columns)
{
    for (int c : columns) {
        if (QTableWidgetItem *header = table->horizontalHeaderItem(c)) {
            QFont font = header->font();
            font.setWeight(QFont::Bold);
            header->setFont(font);
        }
    }
}

} // namespace

// ---- Satellite lists ----

SatListPage::SatListPage(const Spec &spec, const char *className, QWidget *parent, const QString &introStr,
                         QTreeWidgetItem *treeParent)
    : MsgBaseWidget(parent, introStr, treeParent)
    , m_spec(spec)
    , m_context(className)
{
    const bool satvis = &spec == &kSatvis;
    setObjectName(QLatin1String(className));
    resize(spec.width, spec.height);

    QBoxLayout *countRow = new QHBoxLayout;
    countRow->setObjectName(QStringLiteral("horizontalLayout"));
    countRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_caption = new QLabel(this);
    m_caption->setObjectName(satvis ? QStringLiteral("label_2") : QStringLiteral("label"));
    if (satvis) {
        m_caption->setMinimumSize(100, 40);
        m_caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    countRow->addWidget(m_caption);
    m_count = makeCountEdit(this, satvis ? "SatSumEdit" : "lineEdit");
    if (satvis) {
        m_count->setFixedSize(120, 40);
    } else {
        m_count->setMinimumSize(120, 40);
        m_count->setMaximumWidth(120);
    }
    countRow->addWidget(m_count);
    countRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Items 0 and 3 are the spacers around the caption and the count. They share spare width 1 to
    // 2, so of 300 spare pixels about 100 go to the left and 200 to the right.
    countRow->setStretch(0, 1);
    countRow->setStretch(3, 2);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setColumnCount(spec.list.partsPerSat);
    m_table->setRowCount(spec.rows);
    m_table->verticalHeader()->setVisible(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);

    if (satvis) {
        auto *grid = new QGridLayout(this);
        grid->setObjectName(QStringLiteral("gridLayout"));
        grid->setContentsMargins(6, 6, 3, 3);
        grid->addLayout(countRow, 0, 0);
        grid->addWidget(m_table, 1, 0);
        m_table->setFrameShape(QFrame::WinPanel);
        for (int r = 0; r < spec.rows; ++r)
            m_table->setRowHeight(r, 20);
    } else {
        auto *box = new QVBoxLayout(this);
        box->setObjectName(QStringLiteral("verticalLayout"));
        box->setContentsMargins(6, 6, 3, 3);
        box->addLayout(countRow);
        box->addWidget(m_table);
    }
    // A virtual call inside a constructor runs this class's own version. It needs m_caption and
    // m_table, so it cannot move above their creation.
    onRetranslateUI();
    paramtable::fillEmptyItems(m_table, kCentre);
    paramtable::makeReadOnly(m_table);
}

void SatListPage::onRetranslateUI()
{
    setWindowTitle(QStringLiteral("Form"));
    m_caption->setText(QCoreApplication::translate(m_context, m_spec.caption));
    m_table->setHorizontalHeaderLabels(translatedColumns(m_context, m_spec.columns, m_spec.list.partsPerSat));
    // Columns 0, 3 and 4 are the satellite number, elevation and azimuth in kSatvisColumns;
    // reordering that array means changing this list too.
    if (&m_spec == &kSatvis)
        setBoldHeaders(m_table, {0, 3, 4});
}

// Returns true when the line belongs to this page, even if the page is hidden and shows nothing of
// it. The parser gets the number of table rows along with the line.
bool SatListPage::parseLine(QString line)
{
    const lineparse::SatListResult result = lineparse::parseSatList(m_spec.list, m_spec.rows, line, isVisible());
    // This comes before the outcome test, so the old rows can be blanked even for a line that is
    // then not shown. It also has to precede the writing below: if the last log had 12 satellites
    // and this one has 9, rows 9 to 11 would otherwise keep old texts.
    if (result.blankPrevious)
        paramtable::blankRows(m_table, m_lastRowCount);
    if (result.outcome != lineparse::Outcome::Taken)
        return result.outcome == lineparse::Outcome::TakenHidden;
    for (int r = 0; r < result.rows.size(); ++r)
        paramtable::setRowTexts(m_table, r, result.rows.at(r));
    m_count->setText(result.countText);
    // Kept for the next call's blanking, and left as it was when a line is not shown.
    m_lastRowCount = result.count;
    return true;
}

// The class name is passed down because metaObject() would still report the base class while
// SatListPage is being constructed. It becomes both the object name and the translation context.
BestsatsTable::BestsatsTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : SatListPage(kBestsats, staticMetaObject.className(), parent, introStr, treeParent)
{
}

SATVISTable::SATVISTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : SatListPage(kSatvis, staticMetaObject.className(), parent, introStr, treeParent)
{
}

Satxyz2Table::Satxyz2Table(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : SatListPage(kSatxyz, staticMetaObject.className(), parent, introStr, treeParent)
{
}

// ---- SATVIS2 ----

SATVISTable2::SATVISTable2(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : MsgBaseWidget(parent, introStr, treeParent)
{
    setObjectName(QStringLiteral("SATVISTable2"));
    resize(606, 503);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(3, 3, 3, 3);
    auto *countRow = new QHBoxLayout;
    countRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("label"));
    m_note->setFixedSize(210, 33);
    m_note->setWordWrap(true);
    countRow->addWidget(m_note);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("label_2"));
    countRow->addWidget(m_caption);
    m_count = makeCountEdit(this, "SatSumEdit");
    m_count->setFixedSize(90, 20);
    countRow->addWidget(m_count);
    countRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(countRow, 0, 0);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setColumnCount(7);
    // The row count comes from the stacker, so the table has the same number of rows as the
    // stacker declares.
    m_table->setRowCount(lineparse::SatVis2Stacker::kRows);
    m_table->verticalHeader()->setVisible(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setFrameShape(QFrame::WinPanel);
    grid->addWidget(m_table, 1, 0);
    onRetranslateUI();
    paramtable::fillEmptyItems(m_table, kCentre);
    paramtable::makeReadOnly(m_table);
}

void SATVISTable2::onRetranslateUI()
{
    setWindowTitle(QStringLiteral("Form"));
    m_note->setText(QStringLiteral("<html><head/><body><p><br/></p></body></html>"));
    m_caption->setText(QCoreApplication::translate("SATVISTable2", "<html><head/><body><p>卫星总数：</p></body></html>"));
    m_table->setHorizontalHeaderLabels(translatedColumns("SATVISTable2", kSatvis2Columns, 7));
    // The satellite number, elevation and azimuth, as on the SATVIS page but shifted by the System
    // column.
    setBoldHeaders(m_table, {1, 4, 5});
}

// The satellites of several lines stand below one another in one table. m_stacker remembers the
// position between calls, so each line has to pass through feed, in order of arrival, even while
// the page is hidden.
bool SATVISTable2::parseLine(QString line)
{
    const lineparse::SatVis2Stacker::Result result = m_stacker.feed(line, isVisible());
    // Done for every outcome, ahead of the early return, because the stacker may ask for blanking
    // whatever it decides about the line.
    paramtable::blankRows(m_table, result.blankRows);
    if (result.outcome != lineparse::Outcome::Taken)
        return result.outcome == lineparse::Outcome::TakenHidden;
    // The rows of this line start at firstRow instead of at the top: with firstRow 12 and three
    // rows, table rows 12 to 14 are written.
    for (int i = 0; i < result.rows.size(); ++i)
        paramtable::setRowTexts(m_table, result.firstRow + i, result.rows.at(i));
    // Without showCount the earlier total stays on display.
    if (result.showCount)
        m_count->setText(QString::number(result.count));
    return true;
}

// ---- DOP ----

DopPage::DopPage(const char *header, const char *className, QWidget *parent, const QString &introStr,
                 QTreeWidgetItem *treeParent)
    : MsgBaseWidget(parent, introStr, treeParent)
    , m_rule(logRule(header))
    , m_context(className)
{
    setObjectName(QLatin1String(className));
    resize(664, 340);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setVerticalSpacing(10);
    const int margins[4] = {-1, -1, 3, 3};
    paramtable::applyMargins(grid, margins);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setColumnCount(4);
    m_table->setRowCount(7);
    m_table->verticalHeader()->setVisible(false);
    grid->addWidget(m_table, 0, 0);
    m_prnTable = new QTableWidget(this);
    m_prnTable->setObjectName(QStringLiteral("tableWidget_Prn"));
    m_prnTable->setColumnCount(6);
    m_prnTable->setRowCount(20);
    m_prnTable->verticalHeader()->setVisible(false);
    grid->addWidget(m_prnTable, 1, 0);

    onRetranslateUI();
    // The widths follow the row texts and headers that onRetranslateUI has just set, so this must
    // come after it. Column 1 then gets a fixed width in place of the measured one.
    m_table->resizeColumnsToContents();
    m_table->setColumnWidth(1, 110);
    // The items are kept in m_values so that parseLine can set the values by index without looking
    // up cells.
    m_values = paramtable::createValueItems(m_table, 7, kCentre);
    paramtable::fillEmptyItems(m_prnTable, kCentre);
    paramtable::makeReadOnly(m_table);
    paramtable::makeReadOnly(m_prnTable);
}

void DopPage::onRetranslateUI()
{
    setWindowTitle(QStringLiteral("Form"));
    paramtable::setHeaders(m_table, m_context, false);
    paramtable::setRowTexts(m_table, m_context, tabletexts::kPsrdopTableRows, 7);
    // The order of these names is the order in which parseLine writes the parsed columns: column 3
    // of the result appears under Galileo. These names are not translated.
    m_prnTable->setHorizontalHeaderLabels({QStringLiteral("GPS"), QStringLiteral("QZSS"), QStringLiteral("Glonass"),
                                           QStringLiteral("Galileo"), QStringLiteral("SBAS"), QStringLiteral("BDS")});
}

bool DopPage::parseLine(QString line)
{
    const lineparse::DopResult result = lineparse::parseDop(m_rule, line, isVisible());
    if (result.outcome != lineparse::Outcome::Taken)
        return result.outcome == lineparse::Outcome::TakenHidden;
    // The whole table is blanked, not just the rows used last, because each system has its own
    // list length. It happens only for a line that is shown, so a rejected or hidden one leaves
    // the old numbers standing.
    paramtable::blankRows(m_prnTable, m_prnTable->rowCount());
    // Both sizes limit the loop: surplus values are dropped, and if fewer arrive, the remaining
    // cells keep their earlier text.
    for (int i = 0; i < result.values.size() && i < m_values.size(); ++i)
        m_values[i]->setText(result.values.at(i));
    // Each list fills its column from the top. With 9 numbers in column 0 and 6 in column 2, rows
    // 6 to 8 of column 2 stay blank.
    for (int c = 0; c < result.columns.size(); ++c) {
        const QStringList &numbers = result.columns.at(c);
        for (int r = 0; r < numbers.size(); ++r)
            m_prnTable->item(r, c)->setText(numbers.at(r));
    }
    return true;
}

// Only the log header and the class name separate this page from PsrdopTable2; layout, row texts
// and parsing come from DopPage.
PsrdopTable::PsrdopTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : DopPage("#PSRDOPA,", staticMetaObject.className(), parent, introStr, treeParent)
{
}

PsrdopTable2::PsrdopTable2(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : DopPage("#PSRDOP2A,", staticMetaObject.className(), parent, introStr, treeParent)
{
}
