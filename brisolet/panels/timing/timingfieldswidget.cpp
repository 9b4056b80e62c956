/*
 * Turns a list of field records into one command line and writes a reply's values back into the
 * same controls. A derived panel names its command, states its reply size and adds its fields; a
 * field's position in m_fields is its place in the line, and in a reply it is shifted by one for
 * the key. User changes run onSetCfg, which gathers the values and passes them to writeCommand. On
 * the way back, parseReply makes two passes, one to check and one to apply, so a rejected reply
 * changes nothing.
 */
#include "timingfieldswidget.h"

#include "frame/cfgreply.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

TimingFieldsWidget::TimingFieldsWidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgBaseWidget1(parent, textbrower)
{
    setComposer([this] { onSetCfg(); });
}

void TimingFieldsWidget::setCommandName(const QString &name)
{
    m_name = name;
}

void TimingFieldsWidget::setReplyParts(int count, bool exact)
{
    m_replyParts = count;
    m_exactParts = exact;
}

void TimingFieldsWidget::addEdit(QLineEdit *edit, const QString &name, const CfgValueRule &rule)
{
    Field field;
    field.kind = Kind::Edit;
    field.edit = edit;
    m_fields.append(field);
    setValueRule(edit, rule, name);
    connect(edit, &QLineEdit::textChanged, this, &TimingFieldsWidget::onSetCfg);
}

// Item i of the box sends values[i], so both must have the same order. An item beyond the end of
// values composes nothing.
void TimingFieldsWidget::addChoice(QComboBox *box, const QStringList &values, UnknownValue unknown)
{
    Field field;
    field.kind = Kind::Choice;
    field.box = box;
    field.values = values;
    field.unknown = unknown;
    m_fields.append(field);
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &TimingFieldsWidget::onSetCfg);
}

// The position in the list is the bit number. The clicked signal does not fire on setChecked, so a
// reply can set the boxes without starting a composition for each.
void TimingFieldsWidget::addSwitches(const QList<QCheckBox *> &boxes)
{
    Field field;
    field.kind = Kind::Switches;
    field.switches = boxes;
    m_fields.append(field);
    for (QCheckBox *box : boxes)
        connect(box, &QCheckBox::clicked, this, &TimingFieldsWidget::onSetCfg);
}

// There is no control and so no signal: a new value arrives only with a reply and goes out with
// the next composed line.
void TimingFieldsWidget::addKeptField(const QString &initial)
{
    Field field;
    field.kind = Kind::Kept;
    field.kept = initial;
    m_fields.append(field);
}

void TimingFieldsWidget::onSetCfg()
{
    // Has to run before the texts are handed over, so that a rule depending on another control is
    // up to date when the values are judged.
    beforeCompose();
    QStringList values;
    QList<QLineEdit *> used;
    for (const Field &field : qAsConst(m_fields)) {
        switch (field.kind) {
        case Kind::Edit:
            values << field.edit->text();
            used << field.edit;
            break;
        case Kind::Choice: {
            const int index = field.box->currentIndex();
            if (index < 0 || index >= field.values.size())
                return;   // no choice: nothing to compose, the editor keeps its text
            values << field.values.at(index);
            break;
        }
        case Kind::Switches: {
            // Boxes 0 and 2 ticked give 1 + 4, sent as "5".
            uint sum = 0;
            for (int bit = 0; bit < field.switches.size(); ++bit) {
                if (field.switches.at(bit)->isChecked())
                    sum |= 1u << bit;
            }
            values << QString::number(sum);
            break;
        }
        case Kind::Kept:
            values << field.kept;
            break;
        }
    }
    // A mode panel with the first mode and the texts 10000, 200, 40, 116 and 100 gives
    // "$CFGTM,0,10000,200,40,116,100\r\n".
    m_composed = m_name + QLatin1Char(',') + values.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    writeCommand(m_composed, used);
}

void TimingFieldsWidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    // The acknowledgement carries the name without its "$", so "$CFGTM" is awaited as "$OK,CFGTM".
    if (pollPending)
        checkPollReply(m_name);
    else
        checkCfgReply(QStringLiteral("$OK,") + m_name.mid(1));
}

int TimingFieldsWidget::matchValue(const QStringList &values, const QString &text)
{
    bool textIsNumber = false;
    const qint64 number = text.toLongLong(&textIsNumber, 10);
    for (int i = 0; i < values.size(); ++i) {
        bool valueIsNumber = false;
        const qint64 value = values.at(i).toLongLong(&valueIsNumber, 10);
        // As numbers "01" matches "1", but "1.0" is no whole number and is compared as text, which
        // does not match "1". The first match wins.
        if (textIsNumber && valueIsNumber ? number == value
                                          : values.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool TimingFieldsWidget::parseReply(QString line)
{
    if (!CfgReply::checksumMatches(line))
        return false;
    // Lower case is applied only after the checksum test, which needs the characters as received.
    const QStringList parts = CfgReply::splitFields(m_lowerCase ? line.toLower() : line);
    if (m_exactParts ? parts.size() != m_replyParts : parts.size() < m_replyParts)
        return false;
    // The second test asks for the key, one part per field and at least one more, so parts.at(i +
    // 1) stays in range whatever count the panel has set. The key ignores case because the reply
    // may have been lowered.
    if (parts.first().compare(m_name, Qt::CaseInsensitive) != 0 || parts.size() < m_fields.size() + 2)
        return false;

    // Every value is checked before any control changes.
    QVector<int> choices(m_fields.size(), -1);
    QVector<uint> switches(m_fields.size(), 0);
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field &field = m_fields.at(i);
        const QString &part = parts.at(i + 1);
        if (field.kind == Kind::Choice) {
            choices[i] = matchValue(field.values, part);
            // With KeepsChoice the index stays -1, which the second pass takes as a sign to leave
            // the list alone.
            if (choices.at(i) < 0) {
                if (field.unknown == UnknownValue::Fails)
                    return false;
                if (field.unknown == UnknownValue::ChoosesLast)
                    choices[i] = field.values.size() - 1;
            }
        } else if (field.kind == Kind::Switches) {
            bool ok = false;
            // A negative, fractional or empty part is no unsigned whole number and fails the
            // query.
            switches[i] = part.toUInt(&ok, 10);
            if (!ok)
                return false;
        }
    }
    // Nothing in this pass can fail, so the controls are never left with only part of a reply.
    for (int i = 0; i < m_fields.size(); ++i) {
        Field &field = m_fields[i];
        const QString &part = parts.at(i + 1);
        switch (field.kind) {
        case Kind::Edit:
            field.edit->setText(part);
            break;
        case Kind::Choice:
            if (choices.at(i) >= 0)
                field.box->setCurrentIndex(choices.at(i));
            break;
        case Kind::Switches:
            // With four boxes, 5 ticks boxes 0 and 2 and unticks the others; 21 does the same, as
            // its bit 4 has no box.
            for (int bit = 0; bit < field.switches.size(); ++bit)
                field.switches.at(bit)->setChecked(switches.at(i) & (1u << bit));
            break;
        case Kind::Kept:
            field.kept = part;
            break;
        }
    }
    return true;
}
