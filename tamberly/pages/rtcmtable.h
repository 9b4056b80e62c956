#pragma once
// One text line per RTCM 3 MSM frame of the chosen antenna, with pause and clear.

#include "../frame/msgbasewidget.h"

class QComboBox;
class QPushButton;
class QTextBrowser;

class TAMBERLY_EXPORT RTCMTable : public MsgBaseWidget
{
    Q_OBJECT
public:
    // The view keeps this many lines; older ones scroll away.
    static constexpr int kMaxLines = 5000;

    Q_INVOKABLE explicit RTCMTable(QWidget *parent = nullptr, QString introStr = QString(),
                                   QTreeWidgetItem *treeParent = nullptr);
    bool parseLine(QString) override { return false; }
    bool parseData(QByteArray data) override;

    QComboBox *antennaBox() const { return m_antenna; }
    QPushButton *pauseButton() const { return m_pause; }
    QPushButton *clearButton() const { return m_clear; }
    QTextBrowser *textBrowser() const { return m_text; }

public slots:
    void onRetranslateUI() override;

private:
    void updatePauseIcon();

    bool m_paused = false;
    QComboBox *m_antenna = nullptr;
    QPushButton *m_pause = nullptr;
    QPushButton *m_clear = nullptr;
    QTextBrowser *m_text = nullptr;
};
