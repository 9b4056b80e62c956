/*
 * Maps the decoder page's tree names to message IDs and back, reads its tab-separated field files,
 * and turns a decoded text into a list of cell writes without touching a widget. messageId and
 * layoutFor give the ID and table shape of a name, and parseRowFile and headerLabels give its
 * fixed texts. A decoded text goes through showText, which picks a form by ID. The form reads the
 * table's present size and selection from FormContext and answers with a TableUpdate, empty when
 * the text is not for the current page. No state is kept between calls beyond constant name lists.
 */
#include "decodedforms.h"

#include <QDir>

namespace decodedforms {
namespace {

const QString kGsa = QStringLiteral("GSA");
const QString kGsv = QStringLiteral("GSV");
// These three must match the kFull entries letter for letter, since the selected tree name is
// compared with them.
const QString kTgdSummary = QStringLiteral("TGD Information");
const QString kSignalInfo = QStringLiteral("Signal Information");
const QString kSignalStructure = QStringLiteral("Signal Information Structure");

struct NamedId
{
    const char *name;
    MessageId id;
};

// The full list in tree order; the TGD names all select ID 80, the two signal names ID 81.
const NamedId kFull[] = {
    {"GYOACC", 41}, {"SNRSTAT", 42}, {"IMURAW", 43}, {"NAVATT", 44}, {"INSPVA", 45}, {"CWOUT", 36},
    {"OSNMA", 35}, {"Receiver Information", 82}, {"Ionosphere Information", 79}, {"Signal Information", 81},
    {"Signal Information Structure", 81}, {"TGD Information", 80}, {"TGD(GPS) Information", 80},
    {"TGD(QZSS) Information", 80}, {"TGD(BDS) Information", 80}, {"TGD(GAL) Information", 80},
};
// The IDs equal those in kFull, so namesOfIds, which does not search this table, still finds these
// names.
const NamedId kReduced[] = {{"GYOACC", 41}, {"SNRSTAT", 42}, {"NAVATT", 44}};
// IDs that are only ever reported, never selected.
const NamedId kReportedOnly[] = {{"NAVPOS", 30}, {"NAVVEL", 31}, {"NAVTIME", 32}, {"NAVACC", 33}};

template <std::size_t N>
QStringList namesOf(const NamedId (&table)[N])
{
    QStringList names;
    for (const NamedId &entry : table)
        names << QLatin1String(entry.name);
    return names;
}

// Keeps only the cells inside the table the update leaves.
TableUpdate clipped(TableUpdate update, const FormContext &context)
{
    // A negative count keeps the table's rows, so the bound comes from the context; otherwise the
    // new count is the bound. With rowCount 3, a cell for row 5 is dropped even if the table has
    // ten rows now.
    const int rows = update.rowCount >= 0 ? update.rowCount : context.rowCount;
    QVector<CellWrite> inside;
    inside.reserve(update.cells.size());
    for (CellWrite &cell : update.cells) {
        if (cell.row >= 0 && cell.row < rows && cell.column >= 0 && cell.column < context.columnCount)
            inside.append(std::move(cell));
    }
    update.cells = std::move(inside);
    return update;
}

// A field that is no number or is negative gives 0, which empties the table. The 64-bit read lets
// a value such as 5000000000 still parse and be held to 256 instead of failing.
int clampedRows(const QString &field)
{
    bool ok = false;
    const qlonglong value = field.toLongLong(&ok);
    if (!ok || value < 0)
        return 0;
    return int(qMin<qlonglong>(value, kMaxTextRows));
}

// A value column filled from the fields, field i in row i.
TableUpdate valueColumn(const QStringList &fields, const FormContext &context)
{
    TableUpdate update;
    // Surplus fields are dropped, and rows beyond the last field get no write, so they keep their
    // earlier text.
    for (int i = 0; i < fields.size() && i < context.rowCount; ++i)
        update.cells.append({i, 1, fields.at(i)});
    return update;
}

// A counted table: the row count from field `countField` of line 0, then line k in row k - 1.
TableUpdate countedTable(const QStringList &lines, int countField, const FormContext &context)
{
    // Needs at least one line; the callers pass the result of a split, which holds one entry even
    // for an empty text.
    const QStringList head = lines.first().split(QLatin1Char(','));
    if (head.size() <= countField)
        return TableUpdate(); // too short to carry its count
    TableUpdate update;
    update.rowCount = clampedRows(head.at(countField));
    for (int k = 1; k < lines.size() && k - 1 < update.rowCount; ++k) {
        const QStringList fields = lines.at(k).split(QLatin1Char(','));
        for (int j = 0; j < fields.size() && j < context.columnCount; ++j)
            update.cells.append({k - 1, j, fields.at(j)});
    }
    return update;
}

} // namespace

// The position is the ID less one: GGA is 1, ZDA is 9. Reordering the list would change the IDs,
// and formOf relies on GSA being 3 and GSV being 4.
const QStringList &nmeaNames()
{
    static const QStringList names{QStringLiteral("GGA"), QStringLiteral("RMC"), QStringLiteral("GSA"),
                                   QStringLiteral("GSV"), QStringLiteral("GLL"), QStringLiteral("GST"),
                                   QStringLiteral("GBS"), QStringLiteral("VTG"), QStringLiteral("ZDA")};
    return names;
}

const QStringList &fullNames()
{
    static const QStringList names = namesOf(kFull);
    return names;
}

const QStringList &reducedNames()
{
    static const QStringList names = namesOf(kReduced);
    return names;
}

MessageId messageId(const QString &name, bool reduced)
{
    const int nmea = nmeaNames().indexOf(name);
    if (nmea >= 0)
        return MessageId(nmea + 1);
    // This branch returns before the TGD test below, so with the reduced list a TGD name gives 0.
    if (reduced) {
        for (const NamedId &entry : kReduced) {
            if (name == QLatin1String(entry.name))
                return entry.id;
        }
        return 0;
    }
    if (name.startsWith(QLatin1String("TGD")))
        return 80;
    for (const NamedId &entry : kFull) {
        if (name == QLatin1String(entry.name))
            return entry.id;
    }
    return 0;
}

QStringList namesOfIds(const QVector<MessageId> &ids)
{
    QStringList names;
    for (MessageId id : ids) {
        // The range keeps the index inside the nine NMEA names. An ID of 0 falls through to the
        // tables, which do not hold it.
        if (id >= 1 && id <= 9) {
            names << nmeaNames().at(int(id) - 1);
            continue;
        }
        // Every tree name of the ID, all five TGD names included.
        for (const NamedId &entry : kFull) {
            // The search goes on after a match because several names share an ID: 81 adds both
            // signal names.
            if (entry.id == id)
                names << QLatin1String(entry.name);
        }
        for (const NamedId &entry : kReportedOnly) {
            if (entry.id == id)
                names << QLatin1String(entry.name);
        }
    }
    return names;
}

TableLayout layoutFor(const QString &name)
{
    // The bracket in the prefix matters: "TGD(GPS) Information" gets a six-column header file,
    // while "TGD Information" stays a four-column row file.
    if (name == kGsv || name.startsWith(QLatin1String("TGD(")))
        return TableLayout{true, 6};
    if (name == kSignalStructure)
        return TableLayout{true, 9};
    return TableLayout{false, 4};
}

QString messageFilePath(const QString &workingDir, const QString &name, const QString &suffix)
{
    return workingDir + QStringLiteral("/MessageConfig/") + name + suffix;
}

QStringList fileLines(const QByteArray &content)
{
    QStringList lines;
    // Splitting empty content would give one empty line, which parseRowFile would count as a table
    // row.
    if (content.isEmpty())
        return lines;
    QList<QByteArray> parts = content.split('\n');
    // "a\r\nb\n" splits into "a\r", "b" and an empty part; the last is removed here and the CR is
    // cut below, leaving "a" and "b".
    if (content.endsWith('\n'))
        parts.removeLast();
    for (QByteArray &part : parts) {
        if (part.endsWith('\r'))
            part.chop(1);
        lines << QString::fromUtf8(part);
    }
    return lines;
}

RowFile parseRowFile(const QStringList &lines)
{
    RowFile file;
    // Counted before the fields are checked, so after a bad line rowCount is larger than the
    // number of rows read. A blank line also stops the reading, as it splits into one field.
    file.rowCount = lines.size();
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 3) {
            file.wellFormed = false;
            break;
        }
        file.rows.append({fields.at(0), fields.at(1), fields.at(2)});
    }
    return file;
}

QStringList headerLabels(const QStringList &lines)
{
    return lines.isEmpty() ? QStringList() : lines.first().split(QLatin1Char('\t'));
}

// IDs 80 and 81 each stand for several tree names, so their forms also look at the selected name.
Form formOf(MessageId id)
{
    switch (id) {
    case 3: return Form::Gsa;
    case 4: return Form::Gsv;
    case 79: return Form::Ionosphere;
    case 80: return Form::Tgd;
    case 81: return Form::SignalInfo;
    default: return Form::Default;
    }
}

TableUpdate showText(MessageId id, const QString &text, const FormContext &context)
{
    switch (formOf(id)) {
    case Form::Gsa: return gsaForm(text, context);
    case Form::Gsv: return gsvForm(text, context);
    case Form::Ionosphere: return ionosphereForm(text, context);
    case Form::Tgd: return tgdForm(text, context);
    case Form::SignalInfo: return signalInfoForm(text, context);
    case Form::Default: break;
    }
    return defaultForm(text, context);
}

TableUpdate defaultForm(const QString &text, const FormContext &context)
{
    return clipped(valueColumn(text.split(QLatin1Char(',')), context), context);
}

TableUpdate gsaForm(const QString &text, const FormContext &context)
{
    const QStringList f = text.split(QLatin1Char(','));
    if (f.size() < 18)
        return TableUpdate(); // not the 18-field form
    // The last field names the system. A text passes if it matches the combo's choice or is "GN",
    // which is shown under any choice.
    const QString &system = f.last();
    if (system != context.system && system != QLatin1String("GN"))
        return TableUpdate();
    QString satellites;
    // Fields 2 to 13 share one cell. Empty ones among the first eleven are skipped so that they
    // leave no run of commas.
    for (int i = 2; i <= 12; ++i) {
        if (!f.at(i).isEmpty())
            satellites += f.at(i) + QLatin1Char(',');
    }
    satellites += f.at(13);
    TableUpdate update;
    // Joining the satellites shrinks 18 fields to seven rows: fields 14 to 17 land in rows 3 to 6.
    const QString values[] = {f.at(0), f.at(1), satellites, f.at(14), f.at(15), f.at(16), f.at(17)};
    for (int row = 0; row < 7; ++row)
        update.cells.append({row, 1, values[row]});
    return clipped(update, context);
}

TableUpdate gsvForm(const QString &text, const FormContext &context)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    TableUpdate update;
    // There is no count field here: the table grows and shrinks with the number of lines in the
    // text.
    update.rowCount = lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char(','));
        for (int j = 0; j < fields.size() && j < context.columnCount; ++j)
            update.cells.append({i, j, fields.at(j)});
    }
    return clipped(update, context);
}

TableUpdate ionosphereForm(const QString &text, const FormContext &context)
{
    const QStringList fields = text.split(QLatin1Char(','));
    // The first field is the system code; a text for a system other than the combo's is left out,
    // and a matching code is itself shown in row 0.
    if (fields.first() != context.system)
        return TableUpdate();
    return clipped(valueColumn(fields, context), context);
}

TableUpdate tgdForm(const QString &text, const FormContext &context)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QString code = text.left(3);
    // The three-letter codes are looked for inside the selected name, so "QZS" also matches
    // "TGD(QZSS) Information". The summary name contains none of them and falls through to the
    // code below.
    for (const char *system : {"BDS", "GAL", "GLO", "GPS", "QZS"}) {
        if (context.currentName.contains(QLatin1String(system)) && code == QLatin1String(system))
            return clipped(countedTable(lines, 1, context), context);
    }
    if (context.currentName != kTgdSummary)
        return TableUpdate(); // a per-system page shows its own system only

    const QStringList fields = lines.first().split(QLatin1Char(','));
    if (fields.size() < 2)
        return TableUpdate();
    // Each system owns two rows, its code and then the second field: "GAL,3" writes "GAL" to row 4
    // and "3" to row 5. The other systems' rows are not written, so the page gathers them text by
    // text.
    static const struct
    {
        const char *code;
        int row;
    } kSummaryRows[] = {{"GPS", 0}, {"BDS", 2}, {"GAL", 4}, {"QZS", 6}, {"GLO", 8}};
    for (const auto &entry : kSummaryRows) {
        if (fields.first() == QLatin1String(entry.code)) {
            TableUpdate update;
            update.cells.append({entry.row, 1, fields.at(0)});
            update.cells.append({entry.row + 1, 1, fields.at(1)});
            return clipped(update, context);
        }
    }
    return TableUpdate();
}

// One text serves two pages. The first line "a,b,c,2" fills four rows of the information page,
// while on the structure page its last field sets two rows, filled from the lines that follow.
TableUpdate signalInfoForm(const QString &text, const FormContext &context)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (context.currentName == kSignalInfo) {
        const QStringList fields = lines.first().split(QLatin1Char(','));
        if (fields.size() != 4)
            return TableUpdate();
        return clipped(valueColumn(fields, context), context);
    }
    if (context.currentName == kSignalStructure)
        return clipped(countedTable(lines, 3, context), context);
    return TableUpdate();
}

} // namespace decodedforms
