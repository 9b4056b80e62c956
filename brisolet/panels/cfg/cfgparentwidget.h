#pragma once
// The generic form panel: its controls, set command and reply layout come from a form
// description (CfgFormDesc) that the page host hands it right after creating it. One line of the
// description is one control; every change of a control rewrites the set command in the shared
// editor; the reply to the row's query fills the controls in template order.

#include "frame/cfgbasewidget1.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class QFrame;
class QGridLayout;
class QLabel;

class CFGParentWidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    static constexpr int kMaxLines = 32;

    Q_INVOKABLE explicit CFGParentWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~CFGParentWidget() override;

    // Applied by the page host in this order, by name through the meta-object.
    Q_INVOKABLE void setFormInfo(QString title, QString cmdName, QString setTemplate, int flag);
    Q_INVOKABLE void createControls(int lineCount, QVector<QString> lines);
    Q_INVOKABLE void setQueryTemplate(QString tpl, int index);

    // The set command the controls make now; empty when a combo box holds no option.
    QString composedCommand() const;
    // The query template with the value of the line at queryIndex filled in.
    QString filledQuery() const;

    int lineCount() const { return m_lineCount; }
    QString cmdName() const { return m_cmdName; }
    QString setTemplate() const { return m_setTemplate; }
    QString queryTemplate() const { return m_queryTemplate; }
    int queryIndex() const { return m_queryIndex; }
    int flag() const { return m_flag; }
    // Per set-template field after the name: the lines of a "#compose(" field, empty otherwise.
    QList<QList<int>> fieldGroups() const { return m_fieldGroups; }

public slots:
    void ComboxEventSlot(int index);
    void CheckboxEventSlot(bool checked);
    void EditEventSlot();
    void queryDetailDeal();
    void onUpdateBuffer(QByteArray data) override;

public:
    // One "$<cmdName>,<fields>*hh" reply line: true when its checksum holds, it has a part for
    // every template field and every control can take its part; only then are controls changed.
    bool parseReply(QString line) override;

private:
    struct CfgFormLine
    {
        int id = 0;
        int type = 0;        // 1 check box, 2 line edit, 3 combo box, other: no control
        int sendText = 0;    // combo: non-zero sends the option text instead of the index
        QStringList parts;   // label, rest, optional part 4
    };
    // One set-template field after the command name.
    struct FieldMarker
    {
        QList<int> lines;    // 1-based line numbers; one for "#replace", several for "#compose("
        bool compose = false;
        QString prefix;      // fixed text around the marker ("H" of "H#replace2")
        QString suffix;
    };

    void buildForm();
    void composeCommand();
    QWidget *makeCheckBoxLine(const CfgFormLine &line, QGridLayout *grid);
    QWidget *makeLineEditLine(const CfgFormLine &line, QGridLayout *grid);
    QWidget *makeComboLine(const CfgFormLine &line, QGridLayout *grid);
    // Value of line (0-based) in a set command; false when it has none.
    bool lineValue(int line, QString *value) const;
    bool packedValue(const QList<int> &lines, quint32 *value) const;
    QWidget *controlOfLine(int line) const;

    QFrame *m_frameBase = nullptr;
    QLabel *m_configName = nullptr;
    int m_gridRow = 0;
    int m_gridColumn = 0;
    QVector<CfgFormLine> m_lineRecords;
    QVector<QWidget *> m_controls;
    int m_lineCount = 0;
    QString m_setTemplate;
    QString m_cmdName;
    QString m_queryTemplate;
    int m_queryIndex = -1;
    int m_flag = 0;
    QList<QList<int>> m_fieldGroups;
    QVector<FieldMarker> m_fields;
};
