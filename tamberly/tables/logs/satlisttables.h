/*
 * Declares the pages for logs whose length follows the number of satellites. SatListPage and
 * DopPage hold the shared widgets and parsing, and the small classes derived from them supply only
 * a Spec or a log header and their own class name. SATVISTable2 stands apart because it carries a
 * stacker from line to line. All of them accept text through parseLine and refuse binary data in
 * parseData.
 */
#pragma once
// Logs whose length follows the satellites: satellite lists, the per-system SATVIS2 stack and
// the DOP logs with their satellite-number table.

#include "../../frame/msgbasewidget.h"
#include "../family/lineparsers.h"

#include <QVector>

class QLabel;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

class TAMBERLY_EXPORT SatListPage : public MsgBaseWidget
{
    Q_OBJECT
public:
    // Describes one list page. The page keeps a reference to it and compares its address, so a
    // Spec must be an object that outlives the page, not a temporary.
    struct Spec
    {
        lineparse::SatListSpec list;
        // Number of table rows, also given to the parser with each line.
        int rows;
        const char *caption;
        // Must point to at least list.partsPerSat names, since that number sets the table's
        // columns and is how many names are read.
        const char *const *columns;
        int width;
        int height;
    };

    bool parseLine(QString line) override;
    bool parseData(QByteArray) override { return false; }
    QTableWidget *table() const { return m_table; }
    QLineEdit *countEdit() const { return m_count; }

public slots:
    void onRetranslateUI() override;

protected:
    // Protected, so a list page is created only through a derived class that supplies its Spec and
    // class name.
    SatListPage(const Spec &spec, const char *className, QWidget *parent, const QString &introStr,
                QTreeWidgetItem *treeParent);

private:
    const Spec &m_spec;
    // Only the pointer is stored, so the text must live as long as the page; the names from
    // staticMetaObject do.
    const char *m_context;
    // Rows to blank when the parser asks for it, taken from the last line shown.
    int m_lastRowCount = 0;
    QLabel *m_caption = nullptr;
    QLineEdit *m_count = nullptr;
    QTableWidget *m_table = nullptr;
};

class TAMBERLY_EXPORT BestsatsTable : public SatListPage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit BestsatsTable(QWidget *parent = nullptr, QString introStr = QString(),
                                       QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT SATVISTable : public SatListPage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit SATVISTable(QWidget *parent = nullptr, QString introStr = QString(),
                                     QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT Satxyz2Table : public SatListPage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit Satxyz2Table(QWidget *parent = nullptr, QString introStr = QString(),
                                      QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT SATVISTable2 : public MsgBaseWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit SATVISTable2(QWidget *parent = nullptr, QString introStr = QString(),
                                      QTreeWidgetItem *treeParent = nullptr);
    bool parseLine(QString line) override;
    bool parseData(QByteArray) override { return false; }
    QTableWidget *table() const { return m_table; }
    QLineEdit *countEdit() const { return m_count; }

public slots:
    void onRetranslateUI() override;

private:
    // Holds the position in the stack between lines, so each page needs its own.
    lineparse::SatVis2Stacker m_stacker;
    QLabel *m_note = nullptr;
    QLabel *m_caption = nullptr;
    QLineEdit *m_count = nullptr;
    QTableWidget *m_table = nullptr;
};

class TAMBERLY_EXPORT DopPage : public MsgBaseWidget
{
    Q_OBJECT
public:
    bool parseLine(QString line) override;
    bool parseData(QByteArray) override { return false; }
    QTableWidget *table() const { return m_table; }
    QTableWidget *prnTable() const { return m_prnTable; }

public slots:
    void onRetranslateUI() override;

protected:
    DopPage(const char *header, const char *className, QWidget *parent, const QString &introStr,
            QTreeWidgetItem *treeParent);

private:
    lineparse::LineRule m_rule;
    const char *m_context;
    QTableWidget *m_table = nullptr;
    QTableWidget *m_prnTable = nullptr;
    // Items of m_table in the order of the parsed values: value i is written to item i.
    QVector<QTableWidgetItem *> m_values;
};

class TAMBERLY_EXPORT PsrdopTable : public DopPage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit PsrdopTable(QWidget *parent = nullptr, QString introStr = QString(),
                                     QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT PsrdopTable2 : public DopPage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit PsrdopTable2(QWidget *parent = nullptr, QString introStr = QString(),
                                      QTreeWidgetItem *treeParent = nullptr);
};
