#pragma once

#include "ChildSettings.h"
#include "Children.h"
#include "Controls.h"
#include "NotebookStore.h"
#include "PracticeLog.h"
#include "ProgressCyl.h"
#include "Quiz.h"
#include "QuizView.h"

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <memory>
#include <optional>

// The main window FGlowne: a borderless 700 × 500 picture with hotspot labels on top.
// It owns the quiz and shows it on its named controls.
class MainWindow : public QWidget, public QuizView
{
public:
    // userFolder: the user's own folder, whose notebook is kept when there is no child;
    // empty keeps it for this run only. children: the children's folder; with children the
    // chooser opens once the window shows, unless askedChild names one of them.
    MainWindow(const QString &userFolder, Children children = {}, const QString &askedChild = {});

    Quiz &quiz() { return m_quiz; }

    TPanel *PTlo;
    TImage *Imtlo;
    TLabel *LListwa;
    TLabel *LClose;
    TLabel *LMinime;
    TLabel *LPomoc;
    TPanel *PNapisTop;
    TImage *ImNapisTop;
    TPanel *PPrzyciski;
    TImage *ImPrzyciski;
    TLabel *LButLeft;
    TLabel *LButRight;
    TLabel *LUstawienia;
    TLabel *LOcena;
    TLabel *LZasada; // the spelling rule of the word just asked
    TPanel *PStatystyka;
    TImage *ImStatystyka;
    TProgressCyl *ProgAll;
    TProgressCyl *ProgOK;
    TProgressCyl *ProgNo;
    TProgressCyl *ProgCzas;
    TLabel *LWyraz;
    TTimer *TCzas;
    TPanel *Pnastepny;
    TImage *ImNastepny;
    TLabel *LNastepnyWyraz;
    TLabel *LStatus;
    TLabel *LPowtorka; // how many words are due for review
    TLabel *LUczen;    // who practises; a click chooses another

    void FormShow();
    void FormClose();
    void LListwaMouseDown();
    void LListwaMouseMove();
    void LListwaMouseUp();
    void LCloseClick();
    void LMinimeClick();
    void LPomocClick();
    void LUstawieniaClick();
    void LNastepnyWyrazClick();
    void LButLeftClick();
    void LButRightClick();
    void TCzasTimer();
    void LUczenClick();

    // Who practises: the child's name; empty for a guest or, without children, the user.
    QString child() const { return m_child; }
    // The settings just confirmed: a child's come back when the child is picked again.
    void keepSettings(const ChildSettings &choices);

    // QuizView
    void showWord(const QByteArray &word) override;
    void showMarkedWord(const QByteArray &word, qsizetype gapFrom, qsizetype gapLength) override;
    void showLargeLetters(bool large) override;
    void showVerdict(const QByteArray &verdict) override;
    void showRule(const QByteArray &rule) override;
    void showLook(Look look, const WordSet *set) override;
    void showBanner(const WordSet *set) override;
    void showReviewBanner() override;
    void showDueCount(int count) override;
    void showStatistics(bool shown) override;
    void showGauge(Gauge gauge, int position) override;
    void runCountdown(bool running) override;
    void setCountdownInterval(int milliseconds) override;
    void playCue(const char *name) override;
    void showGrade(const QByteArray &text) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TLabel *hotspotForKey(const QKeyEvent &event) const;
    TProgressCyl *createGauge(const char *name, int left, QColor foreColor, QColor ringColor);

    void practise(const QString &child);
    void showChild();
    Learner learner() const;
    void showChildsSettings();

    QString ownNotebookOnOffer() const;

    const QString m_userFolder;
    Children m_children;
    QString m_child;
    bool m_chooseAtStart;
    QString m_chooserNote; // said by the chooser the start opens; empty when none opens
    std::unique_ptr<NotebookStore> m_notebookStore;
    std::unique_ptr<PracticeLog> m_log; // a child's; none for a guest or the user
    Quiz m_quiz{*this, learner()};
    bool m_shown = false;
    // The title-strip drag: where the cursor was at the last move.
    bool m_dragging = false;
    QPoint m_dragOrigin;
    // The work bitmaps that receive the button pictures, from the first showing until
    // the window closes; without them a look switch leaves the pictures as they are.
    std::optional<QImage> m_buttonsBitmap;
    std::optional<QImage> m_nextBitmap;
};

extern MainWindow *FGlowne;
