#pragma once
// Leap-second forecast panel ("$LSF,<system>"): shows the ten forecast values a receiver holds for
// the satellite system chosen. It only queries: choosing a system sends that system's query at
// once, with its own time-out, and only a reply of that system answers it.

#include "frame/cfgbasewidget1.h"

class QComboBox;
class QTableWidget;
class QTimer;

class CFGLSFWidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    static constexpr int kRows = 10;

    Q_INVOKABLE explicit CFGLSFWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

    void prepareCmd() override;
    // The value column, row by row.
    QStringList values() const;

public slots:
    void onSetConfig();
    void onUpdateBuffer(QByteArray data) override;

public:
    // "$LSF,<system>,<flag>,...,<utcA1>*hh": ten values, shown in lower case.
    bool parseReply(QString line) override;

private:
    void buildForm();
    void clearValues();
    // Replies of the forecast queried; a reply of another system (to an earlier query) is passed over.
    void matchForecast();
    bool isOtherSystem(const QString &line) const;
    void onQueryTimeout();

    QComboBox *m_systemCombo = nullptr;
    QTableWidget *m_table = nullptr;
    QTimer *m_queryTimer = nullptr;
};
