/*
 * Turns a textual form description into check boxes, line edits and combo boxes, and moves values
 * between them and a text command in both directions. setFormInfo splits the set template into
 * fields, then createControls fills m_controls, where index i answers to marker number i + 1. A
 * changed control goes through its slot to composeCommand, which fills the template's markers from
 * the controls. parseReply uses the fields recorded by setFormInfo to take a reply apart and set
 * the controls, so both calls must come before a reply can fill anything.
 */
#include "cfgparentwidget.h"

#include "frame/cfgreply.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpacerItem>

namespace {

const QString kDefaultTemplate =
    QStringLiteral("$CFGACC,#replace1,#replace2,#compose(3|4|5),#replace6,#replace7,#replace8\r\n");
const QString kOptionSeparator = QStringLiteral("======");

// "#replace10" is read whole, so the marker of line 1 never takes the start of line 10's.
const QRegularExpression &markerPattern()
{
    // Group 1 is a line number, group 2 a member list. Callers tell the two markers apart by
    // capturedStart(2), which is -1 when that group took no part, so an empty "#compose()" still
    // counts as a compose marker.
    static const QRegularExpression pattern(QStringLiteral("#replace(\\d+)|#compose\\(([^)]*)\\)"));
    return pattern;
}

// "3|4|5" gives {3, 4, 5}, and the place in the list later becomes the bit number. A piece that is
// no number becomes 0: it keeps its bit place but names no line, because lines count from 1.
QList<int> composeMembers(const QString &inner)
{
    QList<int> members;
    const QStringList pieces = inner.split(QLatin1Char('|'));
    for (const QString &piece : pieces)
        members << piece.trimmed().toInt();
    return members;
}

// Takes the template's fixed text off a reply part: with prefix "H", both "H01" and "h01" give
// "01". A missing prefix or suffix is no error; the part is then used as it came.
QString stripAround(QString part, const QString &prefix, const QString &suffix)
{
    if (!prefix.isEmpty() && part.startsWith(prefix, Qt::CaseInsensitive))
        part.remove(0, prefix.size());
    if (!suffix.isEmpty() && part.endsWith(suffix, Qt::CaseInsensitive))
        part.chop(suffix.size());
    return part;
}

int optionIndex(const QComboBox *combo, const QString &text)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text)
            return i;
    }
    return -1;
}

} // namespace

// The default template only serves composedCommand: m_fields stays empty until setFormInfo runs.
CFGParentWidget::CFGParentWidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgBaseWidget1(parent, textbrower), m_lineRecords(kMaxLines), m_controls(kMaxLines, nullptr)
{
    buildForm();
    isGeneric = true;
    m_setTemplate = kDefaultTemplate;
}

CFGParentWidget::~CFGParentWidget() = default;

void CFGParentWidget::buildForm()
{
    resize(840, 457);
    setWindowTitle(QStringLiteral("Form"));

    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame, 0, 0);

    auto *grid = new QGridLayout(frame);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto *head = new QHBoxLayout;
    head->setObjectName(QStringLiteral("horizontalLayout_3"));
    head->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto *help = new QLabel(tr("指令格式说明："), frame);
    help->setObjectName(QStringLiteral("label_4"));
    head->addWidget(help);
    m_configName = new QLabel(frame);
    m_configName->setObjectName(QStringLiteral("label_config_name"));
    head->addWidget(m_configName);
    head->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(head, 0, 0, 1, 2);
    grid->addItem(new QSpacerItem(80, 277, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    m_frameBase = new QFrame(frame);
    m_frameBase->setObjectName(QStringLiteral("frame_base"));
    m_frameBase->setFrameShape(QFrame::StyledPanel);
    m_frameBase->setFrameShadow(QFrame::Raised);
    grid->addWidget(m_frameBase, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 7);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 8);
}

void CFGParentWidget::setFormInfo(QString title, QString cmdName, QString setTemplate, int flag)
{
    Q_UNUSED(title)
    m_configName->setText(cmdName);
    m_cmdName = cmdName;
    m_flag = flag;
    m_setTemplate = setTemplate;

    m_fieldGroups.clear();
    m_fields.clear();
    const QStringList fields = setTemplate.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (int i = 1; i < fields.size(); ++i) {
        QString field = fields.at(i);
        // The line end belongs to the last field. Left in, it would become part of that marker's
        // suffix, and stripAround would then look for it in the reply.
        field.remove(QStringLiteral("\r\n"));
        FieldMarker marker;
        const QRegularExpressionMatch match = markerPattern().match(field);
        if (match.hasMatch()) {
            marker.prefix = field.left(match.capturedStart());
            marker.suffix = field.mid(match.capturedEnd());
            if (match.capturedStart(2) >= 0) {
                marker.compose = true;
                marker.lines = composeMembers(match.captured(2));
            } else {
                marker.lines << match.captured(1).toInt();
            }
        }
        m_fieldGroups << (marker.compose ? marker.lines : QList<int>());
        m_fields << marker;
    }
}

// Reads all lines into records first, then makes the controls in a grid two columns wide. Meant
// for one call per panel, as a widget that has a layout does not take a second one.
void CFGParentWidget::createControls(int lineCount, QVector<QString> lines)
{
    auto *box = new QHBoxLayout(m_frameBase);
    auto *grid = new QGridLayout;
    m_gridRow = 0;
    m_gridColumn = 0;
    if (lineCount < 0 || lineCount > kMaxLines) {
        // A description this system cannot show gives an empty form.
        m_lineCount = 0;
        box->addLayout(grid);
        return;
    }
    m_lineCount = lineCount;

    for (int i = 0; i < m_lineCount; ++i) {
        // value(i) gives an empty string when fewer lines came than lineCount says, and splitting
        // that still yields one part for takeFirst. Its type reads as 0, so such a line gets no
        // control.
        QStringList parts = lines.value(i).split(QLatin1Char(','), Qt::KeepEmptyParts);
        CfgFormLine &record = m_lineRecords[i];
        record.id = i;
        record.type = parts.takeFirst().toInt();
        record.parts = parts;
    }

    // A change of type starts a new row, so two kinds do not share one. Types 1, 1, 1, 2 land at
    // (0,0), (0,1), (1,0) and (2,0): the third leaves column 1 free and the fourth skips it.
    int previousType = m_lineCount > 0 ? m_lineRecords.at(0).type : 0;
    for (int i = 0; i < m_lineCount; ++i) {
        const CfgFormLine &record = m_lineRecords.at(i);
        const bool newKind = record.type != previousType;
        if (newKind && m_gridColumn == 1) {
            ++m_gridRow;
            m_gridColumn = 0;
        }
        switch (record.type) {
        case 1: m_controls[i] = makeCheckBoxLine(record, grid); break;
        case 2: m_controls[i] = makeLineEditLine(record, grid); break;
        case 3: m_controls[i] = makeComboLine(record, grid); break;
        default: break;   // no control; the place still moves on
        }
        if (newKind || m_gridColumn == 0) {
            m_gridColumn = 1;
        } else {
            ++m_gridRow;
            m_gridColumn = 0;
        }
        previousType = record.type;
    }
    grid->addItem(new QSpacerItem(20, 349, QSizePolicy::Minimum, QSizePolicy::Expanding), m_gridRow + 2, 0);
    box->addLayout(grid);
}

QWidget *CFGParentWidget::makeCheckBoxLine(const CfgFormLine &line, QGridLayout *grid)
{
    auto *row = new QHBoxLayout;
    auto *check = new QCheckBox(line.parts.value(0), m_frameBase);
    check->setObjectName(QStringLiteral("AutoControl_%1").arg(line.id));
    check->setMinimumHeight(40);
    check->setChecked(false);
    row->addWidget(check);
    grid->addLayout(row, m_gridRow, m_gridColumn);
    // toggled also fires when setChecked changes the box in code, so a box filled by parseReply
    // rewrites the command as a click does.
    connect(check, &QCheckBox::toggled, this, &CFGParentWidget::CheckboxEventSlot);
    return check;
}

QWidget *CFGParentWidget::makeLineEditLine(const CfgFormLine &line, QGridLayout *grid)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(line.parts.value(0), m_frameBase);
    label->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    label->setMinimumHeight(40);
    auto *edit = new QLineEdit(m_frameBase);
    edit->setObjectName(QStringLiteral("AutoControl_%1").arg(line.id));
    edit->setMinimumHeight(40);
    edit->setPlaceholderText(line.parts.value(1));
    row->addWidget(label);
    row->addWidget(edit);
    grid->addLayout(row, m_gridRow, m_gridColumn);
    // editingFinished comes on Return or when the focus leaves, so half-typed text does not reach
    // the command at each key.
    connect(edit, &QLineEdit::editingFinished, this, &CFGParentWidget::EditEventSlot);
    return edit;
}

QWidget *CFGParentWidget::makeComboLine(const CfgFormLine &line, QGridLayout *grid)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(line.parts.value(0), m_frameBase);
    label->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    label->setMinimumHeight(40);
    auto *combo = new QComboBox(m_frameBase);
    combo->setObjectName(QStringLiteral("AutoControl_%1").arg(line.id));
    combo->setMinimumHeight(40);
    combo->addItems(line.parts.value(1).split(kOptionSeparator, Qt::KeepEmptyParts));
    row->addWidget(label);
    row->addWidget(combo, 3);
    grid->addLayout(row, m_gridRow, m_gridColumn);
    // The type was taken off earlier, so index 2 is the fourth part of the description line.
    // Without it sendText stays 0 and the option's index is sent.
    if (line.parts.size() > 2)
        m_lineRecords[line.id].sendText = line.parts.at(2).toInt();
    // Connected after filling, so building the form writes nothing.
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CFGParentWidget::ComboxEventSlot);
    return combo;
}

void CFGParentWidget::setQueryTemplate(QString tpl, int index)
{
    m_queryTemplate = tpl;
    m_queryIndex = index;
}

// Checks the bounds for its callers, which pass a marker number minus 1 as it is: marker 0 becomes
// -1 and gives nullptr, as does a line whose type makes no control.
QWidget *CFGParentWidget::controlOfLine(int line) const
{
    return line >= 0 && line < m_lineCount ? m_controls.at(line) : nullptr;
}

// qobject_cast of nullptr is nullptr, so a missing control falls through to false. On false, value
// is left alone.
bool CFGParentWidget::lineValue(int line, QString *value) const
{
    QWidget *control = controlOfLine(line);
    if (auto *check = qobject_cast<QCheckBox *>(control)) {
        *value = check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        *value = edit->text();
        return true;
    }
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (combo->currentIndex() < 0)
            return false;
        *value = m_lineRecords.at(line).sendText != 0 ? combo->currentText() : QString::number(combo->currentIndex());
        return true;
    }
    return false;
}

bool CFGParentWidget::packedValue(const QList<int> &lines, quint32 *value) const
{
    quint32 packed = 0;
    // Shifting a 32-bit value by 32 or more is undefined, so members after the 32nd are ignored.
    for (int p = 0; p < lines.size() && p < 32; ++p) {
        QWidget *control = controlOfLine(lines.at(p) - 1);
        quint32 member = 0;
        if (auto *check = qobject_cast<QCheckBox *>(control)) {
            member = check->isChecked() ? 1 : 0;
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            if (combo->currentIndex() < 0)
                return false;
            member = quint32(combo->currentIndex());
        } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            member = edit->text().trimmed().toUInt() != 0 ? 1 : 0;
        }
        packed |= member << p;
    }
    *value = packed;
    return true;
}

// Copies the text between markers unchanged, so the template's line end reaches the command too.
// One value that cannot be had empties the whole result rather than leaving a gap in the command.
QString CFGParentWidget::composedCommand() const
{
    QString out;
    int from = 0;
    QRegularExpressionMatchIterator it = markerPattern().globalMatch(m_setTemplate);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += m_setTemplate.mid(from, match.capturedStart() - from);
        from = match.capturedEnd();
        if (match.capturedStart(2) >= 0) {
            quint32 packed = 0;
            if (!packedValue(composeMembers(match.captured(2)), &packed))
                return QString();
            out += QString::number(packed);
            continue;
        }
        const int line = match.captured(1).toInt() - 1;
        QString value;
        // Asked before lineValue, which answers false both for no control and for a combo box
        // without a choice; only the second cancels the command.
        if (!controlOfLine(line)) {
            out += match.captured(0);   // a line without a control keeps its marker
        } else if (lineValue(line, &value)) {
            out += value;
        } else {
            return QString();
        }
    }
    out += m_setTemplate.mid(from);
    return out;
}

void CFGParentWidget::composeCommand()
{
    const QString command = composedCommand();
    // A combo box without a current option has no value to send.
    if (!command.isEmpty())
        setEditorText(command);
}

void CFGParentWidget::ComboxEventSlot(int index)
{
    Q_UNUSED(index)
    composeCommand();
}

void CFGParentWidget::CheckboxEventSlot(bool checked)
{
    Q_UNUSED(checked)
    composeCommand();
}

void CFGParentWidget::EditEventSlot()
{
    composeCommand();
}

QString CFGParentWidget::filledQuery() const
{
    QString query = m_queryTemplate;
    QString value;
    if (m_queryIndex >= 0 && m_queryIndex < m_lineCount && lineValue(m_queryIndex, &value)) {
        // m_queryIndex counts from 0, markers from 1. The lookahead keeps index 0 from changing
        // the start of "#replace10".
        const QRegularExpression marker(QStringLiteral("#replace%1(?!\\d)").arg(m_queryIndex + 1));
        query.replace(marker, value);
    }
    return query;
}

void CFGParentWidget::queryDetailDeal()
{
    // The host sends the row's own query; the filled template is only reported.
    qDebug() << "query" << filledQuery();
}

void CFGParentWidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending) {
        if (!m_cmdName.isEmpty())
            checkPollReply(m_cmdName);
    } else {
        checkCfgAcks();
    }
}

bool CFGParentWidget::parseReply(QString line)
{
    const CfgReply::CfgLine reply = CfgReply::parseCfgLine(line);
    // Fields are matched by position. A reply shorter than the template is refused; a longer one
    // is accepted and its extra fields are not read.
    if (!reply.valid || reply.name != m_cmdName || reply.fields.size() < m_fields.size())
        return false;

    // Every part is checked before any control changes.
    struct Assignment
    {
        QWidget *control;
        int index;       // combo index, check state
        QString text;    // line edit text
    };
    QList<Assignment> assignments;
    for (int d = 0; d < m_fields.size(); ++d) {
        const FieldMarker &marker = m_fields.at(d);
        const QString part = stripAround(reply.fields.at(d), marker.prefix, marker.suffix);
        if (marker.compose) {
            bool ok = false;
            const quint32 packed = part.trimmed().toUInt(&ok, 10);
            if (!ok)
                return false;
            for (int p = 0; p < marker.lines.size() && p < 32; ++p) {
                QWidget *control = controlOfLine(marker.lines.at(p) - 1);
                const int bit = (packed >> p) & 1;
                if (auto *combo = qobject_cast<QComboBox *>(control)) {
                    if (bit >= combo->count())
                        return false;
                }
                if (control)
                    assignments << Assignment{control, bit, QString::number(bit)};
            }
            continue;
        }
        // Fixed template text is not compared with the reply; its field only holds the place.
        if (marker.lines.isEmpty())
            continue;
        const int line = marker.lines.first() - 1;
        QWidget *control = controlOfLine(line);
        if (auto *check = qobject_cast<QCheckBox *>(control)) {
            bool ok = false;
            const int value = part.trimmed().toInt(&ok);
            if (!ok)
                return false;
            assignments << Assignment{check, value != 0 ? 1 : 0, QString()};
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            int index = -1;
            // Read back the way lineValue writes it: by text when sendText is set, otherwise by
            // index.
            if (m_lineRecords.at(line).sendText != 0) {
                index = optionIndex(combo, part);
            } else {
                bool ok = false;
                index = part.trimmed().toInt(&ok);
                if (!ok)
                    index = -1;
            }
            if (index < 0 || index >= combo->count())
                return false;
            assignments << Assignment{combo, index, QString()};
        } else if (control) {
            assignments << Assignment{control, 0, part};
        }
    }

    // Filled as a user would: combo and check box changes recompose the command.
    for (const Assignment &a : qAsConst(assignments)) {
        // setCurrentIndex and setChecked signal only on a real change, so a reply equal to what is
        // shown leaves the editor alone. setText raises no editingFinished.
        if (auto *combo = qobject_cast<QComboBox *>(a.control))
            combo->setCurrentIndex(a.index);
        else if (auto *check = qobject_cast<QCheckBox *>(a.control))
            check->setChecked(a.index != 0);
        else if (auto *edit = qobject_cast<QLineEdit *>(a.control))
            edit->setText(a.text);
    }
    return true;
}
