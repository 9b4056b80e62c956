/*
 * Lays out the common skeleton of a configuration panel: a centred help line above a framed grid
 * that receives the controls. The constructor comes first, then the control methods place widgets
 * by row and column, and finish closes the grid. Widgets belong to the panel or its frame through
 * Qt parenthood, so they outlive a form object that is local to a panel's constructor.
 */
#include "cfgpanelform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

CfgPanelForm::CfgPanelForm(QWidget *panel, const QString &helpText, const QString &helpName) : m_panel(panel)
{
    // Only a starting size; a panel may call resize again after creating the form.
    panel->resize(881, 331);
    panel->setWindowTitle(QStringLiteral("Form"));
    auto *layout = new QVBoxLayout(panel);

    auto *helpRow = new QHBoxLayout;
    m_help = new QLabel(helpText, panel);
    m_help->setObjectName(helpName);
    helpRow->addStretch();
    helpRow->addWidget(m_help);
    helpRow->addStretch();
    layout->addLayout(helpRow);

    m_frame = new QFrame(panel);
    m_frame->setObjectName(QStringLiteral("Frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_grid = new QGridLayout(m_frame);
    m_grid->setHorizontalSpacing(10);
    m_grid->setVerticalSpacing(14);
    m_grid->setContentsMargins(30, 30, 30, 20);
    // The stretch of 1 gives spare height to the frame, not to the help line.
    layout->addWidget(m_frame, 1);
}

QLabel *CfgPanelForm::label(const QString &name, const QString &text, int row, int column, int columnSpan)
{
    // The frame is the parent of every control, so a findChildren search on it reaches them all
    // but not the help label, which belongs to the panel.
    auto *label = new QLabel(text, m_frame);
    label->setObjectName(name);
    m_grid->addWidget(label, row, column, 1, columnSpan);
    return label;
}

QRadioButton *CfgPanelForm::radio(const QString &name, const QString &text, int row, int column, int columnSpan)
{
    auto *button = new QRadioButton(text, m_frame);
    button->setObjectName(name);
    button->setMinimumHeight(28);
    m_grid->addWidget(button, row, column, 1, columnSpan);
    return button;
}

QCheckBox *CfgPanelForm::check(const QString &name, const QString &text, int row, int column, int columnSpan)
{
    auto *box = new QCheckBox(text, m_frame);
    box->setObjectName(name);
    box->setMinimumHeight(28);
    m_grid->addWidget(box, row, column, 1, columnSpan);
    return box;
}

QLineEdit *CfgPanelForm::edit(const QString &name, const QString &placeholder, int row, int column, int columnSpan)
{
    auto *edit = new QLineEdit(m_frame);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    edit->setMinimumWidth(160);
    m_grid->addWidget(edit, row, column, 1, columnSpan);
    return edit;
}

QComboBox *CfgPanelForm::combo(const QString &name, int row, int column, int columnSpan)
{
    auto *box = new QComboBox(m_frame);
    box->setObjectName(name);
    box->setMinimumWidth(160);
    m_grid->addWidget(box, row, column, 1, columnSpan);
    return box;
}

// Call it after the last control, with the first free row. The spare column's index is read from
// columnCount, so controls in columns 0 to 3 put the spacer in column 4, and the stretched row
// pushes everything to the top.
void CfgPanelForm::finish(int row)
{
    m_grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 0);
    m_grid->setRowStretch(row, 1);
    // A spare last column keeps the controls at the left.
    m_grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, m_grid->columnCount());
}

// The ignored horizontal policy stops a long text from widening the panel; the tooltip still shows
// the part that gets cut off.
void CfgPanelForm::setLongText(QAbstractButton *button, const QString &text)
{
    button->setText(text);
    button->setToolTip(text);
    button->setSizePolicy(QSizePolicy::Ignored, button->sizePolicy().verticalPolicy());
}

QList<QAbstractButton *> CfgPanelForm::buttons() const
{
    return m_frame->findChildren<QAbstractButton *>();
}
