#pragma once
// Plain code of the decoder-driven page (no widgets): its message names and IDs, the reading of
// the message field files, and the forms that turn a decoded message's text into table cells.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

namespace decodedforms {

using MessageId = uint32_t;

// Tree names: the NMEA group, the decoder group of family 4 (full) and of family 5 (reduced).
const QStringList &nmeaNames();
const QStringList &fullNames();
const QStringList &reducedNames();

// The ID a tree name selects (0: none). With the reduced list only its names and the NMEA names
// have one.
MessageId messageId(const QString &name, bool reduced);
// The tree names of decoded IDs, in ID order, repeated for a repeated ID; unknown IDs add nothing.
QStringList namesOfIds(const QVector<MessageId> &ids);

// Which table a name shows: a header file with a fixed column count, or a row file (4 columns).
struct TableLayout
{
    bool headerFile = false;
    int columns = 4;
};
TableLayout layoutFor(const QString &name);

// Row counts taken from a text are held to this range.
constexpr int kMaxTextRows = 256;

// --- message field files ---
// "<dir>/MessageConfig/<name><suffix>".
QString messageFilePath(const QString &workingDir, const QString &name, const QString &suffix);
// The file's lines: each ends at LF, a CR before it is dropped, a final line break adds no line.
QStringList fileLines(const QByteArray &content);

struct RowText
{
    QString name;
    QString unit;
    QString description;
};
struct RowFile
{
    int rowCount = 0;         // the table gets one row per line
    QVector<RowText> rows;    // the lines read, up to the first that is not three TAB fields
    bool wellFormed = true;   // every line had three fields
};
RowFile parseRowFile(const QStringList &lines);
// The column headers: the first line split at TAB (empty fields kept).
QStringList headerLabels(const QStringList &lines);

// --- display forms ---
struct CellWrite
{
    int row;
    int column;
    QString text;
};
// What a text changes: the row count (-1 keeps it), then cells, created where missing. Every cell
// lies inside the table's row and column counts after the change.
struct TableUpdate
{
    int rowCount = -1;
    QVector<CellWrite> cells;
    bool isEmpty() const { return rowCount < 0 && cells.isEmpty(); }
};

struct FormContext
{
    QString currentName;  // the selected tree name
    QString system;       // the system combo's current text
    int rowCount = 0;
    int columnCount = 0;
};

enum class Form { Default, Gsa, Gsv, Ionosphere, Tgd, SignalInfo };
Form formOf(MessageId id);

// The change a decoded text of the selected ID makes to the table.
TableUpdate showText(MessageId id, const QString &text, const FormContext &context);

TableUpdate defaultForm(const QString &text, const FormContext &context);
TableUpdate gsaForm(const QString &text, const FormContext &context);
TableUpdate gsvForm(const QString &text, const FormContext &context);
TableUpdate ionosphereForm(const QString &text, const FormContext &context);
TableUpdate tgdForm(const QString &text, const FormContext &context);
TableUpdate signalInfoForm(const QString &text, const FormContext &context);

} // namespace decodedforms
