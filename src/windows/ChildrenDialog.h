#pragma once

#include "Children.h"
#include "Controls.h"

#include <QList>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The chooser FUczniowie, "Kto ćwiczy?": a large button for every child, "Gość" and
// "Nowy uczeń" with a name field. Beyond 12 children, or beyond what the screen has room
// for, a field filters the buttons by the letters typed, and a line beside it says how many
// children found no room. Arrows move between the buttons, Enter or Space chooses, Escape leaves
// the one practising as they are.
class ChildrenDialog : public TDialog
{
public:
    // Who practises: a child by name, or a guest, whose misses are kept nowhere.
    struct Choice
    {
        QString child; // empty: a guest
    };

    static constexpr int ShownWithoutFilter = 12;

    // childrenAddedHere false: no "Nowy uczeń", the school adds children with the teacher's tool.
    ChildrenDialog(QWidget *parent, bool childrenAddedHere);

    // Whether the letters typed in the filter begin the name or a part of it, Polish letters
    // and capitals or not: "lucja" finds Łucja.
    static bool nameMatches(const QString &name, const QString &typed);
    // The child's colour beside the name, from the name's letters alone.
    static QColor colourOf(const QString &name);
    // Whether a child's button shows its name whole, wrapped only at spaces and hyphens, in a font of 11 pixels or more.
    static bool nameFitsByWords(const QPushButton *button);

    // Opens the chooser on the children with note in its line (empty: none); nothing
    // when it was left with Escape or closed. ownNotebook: the notebook from before
    // children existed, which the chooser offers to give to the child chosen; empty: no offer.
    std::optional<Choice> ask(Children &children, const QString &note, const QString &ownNotebook = {});

    TLabel *LTytul;
    TLabel *LKomunikat; // what went wrong, and that a guest can still practise
    QLineEdit *EFiltr;
    TLabel *LReszta; // beside the filter: how many children it finds found no room
    QPushButton *BGosc;
    QLineEdit *ENowy;
    QPushButton *BNowy;
    QCheckBox *CZeszyt; // give the chosen child the notebook from before children existed
    QList<QPushButton *> childButtons() const { return m_buttons; }
    // Whether the children's folder has answered (or its time to answer has passed) since the chooser opened.
    bool listed() const { return m_listed; }
    // Whether a child's folder is being checked before the child is chosen.
    bool checking() const { return !m_checking.isEmpty(); }

    void FormShow() override;
    void BGoscClick();
    void BNowyClick();
    void childClick(const QString &name);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showListing(const Children::Listing &listing, const QString &note);
    void showChildren(const QStringList &names);
    void focusFirst();
    void fitToScreen();
    void placeButtons();
    void say(const QString &text);

    bool giveOwnNotebookTo(const QString &name);

    Children *m_children = nullptr;
    QString m_ownNotebook;
    QList<QPushButton *> m_buttons;
    QButtonGroup *m_group;
    int m_columns = 5; // of buttons; five by eight on a 1024 × 768 screen
    int m_rows = 8;
    std::optional<Choice> m_choice;
    int m_asking = 0; // the opening whose listing is awaited
    bool m_listed = false;
    QString m_checking; // the child whose folder is being checked
};

extern ChildrenDialog *FUczniowie;
