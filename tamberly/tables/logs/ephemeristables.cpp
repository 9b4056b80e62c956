/*
 * Displays satellite ephemeris log lines in tables, with one widget class per constellation on top
 * of a shared page. A constant spec per constellation fixes the line header, titles, row counts
 * and window size, and the derived constructors hand it to the page. The page first builds its
 * table; parseLine then passes each text line to the page's own burst parser, blanks the rows the
 * result names and writes at most one row.
 */
#include "ephemeristables.h"

#include "../family/paramtable.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QTableWidget>

namespace {

// Titles match columns by position, and onRetranslateUI reads exactly Spec::columns of them. This
// array has 32 entries for the 32 in kGps; if the number grows without the array, the loop reads
// past its end.
const char *const kGpsColumns[] = {"Prn", "tow", "health", "IODE1", "IODE2", "Week", "Z Week", "Toe", "A", "ΔN", "M0",
                                   "Ecc", "ω", "cuc", "cus", "crc", "crs", "cic", "cis", "I0", "IDOT", "Ω0", "Ω dot",
                                   "iodc", "toc", "tgd", "af0", "af1", "af2", "AS", "N", "URA"};
const char *const kGloColumns[] = {"Sloto", "freqo", "sat type", "Reserved", "e week", "e time", "t offset", "Nt",
                                   "Reserved", "Reserved", "issue", "healtha", "pos x", "pos y", "pos z", "vel x",
                                   "vel y", "vel z", "LS acc x", "LS acc y", "LS acc z", "tau_n", "delta_tau_n",
                                   "gamma", "Tk", "P", "Ft", "age", "Flags"};
const char *const kBdsColumns[] = {"PRN", "Tow", "Health", "AODE", "AODE", "Week", "Z Week", "Toe", "A", "ΔN", "M0",
                                   "Ecc", "ω", "Cuc", "Cus", "crc", "crs", "cic", "cis", "I0", "IDOT", "Ω0", "Ω dot",
                                   "AODC", "toc", "tgd1", "tgd2", "af0", "af1", "af2", "AS", "N", "URA"};
const char *const kGalColumns[] = {"SatId", "FNAVReceived", "INAVReceived", "E1BHealth", "E5aHealth", "E5bHealth",
                                   "E1BDVS", "E5aDVS", "E5bDVS", "SISA", "Reserved", "IODNav", "T0e", "RootA",
                                   "DeltaN", "M0", "Ecc", "Omega", "Cuc", "Cus", "Crc", "Crs", "Cic", "Cis", "I0",
                                   "IDot", "Omega0", "OmegaDot", "FNAVT0c", "FNAVAf0", "FNAVAf1", "FNAVAf2", "INAVT0c",
                                   "INAVAf0", "INAVAf1", "INAVAf2", "E1E5aBGD", "E1E5bBGD"};

// The numbers after the header are columns, satRows and tableRows: the burst parser is given 20
// rows while the widget has 32. In the other three specs the two row counts are equal.
const EphemerisPage::Spec kGps{"#GPSEPHEMERISA,", 32, 20, 32, true, kGpsColumns, 686, 638};
const EphemerisPage::Spec kGlo{"#GLOEPHEMA,", 29, 20, 20, false, kGloColumns, 647, 469};
const EphemerisPage::Spec kBds{"#BDSEPHEMA,", 33, 63, 63, false, kBdsColumns, 646, 349};
const EphemerisPage::Spec kGal{"#GALEPHEMA,", 38, 20, 20, false, kGalColumns, 978, 715};

} // namespace

// The derived class supplies className because metaObject() would still report this base class
// while its constructor runs.
EphemerisPage::EphemerisPage(const Spec &spec, const char *className, QWidget *parent, const QString &introStr,
                             QTreeWidgetItem *treeParent)
    : MsgBaseWidget(parent, introStr, treeParent)
    , m_spec(spec)
    , m_burst(spec.header, spec.columns, spec.satRows, spec.gpsStyle)
{
    setObjectName(QLatin1String(className));
    resize(spec.width, spec.height);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setColumnCount(spec.columns);
    m_table->setRowCount(spec.tableRows);
    layout->addWidget(m_table);
    // Needs m_table with its column count set. A virtual call made in a constructor stays at this
    // class, so an override in a derived page would not run here.
    onRetranslateUI();
    for (int c = 0; c < spec.columns; ++c)
        m_table->setColumnWidth(c, 120);
    paramtable::fillEmptyItems(m_table, Qt::AlignHCenter | Qt::AlignVCenter);
    paramtable::makeReadOnly(m_table);
}

void EphemerisPage::onRetranslateUI()
{
    setWindowTitle(QStringLiteral("Form"));
    QStringList names;
    for (int c = 0; c < m_spec.columns; ++c)
        names << QString::fromUtf8(m_spec.columnNames[c]);
    m_table->setHorizontalHeaderLabels(names);
}

bool EphemerisPage::parseLine(QString line)
{
    const lineparse::EphemerisBurst::Result result = m_burst.feed(line, isVisible());
    // Blanking comes before writing; in the opposite order, a line that both clears rows and fills
    // one could lose its new text.
    paramtable::blankRows(m_table, result.clearRows);
    // A negative row means there is no row to write for this line.
    if (result.row >= 0)
        paramtable::setRowTexts(m_table, result.row, result.values);
    // Any outcome but Rejected counts as handled, even when no row was written.
    return result.outcome != lineparse::Outcome::Rejected;
}

GpsephemerisTable::GpsephemerisTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : EphemerisPage(kGps, staticMetaObject.className(), parent, introStr, treeParent)
{
}

GloephemTable::GloephemTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : EphemerisPage(kGlo, staticMetaObject.className(), parent, introStr, treeParent)
{
}

BdsephemTable::BdsephemTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : EphemerisPage(kBds, staticMetaObject.className(), parent, introStr, treeParent)
{
    // The base constructor has already created the table, so table() is valid here.
    table()->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table()->setDragDropMode(QAbstractItemView::DragDrop);
}

GalephemTable::GalephemTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : EphemerisPage(kGal, staticMetaObject.className(), parent, introStr, treeParent)
{
}
