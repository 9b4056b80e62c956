#pragma once
// The receiver's working mode: a base station at a given position, a base station that surveys
// its own position, a rover with one of seven dynamics, or dual-antenna heading with one of five
// sub-modes. One composition writes one MODE line; the query "mode" is answered by the "#MODE,"
// log.

#include "frame/cfgbasewidget1.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRadioButton;

class cfgModewidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgModewidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~cfgModewidget() override;

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;

public:
    bool parseReply(QString line) override;

private:
    QString composeBase() const;
    QString composeSurveyedBase() const;
    QString composeHeading() const;
    void parseBase(const QStringList &words);
    void parseSurveyedBase(const QStringList &words);
    int roverIndex(const QStringList &words) const;

    QRadioButton *m_base = nullptr;
    QRadioButton *m_surveyedBase = nullptr;
    QRadioButton *m_rover = nullptr;
    QRadioButton *m_heading = nullptr;
    // The heading sub-modes in form order, each with its keyword.
    QList<QPair<QRadioButton *, QString>> m_subModes;
    QLineEdit *m_latitude = nullptr;    // lineEdit_lon
    QLineEdit *m_longitude = nullptr;   // lineEdit_lat
    QLineEdit *m_height = nullptr;
    QLineEdit *m_baseId = nullptr;
    QLineEdit *m_time = nullptr;
    QLineEdit *m_distance = nullptr;
    QLineEdit *m_surveyedBaseId = nullptr;
    QComboBox *m_dynamics = nullptr;
    QString m_command;
};
