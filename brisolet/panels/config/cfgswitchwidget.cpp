#include "cfgswitchwidget.h"

#include "frame/cfgreply.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>

CfgSwitchWidget::CfgSwitchWidget(QWidget *parent, QTextBrowser *textbrower, const QString &key,
                                 const CfgSwitchTexts &texts)
    : CfgBaseWidget1(parent, textbrower), m_key(key)
{
    resize(881, 331);
    setWindowTitle(QStringLiteral("Form"));

    auto *grid = new QGridLayout(this);
    auto *helpRow = new QHBoxLayout;
    m_formatLabel = new QLabel(texts.format, this);
    m_formatLabel->setObjectName(QStringLiteral("label_3"));
    helpRow->addStretch();
    helpRow->addWidget(m_formatLabel);
    helpRow->addStretch();
    grid->addLayout(helpRow, 0, 0);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    auto *frameGrid = new QGridLayout(m_frame);
    frameGrid->setHorizontalSpacing(10);
    frameGrid->setVerticalSpacing(20);
    frameGrid->setContentsMargins(frameGrid->contentsMargins().left(), 50,
                                  frameGrid->contentsMargins().right(), frameGrid->contentsMargins().bottom());
    m_descriptionLabel = new QLabel(texts.description, m_frame);
    m_descriptionLabel->setObjectName(QStringLiteral("label"));
    frameGrid->addWidget(m_descriptionLabel, 0, 0, 1, 2);
    m_radioYes = new QRadioButton(texts.enable, m_frame);
    m_radioYes->setObjectName(QStringLiteral("radio_Yes"));
    m_radioYes->setMinimumHeight(30);
    m_radioNo = new QRadioButton(texts.disable, m_frame);
    m_radioNo->setObjectName(QStringLiteral("radio_No"));
    m_radioNo->setMinimumHeight(30);
    frameGrid->addWidget(m_radioYes, 1, 0);
    frameGrid->addWidget(m_radioNo, 1, 1);
    frameGrid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    grid->addWidget(m_frame, 1, 0);

    // Only a click recomposes; checking a button from a reply does not.
    const QList<QRadioButton *> buttons = m_frame->findChildren<QRadioButton *>();
    for (QRadioButton *button : buttons)
        connect(button, &QRadioButton::clicked, this, &CfgSwitchWidget::onSetCfg);
}

QString CfgSwitchWidget::composeCommand() const
{
    return QStringLiteral("CONFIG %1 %2 \r\n")
        .arg(m_key, m_radioNo->isChecked() ? QStringLiteral("DISABLE") : QStringLiteral("ENABLE"));
}

void CfgSwitchWidget::onSetCfg()
{
    setEditorText(composeCommand());
}

void CfgSwitchWidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending)
        checkPollReply(QStringLiteral("$CONFIG,") + m_key, QStringLiteral("$CONFIG,") + m_key.toLower());
    else
        checkEchoReply(QStringLiteral("$command,CONFIG ") + m_key);
}

bool CfgSwitchWidget::parseReply(QString line)
{
    const QString upper = line.toUpper();
    qDebug() << upper;
    const QStringList fields = CfgReply::splitFields(upper);
    if (fields.size() != 6)
        return false;
    if (fields.at(4).contains(QLatin1String("ENABLE"))) {
        m_radioYes->setChecked(true);
        return true;
    }
    if (fields.at(4).contains(QLatin1String("DISABLE"))) {
        m_radioNo->setChecked(true);
        return true;
    }
    return false;
}
