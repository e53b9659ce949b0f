#pragma once

#include "ChildFiles.h"
#include "ChildSettings.h"
#include "Children.h"
#include "Controls.h"
#include "ProgressCyl.h"
#include "SchoolSettings.h"
#include "Quiz.h"
#include "QuizView.h"

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

// The main window FGlowne: a borderless 700 × 500 picture with hotspot labels on top.
// It owns the quiz and shows it on its named controls.
class MainWindow : public QWidget, public QuizView
{
public:
    // userFolder: the user's own folder, whose notebook is kept when there is no child;
    // empty keeps it for this run only. children: the children's folder; with children the
    // chooser opens once the window shows, unless askedChild names one of them.
    // school: what the school set for every child here.
    MainWindow(const QString &userFolder, Children children = {}, const QString &askedChild = {},
               const SchoolSettings &school = {});
    // Lets the files of the one practising go, waiting for them a few seconds at most.
    ~MainWindow() override;

    Quiz &quiz() { return m_quiz; }
    const SchoolSettings &school() const { return m_school; }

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
    // Whether the files of the one practising have been read since the choice.
    bool learnerFilesRead() const { return m_filesRead; }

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
    void openFiles();
    void letGo(std::unique_ptr<ChildFiles> files);
    // The rule line's words for files that have not been read within the bound.
    QByteArray notAnswering() const;
    void showChild();
    Learner learner() const;
    void showChildsSettings(const std::optional<ChildSettings> &saved);

    QString ownNotebookOnOffer() const;

    const QString m_userFolder;
    const SchoolSettings m_school;
    Children m_children;
    QString m_chooserNote; // said by the chooser the start opens; empty when none opens
    QString m_child;
    bool m_chooseAtStart;
    // The files of the one practising: a child's, or the user's own notebook; none for a guest.
    std::unique_ptr<ChildFiles> m_files;
    // Files let go that are still writing what they hold.
    std::vector<std::unique_ptr<ChildFiles>> m_letGo;
    int m_opening = 0; // the files opened last
    bool m_filesRead = true;
    QTimer *m_renewal;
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
