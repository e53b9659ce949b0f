#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QList>

// A captioned group of radio buttons; the index of the checked item is the choice.
class TRadioGroup : public QGroupBox
{
public:
    // caption and items are Windows-1250 bytes.
    TRadioGroup(const char *name, QWidget *parent, QRect geometry, const QByteArray &caption,
                const QList<QByteArray> &items);

    int ItemIndex() const { return m_buttons.checkedId(); }
    void setItemIndex(int index);
    const QByteArray &itemText(int index) const { return m_items.at(index); }

private:
    QButtonGroup m_buttons;
    QList<QByteArray> m_items;
};
