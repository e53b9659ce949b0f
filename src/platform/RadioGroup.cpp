#include "RadioGroup.h"

#include "Controls.h"
#include "Cp1250.h"

#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const char *name, QWidget *parent, QRect geometry, const QByteArray &caption,
                         const QList<QByteArray> &items)
    : QGroupBox(parent), m_items(items)
{
    setObjectName(QLatin1String(name));
    setGeometry(Skin::scaled(geometry));
    // The font first: a title set before it would be measured in the default font,
    // which loads that font for nothing.
    setFont(Fonts::liberationSans(11));
    setTitle(Cp1250::toUnicode(caption));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QGroupBox { background: white; color: #000040; border: 1px solid #8080a0;"
                                 " border-radius: 3px; margin-top: 6px; padding-top: 4px; }"
                                 "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0; }"
                                 "QRadioButton { color: #000040; background: white; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Skin::scaled(8), Skin::scaled(4), Skin::scaled(4), Skin::scaled(2));
    layout->setSpacing(0);
    for (int index = 0; index < items.size(); ++index) {
        auto *button = new QRadioButton(Cp1250::toUnicode(items.at(index)), this);
        button->setFont(font()); // a style sheet keeps the group's font from reaching its items
        button->setObjectName(objectName() + QLatin1Char('_') + QString::number(index));
        m_buttons.addButton(button, index);
        layout->addWidget(button);
    }
    setItemIndex(0);
}

void TRadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *button = m_buttons.button(index))
        button->setChecked(true);
}
