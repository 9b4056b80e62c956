/*
 * Composes the inertial navigation settings as one batch of commands and reads them back line by
 * line. The constructor gathers each optional setting into a Group of check box, command prefix
 * and value edits, and m_groups keeps the groups in the order of GroupIndex. onSetCfg starts with
 * the enable or disable line and adds a line for each checked group. parseReply goes the other
 * way: a table gives the group and field count of each setting, and setGroup fills that group's
 * edits and ticks its box. Both directions rely on the edits standing in command order.
 */
#include "cfginswidgeth.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"
#include "frame/cfgvaluerule.h"

#include <QCheckBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
constexpr int kFieldWidth = 110;
constexpr int kNoteWidth = 180;

// One value field as the form shows it.
struct FieldDesc
{
    // The default for the last argument lets an entry leave out the refusal name when its label or
    // placeholder will do.
    FieldDesc(const char *name, const QString &rowLabel, const QString &placeholder, const QString &toolTip,
              const QString &note, const CfgValueRule &rule, const QString &field = QString())
        : name(name), rowLabel(rowLabel), placeholder(placeholder), toolTip(toolTip), note(note), rule(rule),
          field(field)
    {
    }

    const char *name;
    QString rowLabel;      // empty: none
    QString placeholder;
    QString toolTip;
    QString note;          // empty: none
    CfgValueRule rule;
    QString field;         // the name a refusal gives; empty: the row label, else the placeholder
};
} // namespace

CFGInsWidgetH::CFGInsWidgetH(QWidget *parent, QTextBrowser *editor) : CfgBaseWidget1(parent, editor)
{
    CfgPanelForm form(this, tr("指令格式说明：CONFIG INS"));
    QGridLayout *grid = form.grid();
    grid->setVerticalSpacing(6);
    QFrame *frame = form.frame();
    int row = 0;

    // Returns the label so that the caller can name it or set its wrapping.
    const auto addLabel = [frame](QHBoxLayout *line, const QString &text) {
        auto *label = new QLabel(text, frame);
        line->addWidget(label);
        return label;
    };
    // A row of fields; each field may have a row label before it and a note after it.
    QList<QPair<QLineEdit *, QString>> placeholders;
    // Lays the fields out in lines of fieldsPerLine and returns their edits in the order given. It
    // advances the shared row counter, so calls must follow the order on the form. Six fields at
    // two per line take three grid rows.
    const auto addFields = [&](const QList<FieldDesc> &fields, int fieldsPerLine) {
        QList<QLineEdit *> edits;
        QHBoxLayout *line = nullptr;
        for (int i = 0; i < fields.size(); ++i) {
            const FieldDesc &desc = fields.at(i);
            // True for the first field, so line is set before anything is added to it.
            // fieldsPerLine must not be 0.
            if (i % fieldsPerLine == 0) {
                line = new QHBoxLayout;
                line->setContentsMargins(28, 0, 0, 0);
                line->setSpacing(8);
                grid->addLayout(line, row++, 0);
            } else {
                line->addSpacing(16);
            }
            if (!desc.rowLabel.isEmpty())
                addLabel(line, desc.rowLabel)->setObjectName(QStringLiteral("label_") + QLatin1String(desc.name));
            auto *edit = new QLineEdit(frame);
            edit->setObjectName(QLatin1String(desc.name));
            edit->setFixedWidth(kFieldWidth);
            edit->setToolTip(desc.toolTip);
            line->addWidget(edit);
            if (!desc.note.isEmpty()) {
                QLabel *note = addLabel(line, desc.note);
                note->setObjectName(QStringLiteral("note_") + QLatin1String(desc.name));
                note->setWordWrap(true);
                // A note between two fields keeps the next field's column.
                if (i % fieldsPerLine != fieldsPerLine - 1)
                    note->setFixedWidth(kNoteWidth);
            }
            // The second condition closes a last line that is not full; the stretch keeps its
            // fields at the left.
            if (i % fieldsPerLine == fieldsPerLine - 1 || i == fields.size() - 1)
                line->addStretch();
            // Picks the first text that is not empty: the given name, then the row label, then the
            // placeholder.
            const QString field = !desc.field.isEmpty() ? desc.field
                : !desc.rowLabel.isEmpty()                  ? desc.rowLabel
                                                            : desc.placeholder;
            setValueRule(edit, desc.rule, field);
            // Only noted here; the placeholders are set at the end of the constructor.
            placeholders.append({edit, desc.placeholder});
            edits.append(edit);
        }
        return edits;
    };
    // A box whose single field stands on its own line beside it.
    const auto addBoxWithField = [&](const char *boxName, const QString &boxText, const FieldDesc &desc) {
        auto *line = new QHBoxLayout;
        line->setSpacing(8);
        grid->addLayout(line, row++, 0);
        auto *box = new QCheckBox(boxText, frame);
        box->setObjectName(QLatin1String(boxName));
        box->setMinimumHeight(28);
        line->addWidget(box);
        auto *edit = new QLineEdit(frame);
        edit->setObjectName(QLatin1String(desc.name));
        edit->setFixedWidth(kFieldWidth);
        edit->setToolTip(desc.toolTip);
        line->addWidget(edit);
        QLabel *note = addLabel(line, desc.note);
        note->setObjectName(QStringLiteral("note_") + QLatin1String(desc.name));
        note->setWordWrap(true);
        line->addStretch();
        placeholders.append({edit, desc.placeholder});
        return qMakePair(box, edit);
    };

    m_enable = form.check(QStringLiteral("checkBox"), tr("惯导功能使能"), row++, 0);

    // Whole hundredths of a degree: 9000 stands for 90 degrees and 36000 for a full turn.
    const CfgValueRule angle = CfgValueRule::integer(0, 36000);
    const CfgValueRule offset = CfgValueRule::decimal(-100, 100);
    // The lower limit is about one arc second, 1/3600 of a degree, so a deviation of 0 lies
    // outside the range.
    const CfgValueRule deviation = CfgValueRule::decimal(0.0002778, 45);
    const QString angleTip = tr("取值范围0~36000，单位0.01度");
    const QString offsetTip = tr("范围-100-100 单位：米");
    const QString headingTip = tr("航向角取值范围0~360 单位 度");
    const QString headingNote = tr("取值范围0~360，单位度");
    const QString tiltNote = tr("取值范围-90~90，单位度");
    const QString deviationNote = tr("标准差取值范围0.0002778~45，单位度");

    // Creating the box here takes its grid row before addFields takes the next one, which puts the
    // fields below their box.
    Group angles{form.check(QStringLiteral("radio_angle"), tr("安装角配置"), row++, 0),
                 QStringLiteral("CONFIG INS ANGLE"), {}};
    // The axis labels read the same in both languages; a refusal names the angle.
    angles.fields = addFields({{"lineEdit_angle_x", tr("X轴："), QStringLiteral("ANGLEX"), angleTip, QString(), angle,
                                QStringLiteral("ANGLEX")},
                               {"lineEdit_angle_y", tr("Y轴："), QStringLiteral("ANGLEY"), angleTip, QString(), angle,
                                QStringLiteral("ANGLEY")},
                               {"lineEdit_angle_z", tr("Z轴："), QStringLiteral("ANGLEZ"), angleTip, tr("单位：0.01度"), angle,
                                QStringLiteral("ANGLEZ")}},
                              3);

    const auto timeout = addBoxWithField("radio_timeout", tr("惯导外推时间"),
                                         {"lineEdit_Timeout", QString(), tr("TIMEOUT(s)"),
                                          tr("建议范围1-1000s，默认200s，单位秒"), tr("建议范围1-1000s"), CfgValueRule()});
    const auto velocity = addBoxWithField(
        "radio_vel", tr("对准速度门限设置"),
        {"lineEdit_velThred", QString(), QStringLiteral("m/s"), tr("单位 米/秒"),
         tr("载体速度低于该门限值时惯导器件不能实现初始化校准"), CfgValueRule()});

    // This group's key is INSSOL and not INS, which is why the query and parseReply handle two
    // keys.
    Group offsets{form.check(QStringLiteral("radio_inssol_offset"), tr("INS输出位置偏移"), row++, 0),
                  QStringLiteral("CONFIG INSSOL OFFSET"), {}};
    offsets.fields = addFields(
        {{"lineEdit_output_bias_x", tr("X方向："), tr("X方向偏移量"), offsetTip, QString(), offset,
          tr("X方向偏移量")},
         {"lineEdit_output_bias_y", tr("Y方向："), tr("Y方向偏移量"), offsetTip, QString(), offset,
          tr("Y方向偏移量")},
         {"lineEdit_output_bias_z", tr("Z方向："), tr("Z方向偏移量"), offsetTip, tr("单位：米"), offset,
          tr("Z方向偏移量")}},
        3);

    Group azimuth{form.check(QStringLiteral("radio_azimuth"), tr("INS初始航向角及std配置"), row++, 0),
                  QStringLiteral("CONFIG INS AZIMUTH"), {}};
    azimuth.fields = addFields({{"lineEdit_azimuth", tr("初始航向角："), tr("航向角"), headingTip, headingNote,
                                 CfgValueRule::decimal(0, 360)},
                                {"lineEdit_azimuthStd", tr("航向角标准差："), tr("航向角标准差"),
                                 tr("航向角std取值范围0.0002778 ~ 45 单位 度"), deviationNote, deviation}},
                               2);

    Group attitude{form.check(QStringLiteral("radio_attitud"), tr("INS初始姿态角及std配置"), row++, 0),
                   QStringLiteral("CONFIG INS ATTITUDE"), {}};
    // Angles and their standard deviations side by side, in command order down the columns.
    const QList<QLineEdit *> attitudeEdits = addFields(
        {{"lineEdit_apitch", tr("初始航向角："), tr("俯仰角"), headingTip, headingNote, CfgValueRule::decimal(0, 360)},
         {"lineEdit_apitch_std", tr("航向角标准差："), tr("俯仰角std"), tr("航向角取值范围0.0002778 ~ 45单位 度"),
          deviationNote, deviation},
         {"lineEdit_aroll", tr("初始俯仰角："), tr("横滚角"), tr("俯仰角角取值范围-90~90 单位 度"), tiltNote,
          CfgValueRule::decimal(-90, 90)},
         {"lineEdit_aroll_std", tr("俯仰角标准差："), tr("横滚角std"), tr("俯仰角角取值范围0.0002778 ~ 45 单位 度"),
          deviationNote, deviation},
         {"lineEdit_aazimuth", tr("初始横滚角："), tr("航向角"), tr("航向角取值范围-90~90 单位 度"), tiltNote,
          CfgValueRule::decimal(-90, 90)},
         {"lineEdit_aazimuth_std", tr("横滚角标准差："), tr("航向角std"),
          tr("航向角取值范围0.0002778 ~ 45 单位 度，0.0002778 约等于1角秒"), deviationNote, deviation}},
        2);
    // The form pairs each angle with its deviation, so the angles have the even positions 0, 2, 4
    // and the deviations the odd ones 1, 3, 5. The command wants the three angles first and then
    // the three deviations, and parseReply fills the edits in this same order.
    attitude.fields = {attitudeEdits.at(0), attitudeEdits.at(2), attitudeEdits.at(4),
                       attitudeEdits.at(1), attitudeEdits.at(3), attitudeEdits.at(5)};
    form.finish(row);

    // The order must match GroupIndex: setGroup uses the enumerator as an index, and onSetCfg
    // recognises the velocity group by its position.
    m_groups = {angles,
                {timeout.first, QStringLiteral("CONFIG INS TIMEOUT"), {timeout.second}},
                {velocity.first, QStringLiteral("CONFIG INS ALIGNMENTVEL"), {velocity.second}},
                offsets,
                azimuth,
                attitude};

    // Set before the signals are connected, so opening the panel with the function enabled
    // composes nothing.
    m_enable->setChecked(true);
    for (QLineEdit *edit : frame->findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textChanged, this, &CFGInsWidgetH::onSetCfg);
    // clicked is not emitted by setChecked, so boxes ticked by parseReply do not run onSetCfg
    // through this connection.
    for (QCheckBox *box : frame->findChildren<QCheckBox *>())
        connect(box, &QCheckBox::clicked, this, &CFGInsWidgetH::onSetCfg);
    for (const auto &placeholder : qAsConst(placeholders))
        placeholder.first->setPlaceholderText(placeholder.second);
    setComposer([this] { onSetCfg(); });
}

CFGInsWidgetH::~CFGInsWidgetH() = default;

void CFGInsWidgetH::onSetCfg()
{
    // The enable box decides only this first line. The checked groups follow it in either case.
    const QString first = m_enable->isChecked() ? QStringLiteral("CONFIG INS RESET\r\n")
                                                : QStringLiteral("CONFIG INS DISABLE\r\n");
    QList<CommandLine> lines = {{first, {}}};
    for (int i = 0; i < m_groups.size(); ++i) {
        const Group &group = m_groups.at(i);
        if (!group.box->isChecked())
            continue;
        // Copies of the texts, so the ".0" added to a velocity changes only the command: 5 is sent
        // as 5.0 while the edit still shows 5, and 0.5 goes out as typed.
        QStringList values;
        for (QLineEdit *field : group.fields)
            values << field->text();
        // The receiver reads the velocity as a decimal number.
        if (i == Velocity && !values.first().contains(QLatin1Char('.')))
            values.first() += QStringLiteral(".0");
        // The edits go along with the text built from them. Angles of 0, 0 and 9000 give "CONFIG
        // INS ANGLE 0 0 9000".
        lines.append({group.prefix + QLatin1Char(' ') + values.join(QLatin1Char(' ')) + kCrLf, group.fields});
    }
    m_command = textOf(lines);
    writeLines(lines);
}

void CFGInsWidgetH::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending)
        checkPollBlock({QStringLiteral("INS"), QStringLiteral("INSSOL")}, QStringLiteral("COM"));
    else
        checkEchoLines();
}

// values must hold at least as many entries as the group has edits, since at() does not allow an
// index past the end. The field counts in parseReply's table ensure this.
void CFGInsWidgetH::setGroup(GroupIndex index, const QStringList &values)
{
    const Group &group = m_groups.at(index);
    // The values first, then the box.
    for (int i = 0; i < group.fields.size(); ++i)
        group.fields.at(i)->setText(values.at(i));
    // Setting an edit's text emits textChanged, and onSetCfg skips groups whose box is clear.
    // Ticking the box last thus keeps a newly read group out of any composition until its values
    // are complete.
    group.box->setChecked(true);
}

bool CFGInsWidgetH::parseReply(QString line)
{
    const QString upper = line.toUpper().simplified();
    qDebug() << upper;
    const QStringList fields = CfgReply::splitFields(upper);
    // RESET and DISABLE carry no value, so five leading fields and the checksum are the minimum.
    if (fields.size() < 6)
        return false;
    const QString &key = fields.at(3);
    const QString &setting = fields.at(4);
    const int count = fields.size();
    // Exact field counts: the checksum is the last field and never a value.
    const struct
    {
        const char *key;
        const char *setting;
        // The total is five leading fields, the group's values and the checksum: 5 + 3 + 1 = 9 for
        // ANGLE, 5 + 6 + 1 = 12 for ATTITUDE. A group that gains an edit needs a higher count
        // here.
        int fields;
        GroupIndex group;
    } rows[] = {
        {"INS", "ANGLE", 9, Angle},        {"INS", "TIMEOUT", 7, Timeout}, {"INS", "ALIGNMENTVEL", 7, Velocity},
        {"INSSOL", "OFFSET", 9, Offset},   {"INS", "AZIMUTH", 8, Azimuth}, {"INS", "ATTITUDE", 12, Attitude},
    };
    // Mirrors onSetCfg, which writes RESET for a ticked enable box and DISABLE for a clear one.
    if (key == QLatin1String("INS") && setting == QLatin1String("RESET")) {
        m_enable->setChecked(true);
        return true;
    }
    if (key == QLatin1String("INS") && setting == QLatin1String("DISABLE")) {
        m_enable->setChecked(false);
        return true;
    }
    for (const auto &r : rows) {
        if (key == QLatin1String(r.key) && setting == QLatin1String(r.setting)) {
            // Each pair of key and setting stands in the table once, so a wrong count can be
            // refused without looking further.
            if (count != r.fields)
                return false;
            // Leaves out the five leading fields and the checksum. For ANGLE this is mid(5, 3),
            // fields 5 to 7, with the checksum in field 8.
            setGroup(r.group, fields.mid(5, r.fields - 6));
            return true;
        }
    }
    // A setting outside the table is refused with the controls unchanged.
    return false;
}
