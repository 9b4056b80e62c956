#pragma once
// Form pieces the timing panels share, on the CONFIG panels' form frame.

#include "panels/config/cfgpanelform.h"

#include <QLabel>
#include <QWidget>

namespace timingform {

inline constexpr Qt::Alignment kLabelAlignment = Qt::AlignRight | Qt::AlignVCenter;

// A row's name label, right-aligned.
inline QLabel *nameLabel(CfgPanelForm &form, const QString &name, const QString &text, int row, int width = 0)
{
    QLabel *label = form.label(name, text, row, 0);
    label->setAlignment(kLabelAlignment);
    if (width > 0)
        label->setMinimumWidth(width);
    return label;
}

// The text stating a control's accepted values, beside it and as its tool tip.
inline QLabel *rangeText(CfgPanelForm &form, const QString &name, QWidget *control, const QString &tooltip,
                         const QString &text, int row, int column = 2)
{
    control->setToolTip(tooltip);
    QLabel *label = form.label(name, text, row, column);
    label->setWordWrap(true);
    return label;
}

} // namespace timingform

#include <QBoxLayout>

namespace timingform {

// A second label right after the help line's text (the command name, which a variant changes).
inline QLabel *helpName(QWidget *panel, CfgPanelForm &form, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, panel);
    label->setObjectName(name);
    auto *row = qobject_cast<QBoxLayout *>(panel->layout()->itemAt(0)->layout());
    row->insertWidget(row->indexOf(form.help()) + 1, label);
    return label;
}

} // namespace timingform
