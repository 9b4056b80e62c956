#pragma once
// The timing panels that write one "$CFGxxx,<field>,...,<field>" line from their controls and read
// the receiver's "$CFGxxx,<field>,...*hh" reply back into them. A panel lists its fields in command
// order (edit texts, list choices, switch boxes packed into one number, fields it only keeps) and
// this base composes, reads and matches the replies.
//
// Nothing is composed while the panel is built: the editor gets a line on a user change or after an
// accepted reply. A reply is read only when its checksum matches, it has its parts and every value
// fits its control; otherwise the query fails and the controls stay as they are.

#include "frame/cfgbasewidget1.h"
#include "frame/cfgvaluerule.h"

#include <QList>
#include <QStringList>
#include <QVector>

class QCheckBox;
class QComboBox;
class QLineEdit;

class TimingFieldsWidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    // What a list does with a reply value that is none of its values.
    enum class UnknownValue {
        Fails,        // the query fails
        KeepsChoice,  // the list keeps its choice and the read goes on
        ChoosesLast   // the list takes its last item
    };

    // The line composed last (empty until the first composition).
    QString composedText() const { return m_composed; }
    QString commandName() const { return m_name; }

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;

public:
    bool parseReply(QString line) override;

protected:
    TimingFieldsWidget(QWidget *parent, QTextBrowser *textbrower);

    // "$CFGTM": the reply key and the set acknowledgement "$OK,CFGTM" follow from it.
    void setCommandName(const QString &name);
    // Parts of an accepted reply, split at ",", "*" and blank with the key and the checksum part
    // counted: at least count, or exactly count.
    void setReplyParts(int count, bool exact);
    // Reads the reply in lower case (its values are then matched without regard to case).
    void setLowerCaseReply(bool lower) { m_lowerCase = lower; }

    // The command's fields, in order.
    // An edit's text as it stands; a value outside rule composes no line (the frame's rule), and
    // the status line names the field (name, as its label shows it) and what it allows.
    void addEdit(QLineEdit *edit, const QString &name, const CfgValueRule &rule = CfgValueRule());
    // A list: the command carries values[index]; a reply value is matched against values (as
    // whole numbers when both are numbers, else as text without regard to case).
    void addChoice(QComboBox *box, const QStringList &values, UnknownValue unknown = UnknownValue::Fails);
    // Boxes for bits 0, 1, ...: the command carries their sum; a reply's whole number sets them
    // (higher bits ignored).
    void addSwitches(const QList<QCheckBox *> &boxes);
    // A field the panel does not show: written as initial until a reply brings its own value.
    void addKeptField(const QString &initial);

    // Lets a panel adjust a rule that depends on another control before each composition.
    virtual void beforeCompose() {}

private:
    enum class Kind { Edit, Choice, Switches, Kept };
    struct Field
    {
        Kind kind = Kind::Kept;
        QLineEdit *edit = nullptr;
        QComboBox *box = nullptr;
        QStringList values;
        UnknownValue unknown = UnknownValue::Fails;
        QList<QCheckBox *> switches;
        QString kept;
    };
    // The index of values that matches text, or -1.
    static int matchValue(const QStringList &values, const QString &text);

    QVector<Field> m_fields;
    QString m_name;
    QString m_composed;
    int m_replyParts = 0;
    bool m_exactParts = false;
    bool m_lowerCase = false;
};
